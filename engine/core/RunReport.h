#pragma once
// What a run was started with and what it reports back. The executable fills the launch
// arguments from its command line; game code reads them (which mission, which autopilot) and
// writes report fields that the headless summary line prints in the order they were first set.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

struct LaunchArgs {
    static void Set(std::string key, std::string value);
    static bool Has(std::string_view key);
    /// The value given on the command line, or `fallback`.
    static std::string Get(std::string_view key, std::string fallback = {});
    static void Clear();
};

struct RunReport {
    static void Set(std::string key, std::string value);
    static void Set(std::string key, double value, int decimals = 2);
    static std::string Get(std::string_view key);
    static const std::vector<std::pair<std::string, std::string>>& fields();
    /// Asks a headless run to end after this frame (the mission ended, the flight stopped).
    static void RequestStop();
    static bool stopRequested();
    static void Clear();
};

}  // namespace engine
