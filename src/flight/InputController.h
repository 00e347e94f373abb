#pragma once
// Maps the three virtual axes and the cockpit buttons onto the flight model. The stick
// commands bank and pitch angles, not rates: the error between commanded and current angle
// becomes the control value handed to Move every physics step.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace engine {
class WheelCollider;
}

namespace contrail {

class AeroplaneCustomeController;
class ICameraEffects;
class ISpeedMeterColour;
class IDangerSound;
class IMapDanger;
class IFlightInfo;
class ICrashHandler;
class SpeedMode;

class InputController : public engine::Behaviour {
public:
    // Setup.
    float maxRollAngle = 80.f;
    float initialmaxPitchAnglePositive = 80.f;
    float initialmaxPitchAngleNegative = 80.f;
    float maxPitchAnglePositive = 80.f;
    float maxPitchAngleNegative = 80.f;
    float frountWheelAgngle = 20.f;
    float m_HighAltitudeModeStart = 2000.f;
    std::vector<engine::WheelCollider*> frontWheels;
    bool isGear = false;
    bool isFighting = false;
    bool isSwippable = false;
    float yawMultiplier = 1.f;
    float rollMultipier = 1.f;

    // Values of the current step.
    float m_Throttle = 0.f;
    bool m_AirBrakes = false;
    float m_Yaw = 0.f;
    float roll = 0.f;
    float pitch = 0.f;

    bool isRollingg = false;
    bool isFlipbool = false;
    bool isSpeed2X = false;
    bool isDanger = false;
    bool isDangerSet = false;

    // Swipe roll.
    bool left = false;
    bool right = false;
    bool leftRightMoving = false;
    float ZRatatedTimer = 1.f;
    float ZValue = 0.f;

    // Flight-model values saved when the flight starts.
    float initialRollEffect = 0.f;
    float initialYawEffect = 0.f;
    float initialMaxEnginePower = 0.f;
    float targetVal = 0.f;
    float rollFactor = 1.f;

    // Partners in the flight scene, found at start when present; any may stay null.
    ICameraEffects* cameraEffects = nullptr;
    ISpeedMeterColour* speedMeter = nullptr;
    IDangerSound* dangerSound = nullptr;
    IMapDanger* mapDanger = nullptr;
    IFlightInfo* flightInfo = nullptr;
    engine::Ref<SpeedMode> speedMode;

    void Start() override;
    void FixedUpdate() override;
    void Update() override;
    void OnDestroy() override;

    // Button handlers (the event hub calls them).
    void ApplyBreak(bool value);
    void ApplySpeed2X();
    void RollEffectStart();
    void RollEffectEnd();
    void FlipStart();
    void FlipEnd();
    void LeftSwipe();
    void RightSwipe();

    AeroplaneCustomeController* aeroplane() const { return m_Aeroplane; }
    ICrashHandler* crashHandler() const { return m_Crash; }

    /// The stick's target-angle command: (stick × limit in degrees − current angle in radians),
    /// clamped to [-1, 1].
    static float AttitudeCommand(float stick, float limitDegrees, float currentRadians);

private:
    void SwipeRoll(float dt);
    void DangerAlarm();
    void AltitudeCeiling(float dt);
    void Subscribe();
    void Unsubscribe();

    AeroplaneCustomeController* m_Aeroplane = nullptr;
    ICrashHandler* m_Crash = nullptr;
    engine::Ref<engine::Transform> m_RollingAngle;
    float savedMaxRollAngle = 80.f;
    bool subscribed = false;
    float blurUntil = -1.f;
};

}  // namespace contrail
