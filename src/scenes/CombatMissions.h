#pragma once
// The combat missions in the flight scene: their scripts with the enemy side, the circuits and
// the hint cards each needs, and the autopilot's fighting hands for headless flights.

namespace engine {
class GameObject;
}

namespace contrail {

class Autopilot;

void RegisterCombatMissions();

/// Gives the player's aircraft the autopilot's fighting hands when mission `missionNo` is a
/// combat mission; false otherwise.
bool AttachCombatPilot(Autopilot& pilot, engine::GameObject& plane, int missionNo);

}  // namespace contrail
