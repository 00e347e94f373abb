#pragma once
// The physics module in one include: components, value types and scene queries.
#include <vector>

#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"

namespace engine {

/// World-wide settings and queries. Queries look at the active scene's physics and see every
/// move made to transforms so far (they bring the world up to date first).
class Physics {
public:
    static constexpr int AllLayers = -1;
    static constexpr int IgnoreRaycastLayer = 1 << 2;
    static constexpr int DefaultRaycastLayers = ~IgnoreRaycastLayer;

    /// (0, -9.81, 0) unless set.
    static Vector3 gravity();
    static void setGravity(const Vector3& g);
    /// Whether queries with QueryTriggerInteraction::UseGlobal see triggers; true unless set.
    static bool queriesHitTriggers();
    static void setQueriesHitTriggers(bool on);
    /// Pairs of layers whose colliders pass through each other (checked when two colliders
    /// first meet).
    static void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layer1, int layer2);
    /// Gravity, trigger queries and the layer matrix back to their defaults (tests).
    static void ResetSettings();

    /// The nearest hit along a ray of `maxDistance` (direction need not be normalised).
    static bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance = Mathf::Infinity,
                        int layerMask = AllLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                        float maxDistance = Mathf::Infinity, int layerMask = AllLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, RaycastHit& hit,
                        int layerMask = AllLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    /// Every collider along the ray, nearest first, one hit per collider.
    static std::vector<RaycastHit> RaycastAll(const Vector3& origin, const Vector3& direction,
                                              float maxDistance = Mathf::Infinity, int layerMask = AllLayers,
                                              QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    /// The first hit on the segment from `start` to `end`.
    static bool Linecast(const Vector3& start, const Vector3& end, int layerMask = AllLayers,
                         QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool Linecast(const Vector3& start, const Vector3& end, RaycastHit& hit, int layerMask = AllLayers,
                         QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    /// A sphere swept along a ray: the first collider it would touch.
    static bool SphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit& hit,
                           float maxDistance = Mathf::Infinity, int layerMask = AllLayers,
                           QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    /// Colliders that overlap the sphere, each once.
    static std::vector<Collider*> OverlapSphere(const Vector3& center, float radius, int layerMask = AllLayers,
                                                QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool CheckSphere(const Vector3& center, float radius, int layerMask = AllLayers,
                            QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    /// Brings the active scene's physics in line with the transforms now (queries do this
    /// themselves).
    static void SyncTransforms();

    // Used by the physics worlds.
    static bool ResolveTriggers(QueryTriggerInteraction q);
    static uint32_t LayerCollisionMask(int layer);
};

}  // namespace engine
