#pragma once
// The flaps slider: shows its value in per cent and bleeds speed from a fast aircraft.
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class Rigidbody;
class Slider;
class Text;
}  // namespace engine

namespace contrail {

class SliderValue : public engine::Behaviour {
public:
    /// Slider value, 0 to 100; read from `slider` when there is one.
    float value = 0.f;
    std::string valueText;
    engine::Ref<engine::Slider> slider;
    engine::Ref<engine::Text> label;
    engine::Ref<engine::Rigidbody> body;

    void Update() override;
    /// Speed kept per frame for a flap setting p in [0, 1]; 1 means no bleed.
    static float BleedFactor(float p);
    /// Applies the bleed to a velocity: each world horizontal component above 90 m/s in size.
    static engine::Vector3 Bleed(engine::Vector3 velocity, float sliderValue);
};

}  // namespace contrail
