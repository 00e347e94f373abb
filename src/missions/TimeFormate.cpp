#include "missions/TimeFormate.h"

#include <cmath>
#include <cstdio>

namespace contrail {

std::string TimeFormate::secToMinute(float seconds) {
    // A clock never reads below zero, whatever the countdown did in its last frame.
    const long s = seconds > 0.f ? static_cast<long>(std::trunc(seconds)) : 0L;
    const long m = s / 60, r = s % 60;
    char buf[32];
    std::snprintf(buf, sizeof buf, s < 600 ? "0%ld:%02ld" : "%ld:%02ld", m, r);
    return buf;
}

}  // namespace contrail
