/*
 * Gives the flight scene one place to reach the coins, stamina and rewards held by the progress
 * managers. The calls keep no state here: they read or write the manager at once, and the reward
 * lookups answer 0 when there is nothing to look up.
 */
#include "flightscene/Catalogues.h"

#include "engine/core/Log.h"
#include "progress/BaseRewardsManager.h"
#include "progress/BrawnManager.h"
#include "progress/XPManager.h"

namespace contrail::catalogue {

MissionView Mission(int index) {
    (void)index;
    return {};
}

int MissionCount() { return 0; }

void SaveMissionResult(int index, int missionCounter, const std::array<bool, 3>& objectives) {
    (void)index;
    (void)missionCounter;
    (void)objectives;
}

bool UnlockMission(int index) {
    (void)index;
    return false;
}

AircraftView Aircraft(int index) {
    (void)index;
    return {};
}

int AircraftCount() { return 0; }

int Wallet() { return BrawnManager::Instance().Coins(); }
void AddToWallet(int coins) {
    if (coins != 0) BrawnManager::Instance().AddCoins(coins);
}

int Stamina() { return BrawnManager::Instance().Brawns(); }
// Reads the count and writes back one less, so 5 becomes 4; the count is not tested here.
void SpendStamina() { BrawnManager::Instance().SetBrawns(BrawnManager::Instance().Brawns() - 1); }

int BaseReward(int index) {
    auto* m = BaseRewardsManager::instance;
    // The negative test must come before the cast to size_t, which would turn -1 into a huge
    // index.
    if (!m || index < 0 || index >= static_cast<int>(m->Levels.size())) return 0;
    return m->Levels[static_cast<size_t>(index)];
}

int XpReward(int index) {
    auto* m = XPManager::instance;
    if (!m || index < 0 || index >= static_cast<int>(m->Levels.size())) return 0;
    return m->Levels[static_cast<size_t>(index)];
}

}  // namespace contrail::catalogue
