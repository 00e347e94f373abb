#pragma once
// Plain value types shared by the physics components, the queries and the event hooks.
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Collider;
class Rigidbody;
class GameObject;
class Transform;

/// How AddForce and AddTorque read their argument.
enum class ForceMode {
    Force,           ///< newtons, spread over the step: dv = F / m * dt
    Acceleration,    ///< m/s², mass ignored: dv = a * dt
    Impulse,         ///< newton-seconds, all at once: dv = J / m
    VelocityChange,  ///< m/s, all at once, mass ignored: dv = v
};

/// Whether a query sees trigger colliders; UseGlobal follows Physics::queriesHitTriggers().
enum class QueryTriggerInteraction { UseGlobal, Ignore, Collide };

/// Continuous detection stops fast bodies (bullets, missiles) from tunnelling through thin
/// solid colliders; it costs a sweep per step for bodies that move far.
enum class CollisionDetectionMode { Discrete, Continuous };

/// Axes a body may not move along or turn about (world axes), combinable with |.
enum class RigidbodyConstraints : uint32_t {
    None = 0,
    FreezePositionX = 1u << 1,
    FreezePositionY = 1u << 2,
    FreezePositionZ = 1u << 3,
    FreezeRotationX = 1u << 4,
    FreezeRotationY = 1u << 5,
    FreezeRotationZ = 1u << 6,
    FreezePosition = (1u << 1) | (1u << 2) | (1u << 3),
    FreezeRotation = (1u << 4) | (1u << 5) | (1u << 6),
    FreezeAll = FreezePosition | FreezeRotation,
};
constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<uint32_t>(a) | static_cast<uint32_t>(b));
}
constexpr RigidbodyConstraints operator&(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<uint32_t>(a) & static_cast<uint32_t>(b));
}
constexpr bool HasFlag(RigidbodyConstraints set, RigidbodyConstraints flag) {
    return (static_cast<uint32_t>(set) & static_cast<uint32_t>(flag)) == static_cast<uint32_t>(flag);
}

/// An axis-aligned box in world space.
struct Bounds {
    Vector3 center;
    Vector3 extents;  ///< half the size
    Bounds() = default;
    Bounds(const Vector3& c, const Vector3& size) : center(c), extents(size * 0.5f) {}
    Vector3 size() const { return extents * 2.f; }
    Vector3 min() const { return center - extents; }
    Vector3 max() const { return center + extents; }
    bool Contains(const Vector3& p) const {
        Vector3 d = p - center;
        return std::fabs(d.x) <= extents.x && std::fabs(d.y) <= extents.y &&
               std::fabs(d.z) <= extents.z;
    }
    bool Intersects(const Bounds& o) const {
        Vector3 d = o.center - center;
        return std::fabs(d.x) <= extents.x + o.extents.x && std::fabs(d.y) <= extents.y + o.extents.y &&
               std::fabs(d.z) <= extents.z + o.extents.z;
    }
    Vector3 ClosestPoint(const Vector3& p) const { return Vector3::Max(min(), Vector3::Min(max(), p)); }
    void Encapsulate(const Vector3& p) {
        Vector3 lo = Vector3::Min(min(), p), hi = Vector3::Max(max(), p);
        center = (lo + hi) * 0.5f;
        extents = (hi - lo) * 0.5f;
    }
};

/// Surface response of a collider. Two touching colliders use the mean of their values.
struct PhysicMaterial {
    float dynamicFriction = 0.6f;
    float staticFriction = 0.6f;  ///< kept for setups; the solver uses one coefficient, dynamicFriction
    float bounciness = 0.f;
};

struct ContactPoint {
    Vector3 point;
    Vector3 normal;          ///< points from the other collider towards this one
    float separation = 0.f;  ///< negative while the shapes overlap
    Collider* thisCollider = nullptr;
    Collider* otherCollider = nullptr;
};

/// What OnCollisionEnter/Stay/Exit receive. Everything describes the *other* party, seen from
/// the object whose hook is called. Valid only for the duration of the call.
struct Collision {
    Collider* collider = nullptr;    ///< the other collider
    Rigidbody* rigidbody = nullptr;  ///< the other collider's body, if it has one
    GameObject* gameObject = nullptr;  ///< the other body's object, else the other collider's
    Transform* transform = nullptr;    ///< transform of gameObject
    /// Velocity of the other party minus our own, as the two met in this step (before the
    /// contact was resolved): its magnitude is the impact speed.
    Vector3 relativeVelocity;
    Vector3 impulse;  ///< total impulse the contact applied to us in this step
    std::vector<ContactPoint> contacts;  ///< empty on exit

    int contactCount() const { return static_cast<int>(contacts.size()); }
    const ContactPoint& GetContact(int i) const { return contacts.at(static_cast<size_t>(i)); }
};

struct RaycastHit {
    Vector3 point;
    Vector3 normal;
    float distance = 0.f;
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;  ///< body the collider belongs to, if any
    Transform* transform = nullptr;  ///< the body's transform, else the collider's
    int triangleIndex = -1;          ///< mesh and terrain hits; -1 otherwise
};

/// Where a wheel touches the ground.
struct WheelHit {
    Vector3 point;
    Vector3 normal;
    Vector3 forwardDir;  ///< rolling direction on the ground, steering included
    Vector3 sidewaysDir;
    float force = 0.f;         ///< suspension force along the wheel's up, newtons
    float forwardSlip = 0.f;   ///< m/s the tyre slides along forwardDir (0 when rolling)
    float sidewaysSlip = 0.f;  ///< m/s the tyre slides sideways before friction acts
    Collider* collider = nullptr;
};

/// A wheel's suspension. The spring carries the wheel's share of the body's weight at
/// `targetPosition` of its travel (0 = hanging fully out, 1 = pushed fully in) and pushes back
/// with `spring` N/m for every metre away from it; `damper` resists the speed of travel.
struct JointSpring {
    float spring = 35000.f;  ///< N/m
    float damper = 4500.f;   ///< N·s/m
    float targetPosition = 0.5f;
};

/// Grip of a tyre in one direction: it can push with up to extremumValue * stiffness times
/// the load on the wheel.
struct WheelFrictionCurve {
    float extremumValue = 1.f;
    float stiffness = 1.f;
};

}  // namespace engine
