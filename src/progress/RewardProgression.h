#pragma once
// The arithmetic progression behind the per-mission experience and coin tables:
// Levels[0] = first, a[i] = baseValueA + (i - 1) * commonDifference, Levels[i] = Levels[i-1] +
// a[i].
#include <vector>

namespace contrail {

/// Fills `levels` (its length is kept) and `increments` (resized to match; a[0] stays 0).
void FillProgression(std::vector<int>& levels, std::vector<int>& increments, int first,
                     int baseValueA, int commonDifference);

}  // namespace contrail
