#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/physics/ContactEvents.h"
#include "engine/physics/PhysicsTypes.h"

namespace engine {

class Collider;
class Rigidbody;
class WheelCollider;

/// The physics of one scene. The first rigidbody or collider enabled in a scene creates it; it
/// steps after every round of FixedUpdate and dies with the scene.
///
/// A step: bring Bullet up to date with the scene (new and removed parts, transforms moved by
/// hand), move kinematic bodies, integrate forces and wheels into velocities, let Bullet solve
/// contacts and advance poses, write the poses back into the transforms, then call the enter /
/// stay / exit hooks. Registration is cheap and lazy, so building a scene costs little until
/// its first step or query.
class PhysicsWorld final : public SceneExtension {
public:
    explicit PhysicsWorld(Scene& scene);
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    void FixedStep(float dt) override;
    void OnSceneUnload() override;

    /// Applies pending changes (new colliders, shape edits, transforms moved by hand).
    void SyncTransforms();

    /// The world of the active scene, or null when it has none.
    static PhysicsWorld* Active();

    // Queries; `layerMask` selects object layers, `hitTriggers` includes trigger colliders.
    bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, RaycastHit* hit,
                 int layerMask, bool hitTriggers);
    void RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask,
                    bool hitTriggers, std::vector<RaycastHit>& out);
    bool SphereCast(const Vector3& origin, float radius, const Vector3& direction, float maxDistance,
                    RaycastHit* hit, int layerMask, bool hitTriggers);
    void OverlapSphere(const Vector3& center, float radius, int layerMask, bool hitTriggers,
                       std::vector<Collider*>& out);

    int bodyCount() const;
    int colliderCount() const;
    uint64_t stepCount() const { return steps_; }
    Scene& scene() { return scene_; }

    struct Impl;

private:
    friend class Rigidbody;
    friend class Collider;
    friend class WheelCollider;

    static PhysicsWorld& Of(Scene& scene);
    void AddBody(Rigidbody* rb);
    void RemoveBody(Rigidbody* rb);
    void AddCollider(Collider* c);
    void RemoveCollider(Collider* c);
    void MarkBodyDirty(Rigidbody* rb);
    void MarkColliderDirty(Collider* c);
    void WakeBody(Rigidbody* rb);
    void SleepBody(Rigidbody* rb);
    void RebuildBody(Rigidbody* rb);
    void UpdateRidingTriggers(bool updateAabbs);
    void EnsureAabbs();
    /// The nearest registered body at or above the collider's object.
    static Rigidbody* FindOwner(const Collider* c);

    /// Ground probe of a wheel: the nearest solid surface along the ray that is not `self`.
    struct WheelRay {
        float distance = 0.f;
        Vector3 point, normal;
        Collider* collider = nullptr;
        Rigidbody* body = nullptr;
    };
    bool CastWheelRay(const Vector3& origin, const Vector3& direction, float length, const Rigidbody* self,
                      WheelRay& out);
    /// A body's wheel rays, all inside the box lo..hi, are cast next: what the broadphase holds
    /// around them is gathered once for all of them, until EndWheelRays.
    void BeginWheelRays(const Vector3& lo, const Vector3& hi);
    void EndWheelRays();

    Scene& scene_;
    std::unique_ptr<Impl> impl_;
    ContactEvents events_;
    uint64_t steps_ = 0;
};

}  // namespace engine
