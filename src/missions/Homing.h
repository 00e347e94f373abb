#pragma once
// The turn law every homing thing here shares: with d the unit direction to the target and f
// the nose, the body spins at -(d x f) * gain, so the nose swings towards the target at a rate
// that grows with the angle off (and fades as it comes on).
#include "engine/core/Math.h"

namespace engine {
class GameObject;
}

namespace contrail::homing {

inline engine::Vector3 TurnRate(const engine::Vector3& toTarget, const engine::Vector3& forward, float gain) {
    return engine::Vector3::Cross(toTarget, forward) * -gain;
}

/// Where a homing shot aims on `target`: the centre of its capsule collider, else its origin.
engine::Vector3 AimPoint(const engine::GameObject& target);

}  // namespace contrail::homing
