/*
 * Settles which aircraft a mission really flies. FlyableAircraft lets the wanted index through
 * when it matches the direct-start pair or IsOwned accepts it; otherwise it scans the static list
 * for a replacement, using the type found by MissionTypeOf. The direct-start pair is shared state
 * that holds until ClearDirectStart or until another AllowDirectStart replaces it.
 */
#include "garage/AircraftLocks.h"

#include <string>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "garage/GaragePlaneManagement.h"
#include "progress/AeroplanesContainer.h"
#include "progress/AircraftContainer.h"
#include "progress/MissionContainer.h"

namespace contrail::garage {

using namespace engine;

namespace {

std::optional<std::pair<int, int>> g_directStart;

// Mission numbers count from 1, and zero or less means the last entry: with 10 missions, 3 reads
// index 2, 0 reads index 9, and 11 gives no type.
std::optional<int> MissionTypeOf(int missionNo) {
    const MissionContainer* c = MissionContainer::instance;
    if (!c || c->allMissionsConfig.empty()) return std::nullopt;
    const size_t n = c->allMissionsConfig.size();
    const size_t index = missionNo <= 0 ? n - 1 : static_cast<size_t>(missionNo - 1);
    if (index >= n) return std::nullopt;
    return GaragePlaneManagement::TypeFor(c->allMissionsConfig[index]);
}

}  // namespace

bool IsOwned(int index) {
    const auto& list = AeroplanesContainer::StaticList();
    if (index < 0 || static_cast<size_t>(index) >= list.size()) return false;
    // The container may be absent or shorter than the static list; an index it does not cover
    // falls back to the static flag.
    if (const AircraftContainer* c = AircraftContainer::instance;
        c && static_cast<size_t>(index) < c->allAirplanesConfig.size())
        return !c->allAirplanesConfig[static_cast<size_t>(index)].isLocked;
    return !list[static_cast<size_t>(index)].isLocked;
}

int FlyableAircraft(int wanted, int missionNo) {
    if (g_directStart && g_directStart->first == missionNo && g_directStart->second == wanted)
        return wanted;
    if (IsOwned(wanted)) return wanted;
    const auto& list = AeroplanesContainer::StaticList();
    const std::optional<int> type = MissionTypeOf(missionNo);
    int chosen = -1;
    if (type)
        for (size_t i = 0; i < list.size() && chosen < 0; ++i)
            if (GaragePlaneManagement::Suits(*type, list[i]) && IsOwned(static_cast<int>(i)))
                chosen = static_cast<int>(i);
    for (size_t i = 0; i < list.size() && chosen < 0; ++i)
        if (IsOwned(static_cast<int>(i))) chosen = static_cast<int>(i);
    // With nothing owned, the flight still gets a usable index instead of -1.
    if (chosen < 0) chosen = 0;
    Log::Info("aircraft " + std::to_string(wanted) + " is not bought: mission " +
              std::to_string(missionNo) + " flies aircraft " + std::to_string(chosen) + " instead");
    return chosen;
}

void AllowDirectStart(int missionNo, int aircraft) { g_directStart = std::make_pair(missionNo, aircraft); }

void ClearDirectStart() { g_directStart.reset(); }

}  // namespace contrail::garage
