#pragma once
// The clock text of missions and side missions: "mm:ss", with a leading zero on the minutes below
// ten minutes.
#include <string>

namespace contrail {

struct TimeFormate {
    static std::string secToMinute(float seconds);
};

}  // namespace contrail
