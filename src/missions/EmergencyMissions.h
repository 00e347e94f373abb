#pragma once
// The emergency, passenger and cargo missions built from their layouts: 6 (the failing seaplane),
// 8 and 16 (lightning strikes), 9 (the wing walker), 17 (passenger comfort in a storm), 21
// (fragile goods), 23 (reversed controls), 25 (care packages) and 28 (the ejection).
namespace contrail {

/// Registers their scripts with the flight scene's mission slots.
void RegisterEmergencyMissions();

}  // namespace contrail
