/*
 * Offers the player coins for watching a video. GetCoins starts the video and sets waiting_, and
 * OnVideo takes the answer, pays the wallet, tells its listeners and closes the panel. Buttons and
 * keys lead to the same two methods, GetCoins and Close, so their guards hold for both.
 */
#include "meta/GetCoinsPanel.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/UI.h"
#include "meta/MetaPanels.h"
#include "panels/KeyNav.h"
#include "panels/UIManager.h"
#include "progress/BrawnManager.h"
#include "services/AdShow.h"
#include "services/FlightServices.h"

namespace contrail {

using namespace engine;

void GetCoinsPanel::Init() {
    Draw();
    // The balance is redrawn on every Init, but the listeners go on once; a second set would run
    // each click twice. They hold a Ref, so a click that outlives the panel finds null and does
    // nothing.
    if (wired_) return;
    wired_ = true;
    Ref<GetCoinsPanel> self(this);
    if (freeBtn)
        freeBtn->onClick.AddListener([self] {
            if (GetCoinsPanel* p = self.get()) p->GetCoins();
        });
    if (closeBtn)
        closeBtn->onClick.AddListener([self] {
            if (GetCoinsPanel* p = self.get()) p->Close();
        });
}

void GetCoinsPanel::ShowPanel() {
    AdShow::AdCom();
    BasePanel::ShowPanel();
}

void GetCoinsPanel::HidePanel(std::function<void()> cellBack) {
    AdShow::AdHome();
    BasePanel::HidePanel(std::move(cellBack));
}

void GetCoinsPanel::GetCoins() {
    if (waiting_ || isClosing()) return;
    flightservices::PlayButtonSound();
    waiting_ = true;
    Ref<GetCoinsPanel> self(this);
    // With the panel as owner, a panel gone before the answer pays nothing.
    AdShow::AdVideo(
        "Coins",
        [self](bool watched) {
            if (GetCoinsPanel* p = self.get()) p->OnVideo(watched);
        },
        this);
}

void GetCoinsPanel::OnVideo(bool watched) {
    // Cleared before the result is looked at, so after a failed video the player can ask again.
    waiting_ = false;
    if (!watched) {
        AdShow::AdAlert("领取金币失败!", "Failed to collect coins!");
        return;
    }
    BrawnManager::Instance().AddCoins(kReward);
    // Raised after the coins are added, so a listener that reads the wallet gets the new balance.
    meta::CoinsChanged();
    Draw();
    UIManager::Instance().HidePanel<GetCoinsPanel>();
    AdShow::AdAlert("恭喜成功领取200000金币!", "Congratulations on successfully get 200000 coins!");
}

void GetCoinsPanel::Close() {
    if (isClosing()) return;
    flightservices::PlayButtonSound();
    UIManager::Instance().HidePanel<GetCoinsPanel>();
}

void GetCoinsPanel::Draw() {
    if (coinsText) coinsText->text = std::to_string(BrawnManager::Instance().Coins());
}

void GetCoinsPanel::Update() {
    // With another pop-up on top the keys belong to that one; otherwise one press would act on
    // both.
    if (isClosing() || meta::PopUpAbove(this)) return;
    // Waiting for a video that never answers must not trap the player: Back still closes,
    // and an answer after that pays nothing.
    if (waiting_) {
        if (KeyNav::BackDown()) Close();
        return;
    }
    if (KeyNav::ConfirmDown())
        GetCoins();
    else if (KeyNav::BackDown())
        Close();
}

}  // namespace contrail
