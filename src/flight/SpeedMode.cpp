#include "flight/SpeedMode.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Toggle.h"
#include "events/Events.h"

namespace contrail {

void SpeedMode::onclick() {
    if (Events::_Instance) Events::_Instance->_speed2xDelegate.Raise();
    isPressed = !isPressed;
    if (isPressed) {
        toggleIsOn = true;
        if (toggle) toggle->SetIsOnWithoutNotify(true);
    } else {
        // Pressed off, the toggle is off too: hiding the button later must not press it on.
        toggleIsOn = false;
    }
}

void SpeedMode::set2xOn(bool value) {
    if (!value && toggleIsOn) {
        onclick();
        toggleIsOn = false;
        if (toggle) toggle->SetIsOnWithoutNotify(false);
    }
    if (gameObject()->activeSelf() != value) gameObject()->SetActive(value);
}

}  // namespace contrail
