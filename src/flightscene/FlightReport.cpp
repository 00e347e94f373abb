#include "flightscene/FlightReport.h"

#include "engine/core/RunReport.h"
#include "progress/Catalogues.h"

namespace contrail::flightreport {

using namespace engine;

std::string StarDigits(const std::array<bool, 3>& s) {
    std::string out;
    for (bool b : s) out += b ? '1' : '0';
    return out;
}

void Begin(int mission) {
    // The order fields are first set is the order the summary prints them; the reason goes
    // last because the failed screen's heading may hold spaces.
    RunReport::Set("mission", std::to_string(mission));
    RunReport::Set("result", "running");
    RunReport::Set("stars", "000");
    RunReport::Set("coins", std::to_string(catalogue::Wallet()));
}

void Stars(const std::array<bool, 3>& stars) { RunReport::Set("stars", StarDigits(stars)); }

void Frozen(const std::string& result, const std::string& reason) {
    RunReport::Set("result", result);
    RunReport::Set("coins", std::to_string(catalogue::Wallet()));
    if (!reason.empty()) RunReport::Set("reason", reason);
    // A scripted player goes on from the result screen itself.
    if (LaunchArgs::Has("headless") && !LaunchArgs::Has("input-script")) RunReport::RequestStop();
}

}  // namespace contrail::flightreport
