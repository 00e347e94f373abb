/*
 * Runs a one-shot screen fade: setFade starts it, Update advances the phase and writes the alpha,
 * then resets everything for the next call.
 */
#include "flight/FadeEffect.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"

namespace contrail {

using namespace engine;

void FadeEffect::Awake() {
    if (!fadeImage) fadeImage = GetComponent<Image>();
}

void FadeEffect::setFade() {
    running_ = true;
    // The previous fade ended by deactivating this object, and an inactive object gets no Update.
    if (!gameObject()->activeSelf()) gameObject()->SetActive(true);
}

void FadeEffect::Apply(float alpha) {
    if (Image* img = fadeImage.get()) img->color.a = alpha;
}

void FadeEffect::Update() {
    if (!running_) return;
    if (phase <= 3.f) {
        phase += Time::deltaTime() * fadeTime;
        Apply(std::sin(phase) + 0.05f);
        return;
    }
    // Past the end: clear and put the image away until the next fade.
    phase = 0.f;
    // Phase 3 still leaves alpha near 0.19, hence the explicit clear below.
    running_ = false;
    Apply(0.f);
    gameObject()->SetActive(false);
}

}  // namespace contrail
