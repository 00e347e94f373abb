#pragma once
// Reverse thrust bleeds speed: while the throttle is pulled below zero at more than 120 m/s,
// the fast horizontal components of the velocity shrink a little every frame.
#include "engine/core/Behaviour.h"

namespace engine {
class Rigidbody;
}

namespace contrail {

class AeroplaneCustomeController;

class Flaps_Script : public engine::Behaviour {
public:
    engine::Rigidbody* airplanerb = nullptr;
    float decelerationMultiplier = 0.f;

    void Start() override;
    void Update() override;

    /// The per-frame factor for a throttle value: 1 (none) for non-negative throttle, then
    /// stronger in bands of its magnitude at 0.2, 0.5 and 0.7.
    static float BleedFactor(float throttle);

private:
    AeroplaneCustomeController* plane_ = nullptr;
};

}  // namespace contrail
