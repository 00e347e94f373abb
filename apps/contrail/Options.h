#pragma once
// The command line, parsed into plain values. Kept apart from main so tests can drive it.
#include <optional>
#include <string>
#include <vector>

namespace contrail::app {

struct Options {
    bool help = false;
    bool version = false;
    bool headless = false;
    std::string scene;            // empty: the default scene
    int mission = -1;             // -1: none
    int aircraft = -1;
    std::string autopilot;        // empty: none; "auto" when the flag has no mode
    bool autopilotGiven = false;
    double seconds = -1;          // -1: the mode's default
    unsigned long long seed = 1;
    std::string dataDir;
    std::string lang;             // "", "zh" or "en"
    std::string weather;          // "": the mission's own; else one of the weather names
    double frameTime = 1.0 / 60.0;
    std::string screenshot;       // output PNG
    double after = 3.0;
    int width = 1280, height = 720;
    bool sizeGiven = false;
    bool showFps = false;
    bool verbose = false;
    bool fullscreen = false;
    std::string frameReport;      // windowed: where to write the run's frame timings on exit
    std::string inputScript;      // keys and clicks to play, in every mode
    std::string openPanel;        // a pop-up to open over the first scene ("SignPanel")
};

inline constexpr double kMinFrameTime = 1e-4;
inline constexpr double kMaxFrameTime = 1.0;

/// Parses argv[1..]; on a bad command line returns nothing and fills `error`.
std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string& error);

const char* UsageText();

}  // namespace contrail::app
