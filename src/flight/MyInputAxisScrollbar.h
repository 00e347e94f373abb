#pragma once
// The throttle lever. Moving it writes its axis; every frame it follows the axis back, so a
// mission that sets "Throttle" moves the lever with it.
#include <string>

#include "engine/core/Behaviour.h"

namespace contrail {

class MyInputAxisScrollbar : public engine::Behaviour {
public:
    static MyInputAxisScrollbar* instance;

    std::string axisName = "Throttle";
    /// The lever position, 0 (idle) to 1 (full).
    float value = 0.f;

    MyInputAxisScrollbar();
    ~MyInputAxisScrollbar() override;

    void OnEnable() override;
    void Update() override;
    /// The player moved the lever.
    void HandleInput(float newValue);
};

}  // namespace contrail
