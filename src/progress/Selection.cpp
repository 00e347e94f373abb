/*
 * Each accessor pair goes straight to the preference store under one shared key, with no copy held
 * here, so a read reflects the latest write.
 */
#include "progress/Selection.h"

#include "engine/storage/PlayerPrefs.h"
#include "progress/ProgressKeys.h"

namespace contrail::selection {

using engine::PlayerPrefs;

int MissionNumber() { return PlayerPrefs::GetInt(keys::MissionNo); }
void SetMissionNumber(int n) { PlayerPrefs::SetInt(keys::MissionNo, n); }

int AircraftIndex() { return PlayerPrefs::GetInt(keys::AeroplaneIndex); }
void SetAircraftIndex(int index) { PlayerPrefs::SetInt(keys::AeroplaneIndex, index); }

std::string MissionName() { return PlayerPrefs::GetString(keys::CurrentMissionName); }
void SetMissionName(const std::string& name) { PlayerPrefs::SetString(keys::CurrentMissionName, name); }

// Makes three separate writes without range checks or a save, so reaching the disk depends on a
// later flush.
void Choose(int mission, int aircraft, const std::string& name) {
    SetMissionNumber(mission);
    SetAircraftIndex(aircraft);
    SetMissionName(name);
}

}  // namespace contrail::selection
