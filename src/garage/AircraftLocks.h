#pragma once
// Who may fly what: an aircraft the player has not bought stays on the ground. The flight asks
// here which aircraft it takes for the stored choice.
#include <optional>

namespace contrail::garage {

/// Whether aircraft `index` is bought, by the aircraft save file (the static list's own state
/// when there is no file).
bool IsOwned(int index);
/// The aircraft a flight of mission `missionNo` takes when the stored choice is `wanted`: the
/// choice itself when it is owned; otherwise the first owned aircraft that suits the mission,
/// else the first owned one at all (with a log line either way).
int FlyableAircraft(int wanted, int missionNo);
/// The command line names its mission and aircraft itself, as a developer's direct start; the
/// flight honours exactly that pair, owned or not, until the stored choice changes.
void AllowDirectStart(int missionNo, int aircraft);
void ClearDirectStart();

}  // namespace contrail::garage
