#pragma once
// The flight scene "GamePlay" (build position 3, also reachable as "GameScene"), built from
// data/world.json and data/missions/: the world, the aircraft, the HUD, the managers and one
// mission object per slot.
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

/// A mission script for slot `slot`: it adds its script component to the mission object it is
/// given. Slots without one get a base-only script.
using MissionScriptFactory = std::function<MissionSpecs*(engine::GameObject& missionObject)>;
void RegisterMissionScript(int slot, MissionScriptFactory factory);
void ClearMissionScripts();
/// Whether slot `slot` has a script of its own (not the base-only stand-in).
bool HasMissionScript(int slot);

}  // namespace contrail
