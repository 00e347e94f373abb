#include "missions/TimeFormate.h"

#include <cmath>

namespace contrail {

std::string TimeFormate::secToMinute(float seconds) {
    // A clock never reads below zero, whatever the countdown did in its last frame.
    const long s = seconds > 0.f ? static_cast<long>(std::trunc(seconds)) : 0L;
    const long m = s / 60, r = s % 60;
    // Written out by hand: most missions set their clock every frame.
    char buf[32];
    char* end = buf + sizeof buf;
    char* p = end;
    *--p = static_cast<char>('0' + r % 10);
    *--p = static_cast<char>('0' + r / 10);
    *--p = ':';
    long left = m;
    do {
        *--p = static_cast<char>('0' + left % 10);
        left /= 10;
    } while (left > 0);
    if (s < 600) *--p = '0';
    return std::string(p, end);
}

}  // namespace contrail
