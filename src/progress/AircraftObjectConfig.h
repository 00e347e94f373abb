#pragma once
// One aircraft's saved state. Records are matched to aircraft by position; the name and prices
// in the file are informational (prices charged always come from the aircraft list).
#include <string>
#include <vector>

#include "engine/storage/Json.h"

namespace contrail {

struct AircraftObjectConfig {
    bool isLocked = true;
    int coinValue = 0;
    int goldValue = 0;
    std::string Name;

    bool operator==(const AircraftObjectConfig&) const = default;

    engine::Json ToJson() const;
    static AircraftObjectConfig FromJson(const engine::Json& record);
    /// True when all four members are there with their types: a record without `isLocked`
    /// must not read as an aircraft the player owns.
    static bool IsValidRecord(const engine::Json& record);
};

using AircraftObject = AircraftObjectConfig;

struct AircraftSaveWrapper {
    std::vector<AircraftObjectConfig> json_data;
};

struct AircraftRoot {
    std::vector<AircraftObject> json_data;
};

}  // namespace contrail
