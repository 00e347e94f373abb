#pragma once
// Bullet-hit marks on the screen: each hit puts the mark somewhere near the middle of the
// screen for two seconds and gives the camera a short jolt.
#include "engine/core/Behaviour.h"
#include "engine/core/Coroutine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace contrail {

class CameraShaker;

class HelthDameImageEffect : public engine::Behaviour {
public:
    static HelthDameImageEffect* _instance;

    /// The mark (a widget on a canvas that covers the screen).
    engine::Ref<engine::GameObject> hitMark;
    engine::Ref<CameraShaker> cameraShaker;
    float markTime = 2.f;
    float shakeTime = 0.2f;
    /// Where the last mark went, in screen pixels from the bottom left.
    engine::Vector2 lastHitPoint{};

    void Awake() override;
    void OnDestroy() override;

    void bulletShootEffect();
    int marksShowing() const { return showing_; }

private:
    engine::Coroutine MarkFor(float seconds);
    int showing_ = 0;
};

}  // namespace contrail
