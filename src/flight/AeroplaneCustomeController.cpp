#include "flight/AeroplaneCustomeController.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "flight/ShortTaskImplement.h"

namespace contrail {

using namespace engine;

void AeroplaneCustomeController::Awake() {
    m_Rigidbody = GetComponent<Rigidbody>();
}

void AeroplaneCustomeController::Start() {
    if (!m_Rigidbody) m_Rigidbody = GetComponent<Rigidbody>();
    if (m_Rigidbody) {
        m_OriginalDrag = m_Rigidbody->drag();
        m_OriginalAngularDrag = m_Rigidbody->angularDrag();
    }
    m_AeroValue = m_AerodynamicEffect;
    isTakeOff = true;
    FindWater();
}

void AeroplaneCustomeController::FindWater() {
    m_Water = GameObject::FindWithTag("Water");
}

float AeroplaneCustomeController::SeaLevel() const {
    // A scene without a sea measures height from y = 0.
    return m_Water ? m_Water->transform()->position().y : 0.f;
}

void AeroplaneCustomeController::Move(float rollInput, float pitchInput, float yawInput,
                                      float throttleInput, bool airBrakes) {
    Rigidbody* rb = m_Rigidbody;
    if (!rb) return;  // nothing to fly
    Transform* tr = transform();
    const float dt = Time::deltaTime();

    // 1. Centre of mass, every step so a setup change takes effect at once.
    rb->setCenterOfMass(centerOfMass);

    // 2. Take-off flag from last step's speed.
    if (isTakeOff && isInAir && m_ForwardSpeed > m_minimum_TakeOffSpeed) isTakeOff = false;
    if (m_ForwardSpeed < 0.1f) isTakeOff = true;

    // 3-4. Store and clamp.
    m_RollInput = Mathf::Clamp(rollInput, -1.f, 1.f);
    m_YawInput = Mathf::Clamp(yawInput, -1.f, 1.f);
    m_PitchInput = Mathf::Clamp(pitchInput, -1.f, 1.f);
    m_ThrottleInput = Mathf::Clamp(throttleInput, -1.f, 1.f);
    m_AirBrakes = airBrakes;

    // 5. Wheel motors follow their target at `escalation`, in the air as on the ground.
    for (WheelCollider* w : m_WheelColliders) {
        if (!w) continue;
        float target = m_AirBrakes ? 0.f : WheelTorque * m_ThrottleInput;
        w->setMotorTorque(Mathf::Lerp(w->motorTorque(), target, dt * escalation));
    }

    // 6. Attitude against the horizon. Pointing straight up or down there is no heading to
    // measure against, so the last angles stand.
    const Vector3 forward = tr->forward();
    Vector3 flat{forward.x, 0.f, forward.z};
    if (flat.magnitude() > 1e-5f) {
        const Vector3 f = flat.normalized();
        const Vector3 p = tr->InverseTransformDirection(f);
        SetPitchAngle(std::atan2(p.y, p.z));
        const Vector3 r = tr->InverseTransformDirection(Vector3::Cross(Vector3::up(), f));
        SetRollAngle(std::atan2(r.y, r.x));
    }

    // 7. Auto-level: only an input of exactly zero hands the axis to the levelling.
    m_BankedTurnAmount = std::sin(m_RollAngle);
    if (m_RollInput == 0.f) m_RollInput = -m_RollAngle * m_AutoRollLevel;
    if (m_PitchInput == 0.f)
        m_PitchInput = -m_PitchAngle * m_AutoPitchLevel -
                       std::fabs(m_BankedTurnAmount * m_BankedTurnAmount * m_AutoTurnPitch);

    // 8. Forward speed, never negative.
    Vector3 velocity = rb->velocity();
    SetForwardSpeed(std::max(0.f, tr->InverseTransformDirection(velocity).z));

    // 9. Throttle; a frozen aircraft gets no power.
    if (m_Immobilized) m_ThrottleInput = -0.5f;
    m_Throttle = Mathf::Clamp(m_ThrottleInput, 0.f, 1.f);
    SetEnginePower(m_MaxEnginePower * m_Throttle);

    // 10. Drag, and wheel brakes only with the wheels on the ground.
    const float v = velocity.magnitude();
    const float baseDrag = v * m_DragIncreaseFactor + m_OriginalDrag;
    const bool braking = m_AirBrakes && !isInAir;
    rb->setDrag(braking ? m_AirBrakesEffect * baseDrag : baseDrag);
    for (WheelCollider* w : m_WheelColliders)
        if (w) w->setBrakeTorque(braking ? m_BrakeTorque : 0.f);
    rb->setAngularDrag(m_ForwardSpeed * m_OriginalAngularDrag);

    // 11. Height above the sea.
    SetAltitude(tr->position().y - SeaLevel());

    // 12. The air pulls velocity and heading together.
    if (m_ForwardSpeed > m_MinAerodynamicEffectOnSpeed) {
        float aero = Vector3::Dot(forward, velocity.normalized());
        m_AeroFactor = aero * aero;
        velocity = Vector3::Lerp(velocity, forward * m_ForwardSpeed,
                                 m_AeroFactor * m_ForwardSpeed * m_AeroValue * dt);
        rb->setVelocity(velocity);
        if (velocity.sqrMagnitude() > 0.f) {
            Quaternion look = Quaternion::LookRotation(velocity, tr->up());
            rb->setRotation(Quaternion::Slerp(rb->rotation(), look, m_AeroValue * dt));
        }
    }

    // 13. Thrust once rolling fast enough or airborne, and lift that fades towards the
    // zero-lift speed. Both are accelerations: the same aircraft flies whatever its mass.
    const Vector3 fwd = tr->forward();
    const Vector3 up = tr->up();
    Vector3 force{};
    if (v > m_minimum_TakeOffSpeed || isInAir) force += fwd * m_EnginePower;
    const float zeroLiftFactor = Mathf::InverseLerp(m_ZeroLiftSpeed, 0.f, m_ForwardSpeed);
    force += up * (m_AeroFactor * zeroLiftFactor * m_ForwardSpeed * m_ForwardSpeed * m_Lift);
    rb->AddForce(force, ForceMode::Acceleration);

    // 14. Torque: pitch about the horizontal right axis, yaw and banked turn about the world
    // vertical, roll about the nose.
    Vector3 torque{};
    torque += Vector3::Cross(Vector3::up(), fwd) * (m_PitchInput * m_PitchEffect * scalFactor);
    torque += Vector3::up() * (m_YawInput * m_YawEffect * scalFactor);
    torque += fwd * (-m_RollInput * m_RollEffect * scalFactor);
    torque += Vector3::up() * (m_BankedTurnAmount * m_BankedTurnEffect * scalFactor);
    rb->AddTorque(torque * (v * m_AeroFactor), ForceMode::Force);

    // 15. Wing-tip trails in hard manoeuvres at height.
    if (Trails)
        Trails->SetActive(m_Altitude > 200.f &&
                          (std::fabs(pitchInput) > 0.4f || std::fabs(rollInput) > 0.4f));

    // 16. A landing counts once per flight: armed above 6 m/s in the air, counted when the
    // aircraft has rolled out on the ground.
    if (isInAir && m_ForwardSpeed > 6.f) {
        isLanding = true;
    } else if (isLanding && !isInAir && m_ForwardSpeed < 1.f) {
        ShortTaskImplement::Landing(this);
        isLanding = false;
    }
}

void AeroplaneCustomeController::Immobilize(bool value) {
    if (!m_Rigidbody) return;
    if (value) {
        // Freezing twice must not overwrite the saved speed with the frozen body's zero.
        if (!m_Immobilized) preSpreed = m_Rigidbody->velocity();
        m_Rigidbody->setIsKinematic(true);
        m_Immobilized = true;
    } else {
        m_Rigidbody->setIsKinematic(false);
        // Only a frozen aircraft has a saved speed; releasing one that flies on must not throw
        // it back to a stale one.
        if (m_Immobilized) m_Rigidbody->setVelocity(preSpreed);
        m_Immobilized = false;
    }
}

void AeroplaneCustomeController::Reset() {
    Immobilize(false);
}

}  // namespace contrail
