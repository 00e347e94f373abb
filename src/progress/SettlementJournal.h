#pragma once
// A won mission's settlement as one recoverable unit. Its coins, experience and counters are
// committed to the store in one transaction together with a note of what the mission catalogue
// must get (the record's count and stars, the next mission unlocked); the catalogue is written
// after. A process that dies in between leaves the note, and the next start finishes the
// catalogue from it. The note's counts make it safe to apply twice, so a reward is paid exactly
// once whatever instant the game stops at.
#include <array>
#include <vector>

namespace contrail::settlement {

/// What the catalogue gets from one completion.
struct CatalogueChange {
    int index = 0;           // the completed mission's catalogue index
    int missionCounter = 0;  // its completions including this one
    std::array<bool, 3> objectives{};
    int unlockIndex = -1;  // the next record, opened; -1 when there is none
};

enum class Outcome {
    Saved,           // store and catalogue are on disk
    CatalogueLater,  // the store is on disk; the catalogue follows at the next start
    NotSaved,        // the store refused: nothing of this win is on disk yet
};

/// Commits the store's pending writes (the caller has set the wallet, "COINS", "XP_LEVEL" and
/// the counters without saving) with the note of `change`, then applies `change` to the
/// catalogue in memory and, once the store holds it, on disk. The catalogue in memory always
/// gets it, so that the same stars are not paid again in this session.
Outcome Commit(const CatalogueChange& change);

/// Start-up and shut-down: applies every noted change the catalogue on disk does not hold yet
/// and clears the note once the catalogue is written. Returns the number of records mended.
int FinishPending();

/// The game's last save: the store, then the catalogue of any win still noted. False when
/// something could not be written.
bool SaveAtShutdown();

/// The changes noted in the store (for tests and the kill-loop tool's checks).
std::vector<CatalogueChange> Pending();

}  // namespace contrail::settlement
