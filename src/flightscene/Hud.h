#pragma once
// Null-safe touches of the HUD's widgets. A flight scene may lack any one of them (a test scene,
// a mission without a gauge): a missing widget is simply not updated.
#include <string>
#include <string_view>

namespace engine {
class GameObject;
class Text;
class Image;
class Animator;
class Toggle;
class Button;
}  // namespace engine

namespace contrail::hud {

void SetText(engine::Text* t, std::string_view s);
std::string GetText(const engine::Text* t);
void SetFill(engine::Image* img, float amount);
float GetFill(const engine::Image* img);
void SetBool(engine::Animator* a, std::string_view name, bool on);
bool GetBool(const engine::Animator* a, std::string_view name);
void Play(engine::Animator* a, std::string_view state);
/// Sets the toggle and lets its listeners hear the change, as a player's tap would.
void SetToggle(engine::Toggle* t, bool on);
void SetInteractable(engine::Button* b, bool on);
bool IsInteractable(const engine::Button* b);
void Show(engine::GameObject* go, bool on);
bool IsShown(const engine::GameObject* go);
/// The altitude read-out every HUD shows: the flight model's altitude above the sea, times
/// ten, in whole units (no unit is named: it is the game's own scale).
int AltitudeReading(float altitude);

}  // namespace contrail::hud
