#pragma once
// What a flight tells the run's summary line: the mission, how it ended, its stars, the reason
// of a loss and the wallet. A headless run ends as soon as a result screen has frozen the game.
#include <array>
#include <string>

namespace contrail::flightreport {

/// A flight of mission `mission` has started.
void Begin(int mission);
/// The three objectives of a completed run.
void Stars(const std::array<bool, 3>& stars);
/// A result screen froze the game: `result` is "completed" or "failed"; `reason` the failed
/// screen's heading (empty for a win).
void Frozen(const std::string& result, const std::string& reason);
/// "101" for objectives 1 and 3.
std::string StarDigits(const std::array<bool, 3>& stars);

}  // namespace contrail::flightreport
