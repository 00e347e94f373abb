#pragma once
// A checkpoint that circles in the vertical plane at a fixed x.
#include "engine/core/Behaviour.h"

namespace contrail {

class CheckPointRotator : public engine::Behaviour {
public:
    float factor = 1.f;
    float speed = 1.f;
    float timerCounter = 0.f;
    float z = 0.f, y = 0.f, x = 0.f;

    void Update() override;
};

}  // namespace contrail
