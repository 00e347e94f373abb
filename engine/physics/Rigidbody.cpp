/*
 * Holds a body's settings and gathers its input between physics steps; the stepping itself is the
 * world's work. Setters that change mass properties, constraints or mode store the value and mark
 * the body dirty through Touch, while velocity, gravity and pose changes set a wake flag. Forces
 * and torques pile up in one sum per mode until IntegrateForces turns them into velocity and
 * clears them. Wheels then push on that velocity, and ApplyDampingAndLimits runs last, so its
 * freezes and spin cap also cover what the wheels added.
 */
#include "engine/physics/Rigidbody.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

Rigidbody::Rigidbody() = default;

Rigidbody::~Rigidbody() {
    if (world_) world_->RemoveBody(this);
}

void Rigidbody::OnEnable() {
    if (Scene* s = gameObject()->scene()) PhysicsWorld::Of(*s).AddBody(this);
}

void Rigidbody::OnDisable() {
    if (world_) world_->RemoveBody(this);
}

// Does nothing while the body has no world; dirty_ starts out true, so a new body needs no mark.
void Rigidbody::Touch() {
    if (world_) world_->MarkBodyDirty(this);
}

void Rigidbody::setMass(float m) {
    // The floor keeps 1 / mass_ finite in IntegrateForces and ApplyImpulseAt.
    m = std::max(m, 1e-7f);
    if (m == mass_) return;
    // Moments of inertia scale with the mass when they are ours to compute; set ones stay.
    mass_ = m;
    Touch();
}

void Rigidbody::setUseGravity(bool on) {
    if (on == useGravity_) return;
    useGravity_ = on;
    // No Touch: IntegrateForces reads the flag afresh, so the body only has to be awake to feel
    // the change.
    wakeRequested_ = true;
}

void Rigidbody::setIsKinematic(bool on) {
    if (on == isKinematic_) return;
    isKinematic_ = on;
    wakeRequested_ = true;
    Touch();
}

void Rigidbody::setDetectCollisions(bool on) {
    if (on == detectCollisions_) return;
    detectCollisions_ = on;
    Touch();  // re-entering the world drops the pairs it already had
}

void Rigidbody::setCollisionDetectionMode(CollisionDetectionMode m) {
    if (m == detection_) return;
    detection_ = m;
    Touch();
}

void Rigidbody::setVelocity(const Vector3& v) {
    velocity_ = v;
    wakeRequested_ = true;
}

void Rigidbody::setAngularVelocity(const Vector3& w) {
    angularVelocity_ = w;
    wakeRequested_ = true;
}

void Rigidbody::setCenterOfMass(const Vector3& c) {
    // The flight model sets the same value every step: only a real change costs a rebuild.
    if (customCenterOfMass_ && c == centerOfMass_) return;
    // The test above looks at the flag too, so setting a value equal to the computed one still
    // pins it.
    customCenterOfMass_ = true;
    centerOfMass_ = c;
    Touch();
}

void Rigidbody::ResetCenterOfMass() {
    if (!customCenterOfMass_) return;
    customCenterOfMass_ = false;
    Touch();
}

Vector3 Rigidbody::worldCenterOfMass() const {
    // Rotated but not scaled: an offset of (0, 1, 0) on an unrotated object of scale 2 lies 1
    // above its origin, not 2.
    return transform()->position() + transform()->rotation() * centerOfMass_;
}

void Rigidbody::setInertiaTensor(const Vector3& diag) {
    if (customInertia_ && diag == inertia_) return;
    customInertia_ = true;
    inertia_ = Vector3::Max(diag, {1e-9f, 1e-9f, 1e-9f});
    Touch();
}

void Rigidbody::ResetInertiaTensor() {
    if (!customInertia_) return;
    customInertia_ = false;
    Touch();
}

void Rigidbody::setConstraints(RigidbodyConstraints c) {
    if (c == constraints_) return;
    constraints_ = c;
    Touch();
}

void Rigidbody::setFreezeRotation(bool on) {
    // Position freezes survive in `rest`. Switching off drops every bit of FreezeRotation, even
    // one set alone through setConstraints.
    auto rest = static_cast<RigidbodyConstraints>(static_cast<uint32_t>(constraints_) &
                                                  ~static_cast<uint32_t>(RigidbodyConstraints::FreezeRotation));
    setConstraints(on ? rest | RigidbodyConstraints::FreezeRotation : rest);
}

Vector3 Rigidbody::position() const { return transform()->position(); }
Quaternion Rigidbody::rotation() const { return transform()->rotation(); }

void Rigidbody::setPosition(const Vector3& p) {
    transform()->setPosition(p);
    wakeRequested_ = true;
}

void Rigidbody::setRotation(const Quaternion& q) {
    transform()->setRotation(q);
    wakeRequested_ = true;
}

void Rigidbody::MovePosition(const Vector3& p) {
    // Without a world no step would pick up the target, so the pose is set at once. Otherwise the
    // last target before the step wins.
    if (!world_) {
        transform()->setPosition(p);
        return;
    }
    movePosition_ = p;
    hasMovePosition_ = true;
    wakeRequested_ = true;
}

void Rigidbody::MoveRotation(const Quaternion& q) {
    if (!world_) {
        transform()->setRotation(q);
        return;
    }
    moveRotation_ = q;
    hasMoveRotation_ = true;
    wakeRequested_ = true;
}

// The modes need separate sums because they scale differently. With mass 2 and dt 0.02, a value of
// 10 adds 0.1 m/s as Force, 0.2 as Acceleration, 5 as Impulse and 10 as VelocityChange. No wake
// flag is needed, as HasPendingInput looks at the sums.
void Rigidbody::AddForce(const Vector3& f, ForceMode mode) {
    switch (mode) {
        case ForceMode::Force: force_ += f; break;
        case ForceMode::Acceleration: acceleration_ += f; break;
        case ForceMode::Impulse: impulse_ += f; break;
        case ForceMode::VelocityChange: velocityChange_ += f; break;
    }
}

// Turned into world space now, so a later rotation before the step does not redirect it.
void Rigidbody::AddRelativeForce(const Vector3& f, ForceMode mode) { AddForce(rotation() * f, mode); }

void Rigidbody::AddTorque(const Vector3& t, ForceMode mode) {
    switch (mode) {
        case ForceMode::Force: torque_ += t; break;
        case ForceMode::Acceleration: angularAcceleration_ += t; break;
        case ForceMode::Impulse: angularImpulse_ += t; break;
        case ForceMode::VelocityChange: angularVelocityChange_ += t; break;
    }
}

void Rigidbody::AddRelativeTorque(const Vector3& t, ForceMode mode) { AddTorque(rotation() * t, mode); }

void Rigidbody::AddForceAtPosition(const Vector3& f, const Vector3& p, ForceMode mode) {
    AddForce(f, mode);
    AddTorque(Vector3::Cross(p - worldCenterOfMass(), f), mode);
}

void Rigidbody::AddExplosionForce(float explosionForce, const Vector3& explosionPosition, float explosionRadius,
                                  float upwardsModifier, ForceMode mode) {
    const Vector3 com = worldCenterOfMass();
    // A body without solid colliders keeps this start value and is hit at its centre of mass,
    // without spin.
    Vector3 nearest = com;
    float best = INFINITY;
    for (const Collider* c : solids_) {
        Vector3 p = c->ClosestPoint(explosionPosition);
        float d = (p - explosionPosition).sqrMagnitude();
        if (d < best) {
            best = d;
            nearest = p;
        }
    }
    float distance = (nearest - explosionPosition).magnitude();
    float falloff = 1.f;
    if (explosionRadius > 0) {
        // Past the radius the falloff would turn negative and pull the body in. Inside, a distance
        // of 4 with radius 10 leaves 0.6 of the force.
        if (distance > explosionRadius) return;
        falloff = 1.f - distance / explosionRadius;
    }
    // Only the direction uses the lowered point; the falloff above was measured from the real one.
    Vector3 from = explosionPosition - Vector3::up() * upwardsModifier;
    Vector3 dir = (com - from).normalized();
    // With the centre of mass right on the lowered point there is no direction to normalize, so
    // the push goes up.
    if (dir == Vector3::zero()) dir = Vector3::up();
    AddForceAtPosition(dir * (explosionForce * falloff), nearest, mode);
}

Vector3 Rigidbody::GetPointVelocity(const Vector3& p) const {
    return velocity_ + Vector3::Cross(angularVelocity_, p - worldCenterOfMass());
}

Vector3 Rigidbody::GetRelativePointVelocity(const Vector3& local) const {
    return GetPointVelocity(transform()->TransformPoint(local));
}

bool Rigidbody::IsSleeping() const { return sleeping_ && !wakeRequested_; }

// Only a request: IsSleeping reports true once sleeping_ is set as well. Sleep and WakeUp clear
// each other's flag, so the later call wins.
void Rigidbody::Sleep() {
    sleepRequested_ = true;
    wakeRequested_ = false;
}

void Rigidbody::WakeUp() {
    wakeRequested_ = true;
    sleepRequested_ = false;
    if (world_) world_->WakeBody(this);
}

bool Rigidbody::HasPendingInput() const {
    const Vector3 z{};
    return wakeRequested_ || hasMovePosition_ || hasMoveRotation_ || force_ != z || acceleration_ != z ||
           impulse_ != z || velocityChange_ != z || torque_ != z || angularAcceleration_ != z ||
           angularImpulse_ != z || angularVelocityChange_ != z;
}

void Rigidbody::IntegrateForces(float dt, const Vector3& gravity) {
    const float invMass = 1.f / mass_;
    Vector3 accel = force_ * invMass + acceleration_;
    if (useGravity_) accel += gravity;
    velocity_ += accel * dt + impulse_ * invMass + velocityChange_;
    // Torque over dt is an angular impulse, so both share one product with the inverse inertia;
    // the other two modes bypass inertia.
    angularVelocity_ += InvInertiaTimes(torque_ * dt + angularImpulse_) + angularAcceleration_ * dt +
                        angularVelocityChange_;
    // Each contribution counts for one step; a lasting push must be added again before every step.
    force_ = acceleration_ = impulse_ = velocityChange_ = {};
    torque_ = angularAcceleration_ = angularImpulse_ = angularVelocityChange_ = {};
    wakeRequested_ = false;
}

void Rigidbody::ApplyDampingAndLimits(float dt) {
    // Dividing keeps the factor between 0 and 1 for any drag, so damping can't reverse the motion:
    // drag 100 at dt 0.02 gives 1/3, where 1 - dt * drag would give -1.
    velocity_ *= 1.f / (1.f + dt * drag_);
    angularVelocity_ *= 1.f / (1.f + dt * angularDrag_);
    using RC = RigidbodyConstraints;
    if (HasFlag(constraints_, RC::FreezePositionX)) velocity_.x = 0;
    if (HasFlag(constraints_, RC::FreezePositionY)) velocity_.y = 0;
    if (HasFlag(constraints_, RC::FreezePositionZ)) velocity_.z = 0;
    // Frozen axes go before the cap, so spin about them doesn't use up the limit.
    if (HasFlag(constraints_, RC::FreezeRotationX)) angularVelocity_.x = 0;
    if (HasFlag(constraints_, RC::FreezeRotationY)) angularVelocity_.y = 0;
    if (HasFlag(constraints_, RC::FreezeRotationZ)) angularVelocity_.z = 0;
    float w = angularVelocity_.magnitude();
    // Scales the whole vector to keep the spin axis: (6, 0, 8) has length 10 and becomes (4.2, 0,
    // 5.6) under a cap of 7.
    if (w > maxAngularVelocity_ && w > 0) angularVelocity_ *= maxAngularVelocity_ / w;
}

}  // namespace engine
