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

void DesktopTilt::Step(Vector2 keys, Vector2 stick, float dt) {
    dt = std::max(dt, 0.f);
    keyTarget_.x = RampAxis(keyTarget_.x, Mathf::Clamp(keys.x, -1.f, 1.f), dt, feel.keyRampSeconds);
    keyTarget_.y = RampAxis(keyTarget_.y, Mathf::Clamp(keys.y, -1.f, 1.f), dt, feel.keyRampSeconds);
    target_ = {Mathf::Clamp(keyTarget_.x + stick.x, -1.f, 1.f),
               Mathf::Clamp(keyTarget_.y + stick.y, -1.f, 1.f)};
    if (feel.smoothingSeconds <= 0.f) {
        deflection_ = target_;
        return;
    }
    const float k = 1.f - std::exp(-dt / feel.smoothingSeconds);
    deflection_ = deflection_ + (target_ - deflection_) * k;
    // Settle exactly once within a tenth of a degree, so a level device reads exactly level.
    constexpr float kSettle = 4e-3f;
    if (std::fabs(deflection_.x - target_.x) < kSettle) deflection_.x = target_.x;
    if (std::fabs(deflection_.y - target_.y) < kSettle) deflection_.y = target_.y;
}

void DesktopTilt::Reset() {
    keyTarget_ = target_ = deflection_ = {};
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
