#pragma once
// The screen fade that closes the intro swing: a full-screen image whose alpha follows
// sin(phase) as the phase runs from 0 to 3, so it darkens, peaks and clears again.
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace engine {
class Image;
}

namespace contrail {

class FadeEffect : public engine::Behaviour {
public:
    float fadeTime = 1.f;
    /// The image faded; this object's own image when left empty.
    engine::Ref<engine::Image> fadeImage;
    float phase = 0.f;

    void Awake() override;
    void Update() override;

    /// Shows the image and lets the fade run. Calling it again while it runs changes nothing.
    void setFade();
    bool isFading() const { return running_; }

private:
    void Apply(float alpha);
    bool running_ = false;
};

}  // namespace contrail
