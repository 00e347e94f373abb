#pragma once
// The two races, 3 and 19, built from their layouts.
namespace contrail {

/// Registers their scripts with the flight scene's mission slots.
void RegisterRaceMissions();

}  // namespace contrail
