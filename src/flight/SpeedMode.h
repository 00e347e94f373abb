#pragma once
// The double-speed button. It shows only while flying under power; hiding it while it is
// pressed switches double speed off too.
#include "engine/core/Behaviour.h"

namespace contrail {

class SpeedMode : public engine::Behaviour {
public:
    /// Pressed state of the button.
    bool isPressed = false;
    /// The button's toggle picture (on while double speed runs).
    bool toggleIsOn = false;

    void onclick();
    void set2xOn(bool value);
};

}  // namespace contrail
