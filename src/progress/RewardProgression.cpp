/*
 * Fills a table whose steps change by a fixed amount, holding each result within the int range.
 */
#include "progress/RewardProgression.h"

#include <algorithm>
#include <climits>

namespace contrail {

void FillProgression(std::vector<int>& levels, std::vector<int>& increments, int first,
                     int baseValueA, int commonDifference) {
    // Runs before the empty check, so empty levels leave increments empty too.
    increments.assign(levels.size(), 0);
    if (levels.empty()) return;
    levels[0] = first;
    for (size_t i = 1; i < levels.size(); ++i) {
        // Widened before multiplying to avoid int overflow. With first 100, base 50 and difference
        // 15, the steps are 50 and 65, giving levels 150 and 215.
        const long long step =
            static_cast<long long>(baseValueA) + static_cast<long long>(i - 1) * commonDifference;
        increments[i] = static_cast<int>(std::clamp<long long>(step, INT_MIN, INT_MAX));
        levels[i] = static_cast<int>(
            std::clamp<long long>(static_cast<long long>(levels[i - 1]) + step, INT_MIN, INT_MAX));
    }
}

}  // namespace contrail
