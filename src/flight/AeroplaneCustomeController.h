#pragma once
// The player aircraft's arcade flight model. It reads no devices: the controls call Move once
// per physics step with shaped inputs, and the model turns them into wheel torques, drag, one
// acceleration (thrust plus lift) and one torque on the body, and publishes the flight state
// that the camera, the sounds, the HUD and the missions read.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class Rigidbody;
class WheelCollider;
}  // namespace engine

namespace contrail {

class AeroplaneCustomeController : public engine::Behaviour {
public:
    // Tuning, set per aircraft.
    float HEALTH = 100.f;
    engine::Ref<engine::GameObject> Trails;
    float WheelTorque = 0.f;
    float escalation = 0.f;
    engine::Vector3 centerOfMass{};
    float scalFactor = 0.1f;
    float m_MaxEnginePower = 40.f;
    float m_MinAerodynamicEffectOnSpeed = 5.f;
    float m_minimum_TakeOffSpeed = 10.f;
    float m_Lift = 0.002f;
    float m_ZeroLiftSpeed = 300.f;
    float m_RollEffect = 1.f;
    float m_PitchEffect = 1.f;
    float m_YawEffect = 0.2f;
    float m_BankedTurnEffect = 0.5f;
    float m_AutoTurnPitch = 0.5f;
    float m_AutoRollLevel = 0.2f;
    float m_AutoPitchLevel = 0.2f;
    float m_AirBrakesEffect = 3.f;
    float m_BrakeTorque = 20.f;
    float m_DragIncreaseFactor = 0.001f;
    float m_AerodynamicEffect = 0.02f;
    std::vector<engine::WheelCollider*> m_WheelColliders;
    float minimumSpeedForBreak = 5.f;
    engine::Ref<engine::GameObject> InteriorCamera;

    // State others write or read directly.
    bool isInAir = false;
    bool isTakeOff = false;
    bool isLanding = false;
    engine::Rigidbody* m_Rigidbody = nullptr;

    void Awake() override;
    void Start() override;

    /// One physics step of the model. Inputs outside [-1, 1] are clamped.
    void Move(float rollInput, float pitchInput, float yawInput, float throttleInput,
              bool airBrakes);
    /// Freezes (true) or releases (false) the aircraft; a released aircraft keeps its old speed.
    void Immobilize(bool value);
    /// Releases a frozen aircraft with its saved velocity.
    void Reset();

    // Published state.
    float Altitude() const { return m_Altitude; }
    bool AirBrakes() const { return m_AirBrakes; }
    float ForwardSpeed() const { return m_ForwardSpeed; }
    float EnginePower() const { return m_EnginePower; }
    float MaxEnginePower() const { return m_MaxEnginePower; }
    float RollAngle() const { return m_RollAngle; }
    float PitchAngle() const { return m_PitchAngle; }
    float RollInput() const { return m_RollInput; }
    float PitchInput() const { return m_PitchInput; }
    float YawInput() const { return m_YawInput; }
    float ThrottleInput() const { return m_ThrottleInput; }
    float Throttle() const { return m_Throttle; }
    float BankedTurnAmount() const { return m_BankedTurnAmount; }
    float AeroFactor() const { return m_AeroFactor; }
    float OriginalDrag() const { return m_OriginalDrag; }
    float OriginalAngularDrag() const { return m_OriginalAngularDrag; }
    bool Immobilized() const { return m_Immobilized; }
    engine::Vector3 SavedVelocity() const { return preSpreed; }
    /// Sea level of this scene: the height of the object tagged "Water", 0 without one.
    float SeaLevel() const;

private:
    void SetAltitude(float v) { m_Altitude = v; }
    void SetForwardSpeed(float v) { m_ForwardSpeed = v; }
    void SetEnginePower(float v) { m_EnginePower = v; }
    void SetRollAngle(float v) { m_RollAngle = v; }
    void SetPitchAngle(float v) { m_PitchAngle = v; }

    void FindWater();

    float m_RollInput = 0, m_PitchInput = 0, m_YawInput = 0, m_ThrottleInput = 0;
    bool m_AirBrakes = false;
    float m_Throttle = 0;
    float m_EnginePower = 0;
    float m_ForwardSpeed = 0;
    float m_Altitude = 0;
    float m_RollAngle = 0, m_PitchAngle = 0;
    float m_OriginalDrag = 0, m_OriginalAngularDrag = 0;
    float m_BankedTurnAmount = 0;
    float m_AeroFactor = 0;
    float m_AeroValue = 0;
    bool m_Immobilized = false;
    engine::Vector3 preSpreed{};
    engine::Ref<engine::GameObject> m_Water;
};

}  // namespace contrail
