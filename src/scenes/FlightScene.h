#pragma once
// The flight scene "GamePlay" (build position 3, also reachable as "GameScene"), built from
// data/world.json and the selected mission's data file: the world, the aircraft, the HUD, the
// managers and the mission list, whose selected slot carries its script.
#include <functional>
#include <string>

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace contrail {

class MissionSpecs;

/// Registers the flight scene, the placeholder scenes before it, the aircraft and panel
/// templates. Call once at start-up, before other scenes are registered, so that the flight
/// scene lands on build position 3.
void RegisterFlightScene();

/// With "mission" on the command line: stores the selection ("MISSION_NO", "AEROPLANE_INDEX",
/// "Current Mission Name") and returns "GamePlay". Otherwise returns an empty name.
std::string FirstSceneFromLaunchArgs();

void BuildFlightScene(engine::Scene& scene);

/// The free flight's old name, kept for the command line: `--scene sandbox` opens slot 0 of the
/// flight scene, as the menu's free flight and `--mission 0` do.
inline constexpr const char* kSandboxName = "sandbox";

/// With the scene "sandbox" on the command line and no mission: stores the free flight as the
/// selection, and has the autopilot's "auto" fly the airfield's circuit, as the sandbox's did.
void SelectFreeFlightForTheSandboxName();

}  // namespace contrail
