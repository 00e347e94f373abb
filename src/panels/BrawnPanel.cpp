/*
 * Offers stamina for a video and pays it out. A click or key reaches GetBrawn, which sets waiting_
 * and asks for the video; the answer comes back to OnVideo, which clears the flag and, if the
 * video was watched, pays, redraws, tells the listening screen and closes the panel. The template
 * builds the object tree and fills the button and text pointers that Init later wires.
 */
#include "panels/BrawnPanel.h"

#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/input/Input.h"
#include "engine/ui/UI.h"
#include "panels/TipsPanel.h"
#include "panels/UIManager.h"
#include "panels/UiKit.h"
#include "progress/BrawnManager.h"
#include "services/AdShow.h"
#include "services/FlightServices.h"

namespace contrail {

using namespace engine;
using ui::Tr;
namespace col = ui::colours;

void BrawnPanel::Init() {
    DrawStamina();
    // The stamina text is redrawn on each call, but the listeners are added once; a second set
    // would call the handlers twice per click.
    if (wired_) return;
    wired_ = true;
    Ref<BrawnPanel> self(this);
    if (getBtn)
        getBtn->onClick.AddListener([self] {
            if (BrawnPanel* p = self.get()) p->GetBrawn();
        });
    if (closeBtn)
        closeBtn->onClick.AddListener([self] {
            if (BrawnPanel* p = self.get()) p->Close();
        });
}

void BrawnPanel::Update() {
    // Keys for a desktop player: Return watches, Escape closes. A panel that is closing, or
    // waits for the native side's video, takes no keys.
    if (isClosing() || waiting_) return;
    if (Input::GetKeyDown("return") || Input::GetKeyDown("space"))
        GetBrawn();
    else if (Input::GetKeyDown("escape"))
        Close();
}

void BrawnPanel::GetBrawn() {
    // Update tests the same flags for keys, but a click comes straight here. Without this test a
    // second click would ask for another video while the first is unanswered.
    if (waiting_ || isClosing()) return;
    flightservices::PlayButtonSound();
    // Set before the request: if the answer came within the call itself, setting it afterwards
    // would leave the panel waiting for good.
    waiting_ = true;
    Ref<BrawnPanel> self(this);
    // With the panel as owner, a panel gone before the answer pays nothing.
    AdShow::AdVideo(
        "Brawns",
        [self](bool watched) {
            if (BrawnPanel* p = self.get()) p->OnVideo(watched);
        },
        this);
}

void BrawnPanel::OnVideo(bool watched) {
    // Cleared for both answers, so that after an unwatched video the panel, which stays open, can
    // ask again.
    waiting_ = false;
    if (!watched) {
        AdShow::AdAlert("领取体力失败!", "Failed to collect brawns!");
        return;
    }
    // Paid before the redraws, since DrawStamina reads the total back from BrawnManager.
    BrawnManager::Instance().AddBrawns(kReward);
    DrawStamina();
    if (onStaminaChanged) onStaminaChanged();
    UIManager::Instance().HidePanel<BrawnPanel>();
    // The 2 is written into this text and into the template's offer and button, so a change of
    // kReward has to be carried to them by hand.
    AdShow::AdAlert("恭喜成功领取2体力!", "Congratulations on successfully get 2 brawns!");
}

void BrawnPanel::Close() {
    if (isClosing()) return;
    flightservices::PlayButtonSound();
    UIManager::Instance().HidePanel<BrawnPanel>();
}

void BrawnPanel::DrawStamina() {
    if (staminaText) staminaText->text = BrawnManager::Instance().StaminaText();
}

namespace {

void BrawnTemplate(GameObject& root) {
    constexpr Vector2 TC{0.5f, 1}, MC{0.5f, 0.5f}, BC{0.5f, 0}, TR{1, 1};
    RectTransform::Of(&root)->Stretch();
    ui::Rect(root.transform(), Color{0.02f, 0.04f, 0.08f, 0.6f});
    auto* panel = root.AddComponent<BrawnPanel>();
    Image* card = ui::Card("Content", root.transform(), MC, {0, 0}, {760, 620}, col::CardSolid(), 40);
    Transform* c = card->transform();
    ui::LabelAt("Title", c, TC, {0, -44}, {680, 70}, Tr("体力不足", "OUT OF STAMINA"), 48,
                col::Accent(), ui::kCentre, true);
    ui::LabelAt("Icon", c, MC, {0, 90}, {200, 160}, "♥", 140, col::Good(), ui::kCentre, true);
    // The "0/10" stands only until Init draws the stored value.
    panel->staminaText = ui::LabelAt("Stamina", c, MC, {0, -20}, {400, 60}, "0/10", 44,
                                     Color::white(), ui::kCentre, true);
    ui::LabelAt("Offer", c, MC, {0, -90}, {680, 50},
                Tr("观看视频，获得 2 点体力", "Watch a video to get 2 stamina"), 30, col::Dim(),
                ui::kCentre);
    // Clicks are wired in Init through this stored pointer; left null, the button would do
    // nothing.
    panel->getBtn = ui::MakeButton("Get", c, BC, {0, 60}, {440, 100}, Tr("看视频 +2", "WATCH +2"),
                                   col::Accent(), nullptr, 40);
    panel->closeBtn = ui::MakeRoundButton("Close", c, TR, {-50, -50}, 70, "✕",
                                          Color::FromHex(0x2B3E5C), nullptr);
}

}  // namespace

void RegisterSharedPanels() {
    // The test lets this function run again without registering the template twice.
    if (!Prefabs::Exists("UI/BrawnPanel")) Prefabs::Register("UI/BrawnPanel", BrawnTemplate);
    RegisterTipsPanel();
}

}  // namespace contrail
