#pragma once
// Nine pilot levels derived from the experience points in "XP_LEVEL"; never stored.
#include <span>
#include <string>
#include <string_view>

namespace contrail {

struct PilotLevel {
    int level;               // 1 to 9
    std::string_view label;  // "Lv.1" ...
    int minPoints;           // first experience total of the band
    int barTarget;           // points that end the band; 0 at the top level
    int rewardCoins;         // level-up reward shown when the band is reached (the claim pays it)
    int rewardGold;
};

/// The bands, lowest first.
std::span<const PilotLevel> PilotLevelTable();
/// The band holding `xp` (anything below 0 counts as level 1).
const PilotLevel& PilotLevelFor(int xp);
/// Fill of the level bar: points / target, and a full bar at the top level.
float PilotLevelBarFill(int xp);
/// "349/350", or "MAXED OUT" at the top level.
std::string PilotLevelProgressText(int xp);

}  // namespace contrail
