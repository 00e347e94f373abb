/*
 * Turns stick axes, button events and swipes into control values for the flight model. Start saves
 * the model's baseline effects and engine power, looks up the optional partners and subscribes to
 * the event hub, whose handlers mostly set flags that the two update loops read. FixedUpdate
 * computes roll, pitch, yaw and throttle, passes them to Move, then runs the danger alarm and the
 * altitude ceiling. Update reuses those step values for wheel steering and spin torque, and
 * adjusts the model's roll effect, yaw effect and engine power against the saved baselines.
 */
#include "flight/InputController.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "flight/AeroplaneCustomeController.h"
#include "flight/FlightLinks.h"
#include "flight/SpeedMode.h"
#include "events/Events.h"
#include "flight/FlightAxes.h"

namespace contrail {

using namespace engine;

namespace {
// Bank angle of the aircraft's Euler z, folded into [-180, 180].
float FoldedRoll(const Transform* t) {
    // An angle of 350 becomes -10, so a slight bank to either side has a small magnitude.
    float z = t->eulerAngles().z;
    if (z > 180.f) z -= 360.f;
    return z;
}
}  // namespace

float InputController::AttitudeCommand(float stick, float limitDegrees, float currentRadians) {
    // With stick 1 and a limit of 80 degrees the target is about 1.396 rad. At a current angle of
    // 0 the result clamps to 1, at 1.0 rad it is 0.396, and at the target it is 0.
    return Mathf::Clamp(stick * limitDegrees * Mathf::Deg2Rad - currentRadians, -1.f, 1.f);
}

void InputController::Start() {
    m_Aeroplane = GetComponent<AeroplaneCustomeController>();
    m_Crash = GetComponent<ICrashHandler>();
    if (Transform* ra = transform()->FindDeep("RollingAngle")) m_RollingAngle = ra;
    if (m_Aeroplane) {
        initialRollEffect = m_Aeroplane->m_RollEffect;
        initialYawEffect = m_Aeroplane->m_YawEffect;
        initialMaxEnginePower = m_Aeroplane->m_MaxEnginePower;
    }
    // Ceiling for the growth of the roll effect in Update: twice the starting value.
    targetVal = 2.f * initialRollEffect;
    maxPitchAnglePositive = initialmaxPitchAnglePositive;
    maxPitchAngleNegative = initialmaxPitchAngleNegative;
    savedMaxRollAngle = maxRollAngle;

    // Only partners that are still unset are looked up, so one assigned beforehand is kept.
    if (!cameraEffects) cameraEffects = FindLink<ICameraEffects>();
    if (!speedMeter) speedMeter = FindLink<ISpeedMeterColour>();
    if (!dangerSound) dangerSound = FindLink<IDangerSound>();
    if (!mapDanger) mapDanger = FindLink<IMapDanger>();
    if (!flightInfo) flightInfo = FindLink<IFlightInfo>();
    if (!speedMode) speedMode = FindObjectOfType<SpeedMode>(true);

    Subscribe();
}

void InputController::OnDestroy() {
    Unsubscribe();
}

void InputController::Subscribe() {
    Events* hub = Events::_Instance;
    // The flag prevents a second registration of the same handlers; without a hub it stays false.
    if (!hub || subscribed) return;
    hub->_breakDelegate.Subscribe(this, &InputController::ApplyBreak);
    hub->_speed2xDelegate.Subscribe(this, &InputController::ApplySpeed2X);
    hub->_rollDown.Subscribe(this, &InputController::RollEffectStart);
    hub->_rollUp.Subscribe(this, &InputController::RollEffectEnd);
    hub->_flipDown.Subscribe(this, &InputController::FlipStart);
    hub->_flipUp.Subscribe(this, &InputController::FlipEnd);
    hub->_leftSwipe.Subscribe(this, &InputController::LeftSwipe);
    hub->_rightSwipe.Subscribe(this, &InputController::RightSwipe);
    subscribed = true;
}

void InputController::Unsubscribe() {
    Events* hub = Events::_Instance;
    // Mirrors Subscribe entry for entry. A handler added there must be removed here too, since it
    // is bound to this object.
    if (!hub || !subscribed) return;
    hub->_breakDelegate.Unsubscribe(this, &InputController::ApplyBreak);
    hub->_speed2xDelegate.Unsubscribe(this, &InputController::ApplySpeed2X);
    hub->_rollDown.Unsubscribe(this, &InputController::RollEffectStart);
    hub->_rollUp.Unsubscribe(this, &InputController::RollEffectEnd);
    hub->_flipDown.Unsubscribe(this, &InputController::FlipStart);
    hub->_flipUp.Unsubscribe(this, &InputController::FlipEnd);
    hub->_leftSwipe.Unsubscribe(this, &InputController::LeftSwipe);
    hub->_rightSwipe.Unsubscribe(this, &InputController::RightSwipe);
    subscribed = false;
}

// --- every physics step ----------------------------------------------------------------------

void InputController::FixedUpdate() {
    if (!m_Aeroplane) return;
    const float dt = Time::deltaTime();

    // 1. Roll and yaw share the "Horizontal" axis.
    roll = Input::GetAxis(axes::Horizontal);
    pitch = Input::GetAxis(axes::Pitch);
    m_Yaw = Input::GetAxis(axes::Horizontal) * yawMultiplier;
    roll = roll * rollMultipier;

    // 2. Swipe roll.
    if (isSwippable) SwipeRoll(dt);

    // 3. Throttle.
    m_Throttle = Input::GetAxis(axes::Throttle);

    // 4. Target angles.
    roll = AttitudeCommand(roll, maxRollAngle, m_Aeroplane->RollAngle());
    // A centred stick makes the target 0 whichever limit is picked, so the command then steers the
    // pitch back to level. The negative limit is the one AltitudeCeiling shrinks.
    const float limit = pitch > 0.f ? maxPitchAnglePositive : maxPitchAngleNegative;
    pitch = AttitudeCommand(pitch, limit, m_Aeroplane->PitchAngle());

    // 5. Fly.
    m_Aeroplane->Move(roll, pitch, m_Yaw, m_Throttle, m_AirBrakes);

    // 6-7.
    DangerAlarm();
    // Runs after Move, so the limit it changes takes effect in the next physics step.
    AltitudeCeiling(dt);
}

void InputController::DangerAlarm() {
    if (isDanger) {
        // The latch makes the alarm start once per danger period. The all-clear calls below have
        // no such latch and run every step.
        if (isDangerSet) return;
        if (mapDanger) mapDanger->setDanger(true);
        if (dangerSound) dangerSound->PlayDangerSound();
        isDangerSet = true;
        if (speedMode) speedMode->set2xOn(false);
        return;
    }
    isDangerSet = false;
    if (mapDanger) mapDanger->setDanger(false);
    if (dangerSound) dangerSound->StopDangerSound();
    // Speed-2x is offered only in the air with some throttle, judged by the throttle read in this
    // same step.
    if (speedMode) speedMode->set2xOn(m_Throttle != 0.f && m_Aeroplane->isInAir);
}

void InputController::AltitudeCeiling(float dt) {
    if (m_Aeroplane->Altitude() > m_HighAltitudeModeStart) {
        // Each step removes the fraction dt of what is left: at 0.02 s, 80 becomes 78.4, and after
        // a second roughly 29 remains. Dropping below the ceiling restores the full limit at once.
        maxPitchAngleNegative = Mathf::Lerp(maxPitchAngleNegative, 0.f, dt);
        // One ten-second blur burst at a time, renewed while the aircraft stays too high,
        // rather than a new burst every physics step.
        if (cameraEffects && Time::time() >= blurUntil) {
            cameraEffects->setActiveMotionBlur(10.f);
            blurUntil = Time::time() + 10.f;
        }
        if (flightInfo) {
            flightInfo->setInfoText(
                Bilingual("将飞机降到较低的高度", "Bring your Plane to a Lower Altitude."));
            flightInfo->showInfoPanel();
        }
    } else {
        maxPitchAngleNegative = initialmaxPitchAngleNegative;
        // Clearing the timer lets the next climb above the ceiling start its blur immediately.
        blurUntil = -1.f;
    }
}

void InputController::SwipeRoll(float dt) {
    if (!m_Aeroplane->isInAir) return;
    Transform* t = transform();
    if (left) {
        left = false;
        leftRightMoving = true;
        // From 300 degrees a left swipe gives 390, which wraps to 30.
        ZValue = t->eulerAngles().z + 90.f;
        if (ZValue > 360.f) ZValue -= 360.f;
        // Update would pull this zero back towards the initial value if leftRightMoving were not
        // set.
        m_Aeroplane->m_RollEffect = 0.f;
    } else if (right) {
        right = false;
        leftRightMoving = true;
        ZValue = t->eulerAngles().z - 90.f;  // a negative target is not wrapped
        m_Aeroplane->m_RollEffect = 0.f;
    }
    if (!leftRightMoving) return;

    Vector3 e = t->eulerAngles();
    // Within one degree counts as arrived. A target of 91 is then snapped to 90, so small offsets
    // do not build up over several swipes.
    if (std::fabs(Mathf::DeltaAngle(e.z, ZValue)) < 1.f) {
        if (ZValue >= 0.f) {
            if (ZValue < 45.f)
                ZValue = 0.f;
            else if (ZValue < 135.f)
                ZValue = 90.f;
            else if (ZValue < 225.f)
                ZValue = 180.f;
            else
                ZValue = 270.f;
        }
        // The swipe ends only near level. An aircraft resting at 90 degrees keeps leftRightMoving
        // and the zero roll effect, and is held there until a later swipe brings it round.
        if (std::fabs(Mathf::DeltaAngle(e.z, 0.f)) < 45.f) {
            leftRightMoving = false;
            m_Aeroplane->m_RollEffect = initialRollEffect;
        }
        return;
    }
    // Turns the shorter way and eases out: with dt 0.02 each step covers 4% of the remaining
    // angle, so 90 degrees starts with 3.6.
    e.z = Mathf::LerpAngle(e.z, ZValue, 2.f * dt);
    Quaternion q = Quaternion::Euler(e);
    if (auto* rb = GetComponent<Rigidbody>())
        rb->setRotation(q);
    else
        t->setRotation(q);
}

// --- every frame -------------------------------------------------------------------------------

void InputController::Update() {
    if (!m_Aeroplane) return;
    const float dt = Time::deltaTime();

    // 1. Nose-wheel steering follows yaw, reversed controls included.
    for (WheelCollider* w : frontWheels)
        if (w) w->setSteerAngle(m_Yaw * frountWheelAgngle);

    // 2. Roll authority grows while a bank is held, and relaxes otherwise.
    if (!leftRightMoving) {
        const float bank = std::fabs(FoldedRoll(transform()));
        // The factor is 1 + 0.2 * dt, which compounds to about 22% a second and doubles the effect
        // in about 3.5 seconds. The last step may pass the ceiling slightly; the other branch then
        // eases it back. Yaw has no ceiling of its own and stops growing when roll does.
        if (bank > 10.f && m_Aeroplane->m_RollEffect < targetVal) {
            rollFactor = Mathf::Lerp(1.f, 2.f, dt * 0.2f);
            m_Aeroplane->m_RollEffect *= rollFactor;
            m_Aeroplane->m_YawEffect *= rollFactor;
        } else {
            m_Aeroplane->m_RollEffect =
                Mathf::Lerp(m_Aeroplane->m_RollEffect, initialRollEffect, dt * 1.5f);
            m_Aeroplane->m_YawEffect =
                Mathf::Lerp(m_Aeroplane->m_YawEffect, initialYawEffect, dt * 1.5f);
        }
    }

    // 3-4. Roll and flip buttons spin the aircraft about its "RollingAngle" child.
    Rigidbody* rb = m_Aeroplane->m_Rigidbody;
    if (rb && m_RollingAngle) {
        // Here roll is the clamped command from the last physics step, not the raw stick, so the
        // torque fades as the bank nears its limit.
        if (isRollingg) rb->AddTorque(m_RollingAngle->forward() * (-roll * 100000.f));
        if (isFlipbool) rb->AddTorque(m_RollingAngle->right() * (pitch * 100000.f));
    }

    // 5. Speed-2x doubles the engine.
    if (isSpeed2X) m_Aeroplane->m_MaxEnginePower = initialMaxEnginePower * 2.f;

    // 6. Speed meter colour.
    if (speedMeter) {
        if (m_Aeroplane->isInAir)
            speedMeter->setWhiteColor();
        else if (m_Aeroplane->ForwardSpeed() < m_Aeroplane->minimumSpeedForBreak)
            speedMeter->setGreenColor();
        else
            speedMeter->setRedColor();
    }
}

// --- buttons ------------------------------------------------------------------------------------

void InputController::ApplyBreak(bool value) {
    // Held until the next event and passed to Move in each physics step.
    m_AirBrakes = value;
}

void InputController::ApplySpeed2X() {
    isSpeed2X = !isSpeed2X;
    if (cameraEffects) {
        if (isSpeed2X) {
            cameraEffects->set2xSpeedEffect(2.f, true);
            cameraEffects->setIs2xEffectOff(false);
        } else {
            cameraEffects->setIs2xEffect(false);
            cameraEffects->set2xSpeedEffectOff(2.f, true);
        }
    }
    // Restores the baseline when 2x goes off; when it goes on, Update doubles the power again.
    if (m_Aeroplane) m_Aeroplane->m_MaxEnginePower = initialMaxEnginePower;
}

void InputController::RollEffectStart() {
    if (m_Aeroplane && m_Aeroplane->isInAir) isRollingg = true;
    // The wider limit applies even on the ground, so that the first roll in the air is full.
    if (maxRollAngle != 360.f) savedMaxRollAngle = maxRollAngle;
    // The check above keeps a repeated press from saving 360 as the limit to restore. At 360
    // degrees, about 6.28 rad, full stick with a multiplier of 1 commands 1 until the angle passes
    // 5.28 rad.
    maxRollAngle = 360.f;
}

void InputController::RollEffectEnd() {
    isRollingg = false;
    maxRollAngle = savedMaxRollAngle;
}

void InputController::FlipStart() {
    if (m_Aeroplane && m_Aeroplane->isInAir) isFlipbool = true;
}

void InputController::FlipEnd() {
    // Not tied to being airborne, so a release after touchdown still ends the flip.
    isFlipbool = false;
}

void InputController::LeftSwipe() {
    // Only a request: SwipeRoll consumes it in a physics step, and left is taken before right.
    left = true;
}
void InputController::RightSwipe() {
    right = true;
}

}  // namespace contrail
