/*
 * Moves its own transform in local space towards a new random point each frame, in two independent
 * ways. Update runs the continuous shake while its flag is set, and each ShakeWithTime call adds a
 * coroutine that works regardless of that flag.
 */
#include "flight/CameraShaker.h"

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace contrail {

using namespace engine;

Vector3 CameraShaker::RandomTarget() const {
    // Depth is kept, so the shake is only sideways and vertical.
    return {Random::Range(-Distance.x, Distance.x), Random::Range(-Distance.y, Distance.y),
            transform()->localPosition().z};
}

void CameraShaker::Update() {
    const float dt = Time::deltaTime();
    if (!isCameraSHake) {
        // Starting from zero makes the next continuous shake build up gradually.
        currentShakeSpeed = 0.f;
        return;
    }
    currentShakeSpeed = Mathf::Lerp(currentShakeSpeed, shakeSpeed, dt * shakeStartLerp);
    Transform* t = transform();
    t->setLocalPosition(Vector3::Lerp(t->localPosition(), RandomTarget(), dt * currentShakeSpeed));
}

void CameraShaker::ShakeWithTime(float time) {
    if (time > 0.f) StartCoroutine(TimedShake(time));
}

Coroutine CameraShaker::TimedShake(float time) {
    ++timed_;
    float left = time;
    while (left > 0.f) {
        Transform* t = transform();
        // Twice the full shakeSpeed with no build-up: at 10 and a 0.02 s frame, 40% of the way.
        t->setLocalPosition(Vector3::Lerp(t->localPosition(), RandomTarget(),
                                          Time::deltaTime() * shakeSpeed * 2.f));
        co_await NextFrame();
        left -= Time::deltaTime();
    }
    --timed_;
}

}  // namespace contrail
