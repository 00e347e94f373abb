/*
 * Each frame reads the slider, writes the rounded percentage to the label and, for settings above
 * 1, damps the body's velocity through Bleed and BleedFactor.
 */
#include "flight/SliderValue.h"

#include <cmath>

#include "engine/physics/Rigidbody.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace contrail {

using namespace engine;

float SliderValue::BleedFactor(float p) {
    if (p < 0.2f) return 0.999f;
    if (p > 0.2f && p < 0.5f) return 0.997f;
    if (p > 0.5f && p < 0.7f) return 0.995f;
    if (p > 0.7f && p <= 1.f) return 0.994f;
    return 1.f;
}

Vector3 SliderValue::Bleed(Vector3 v, float sliderValue) {
    if (sliderValue <= 1.f) return v;
    // A setting of 30 gives p = 0.3 and a factor of 0.997, so a z of 100 becomes 99.7. x is judged
    // separately and y is left alone.
    const float f = BleedFactor(sliderValue / 100.f);
    if (std::fabs(v.z) > 90.f) v.z *= f;
    if (std::fabs(v.x) > 90.f) v.x *= f;
    return v;
}

void SliderValue::Update() {
    if (slider) value = slider->value();
    valueText = std::to_string(static_cast<int>(std::lround(value))) + "%";
    if (label) label->text = valueText;
    if (value > 1.f && body) body->setVelocity(Bleed(body->velocity(), value));
}

}  // namespace contrail
