#pragma once
// The menu scene "MainMenu": its pages, the controller over them and the world behind.
namespace engine {
class Scene;
}

namespace contrail {

/// Registers the menu as "MainMenu" in place of the flight scene's stand-in (its build
/// position stays). Call after RegisterFlightScene.
void RegisterMainMenu();
void BuildMainMenu(engine::Scene& scene);

}  // namespace contrail
