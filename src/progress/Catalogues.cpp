/*
 * Copies plain values out of the progress containers and managers for the flight scene and passes
 * its changes back to them. An index is a position counted from 0, and one outside its list gives
 * a default view, 0 or false instead of a bad access. Mission and reward lookups give the same
 * answers while their container or manager does not exist yet. A won mission goes through the
 * settlement journal, whereas a plain unlock goes straight to the mission container.
 */
#include "progress/Catalogues.h"

#include <string>

#include "engine/core/Log.h"
#include "progress/AeroplanesContainer.h"
#include "progress/AircraftContainer.h"
#include "progress/BaseRewardsManager.h"
#include "progress/MissionContainer.h"
#include "progress/BrawnManager.h"
#include "progress/SettlementJournal.h"
#include "progress/XPManager.h"

namespace contrail::catalogue {

// The view holds copies, so later catalogue changes do not show in it. Check found first: a
// missing record otherwise reads as a locked mission.
MissionView Mission(int index) {
    MissionView v;
    auto* c = MissionContainer::instance;
    if (!c || index < 0 || index >= static_cast<int>(c->allMissionsConfig.size())) return v;
    const MissionsObjectConfig& r = c->allMissionsConfig[static_cast<size_t>(index)];
    v.found = true;
    v.isUnlocked = r.isUnlocked;
    v.missionCounter = r.missionCounter;
    v.grade = r.grade;
    v.objectives = {r.isObjective1, r.isObjective2, r.isObjective3};
    v.objectiveTexts = {r.objective1, r.objective2, r.objective3};
    v.m_SinglePistonWater = r.m_SinglePistonWater;
    v.m_Passenger = r.m_Passenger;
    v.m_Cargo = r.m_Cargo;
    v.m_Stunt = r.m_Stunt;
    v.m_Fighter = r.m_Fighter;
    return v;
}

int MissionCount() {
    auto* c = MissionContainer::instance;
    return c ? static_cast<int>(c->allMissionsConfig.size()) : 0;
}

bool CommitWin(int index, int missionCounter, const std::array<bool, 3>& objectives) {
    auto* c = MissionContainer::instance;
    if (!c || index < 0 || index >= static_cast<int>(c->allMissionsConfig.size())) {
        engine::Log::Warning("no mission record " + std::to_string(index) + " to save");
        return false;
    }
    settlement::CatalogueChange change;
    change.index = index;
    change.missionCounter = missionCounter;
    change.objectives = objectives;
    // With 31 records a win at index 29 unlocks index 30; a win at index 30 has no successor, so
    // unlockIndex keeps its default.
    if (index + 1 < static_cast<int>(c->allMissionsConfig.size())) change.unlockIndex = index + 1;
    return settlement::Commit(change) == settlement::Outcome::Saved;
}

bool UnlockMission(int index) {
    auto* c = MissionContainer::instance;
    if (!c || index < 0 || index >= static_cast<int>(c->allMissionsConfig.size())) return false;
    // SaveData replaces the whole record, so the change starts from a full copy to keep grade,
    // counter and objectives. False can also mean that the record is unlocked in memory but was
    // not written.
    MissionsObjectConfig r = c->allMissionsConfig[static_cast<size_t>(index)];
    r.isUnlocked = true;
    return c->SaveData(index, r);
}

std::string AircraftPrefabName(const std::string& model) { return "Aircraft/" + model; }

AircraftView Aircraft(int index) {
    AircraftView v;
    const auto& list = AeroplanesContainer::StaticList();
    if (index < 0 || index >= static_cast<int>(list.size())) return v;
    const AeroplaneObject& a = list[static_cast<size_t>(index)];
    v.found = true;
    v.prefab = AircraftPrefabName(a.model);
    v.Name = a.Name;
    v.Name_ch = a.Name_ch;
    // Zero or a negative number leaves the view's default in place: a speedMultiplier of 0 gives
    // 3.6. The camera angle below is copied as it is, so 0 replaces the default 10.
    if (a.speedMultiplier > 0.f) v.speedMultiplier = a.speedMultiplier;
    if (a.minCameraDistance > 0.f) v.minCameraDistance = a.minCameraDistance;
    if (a.GamePlayCameraDistance > 0.f) v.GamePlayCameraDistance = a.GamePlayCameraDistance;
    if (a.GamePlayCameraHeight > 0.f) v.GamePlayCameraHeight = a.GamePlayCameraHeight;
    v.GamePlayCameraAngle = a.GamePlayCameraAngle;
    v.isFighter = a.isFighter;
    v.isLocked = a.isLocked;
    // The save file decides what the player owns; the list's flag is only its default.
    if (auto* c = AircraftContainer::instance)
        if (index < static_cast<int>(c->allAirplanesConfig.size()))
            v.isLocked = c->allAirplanesConfig[static_cast<size_t>(index)].isLocked;
    return v;
}

int AircraftCount() { return static_cast<int>(AeroplanesContainer::StaticList().size()); }

int Wallet() { return BrawnManager::Instance().Coins(); }
void AddToWallet(int coins) {
    if (coins != 0) BrawnManager::Instance().AddCoins(coins);
}
void AddToWalletUnsaved(int coins) {
    if (coins != 0) BrawnManager::Instance().AddCoinsUnsaved(coins);
}

int Stamina() { return BrawnManager::Instance().Brawns(); }
void SpendStamina() { BrawnManager::Instance().SetBrawns(BrawnManager::Instance().Brawns() - 1); }

// A mission beyond the end of the table earns 0, as does a call before the manager exists.
int BaseReward(int index) {
    auto* m = BaseRewardsManager::instance;
    if (!m || index < 0 || index >= static_cast<int>(m->Levels.size())) return 0;
    return m->Levels[static_cast<size_t>(index)];
}

int XpReward(int index) {
    auto* m = XPManager::instance;
    if (!m || index < 0 || index >= static_cast<int>(m->Levels.size())) return 0;
    return m->Levels[static_cast<size_t>(index)];
}

}  // namespace contrail::catalogue
