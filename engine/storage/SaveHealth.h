#pragma once
// Whether the player's files are being saved. Every durable write (a file replace, a store
// commit) reports here; a failure stays on record for its target until a later write of the
// same target succeeds, so the game can tell the player, and a headless run can say
// `save=failed`, instead of losing progress silently.
//
// The probe is how tests reach the instants between the steps of a durable write: it is called
// at each one with the step's name and the target, and may stop the process there (a kill) or
// answer false (the disk refused). Without a probe every step goes on.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct SaveHealth {
    /// A durable write of `target` failed (`why` is the reason for the log).
    static void Failed(const std::string& target, const std::string& why);
    /// A durable write of `target` succeeded: its earlier failure, if any, is over.
    static void Succeeded(const std::string& target);
    /// Targets whose last durable write failed.
    static std::vector<std::string> failing();
    static bool ok() { return failing().empty(); }
    /// Called once each time the state goes from saving to not saving (for a toast), with the
    /// target that failed. One listener; an empty function removes it.
    static void SetListener(std::function<void(const std::string& target)> onFirstFailure);
    /// Forgets every failure (a new run in the same process, tests).
    static void Reset();

    // Steps of a durable write, in order, as the probe sees them.
    static constexpr std::string_view kWrite = "write";      // before the bytes go out
    static constexpr std::string_view kSynced = "synced";    // temporary whole and synced
    static constexpr std::string_view kRenamed = "renamed";  // target replaced, folder not synced
    static constexpr std::string_view kCommit = "commit";    // store transaction about to commit
    static constexpr std::string_view kCommitted = "committed";  // store transaction on disk

    using Probe = std::function<bool(std::string_view step, const std::string& target)>;
    static void SetProbe(Probe probe);
    /// True to go on with the step; false to fail it as the disk would.
    static bool Step(std::string_view step, const std::string& target);
};

}  // namespace engine
