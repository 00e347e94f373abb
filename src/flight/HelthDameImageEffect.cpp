/*
 * Shows a bullet hit: picks a random point, moves the mark there, shakes the camera and starts a
 * coroutine that switches the mark on and, after a wait, off. All hits share the one mark, and
 * showing_ counts the coroutines still waiting.
 */
#include "flight/HelthDameImageEffect.h"

#include "engine/core/Random.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "flight/CameraShaker.h"

namespace contrail {

using namespace engine;

HelthDameImageEffect* HelthDameImageEffect::_instance = nullptr;

void HelthDameImageEffect::Awake() {
    _instance = this;
}

void HelthDameImageEffect::OnDestroy() {
    // The check keeps a newer instance registered when an older one is destroyed after it.
    if (_instance == this) _instance = nullptr;
}

void HelthDameImageEffect::bulletShootEffect() {
    // Both fractions stay in the middle 40% of the screen: at a width of 1000 pixels, x lies
    // between 300 and 700.
    const float u = Random::Range(0.3f, 0.7f);
    const float v = Random::Range(0.3f, 0.7f);
    lastHitPoint = {u * static_cast<float>(Camera::screenWidth()),
                    v * static_cast<float>(Camera::screenHeight())};
    if (GameObject* mark = hitMark.get()) {
        // Anchoring at the screen fraction keeps the point right at any resolution.
        if (RectTransform* rt = RectTransform::Find(mark)) {
            rt->anchorMin = rt->anchorMax = {u, v};
            rt->anchoredPosition = {0.f, 0.f};
        }
    }
    if (!cameraShaker) cameraShaker = FindObjectOfType<CameraShaker>();
    if (CameraShaker* s = cameraShaker.get()) s->ShakeWithTime(shakeTime);
    StartCoroutine(MarkFor(markTime));
}

Coroutine HelthDameImageEffect::MarkFor(float seconds) {
    ++showing_;
    if (GameObject* mark = hitMark.get()) mark->SetActive(true);
    co_await WaitForSeconds(seconds);
    --showing_;
    // Looked up again because the mark may have been destroyed during the wait.
    if (GameObject* mark = hitMark.get()) mark->SetActive(false);
}

}  // namespace contrail
