/*
 * Counts landings in a process-wide counter and passes each one on to an optional listener.
 */
#include "flight/ShortTaskImplement.h"

namespace contrail {

namespace {
int g_landings = 0;
}

std::function<void()> ShortTaskImplement::onLanding;

void ShortTaskImplement::Landing() {
    // Counted before the callback, so a listener that reads landingsReported() finds this landing
    // included.
    ++g_landings;
    if (onLanding) onLanding();
}

int ShortTaskImplement::landingsReported() {
    return g_landings;
}

void ShortTaskImplement::ResetCounters() {
    g_landings = 0;
}

}  // namespace contrail
