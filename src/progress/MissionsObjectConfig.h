#pragma once
// One mission's saved state, and the wrappers the catalogue file is written from and read into.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/storage/Json.h"

namespace contrail {

struct MissionsObjectConfig {
    bool isUnlocked = false;
    bool isActive = false;  // carried along unchanged by every operation
    std::string Name;
    bool m_SinglePistonLand = false;
    bool m_Stunt = false;
    bool m_SinglePistonWater = false;
    bool m_Passenger = false;
    bool m_Cargo = false;
    bool m_Fighter = false;
    bool isObjective1 = false;
    bool isObjective2 = false;
    bool isObjective3 = false;
    int missionCounter = 0;
    int grade = 0;  // 1 to 5; 0 for free flight
    // Objective texts in the language last shown; a record without them reads them as empty
    // and the mission list fills them in.
    std::string objective1;
    std::string objective2;
    std::string objective3;

    bool operator==(const MissionsObjectConfig&) const = default;

    /// The record as a JSON object, members in the file's order.
    engine::Json ToJson() const;
    /// Members are matched by name; a missing or mistyped member takes false, 0 or "".
    static MissionsObjectConfig FromJson(const engine::Json& record);
    /// True when every member is there with its type (booleans, whole numbers, a name, a
    /// completion count that is not negative). The objective texts may be missing or null:
    /// records written before the mission list named them have none.
    static bool IsValidRecord(const engine::Json& record);
};

/// The type the file is read into has the same members.
using MissionsObject = MissionsObjectConfig;

/// What gets serialised: one member, the records.
struct MissionsSaveWrapper {
    std::vector<MissionsObjectConfig> json_data;
};

/// Result of the last parse.
struct MissionsRoot {
    std::vector<MissionsObject> json_data;
};

}  // namespace contrail
