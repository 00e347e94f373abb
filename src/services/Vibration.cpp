#include "services/Vibration.h"

#include <algorithm>

#include "engine/platform/Gamepad.h"
#include "progress/PlayerPrefsHelper.h"
#include "services/AdShow.h"

namespace contrail::vibration {

bool Enabled() { return PlayerPrefsHelper::VibrationState(0); }

void Pulse(float strength, float seconds) {
    if (!Enabled() || !(seconds > 0.f)) return;
    strength = std::clamp(strength, 0.f, 1.f);
    AdShow::AdvibShort();
    // The heavy motor carries the thump, the light one a little of the rattle.
    engine::Gamepad::Rumble(strength, strength * 0.6f, seconds);
}

}  // namespace contrail::vibration
