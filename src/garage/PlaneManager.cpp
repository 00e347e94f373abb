/*
 * Picks the aircraft for the current mission, then either starts the flight or sells the aircraft.
 * On enable the mission sets the flags in the aircraft list, the active positions become tempList,
 * Rearrange orders the buttons by it, and PlaneSelection makes the opening choice through
 * PlaneClick. From then on planeActiveIndex is the aircraft on show, and Buy and Next act on it
 * only while it is in tempList. tempList holds positions, not aircraft, so the same number indexes
 * the list, the buttons and the recommended tags.
 */
#include "garage/PlaneManager.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/UI.h"
#include "garage/GarageAnimationScript.h"
#include "garage/GaragePlaneManagement.h"
#include "panels/UIManager.h"
#include "progress/AeroplanesContainer.h"
#include "progress/BrawnManager.h"
#include "progress/PlayerPrefsHelper.h"
#include "services/FlightServices.h"
#include "services/MainMenuAudioManager.h"

namespace contrail {

using namespace engine;

namespace {
// Mission 25, the care-package drop, is not flown in the heavy freighter: it leaves the list.
constexpr int kCareDropMission = 25;
constexpr int kHeavyFreighter = 15;
}  // namespace

void PlaneManager::Awake() { instance = this; }

void PlaneManager::OnDestroy() {
    // Cleared only by the screen that holds it, so one destroyed late does not wipe out its
    // successor's registration.
    if (instance == this) instance = nullptr;
}

bool PlaneManager::inTempList(int position) const {
    return std::find(tempList.begin(), tempList.end(), position) != tempList.end();
}

void PlaneManager::OnEnable() {
    auto& l = list();
    const int mission = PlayerPrefsHelper::getCurrentMission();
    // Every aircraft the mission takes is worth recommending, except in free flight.
    for (AeroplaneObject& a : l) a.isRecommended = mission != 0;
    // Which aircraft the mission takes; a mission that names no kind takes any.
    if (!GaragePlaneManagement::Apply(l) && mission != 1)
        for (AeroplaneObject& a : l) a.isActive = true;
    // Overwrites every flag by Suits, whatever Apply left, which is why the take-any fallback
    // above skips mission 1.
    if (mission == 1)  // the training flies its trainer
        for (size_t p = 0; p < l.size(); ++p) l[p].isActive = GaragePlaneManagement::Suits(1, l[p]);
    ApplyFileLocks();
    TakeCamera();
    DrawTopBar();
    HideModels();
    if (carousel) carousel->PlayStored();
    DrawButtons();
    tempList.clear();
    // Stopping at the shorter of the list and the buttons keeps every position valid in both;
    // Rearrange and PlaneSelection index the list by it unchecked.
    for (size_t p = 0; p < l.size() && p < buttons.size(); ++p)
        if (l[p].isActive) tempList.push_back(static_cast<int>(p));
    if (mission == kCareDropMission && tempList.size() >= 3) tempList.erase(tempList.begin() + 2);
    Rearrange();
    if (mission == kCareDropMission && static_cast<size_t>(kHeavyFreighter) < l.size())
        l[kHeavyFreighter].isRecommended = false;
    // Rearrange has already set the tags, so clearing the flag alone would leave up a tag it had
    // shown.
    if (mission == kCareDropMission && static_cast<size_t>(kHeavyFreighter) < recommendedTags.size() &&
        recommendedTags[kHeavyFreighter])
        recommendedTags[kHeavyFreighter]->SetActive(false);
    if (subtitleText) subtitleText->text = PlayerPrefsHelper::getCurrentMissionName();
    PlaneSelection();
}

void PlaneManager::OnDisable() { GarageScreen::OnDisable(); }

void PlaneManager::Rearrange() {
    auto& l = list();
    for (auto& tag : recommendedTags)
        if (tag) tag->SetActive(false);
    if (RectTransform* bp = BottomPanels.get()) bp->anchoredPosition = {0.f, bp->anchoredPosition.y};
    for (AeroplaneObject& a : l) a.isInTempList = false;
    for (int p : tempList) {
        AeroplaneObject& a = l[static_cast<size_t>(p)];
        a.isInTempList = true;
        if (static_cast<size_t>(p) < recommendedTags.size() && recommendedTags[static_cast<size_t>(p)])
            recommendedTags[static_cast<size_t>(p)]->SetActive(a.isRecommended && a.isInTempList);
    }
    // The listed aircraft lead, in list order; the rest follow.
    std::vector<int> order = tempList;
    // With five buttons and tempList {1, 3} the order becomes 1, 3, 0, 2, 4.
    for (size_t p = 0; p < buttons.size(); ++p)
        if (!inTempList(static_cast<int>(p))) order.push_back(static_cast<int>(p));
    LayOut(order);
}

void PlaneManager::PlaneSelection() {
    if (tempList.empty()) return;
    // Ready to fly where possible: the aircraft chosen last time when the mission takes it and
    // it is bought, else the first bought one listed, else the first listed (with its prices).
    auto& l = list();
    auto owned = [&l](int p) { return !l[static_cast<size_t>(p)].isLocked; };
    const int stored = PlayerPrefsHelper::getAeroplane();
    int pick = tempList.front();
    // The list test must come first: a stored position may lie outside the list, and owned indexes
    // without a check. With {2, 4, 7} listed, 4 stored but locked and only 7 bought, the loop
    // picks 7.
    if (inTempList(stored) && owned(stored)) {
        pick = stored;
    } else {
        for (int p : tempList)
            if (owned(p)) {
                pick = p;
                break;
            }
    }
    PlaneClick(pick);
}

void PlaneManager::PlaneClick(int target) {
    auto& l = list();
    if (target < 0 || static_cast<size_t>(target) >= l.size()) return;
    HideModels();
    ShowStartState();
    for (size_t p = 0; p < buttons.size(); ++p) {
        PlaneButton& b = buttons[p];
        if (!tempList.empty() && b.shade) b.shade->SetActive(!inTempList(static_cast<int>(p)));
        if (static_cast<int>(p) == target) continue;
        if (b.frame) b.frame->SetActive(false);
    }
    if (buttons.size() > static_cast<size_t>(target) && buttons[static_cast<size_t>(target)].frame)
        buttons[static_cast<size_t>(target)].frame->SetActive(true);
    planeActiveIndex = target;
    ShowModel(target);
    ShowStatistics(target);
    if (inTempList(target)) {
        // Stored even while locked, so a stored choice does not prove ownership; PlaneSelection
        // and Next both test the lock themselves.
        PlayerPrefsHelper::setAeroplane(target);
        if (l[static_cast<size_t>(target)].isLocked)
            ShowLockPanel(target);
        else
            ShowStartState();
        if (ownedBadge) ownedBadge->SetActive(false);
    } else {
        // Shown for a look, but this mission does not take it.
        showStartButton = false;
        // The flag goes off along with the button because Primary reads the flag; with the lock
        // panel hidden too, Primary ends in Deny.
        if (m_StartButton) m_StartButton->SetActive(false);
        if (m_LockMode) m_LockMode->SetActive(false);
        if (ownedBadge) ownedBadge->SetActive(true);
    }
}

void PlaneManager::Buy(const std::string& target) {
    AeroplaneObject* a = selectedAircraft();
    // A bought aircraft, or one shown only for a look, is turned away before any price is read.
    if (!a || !a->isLocked || !inTempList(planeActiveIndex)) return;
    if (target == "Coins") {
        BrawnManager& wallet = BrawnManager::Instance();
        // A balance equal to the price is enough: 500 coins buy an aircraft priced at 500.
        if (wallet.Coins() < a->Coins) {
            ShowLowMoney(flightservices::FanYi("金币不足", "Not enough coins"), true);
            return;
        }
        Click();
        wallet.DelCoins(a->Coins);
        StoreBought(planeActiveIndex);
        ShowStartState();
        updateTopBar(a->Coins, false, true);
    } else if (target == "Gold") {
        if (PlayerPrefsHelper::GetGold() < a->Gold) {
            ShowLowMoney(flightservices::FanYi("钻石不足", "Not enough gold"));
            return;
        }
        Click();
        // No gold is subtracted in this branch itself; the charge is left to updateTopBar below,
        // with reduce set.
        StoreBought(planeActiveIndex);
        ShowStartState();
        updateTopBar(a->Gold, true, true);
    }
}

void PlaneManager::Next() {
    const AeroplaneObject* a = selectedAircraft();
    if (!a || a->isLocked || !inTempList(planeActiveIndex)) {
        Deny();
        return;
    }
    // Stored before onStart runs, so the flight it begins can read the choice.
    PlayerPrefsHelper::setAeroplane(planeActiveIndex);
    if (MainMenuAudioManager* m = MainMenuAudioManager::_instance) m->PlayStartSound();
    if (onStart) onStart();
}

void PlaneManager::Back() {
    auto& l = list();
    for (size_t p = 0; p < l.size() && p < models.size(); ++p)
        if (l[p].isActive && models[p]) models[p]->SetActive(false);
    if (onBack) onBack();
}

int PlaneManager::CoinBalance() const { return BrawnManager::Instance().Coins(); }

// One action for whichever state PlaneClick left: start, buy or refuse. Buying this way pays in
// coins only; gold needs Buy called with "Gold".
void PlaneManager::Primary() {
    if (showStartButton)
        Next();
    else if (m_LockMode && m_LockMode->activeSelf())
        Buy("Coins");
    else
        Deny();
}

}  // namespace contrail
