#pragma once
// The settings page of the main menu, built into a full-screen page root the menu owns and
// shows or hides: the phone's switches, the volumes, full screen and the key bindings.
#include <functional>

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace contrail {

/// Fills `pageRoot` with the settings; `back` runs when the player leaves the page.
void BuildSettingsPage(engine::Scene& scene, engine::GameObject* pageRoot, std::function<void()> back);

}  // namespace contrail
