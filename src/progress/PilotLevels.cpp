/*
 * Maps an experience total to a row of a fixed table, and derives the level bar's fill and text
 * from that row.
 */
#include "progress/PilotLevels.h"

#include <array>

namespace contrail {

namespace {
// Rows ascend and each minPoints equals the previous barTarget; the lookup relies on that order
// and on the final 0.
constexpr std::array<PilotLevel, 9> kLevels{{
    {1, "Lv.1", 0, 350, 0, 0},
    {2, "Lv.2", 350, 3500, 5000, 1},
    {3, "Lv.3", 3500, 9900, 10000, 1},
    {4, "Lv.4", 9900, 19500, 30000, 2},
    {5, "Lv.5", 19500, 32300, 60000, 2},
    {6, "Lv.6", 32300, 48300, 90000, 3},
    {7, "Lv.7", 48300, 67500, 140000, 3},
    {8, "Lv.8", 67500, 89900, 200000, 3},
    {9, "Lv.9", 89900, 0, 0, 0},
}};
}  // namespace

std::span<const PilotLevel> PilotLevelTable() {
    return kLevels;
}

const PilotLevel& PilotLevelFor(int xp) {
    // The target is exclusive: 349 gives level 1, 350 gives level 2.
    for (const PilotLevel& band : kLevels)
        if (band.barTarget == 0 || xp < band.barTarget) return band;
    return kLevels.back();
}

float PilotLevelBarFill(int xp) {
    const PilotLevel& band = PilotLevelFor(xp);
    if (band.barTarget == 0) return 1.f;
    // Counted from zero, not from minPoints: 350 fills 350/3500, or 0.1.
    return xp <= 0 ? 0.f : static_cast<float>(xp) / static_cast<float>(band.barTarget);
}

std::string PilotLevelProgressText(int xp) {
    const PilotLevel& band = PilotLevelFor(xp);
    if (band.barTarget == 0) return "MAXED OUT";
    return std::to_string(xp) + "/" + std::to_string(band.barTarget);
}

}  // namespace contrail
