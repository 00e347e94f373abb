/*
 * Shows one prize and hands it over when the player accepts. Init wires the button, UpdateContext
 * fills in the amount and stores the caller's action, and the button or a key ends in OnGet, which
 * runs that action and closes the panel. The template at the end builds the tree these methods
 * work on.
 */
#include "panels/TipsPanel.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "services/FlightServices.h"
#include "engine/core/Prefab.h"
#include "engine/input/Input.h"
#include "engine/ui/UI.h"
#include "panels/KeyNav.h"
#include "panels/UIManager.h"
#include "panels/UiKit.h"

namespace contrail {

using namespace engine;

void TipsPanel::Init() {
    // Without wired_, a repeated Init would add a second listener and one click would call OnGet
    // twice.
    if (getButton && !wired_) {
        wired_ = true;
        Ref<TipsPanel> self(this);
        getButton->onClick.AddListener([self] {
            if (TipsPanel* p = self.get()) p->OnGet();
        });
    }
}

void TipsPanel::UpdateContext(int type, int amount, std::function<void()> action) {
    // In English, UpdateContext(2, 5, fn) shows 5, the stamina picture and STAMINA; with type 1
    // the coin picture and COINS appear instead.
    type_ = type;
    if (countText) countText->text = std::to_string(amount);
    if (staminaPicture) staminaPicture->SetActive(type == 2);
    if (coinPicture) coinPicture->SetActive(type != 2);
    if (kindText) kindText->text = type == 2 ? ui::Tr("体力", "STAMINA") : ui::Tr("金币", "COINS");
    action_ = std::move(action);
}

void TipsPanel::Update() {
    if (isClosing()) return;
    if (KeyNav::ConfirmDown() || KeyNav::BackDown()) OnGet();
}

void TipsPanel::OnGet() {
    // Click and key share this guard, so input during the closing does not collect again.
    if (isClosing()) return;
    if (auto fn = std::move(action_)) fn();
    UIManager::Instance().HidePanel<TipsPanel>();
    flightservices::PlayButtonSound();
}

namespace {

void TipsTemplate(GameObject& root) {
    constexpr Vector2 TC{0.5f, 1}, MC{0.5f, 0.5f}, BC{0.5f, 0};
    namespace col = ui::colours;
    RectTransform::Of(&root)->Stretch();
    ui::Rect(root.transform(), Color{0.02f, 0.04f, 0.08f, 0.55f});
    auto* panel = root.AddComponent<TipsPanel>();
    Image* card = ui::Card("Content", root.transform(), MC, {0, 0}, {640, 600}, col::CardSolid(), 40);
    Transform* c = card->transform();
    ui::LabelAt("Title", c, TC, {0, -40}, {600, 70}, ui::Tr("恭喜获得", "YOU GOT"), 44, col::Accent(), ui::kCentre, true);
    // Both pictures are text glyphs at the same spot; UpdateContext has to hide one of them, or
    // they overlap.
    panel->coinPicture = ui::LabelAt("Coin", c, MC, {0, 70}, {200, 200}, "●", 170, Color::FromHex(0xFFC83D), ui::kCentre, true)->gameObject();
    panel->staminaPicture = ui::LabelAt("Stamina", c, MC, {0, 70}, {200, 200}, "♥", 170, col::Good(), ui::kCentre, true)->gameObject();
    panel->countText = ui::LabelAt("Count", c, MC, {0, -60}, {500, 70}, "0", 60, Color::white(), ui::kCentre, true);
    panel->kindText = ui::LabelAt("Kind", c, MC, {0, -118}, {500, 44}, "", 28, col::Dim(), ui::kCentre, true);
    panel->getButton = ui::MakeButton("Get", c, BC, {0, 56}, {360, 100}, ui::Tr("领取", "COLLECT"), col::Accent(), nullptr, 40);
}

}  // namespace

void RegisterTipsPanel() {
    if (!Prefabs::Exists("UI/TipsPanel")) Prefabs::Register("UI/TipsPanel", TipsTemplate);
}

}  // namespace contrail
