#pragma once
// The navigation missions that are built from their layouts: 2 (checkpoints, then stop), 5 (the
// seaplane to the stop zone), 7 (passengers to the end point) and 15 (the freighter's landing
// between green and red zones).
namespace contrail {

/// Registers their scripts with the flight scene's mission slots.
void RegisterNavigationMissions();

}  // namespace contrail
