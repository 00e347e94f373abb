/*
 * Builds tutorial and warning cards in code and keeps a list of those currently enabled. Both
 * builders return a card that is switched off; activating its object later runs OnEnable, which
 * lists it, and deactivating it runs OnDisable, which takes it off. The list holds plain pointers
 * and owns nothing, so the destructor removes the card as well.
 */
#include "flightscene/HintCard.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "flightscene/FlightHud.h"
#include "panels/UiKit.h"

namespace contrail {

using namespace engine;

namespace {
std::vector<HintCard*>& shown() {
    static std::vector<HintCard*> s;
    return s;
}
void Forget(HintCard* c) {
    auto& s = shown();
    s.erase(std::remove(s.begin(), s.end(), c), s.end());
}
}  // namespace

const std::vector<HintCard*>& HintCard::Shown() { return shown(); }

void HintCard::OnEnable() {
    // Dropping an earlier entry first means a card is listed at most once and moves to the end,
    // which keeps the order of appearance.
    Forget(this);
    shown().push_back(this);
}

void HintCard::OnDisable() { Forget(this); }

HintCard::~HintCard() { Forget(this); }

HintCard* HintCard::Build(Transform* hud, const std::string& name, Vector2 pos, const std::string& text,
                          const std::string& buttonText, std::function<void()> onTap) {
    // An empty buttonText makes a card without a button: onTap is then dropped and the button
    // field stays null.
    const bool withButton = !buttonText.empty();
    Image* card = ui::Card(name, hud, {0.5f, 0.5f}, pos, {820, 150}, ui::colours::CardSolid(), 30);
    ui::LabelAt("Text", card->transform(), {0.5f, 0.5f}, {0, 0}, {780, 130}, text, 32, Color::white(),
                ui::kCentre);
    GameObject* go = card->gameObject();
    // Switched off before HintCard is added, so that building a card doesn't list it as shown.
    go->SetActive(false);
    auto* hint = go->AddComponent<HintCard>();
    if (withButton) {
        Button* b = ui::MakeButton("Ok", card->transform(), {0.5f, 0.f}, {0, -40}, {220, 76}, buttonText,
                                   ui::colours::Accent(), std::move(onTap), 30);
        b->gameObject()->AddComponent<ReturnPresses>();  // Return answers it, as it answers GOT IT
        hint->button = b->gameObject();
    }
    return hint;
}

HintCard* HintCard::BuildWarning(Transform* hud, const std::string& name, Vector2 pos, const std::string& text) {
    Image* card = ui::Card(name, hud, {0.5f, 0.5f}, pos, {860, 130}, Color::FromHex(0x8A1F24, 0.92f), 30);
    card->raycastTarget = false;
    ui::LabelAt("Text", card->transform(), {0.5f, 0.5f}, {0, 0}, {820, 116}, text, 32, Color::white(), ui::kCentre,
                true);
    GameObject* go = card->gameObject();
    go->SetActive(false);
    return go->AddComponent<HintCard>();
}

}  // namespace contrail
