#pragma once
// The double-speed button. It shows only while flying under power; hiding it while it is
// pressed switches double speed off too.
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace engine {
class Toggle;
}

namespace contrail {

class SpeedMode : public engine::Behaviour {
public:
    /// Pressed state of the button.
    bool isPressed = false;
    /// The button's toggle picture (on while double speed runs), mirrored in `toggle`.
    bool toggleIsOn = false;
    engine::Ref<engine::Toggle> toggle;

    void onclick();
    void set2xOn(bool value);
};

}  // namespace contrail
