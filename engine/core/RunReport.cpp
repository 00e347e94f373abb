/*
 * Holds three process-wide stores behind accessor functions: launch arguments, report fields and a
 * stop flag. RequestStop only raises the flag; the loop that drives the run has to poll
 * stopRequested.
 */
#include "engine/core/RunReport.h"

#include <cstdio>
#include <map>

namespace engine {
namespace {
std::map<std::string, std::string, std::less<>>& args() {
    static std::map<std::string, std::string, std::less<>> a;
    return a;
}
// A vector rather than a map, because the order of first insertion must survive; lookups scan it.
std::vector<std::pair<std::string, std::string>>& report() {
    static std::vector<std::pair<std::string, std::string>> r;
    return r;
}
bool& stopFlag() {
    static bool s = false;
    return s;
}
}  // namespace

void LaunchArgs::Set(std::string key, std::string value) { args()[std::move(key)] = std::move(value); }
bool LaunchArgs::Has(std::string_view key) { return args().find(key) != args().end(); }
std::string LaunchArgs::Get(std::string_view key, std::string fallback) {
    auto it = args().find(key);
    return it == args().end() ? fallback : it->second;
}
void LaunchArgs::Clear() { args().clear(); }

// A known key is overwritten in place and keeps its position: setting a, b and then a again still
// lists a first.
void RunReport::Set(std::string key, std::string value) {
    for (auto& [k, v] : report())
        if (k == key) {
            v = std::move(value);
            return;
        }
    report().emplace_back(std::move(key), std::move(value));
}
void RunReport::Set(std::string key, double value, int decimals) {
    // With two decimals 3.14159 becomes "3.14"; snprintf cuts text longer than 63 characters to
    // fit.
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*f", decimals, value);
    Set(std::move(key), std::string(buf));
}
std::string RunReport::Get(std::string_view key) {
    for (auto& [k, v] : report())
        if (k == key) return v;
    return {};
}
const std::vector<std::pair<std::string, std::string>>& RunReport::fields() { return report(); }
void RunReport::RequestStop() { stopFlag() = true; }
bool RunReport::stopRequested() { return stopFlag(); }
// Launch arguments stay as they are; they have their own Clear.
void RunReport::Clear() {
    report().clear();
    stopFlag() = false;
}

}  // namespace engine
