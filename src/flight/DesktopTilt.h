#pragma once
// The desktop's stand-ins for the phone's hands: a "device" that keys and a gamepad stick tilt,
// and a throttle that held keys, the mouse wheel and the triggers move finely. Plain values,
// stepped with the frame time, so the feel can be tested without a window.
#include "flight/Bindings.h"
#include "engine/core/Math.h"

namespace contrail {

/// What the hand sees of the aircraft it flies: its attitude and how fast that changes, as the
/// flight model measures them (degrees; bank positive right wing down, pitch positive nose
/// down; rates in degrees a second), and the angles the input mapping commands at full
/// deflection.
struct SeenAttitude {
    float bank = 0, pitch = 0, bankRate = 0, pitchRate = 0;
    float fullBank = 80, fullPitchDown = 80, fullPitchUp = 80;
};

/// Deflection of the pretend phone: x banks right, y pushes the nose down, both -1..1.
class DesktopTilt {
public:
    DesktopFeel feel;

    /// `keys` holds -1, 0 or 1 per axis (the arrow keys); `stick` the gamepad's stick, dead
    /// zone already applied. Held keys ramp what they ask for out, so a tap banks a little and
    /// a hold banks fully; the device then follows smoothly, as a hand would. With `seen`,
    /// the hand also watches the aircraft and eases off as it swings towards the asked-for
    /// attitude, so it arrives there without swinging through.
    void Step(engine::Vector2 keys, engine::Vector2 stick, float dt, const SeenAttitude* seen = nullptr);
    void Reset();

    /// The stick's curve: its deflection to a share of the stick's reach, sign kept.
    float StickCurve(float x) const;

    /// Bank and nose angle (degrees, nose down positive) the keys and the stick ask for.
    engine::Vector2 wanted() const { return wanted_; }
    engine::Vector2 target() const { return target_; }
    engine::Vector2 deflection() const { return deflection_; }
    /// What the phone's accelerometer reads at the current deflection.
    engine::Vector3 acceleration() const;

    /// The accelerometer reading (in g, phone axes) at which the tilt scheme measures
    /// `bankDegrees` about the forward axis and `pitchDegrees` about the sideways one. The
    /// sideways part is gravity itself; the forward one carries the tangent, the quantity
    /// the tilt scheme takes its angle from, so both angles come back exactly.
    static engine::Vector3 AccelerationFor(float bankDegrees, float pitchDegrees);

private:
    engine::Vector2 keyTarget_{};
    engine::Vector2 wanted_{};
    engine::Vector2 target_{};
    engine::Vector2 deflection_{};
};

/// The throttle's fine controls.
class ThrottleRamp {
public:
    DesktopFeel feel;
    /// Triggers read below this count as released: a resting trigger never creeps the power.
    static constexpr float kTriggerDeadZone = 0.06f;

    /// New throttle from the current one. `direction` is +1 or -1 while a throttle key is held
    /// (the rate grows the longer it is held), `wheelNotches` the wheel's turn this frame,
    /// `raise` and `lower` the right and left triggers (0..1; the rate follows the pull
    /// squared, so a light pull trims).
    float Step(float throttle, int direction, float wheelNotches, float raise, float lower,
               float dt);
    /// Seconds the current throttle key has been held.
    float heldSeconds() const { return held_; }

    static float TriggerValue(float raw);

private:
    float held_ = 0.f;
    int lastDirection_ = 0;
};

}  // namespace contrail
