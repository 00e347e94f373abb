#pragma once
// Turns the chosen mission's category flags into the aircraft filter: which kind of aircraft
// the mission wants ("MISSION_TYPE") and which aircraft of the list suit it (`isActive`).
#include <optional>
#include <vector>

#include "engine/core/Behaviour.h"

namespace contrail {

struct AeroplaneObject;
struct MissionsObjectConfig;

class GaragePlaneManagement : public engine::Behaviour {
public:
    /// The list it filters; the garage's own list.
    std::vector<AeroplaneObject>* aeroplanes = nullptr;

    void OnEnable() override;

    /// The kind a mission with these flags wants, first match wins; none when it has no
    /// category at all.
    static std::optional<int> TypeFor(const MissionsObjectConfig& mission);
    /// Whether an aircraft suits a kind.
    static bool Suits(int type, const AeroplaneObject& aircraft);
    /// The filter for mission "MISSION_NO" / "MISSION_INDEX" as stored: writes "MISSION_TYPE"
    /// and every aircraft's `isActive`. The training mission (1) keeps the list as it is;
    /// a mission without a category only remembers "ACTIVE_GRADE". Whether it filtered.
    static bool Apply(std::vector<AeroplaneObject>& list);
    /// The stored mission's record: "MISSION_INDEX", or the free-flight record for mission 0.
    static std::optional<MissionsObjectConfig> SelectedMission();
};

}  // namespace contrail
