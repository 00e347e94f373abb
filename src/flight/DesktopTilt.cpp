#include "flight/DesktopTilt.h"

#include <algorithm>
#include <cmath>

namespace contrail {

using namespace engine;

namespace {

/// Moves `from` towards `to` by at most `step`.
float Towards(float from, float to, float step) {
    if (from < to) return std::min(from + step, to);
    return std::max(from - step, to);
}

float RampAxis(float current, float key, float dt, float rampSeconds) {
    if (rampSeconds <= 0.f) return key;
    const float out = dt / rampSeconds;
    // Letting go or reversing recentres twice as fast as the hand pushes out: a hand lets
    // the phone fall back to level quicker than it tilts it.
    const bool back = key == 0.f || key * current < 0.f;
    return Towards(current, key, back ? out * 2.f : out);
}

}  // namespace

float DesktopTilt::StickCurve(float x) const {
    x = Mathf::Clamp(x, -1.f, 1.f);
    const float e = Mathf::Clamp01(feel.stickExpo);
    return (1.f - e) * x + e * x * x * x;
}

void DesktopTilt::Step(Vector2 keys, Vector2 stick, float dt, const SeenAttitude* seen) {
    dt = std::max(dt, 0.f);
    keyTarget_.x = RampAxis(keyTarget_.x, Mathf::Clamp(keys.x, -1.f, 1.f), dt, feel.keyRampSeconds);
    keyTarget_.y = RampAxis(keyTarget_.y, Mathf::Clamp(keys.y, -1.f, 1.f), dt, feel.keyRampSeconds);
    const SeenAttitude full = seen ? *seen : SeenAttitude{};
    const float fullBank = std::max(full.fullBank, 1.f);
    const float fullDown = std::max(full.fullPitchDown, 1.f), fullUp = std::max(full.fullPitchUp, 1.f);
    // What the player asks for, in degrees.
    const Vector2 want{
        Mathf::Clamp(keyTarget_.x * feel.keyBankDegrees + StickCurve(stick.x) * feel.stickBankDegrees,
                     -fullBank, fullBank),
        Mathf::Clamp(keyTarget_.y * feel.keyPitchDegrees + StickCurve(stick.y) * feel.stickPitchDegrees,
                     -fullUp, fullDown)};
    auto share = [&](Vector2 degrees) {
        return Vector2{degrees.x / fullBank, degrees.y / (degrees.y >= 0.f ? fullDown : fullUp)};
    };
    target_ = share(want);
    if (feel.smoothingSeconds <= 0.f) {
        wanted_ = want;
    } else {
        const float k = 1.f - std::exp(-dt / feel.smoothingSeconds);
        wanted_ = wanted_ + (want - wanted_) * k;
        // Settle exactly once within a third of a degree, so a level device reads exactly level.
        constexpr float kSettle = 0.35f;
        if (std::fabs(wanted_.x - want.x) < kSettle) wanted_.x = want.x;
        if (std::fabs(wanted_.y - want.y) < kSettle) wanted_.y = want.y;
    }
    Vector2 command = wanted_;
    if (seen) {
        // The lead: tilt less while the aircraft already swings the asked-for way, more
        // (against the swing) when it swings past.
        const float bankCos = std::cos(Mathf::Clamp(seen->bank, -90.f, 90.f) * Mathf::Deg2Rad);
        const float pitchWanted = wanted_.y - feel.turnPitchDegrees * (1.f - bankCos);
        command.x += feel.rollGain * (wanted_.x - seen->bank) - feel.rollDamping * seen->bankRate;
        command.y = pitchWanted + feel.pitchGain * (pitchWanted - seen->pitch) -
                    feel.pitchDamping * seen->pitchRate;
    }
    deflection_ = share(command);
    // The roll button turns a full bank into a full turn about the nose (the controls then ask
    // for 360 degrees): a player holding it with an arrow tips the phone all the way and keeps
    // it there until the aircraft has come round, with no easing off on the way.
    constexpr float kRollButtonBank = 180.f;
    if (seen && seen->fullBank > kRollButtonBank)
        deflection_.x = keyTarget_.x + StickCurve(stick.x);
    deflection_.x = Mathf::Clamp(deflection_.x, -1.f, 1.f);
    deflection_.y = Mathf::Clamp(deflection_.y, -1.f, 1.f);
}

void DesktopTilt::Reset() {
    keyTarget_ = wanted_ = target_ = deflection_ = {};
}

Vector3 DesktopTilt::acceleration() const {
    return AccelerationFor(deflection_.x * feel.tiltDegrees, deflection_.y * feel.tiltDegrees);
}

Vector3 DesktopTilt::AccelerationFor(float bankDegrees, float pitchDegrees) {
    const float bank = bankDegrees * Mathf::Deg2Rad;
    const float pitch = pitchDegrees * Mathf::Deg2Rad;
    return {std::tan(bank), -std::cos(pitch), std::sin(pitch)};
}

float ThrottleRamp::TriggerValue(float raw) {
    const float v = Mathf::Clamp01(raw);
    if (v <= kTriggerDeadZone) return 0.f;
    return (v - kTriggerDeadZone) / (1.f - kTriggerDeadZone);
}

float ThrottleRamp::Step(float throttle, int direction, float wheelNotches, float raise,
                         float lower, float dt) {
    dt = std::max(dt, 0.f);
    direction = direction > 0 ? 1 : direction < 0 ? -1 : 0;
    if (direction != lastDirection_) held_ = 0.f;
    lastDirection_ = direction;
    float t = throttle;
    if (direction != 0) {
        // A tap trims; a long press sweeps the lever.
        const float ramp = feel.throttleRampSeconds > 0.f
                               ? Mathf::Clamp01(held_ / feel.throttleRampSeconds)
                               : 1.f;
        const float rate = Mathf::Lerp(feel.throttleRate, feel.throttleRateMax, ramp);
        t += static_cast<float>(direction) * rate * dt;
        held_ += dt;
    }
    t += wheelNotches * feel.wheelStep;
    const float up = TriggerValue(raise), down = TriggerValue(lower);
    t += (up * up - down * down) * feel.triggerRate * dt;
    return Mathf::Clamp01(t);
}

}  // namespace contrail
