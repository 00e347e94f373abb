#pragma once
// Shakes the camera child: a continuous shake while the aircraft is badly damaged, and short
// timed shakes for bullet hits. The child wanders towards a fresh random point every frame.
#include "engine/core/Behaviour.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Math.h"

namespace contrail {

class CameraShaker : public engine::Behaviour {
public:
    bool isCameraSHake = false;
    float shakeSpeed = 10.f;
    float shakeStartLerp = 1.f;
    /// Half extents of the wander, in local x and y.
    engine::Vector2 Distance{0.15f, 0.1f};
    float currentShakeSpeed = 0.f;

    void Update() override;
    /// A shake of `time` seconds on top of whatever else shakes.
    void ShakeWithTime(float time);
    int timedShakes() const { return timed_; }

private:
    engine::Vector3 RandomTarget() const;
    engine::Coroutine TimedShake(float time);
    int timed_ = 0;
};

}  // namespace contrail
