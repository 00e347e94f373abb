#pragma once
// The throttle lever. Moving it writes its axis; every frame it follows the axis back, so a
// mission that sets "Throttle" moves the lever with it.
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/input/Input.h"

namespace engine {
class Scrollbar;
}

namespace contrail {

class MyInputAxisScrollbar : public engine::Behaviour {
public:
    static MyInputAxisScrollbar* instance;

    std::string axisName = "Throttle";
    /// The lever position, 0 (idle) to 1 (full).
    float value = 0.f;
    /// The lever widget; found on this object when not set.
    engine::Ref<engine::Scrollbar> scrollbar;

    MyInputAxisScrollbar();
    ~MyInputAxisScrollbar() override;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    /// The player moved the lever.
    void HandleInput(float newValue);

private:
    /// `axisName`'s handle, made again whenever the name is changed.
    const engine::InputAxis& Axis();
    engine::InputAxis axis_{"Throttle"};
    unsigned long long listener_ = 0;
};

}  // namespace contrail
