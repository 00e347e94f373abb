#pragma once
// The game's entry points for the executable: what exists (scenes, templates, sounds) and what
// happens once at start-up, before the first scene.
#include <string>
#include <vector>

namespace contrail {

/// Registers every scene, template and sound. Call once, before the engine's first frame.
void RegisterGame();

/// Start-up work that needs the store: catalogues, first-run keys. Call after the data folder
/// is known and before the first scene loads.
void BootGame();

/// The scene a plain start opens.
std::string DefaultSceneName();

/// The autopilot modes a scene can fly ("auto" is the scene's own flight); empty when the
/// scene has no aircraft to fly.
std::vector<std::string> AutopilotModes(const std::string& scene);

/// Number of aircraft in the garage's list.
int AircraftListSize();

}  // namespace contrail
