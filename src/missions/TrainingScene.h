#pragma once
// The flight training as a scene: the instructor's panels and the hint cards on the HUD, the
// landing lesson's approach to North Field, and the builder of mission 1's scripts.
#include "missions/MissionTable.h"
#include "missions/TrainingHints.h"

namespace contrail {

struct DesktopBindings;

/// The hints' device: the keys of `bindings` at a desktop, the gestures on a phone.
HintDevice HintDeviceFor(const DesktopBindings& bindings, bool phone, bool joystick);

/// Mission 1's row in the mission table: the instructor and the training script on the mission
/// object, with their cards and panels.
MissionSpecs* BuildTrainingMission(const MissionBuild& b);

}  // namespace contrail
