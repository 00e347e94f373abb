/*
 * Filters the aircraft list by what the stored mission needs. Apply looks up the mission record,
 * reduces its category flags to one kind number, stores that number and then sets isActive across
 * the list. The kind numbers are the contract between TypeFor and Suits, so a new one has to be
 * added to both.
 */
#include "garage/GaragePlaneManagement.h"

#include "engine/storage/PlayerPrefs.h"
#include "progress/AeroplanesContainer.h"
#include "progress/MissionContainer.h"
#include "progress/PlayerPrefsHelper.h"
#include "progress/ProgressKeys.h"

namespace contrail {

using namespace engine;

// Combinations come before single flags, because a single test placed first would catch them:
// cargo with passenger gives 8, not 3. Flags outside the matched rule are ignored, so
// m_SinglePistonLand, cargo and passenger without stunt also give 8.
std::optional<int> GaragePlaneManagement::TypeFor(const MissionsObjectConfig& m) {
    const bool spl = m.m_SinglePistonLand, stunt = m.m_Stunt, water = m.m_SinglePistonWater,
               passenger = m.m_Passenger, cargo = m.m_Cargo, fighter = m.m_Fighter;
    if (spl && stunt && passenger && cargo && fighter) return 10;
    if (cargo && passenger) return 8;
    if (spl && stunt) return 7;
    if (spl) return 1;
    if (stunt) return 6;
    if (water) return 2;
    if (cargo) return 3;
    if (passenger) return 4;
    if (fighter) return 5;
    return std::nullopt;
}

bool GaragePlaneManagement::Suits(int type, const AeroplaneObject& a) {
    switch (type) {
        case 1: return a.isSPL;
        case 2: return a.isSWL;
        case 3: return a.isCargo;
        case 4: return a.isPassenger;
        case 5: return a.isFighter;
        case 6: return a.isStunt;
        case 7: return a.isStunt || a.isSPL;
        case 8: return a.isCargo || a.isPassenger;
        case 10: return a.isCargo || a.isPassenger || a.isFighter || a.isSPL || a.isStunt;
        default: return false;
    }
}

std::optional<MissionsObjectConfig> GaragePlaneManagement::SelectedMission() {
    const MissionContainer* c = MissionContainer::instance;
    if (!c || c->allMissionsConfig.empty()) return std::nullopt;
    int index = PlayerPrefsHelper::getMissionIndex();
    // Free flight is the catalogue's last record, whatever index the last mission left.
    if (PlayerPrefsHelper::getCurrentMission() == 0)
        index = static_cast<int>(c->allMissionsConfig.size()) - 1;
    // The negative check comes first, since -1 cast to size_t would become a huge number.
    if (index < 0 || static_cast<size_t>(index) >= c->allMissionsConfig.size()) return std::nullopt;
    return c->allMissionsConfig[static_cast<size_t>(index)];
}

bool GaragePlaneManagement::Apply(std::vector<AeroplaneObject>& list) {
    if (PlayerPrefsHelper::getCurrentMission() == 1) return false;
    const std::optional<MissionsObjectConfig> mission = SelectedMission();
    const std::optional<int> type = mission ? TypeFor(*mission) : std::nullopt;
    // On this path the stored kind and the isActive flags keep their earlier values; the false
    // result tells the caller that they do not describe this mission.
    if (!type) {
        PlayerPrefsHelper::setActiveGrade(PlayerPrefsHelper::getActiveGrade());
        return false;
    }
    PlayerPrefsHelper::setMissionType(*type);
    for (AeroplaneObject& a : list) a.isActive = Suits(*type, a);
    return true;
}

void GaragePlaneManagement::OnEnable() {
    if (aeroplanes) Apply(*aeroplanes);
}

}  // namespace contrail
