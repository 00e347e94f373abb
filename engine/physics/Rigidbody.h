#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/physics/PhysicsTypes.h"

namespace engine {

class PhysicsWorld;
class WheelCollider;
struct BodyProxy;

/// A body moved by the physics world. Its colliders are the enabled colliders on its object and
/// below it (down to the next Rigidbody). The body writes its pose into the object's transform
/// after every physics step; moving the transform directly teleports the body (a kinematic body
/// is instead moved there during the next step, so it pushes what it meets).
///
/// Each physics step of length dt, in this order:
///   velocity += (gravity + force / mass + acceleration) * dt + impulse / mass + velocity change
///   wheels push (suspension, drive, brakes, tyre grip)
///   velocity        *= 1 / (1 + dt * drag)
///   angularVelocity *= 1 / (1 + dt * angularDrag)
///   frozen axes are zeroed, |angularVelocity| is capped at maxAngularVelocity
/// then contacts are solved and the pose advances by the new velocities.
///
/// A body that has been still for two seconds sleeps; forces, velocity changes, teleports and
/// driven wheels wake it.
class Rigidbody final : public Component {
public:
    Rigidbody();
    ~Rigidbody() override;

    float mass() const { return mass_; }
    void setMass(float m);
    float drag() const { return drag_; }
    void setDrag(float d) { drag_ = d < 0 ? 0.f : d; }
    float angularDrag() const { return angularDrag_; }
    void setAngularDrag(float d) { angularDrag_ = d < 0 ? 0.f : d; }
    bool useGravity() const { return useGravity_; }
    void setUseGravity(bool on);
    /// A kinematic body is moved only by its transform, MovePosition and MoveRotation; it pushes
    /// dynamic bodies and fires triggers but nothing pushes it.
    bool isKinematic() const { return isKinematic_; }
    void setIsKinematic(bool on);
    bool detectCollisions() const { return detectCollisions_; }
    void setDetectCollisions(bool on);
    CollisionDetectionMode collisionDetectionMode() const { return detection_; }
    void setCollisionDetectionMode(CollisionDetectionMode m);

    /// World velocity of the centre of mass, m/s.
    const Vector3& velocity() const { return velocity_; }
    void setVelocity(const Vector3& v);
    /// World angular velocity, radians per second.
    const Vector3& angularVelocity() const { return angularVelocity_; }
    void setAngularVelocity(const Vector3& w);
    /// Radians per second; 7 by default.
    float maxAngularVelocity() const { return maxAngularVelocity_; }
    void setMaxAngularVelocity(float w) { maxAngularVelocity_ = w < 0 ? 0.f : w; }

    /// Centre of mass relative to the object's origin, in its rotated (unscaled) frame. Computed
    /// from the colliders (volume-weighted) until set.
    Vector3 centerOfMass() const { return centerOfMass_; }
    void setCenterOfMass(const Vector3& c);
    void ResetCenterOfMass();
    Vector3 worldCenterOfMass() const;
    /// Principal moments of inertia (kg·m²) about the centre of mass, along the object's axes.
    /// Computed from the colliders until set.
    Vector3 inertiaTensor() const { return inertia_; }
    void setInertiaTensor(const Vector3& diag);
    void ResetInertiaTensor();

    RigidbodyConstraints constraints() const { return constraints_; }
    void setConstraints(RigidbodyConstraints c);
    bool freezeRotation() const { return HasFlag(constraints_, RigidbodyConstraints::FreezeRotation); }
    void setFreezeRotation(bool on);

    /// Pose of the body, which is the pose of its object.
    Vector3 position() const;
    void setPosition(const Vector3& p);
    Quaternion rotation() const;
    void setRotation(const Quaternion& q);
    /// Moves a kinematic body there during the next step (sweeping what it meets along);
    /// teleports a dynamic one.
    void MovePosition(const Vector3& p);
    void MoveRotation(const Quaternion& q);

    void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    void AddRelativeForce(const Vector3& localForce, ForceMode mode = ForceMode::Force);
    void AddTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
    void AddRelativeTorque(const Vector3& localTorque, ForceMode mode = ForceMode::Force);
    /// A force at a world point: the force plus the torque it makes about the centre of mass.
    void AddForceAtPosition(const Vector3& force, const Vector3& position, ForceMode mode = ForceMode::Force);
    /// A blast at `explosionPosition`. Its strength falls linearly from `explosionForce` at the
    /// centre to 0 at `explosionRadius`, measured to the nearest point of the body's colliders
    /// (radius 0: full strength at any distance; beyond the radius: nothing). It pushes along the
    /// line from the blast centre, lowered by `upwardsModifier`, to the centre of mass and acts at
    /// that nearest point, so an off-centre blast also spins the body.
    void AddExplosionForce(float explosionForce, const Vector3& explosionPosition, float explosionRadius,
                           float upwardsModifier = 0.f, ForceMode mode = ForceMode::Force);

    /// Velocity of the body at a world point, rotation included.
    Vector3 GetPointVelocity(const Vector3& worldPoint) const;
    Vector3 GetRelativePointVelocity(const Vector3& localPoint) const;

    bool IsSleeping() const;
    void Sleep();
    void WakeUp();

    /// Enabled non-trigger colliders that move with this body.
    const std::vector<Collider*>& attachedColliders() const { return solids_; }
    const std::vector<WheelCollider*>& wheels() const { return wheels_; }

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    friend class WheelCollider;
    friend class ContactEvents;

    /// Applies the gathered forces, then resets them (world, every step).
    void IntegrateForces(float dt, const Vector3& gravity);
    void ApplyDampingAndLimits(float dt);
    bool HasPendingInput() const;
    /// An impulse `j` at offset `r` from the centre of mass, with the step's inverse inertia.
    /// Inline, as the next: the wheels' solver calls them dozens of times a step.
    void ApplyImpulseAt(const Vector3& j, const Vector3& r) {
        velocity_ += j / mass_;
        angularVelocity_ += InvInertiaTimes(Vector3::Cross(r, j));
    }
    Vector3 InvInertiaTimes(const Vector3& v) const {
        const float* m = invInertiaWorld_;
        return {m[0] * v.x + m[1] * v.y + m[2] * v.z, m[3] * v.x + m[4] * v.y + m[5] * v.z,
                m[6] * v.x + m[7] * v.y + m[8] * v.z};
    }
    void Touch();  ///< tell the world a mass or mode property changed

    float mass_ = 1.f;
    float drag_ = 0.f;
    float angularDrag_ = 0.05f;
    bool useGravity_ = true;
    bool isKinematic_ = false;
    bool detectCollisions_ = true;
    CollisionDetectionMode detection_ = CollisionDetectionMode::Discrete;
    RigidbodyConstraints constraints_ = RigidbodyConstraints::None;
    float maxAngularVelocity_ = 7.f;

    Vector3 velocity_{}, angularVelocity_{};
    Vector3 centerOfMass_{};
    bool customCenterOfMass_ = false;
    Vector3 inertia_{1, 1, 1};
    bool customInertia_ = false;

    // Gathered since the last step, by mode.
    Vector3 force_{}, acceleration_{}, impulse_{}, velocityChange_{};
    Vector3 torque_{}, angularAcceleration_{}, angularImpulse_{}, angularVelocityChange_{};
    bool wakeRequested_ = false;
    bool sleepRequested_ = false;
    bool hasMovePosition_ = false, hasMoveRotation_ = false;
    Vector3 movePosition_{};
    Quaternion moveRotation_{};

    // Mirrors of the simulation, refreshed every step.
    float invInertiaWorld_[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    Vector3 preStepVelocity_{};
    bool sleeping_ = false;
    bool simulatedThisStep_ = false;
    bool movedByScript_ = false;

    // Bookkeeping of the world the body is registered with.
    PhysicsWorld* world_ = nullptr;
    BodyProxy* proxy_ = nullptr;
    std::vector<Collider*> solids_;
    std::vector<Collider*> triggers_;
    std::vector<WheelCollider*> wheels_;
    uint64_t syncedVersion_ = 0;
    int slot_ = -1;
    bool dirty_ = true;
};

}  // namespace engine
