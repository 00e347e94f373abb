#pragma once
// Shrinks a wide element to fit the canvas across when the window is taller than wide (a phone
// held upright): the 1920-wide layout's cards would otherwise run off both sides.
#include "engine/core/Behaviour.h"

namespace contrail {

class FitToCanvas : public engine::Behaviour {
public:
    /// Canvas units kept free at each side.
    float margin = 30.f;

    void Start() override { Fit(); }
    void Update() override { Fit(); }
    void Fit();
};

}  // namespace contrail
