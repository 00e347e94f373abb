/*
 * Runs the lucky draw from payment to prize. PaidTurn and VideoTurns both lead to Spin, which
 * draws the box before the highlight moves and lays out the run as a list of boxes. Update walks
 * that list until Finish pays and shows the prize; the callback of that display unlocks the wheel
 * and starts the next turn a video has left. isRotate holds while the highlight runs, Drawflag
 * stays false until the display calls back, and waiting_ marks a pending video.
 */
#include "meta/goLuckyDraw.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/platform/Gamepad.h"
#include "engine/ui/UI.h"
#include "meta/GetCoinsPanel.h"
#include "panels/BasePanel.h"
#include "panels/KeyNav.h"
#include "panels/UIManager.h"
#include "progress/BrawnManager.h"
#include "services/AdShow.h"
#include "services/FlightServices.h"

namespace contrail {

using namespace engine;

// The comparison is strict, so r = 10 passes box 0, whose sum is 10, and stops on box 1. Box 0
// takes 1 to 9 plus the fallback for 100, which still makes ten draws; box 7 takes 70 to 99.
int goLuckyDraw::ChooseBox(int r) {
    int sum = 0;
    for (size_t i = 0; i < kBoxes.size(); ++i) {
        sum += kBoxes[i].weight;
        if (sum > r) return static_cast<int>(i);
    }
    return 0;
}

std::vector<int> goLuckyDraw::HighlightPath(int from, int chosen) {
    const int n = static_cast<int>(kBoxes.size());
    std::vector<int> path;
    for (int i = std::clamp(from, 0, n - 1); i < n; ++i) path.push_back(i);
    for (int lap = 0; lap < 2; ++lap)
        for (int i = 0; i < n; ++i) path.push_back(i);
    for (int i = 0; i <= std::clamp(chosen, 0, n - 1); ++i) path.push_back(i);
    return path;
}

void goLuckyDraw::Start() {
    if (started_) return;
    started_ = true;
    if (transparentBox) transparentBox->gameObject()->SetActive(false);
    if (chooseBox) chooseBox->gameObject()->SetActive(false);
    // The listeners look the wheel up through this Ref at each click, so a click after it is gone
    // does nothing.
    Ref<goLuckyDraw> self(this);
    if (button)
        button->onClick.AddListener([self] {
            if (goLuckyDraw* w = self.get()) w->PaidTurn();
        });
    if (adDrawBtn)
        adDrawBtn->onClick.AddListener([self] {
            if (goLuckyDraw* w = self.get()) w->VideoTurns();
        });
    if (closeBtn)
        closeBtn->onClick.AddListener([self] {
            if (goLuckyDraw* w = self.get()) w->Close();
        });
}

void goLuckyDraw::SetButtons(bool on) {
    for (Button* b : {button, adDrawBtn, closeBtn})
        if (b) b->setInteractable(on);
}

void goLuckyDraw::PaidTurn() {
    if (isRotate || !Drawflag || waiting_) return;
    flightservices::PlayButtonSound();
    BrawnManager& wallet = BrawnManager::Instance();
    if (wallet.Coins() < drawPrice) {
        UIManager::Instance().ShowPanel<GetCoinsPanel>();
        return;
    }
    wallet.DelCoins(drawPrice);
    meta::CoinsChanged();
    // Finish starts another turn while this is above zero, so a paid turn must leave it at zero.
    turnsLeft_ = 0;
    Spin();
}

void goLuckyDraw::VideoTurns() {
    if (isRotate || !Drawflag || waiting_) return;
    flightservices::PlayButtonSound();
    // Set before the request: if the answer came within the call, setting it afterwards would
    // leave the wheel waiting for good.
    waiting_ = true;
    Ref<goLuckyDraw> self(this);
    AdShow::AdVideo(
        "Draws",
        [self](bool watched) {
            goLuckyDraw* w = self.get();
            if (!w) return;
            w->waiting_ = false;
            if (!watched) {
                AdShow::AdAlert("抽奖失败!", "Lottery failed!");
                return;
            }
            // The first turn starts right here, so two of the three remain.
            w->turnsLeft_ = kVideoTurns - 1;
            w->Spin();
        },
        this);
}

void goLuckyDraw::Spin() {
    Drawflag = false;
    SetButtons(Drawflag);
    isRotate = true;
    chosen_ = ChooseBox(roll ? roll() : Random::Range(1, 101));
    if (chooseBox) chooseBox->gameObject()->SetActive(false);
    if (transparentBox) transparentBox->gameObject()->SetActive(true);
    path_ = HighlightPath(index, chosen_);
    pathPos_ = 0;
    stepTimer_ = 0.f;
    MoveHighlight(path_.front(), 0.f);
}

void goLuckyDraw::MoveHighlight(int box, float seconds) {
    // Recorded even when there is no highlight or box to draw, so a turn runs its course without
    // them.
    highlighted_ = box;
    if (!transparentBox || box < 0 || static_cast<size_t>(box) >= boxList.size() || !boxList[static_cast<size_t>(box)])
        return;
    const Vector2 to = boxList[static_cast<size_t>(box)]->anchoredPosition;
    // Ends the previous move first, so two tweens do not pull the highlight to different boxes.
    Tween::KillTarget(transparentBox);
    if (seconds <= 0.f)
        transparentBox->anchoredPosition = to;
    else
        Tween::AnchorPos(transparentBox, to, seconds).SetEase(Ease::Linear).UseUnscaledTime();
}

void goLuckyDraw::Update() {
    if (isRotate) {
        // Real time, so that the wheel turns at the same pace whatever the game's clock does.
        stepTimer_ += Time::unscaledDeltaTime();
        // A slow frame catches up: 1 second takes two steps and carries 0.2 over. isRotate is
        // tested again because Step may finish the turn.
        while (isRotate && stepTimer_ >= kStepMove + kStepRest) {
            stepTimer_ -= kStepMove + kStepRest;
            Step();
        }
        return;
    }
    if (!Drawflag) return;
    if (auto* panel = GetComponent<BasePanel>(); panel && (panel->isClosing() || meta::PopUpAbove(panel)))
        return;
    if (KeyNav::BackDown())
        Close();
    else if (KeyNav::ConfirmDown())
        PaidTurn();
    else if (Input::GetKeyDown("v") || Gamepad::GetButtonDown("x"))
        VideoTurns();
}

void goLuckyDraw::Step() {
    if (++pathPos_ >= path_.size()) {
        Finish();
        return;
    }
    MoveHighlight(path_[pathPos_], kStepMove);
}

void goLuckyDraw::Finish() {
    isRotate = false;
    // The next turn's path starts from this box.
    index = chosen_;
    MoveHighlight(chosen_, 0.f);
    if (chooseBox && static_cast<size_t>(chosen_) < boxList.size() && boxList[static_cast<size_t>(chosen_)]) {
        chooseBox->anchoredPosition = boxList[static_cast<size_t>(chosen_)]->anchoredPosition;
        chooseBox->gameObject()->SetActive(true);
    }
    const meta::Prize prize = kBoxes[static_cast<size_t>(chosen_)].prize;
    Log::Info("lucky draw: box " + std::to_string(chosen_));
    // Paid before the display opens, so the prize does not depend on its callback.
    meta::Pay(prize);
    Ref<goLuckyDraw> self(this);
    meta::ShowPrize(prize, [self] {
        goLuckyDraw* w = self.get();
        if (!w) return;
        w->Drawflag = true;
        w->SetButtons(true);
        meta::CoinsChanged();
        meta::StaminaChanged();
        // Unlocking comes first because Spin locks the wheel again for the next turn; after a
        // video the count goes 2, 1, 0.
        if (w->turnsLeft_ > 0) {
            --w->turnsLeft_;
            w->Spin();
        }
    });
}

void goLuckyDraw::Close() {
    // A turn that is running pays before the wheel can go. Waiting for a video does not hold
    // it: an answer after the wheel has gone pays nothing.
    if (isRotate || !Drawflag) return;
    flightservices::PlayButtonSound();
    if (close) close();
}

}  // namespace contrail
