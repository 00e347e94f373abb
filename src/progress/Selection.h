#pragma once
// The player's current choice, as the menus store it and the flight scene reads it: the mission
// (its number), the aircraft and the mission's name on the flight's HUD. The one reader and
// writer of these stored keys.
#include <string>

namespace contrail::selection {

/// The chosen mission: 0 free flight, 1 to 30 the catalogue's ("MISSION_NO").
int MissionNumber();
void SetMissionNumber(int n);

/// The chosen aircraft's index in the aircraft list ("AEROPLANE_INDEX").
int AircraftIndex();
void SetAircraftIndex(int index);

/// The chosen mission's name as the flight shows it ("Current Mission Name").
std::string MissionName();
void SetMissionName(const std::string& name);

/// A whole choice at once, as the menus make it before a flight.
void Choose(int mission, int aircraft, const std::string& name);

}  // namespace contrail::selection
