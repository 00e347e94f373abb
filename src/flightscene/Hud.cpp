/*
 * Small free functions through which HUD code reads and writes widgets that may be null. Setters
 * do nothing on null, while getters answer with a neutral value: empty text, zero fill or false.
 * None of them keeps any state.
 */
#include "flightscene/Hud.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace contrail::hud {

using namespace engine;

void SetText(Text* t, std::string_view s) {
    if (t) t->text.assign(s);
}

std::string GetText(const Text* t) { return t ? t->text : std::string(); }

void SetFill(Image* img, float amount) {
    // Clamps to 0..1, so a level of 1.2 fills the bar and -0.1 empties it.
    if (img) img->fillAmount = amount < 0.f ? 0.f : (amount > 1.f ? 1.f : amount);
}

float GetFill(const Image* img) { return img ? img->fillAmount : 0.f; }

void SetBool(Animator* a, std::string_view name, bool on) {
    if (a) a->SetBool(name, on);
}

bool GetBool(const Animator* a, std::string_view name) { return a && a->GetBool(name); }

void Play(Animator* a, std::string_view state) {
    if (a) a->Play(state);
}

void SetToggle(Toggle* t, bool on) {
    if (t) t->setIsOn(on);
}

void SetInteractable(Button* b, bool on) {
    if (b) b->setInteractable(on);
}

bool IsInteractable(const Button* b) { return b && b->interactable(); }

void Show(GameObject* go, bool on) {
    if (go) go->SetActive(on);
}

bool IsShown(const GameObject* go) { return go && go->activeSelf(); }

// The cast cuts towards zero instead of rounding: 12.39 gives 123, and -0.05 gives 0.
int AltitudeReading(float altitude) { return static_cast<int>(altitude * 10.f); }

}  // namespace contrail::hud
