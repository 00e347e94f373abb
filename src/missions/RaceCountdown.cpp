/*
 * Works out what the countdown shows and how racers rank. Ranking compares points passed plus the
 * part of the current leg flown.
 */
#include "missions/RaceCountdown.h"

#include <algorithm>

namespace contrail {

std::string RaceCountdown::Text() const {
    // Truncation does the counting: 3.99 down to 3 shows "3", and below 1 "GO" takes over.
    if (timer >= 1.f) return std::to_string(static_cast<int>(timer));
    if (timer >= 0.f) return "GO";
    return {};
}

float LegFlown(float legLength, float toNext) {
    if (legLength <= 0.f) return 0.f;
    // Capped below 1 so that a racer right at its next point (2.999) still ranks behind one that
    // has passed it (3).
    return std::clamp(1.f - toNext / legLength, 0.f, 0.999f);
}

int RacePlace(const RaceProgress& player, const std::vector<RaceProgress>& rivals, int points) {
    int ahead = 0;
    const bool playerDone = player.passed >= points;
    for (const RaceProgress& r : rivals) {
        if (r.finishedFirst) ++ahead;
        else if (!playerDone && r.value() > player.value()) ++ahead;
    }
    return ahead + 1;
}

std::string PlaceText(int place, bool chinese) {
    if (chinese) return "第" + std::to_string(place) + "名";
    const int mod100 = place % 100, mod10 = place % 10;
    // 11 to 13 are tested first, so 112 gives "112th" and not "112nd".
    const char* suffix = (mod100 >= 11 && mod100 <= 13) ? "th"
                         : mod10 == 1                   ? "st"
                         : mod10 == 2                   ? "nd"
                         : mod10 == 3                   ? "rd"
                                                        : "th";
    return std::to_string(place) + suffix;
}

}  // namespace contrail
