#pragma once
// The flight training as a scene: the instructor's panels and the hint cards on the HUD, the
// landing lesson's approach to North Field, and the registration of mission 1's scripts.
#include "missions/TrainingHints.h"

namespace contrail {

struct DesktopBindings;

/// The hints' device: the keys of `bindings` at a desktop, the gestures on a phone.
HintDevice HintDeviceFor(const DesktopBindings& bindings, bool phone, bool joystick);

/// Registers mission 1 with the flight scene's mission slots.
void RegisterTrainingMission();

}  // namespace contrail
