/*
 * Runs the garage page where aircraft are viewed and bought without a mission. Opening it resets
 * the widgets, starts the carousel and schedules two delayed steps: BuildList, then a click on the
 * first entry. PlaneClick makes one aircraft current and shows its lock panel or the owned state,
 * and Buy works on that current aircraft. Update turns showStartButton into the shine and the
 * owned badge.
 */
#include "garage/GarageManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/UI.h"
#include "garage/GarageAnimationScript.h"
#include "garage/GarageSwipeRotation.h"
#include "progress/AeroplanesContainer.h"
#include "progress/PlayerPrefsHelper.h"
#include "services/FlightServices.h"

namespace contrail {

using namespace engine;

void GarageManager::Awake() { instance = this; }

void GarageManager::OnDestroy() {
    // Another instance may have taken the slot since, so it is cleared only when it still points
    // here.
    if (instance == this) instance = nullptr;
}

void GarageManager::OnEnable() {
    TakeCamera();
    if (m_Content) m_Content->anchoredPosition = {m_Content->anchoredPosition.x, 0.f};
    ApplyFileLocks();
    DrawTopBar();
    for (AeroplaneObject& a : list()) a.isActive = false;
    HideModels();
    if (carousel) carousel->PlayStored();
    DrawButtons();
    for (auto& tag : recommendedTags)
        if (tag) tag->SetActive(false);
    for (auto& b : buttons)
        if (b.shade) b.shade->SetActive(false);
    if (ownedBadge) ownedBadge->SetActive(false);
    if (m_LockMode) m_LockMode->SetActive(false);
    showStartButton = false;
    // No aircraft is current until the delayed click sets an index.
    planeActiveIndex = -1;
    // The list fills and the first aircraft rolls out a moment after the page opens.
    Invoke([this] { BuildList(); }, listDelay, "garage-list");
    // This relies on the list being filled first, so selectDelay must stay above listDelay (0.2 s
    // against 0.1 s). An empty list selects nothing.
    Invoke([this] {
        if (!tempList.empty()) PlaneClick(tempList.front());
    }, selectDelay, "garage-select");
}

void GarageManager::BuildList() {
    tempList.clear();
    // Stops at the shorter of buttons and aircraft, so each entry has both.
    for (size_t p = 0; p < buttons.size() && p < list().size(); ++p) tempList.push_back(static_cast<int>(p));
    LayOut(tempList);
}

void GarageManager::OnDisable() {
    // Drops steps still waiting, so a page closed within 0.2 s of opening does not select an
    // aircraft afterwards.
    CancelInvoke("garage-list");
    CancelInvoke("garage-select");
    GarageScreen::OnDisable();
}

void GarageManager::Update() {
    if (selectionWindow_ > 0.f) selectionWindow_ -= Time::unscaledDeltaTime();
    GarageScreen::Update();
    // An owned aircraft has nothing to start here: the badge says it is in the hangar.
    if (m_StartButton) m_StartButton->SetActive(false);
    if (m_Shine) m_Shine->SetActive(showStartButton);
    if (ownedBadge) ownedBadge->SetActive(showStartButton);
}

void GarageManager::PlaneClick(int target) {
    auto& l = list();
    if (target < 0 || static_cast<size_t>(target) >= l.size()) return;
    selectionWindow_ = 0.2f;
    if (GarageSwipeRotation* s = m_SwipeRotation.get()) s->ResetRotation();
    for (size_t p = 0; p < l.size(); ++p) {
        // The target is skipped here and switched on below, so its frame and model do not go off
        // and on again.
        if (static_cast<int>(p) == target) continue;
        if (p < buttons.size() && buttons[p].frame) buttons[p].frame->SetActive(false);
        if (p < models.size() && models[p]) models[p]->SetActive(false);
        l[p].isActive = false;
    }
    planeActiveIndex = target;
    if (static_cast<size_t>(target) < buttons.size() && buttons[static_cast<size_t>(target)].frame)
        buttons[static_cast<size_t>(target)].frame->SetActive(true);
    ShowModel(target);
    ShowStatistics(target);
    if (l[static_cast<size_t>(target)].isLocked)
        ShowLockPanel(target);
    else
        ShowStartState();
}

void GarageManager::Buy(const std::string& target) {
    AeroplaneObject* a = selectedAircraft();
    // With no selection, or with an aircraft already owned, nothing is charged.
    if (!a || !a->isLocked) return;
    if (target == "Coins") {
        // A balance equal to the price is enough: 500 coins buy an aircraft that costs 500.
        if (PlayerPrefsHelper::GetCoins() < a->Coins) {
            ShowLowMoney(flightservices::FanYi("金币不足", "Not enough coins"));
            return;
        }
        Click();
        StoreBought(planeActiveIndex);
        ShowStartState();
        // The second argument names the currency: false for coins here, true in the gold branch.
        updateTopBar(a->Coins, false, true);
    } else if (target == "Gold") {
        if (PlayerPrefsHelper::GetGold() < a->Gold) {
            ShowLowMoney(flightservices::FanYi("钻石不足", "Not enough gold"));
            return;
        }
        Click();
        StoreBought(planeActiveIndex);
        ShowStartState();
        updateTopBar(a->Gold, true, true);
    }
}

void GarageManager::Back() {
    tempList.clear();
    auto& l = list();
    for (size_t p = 0; p < l.size() && p < models.size(); ++p)
        if (l[p].isActive && models[p]) models[p]->SetActive(false);
    if (onBack) onBack();
}

// The lock panel's visibility decides what the main action does: it pays with coins while the
// panel shows and is refused otherwise. Gold has to be asked for through Buy.
void GarageManager::Primary() {
    if (m_LockMode && m_LockMode->activeSelf())
        Buy("Coins");
    else
        Deny();
}

}  // namespace contrail
