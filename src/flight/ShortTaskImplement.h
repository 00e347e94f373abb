#pragma once
// Daily-task counters fed by the flight. This is the flight's side of it: the events it reports.
// The daily-task pages own the stored counters and hook in through `onLanding`.
#include <functional>

namespace contrail {

class ShortTaskImplement {
public:
    /// One completed landing (touch-down and roll-out) of the player's aircraft.
    static void Landing();
    /// Landings reported since the process started (headless summaries and tests read it).
    static int landingsReported();
    static void ResetCounters();
    /// Where the daily tasks listen; empty until they exist.
    static std::function<void()> onLanding;
};

}  // namespace contrail
