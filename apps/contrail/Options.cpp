/*
 * Turns the command-line words into a filled Options value, or into no value and a one-line error,
 * and holds the help text. ParseOptions walks the words once from left to right; each option that
 * takes a value pulls the next word through a small helper, and number parsers convert the text
 * strictly before a range check. Rules that involve two options wait until the walk is over, so
 * the order of the options doesn't matter to them. What depends on the registered scenes, the
 * aircraft list or the pop-ups is left to the run's preparation.
 */
#include "Options.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "environment/WeatherType.h"

namespace contrail::app {

namespace {

// Accepts the text only if the whole of it is one finite number, and leaves `out` untouched on
// failure.
bool parseDouble(const std::string& s, double& out) {
    // With empty text strtod consumes nothing and stops at the start, which is also the end, so
    // the check below would pass it as 0.
    if (s.empty()) return false;
    char* end = nullptr;
    // strtod sets errno on a range error but never clears it, so an old value would look like a
    // failure here.
    errno = 0;
    double v = std::strtod(s.c_str(), &end);
    // The end check refuses trailing text such as "1.5s", errno catches "1e999", and isfinite is
    // needed because "inf" and "nan" parse without an error.
    if (errno != 0 || end != s.c_str() + s.size() || !std::isfinite(v)) return false;
    out = v;
    return true;
}

// The whole-number counterpart, base 10 only: "12" passes, while "12.5" and "0x10" stop early and
// are refused. Callers check the range themselves before narrowing the result.
bool parseInt(const std::string& s, long long& out) {
    if (s.empty()) return false;
    char* end = nullptr;
    errno = 0;
    long long v = std::strtoll(s.c_str(), &end, 10);
    if (errno != 0 || end != s.c_str() + s.size()) return false;
    out = v;
    return true;
}

// Splits at the first 'x': "1280x720" gives "1280" and "720", while "1280x720x2" fails because
// "720x2" is not a number. A missing side is empty text and fails too.
bool parseSize(const std::string& s, int& w, int& h) {
    auto x = s.find('x');
    long long a, b;
    if (x == std::string::npos || !parseInt(s.substr(0, x), a) || !parseInt(s.substr(x + 1), b))
        return false;
    // Checked while still long long, so a huge number cannot wrap into range in the casts below.
    // Both sides must pass before w or h is written.
    if (a < 16 || b < 16 || a > 16384 || b > 16384) return false;
    w = static_cast<int>(a);
    h = static_cast<int>(b);
    return true;
}

}  // namespace

const char* UsageText() {
    // Built on the first call, because the weather names come from a function and cannot be part
    // of a literal. Being static, it keeps the returned pointer valid after the call.
    static const std::string text = std::string("Usage: contrail [options]\n"
           "\n"
           "Play:\n"
           "  contrail                         open the game in a window: start-up screens, then the menu\n"
           "  contrail --scene NAME            open a scene (sandbox, GamePlay, ...)\n"
           "  contrail --mission N [--aircraft A]\n"
           "                                   store the selection and fly mission N (0: free flight)\n"
           "  --lang zh|en                     interface language (default: the system's)\n"
           "  --size WxH, --fullscreen         window size, or fullscreen\n"
           "  --show-fps                       frame-rate read-out in the corner\n"
           "  --seconds S                      close the window after S seconds\n"
           "  --frame-report FILE              on closing, write the frame timings and peak\n"
           "                                   memory to FILE (for the benchmarks)\n"
           "  --open-panel NAME                open a pop-up over the first scene, as its button\n"
           "                                   would: ShortTaskPanel, SignPanel, TurnPanel,\n"
           "                                   GirdPanel, GetCoinsPanel, BrawnPanel, ...\n"
           "  --weather NAME                   fly in this weather, whatever the mission chooses:\n"
           "                                   ") + WeatherNameList() + "\n"
           "\n"
           "Headless (no window, fixed frame time, as fast as the machine allows):\n"
           "  contrail --headless [--scene NAME | --mission N] [--autopilot [MODE]]\n"
           "           [--seconds S] [--seed K] [--frame-time F]\n"
           "                                   prints one line: summary key=value ...\n"
           "                                   MODE: auto, crash, keys (the keyboard alone),\n"
           "                                   freeflight (mission 0), circuit (mission 0 or sandbox)\n"
           "\n"
           "Screenshots:\n"
           "  contrail --screenshot FILE [--scene NAME | --mission N] [--after S] [--size WxH]\n"
           "                                   render after S simulated seconds, write a PNG\n"
           "\n"
           "Scripted play (a window, headless or a screenshot):\n"
           "  --input-script FILE              play the keys and clicks of FILE, one a line:\n"
           "                                   wait S | key NAME | pad BUTTON | click[?] BUTTON |\n"
           "                                   until scene NAME | until button BUTTON | quit\n"
           "                                   (click and until may end with 'within S'); with\n"
           "                                   --autopilot the flights the script starts are\n"
           "                                   flown by the autopilot\n"
           "\n"
           "Common:\n"
           "  --data-dir D                     where saves live (default $XDG_DATA_HOME/contrail);\n"
           "                                   one game at a time per folder\n"
           "  --verbose                        headless and screenshots: print the game's\n"
           "                                   information lines too, not only warnings\n"
           "  --help, --version\n"
           "\n"
           "Exit status: 0 done, 1 the game could not start or (headless) could not save its\n"
           "progress (the summary then says save=failed), 2 a bad command line.\n";
    return text.c_str();
}

std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string& error) {
    Options o;
    // Moves the caller's index onto the value, so the loop's own increment then steps past it.
    // Returns a pointer into args, or null with `error` already filled.
    auto need = [&](size_t& i, const std::string& flag) -> const std::string* {
        // Only a leading "--" marks the next word as an option, so "-5" is taken as a value and
        // left to the range check, which can then quote it.
        if (i + 1 >= args.size() || args[i + 1].rfind("--", 0) == 0) {
            error = flag + " needs a value";
            return nullptr;
        }
        return &args[++i];
    };
    for (size_t i = 0; i < args.size(); ++i) {
        // Still refers to the flag after `need` has advanced i, which is why the messages below
        // can use it.
        const std::string& a = args[i];
        const std::string* v = nullptr;
        long long n = 0;
        double d = 0;
        // Parsing goes on after this flag, so a mistake later on the line still wins over showing
        // the help.
        if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--version") {
            o.version = true;
        } else if (a == "--headless") {
            o.headless = true;
        } else if (a == "--show-fps") {
            o.showFps = true;
        } else if (a == "--verbose") {
            o.verbose = true;
        } else if (a == "--fullscreen") {
            o.fullscreen = true;
        } else if (a == "--frame-report") {
            if (!(v = need(i, a))) return std::nullopt;
            // An empty string in Options means that no report was asked for, so an empty name
            // would be dropped without a word.
            if (v->empty()) {
                error = "--frame-report needs a file name, not an empty one";
                return std::nullopt;
            }
            o.frameReport = *v;
        } else if (a == "--input-script") {
            if (!(v = need(i, a))) return std::nullopt;
            if (v->empty()) {
                error = "--input-script needs a file name, not an empty one";
                return std::nullopt;
            }
            o.inputScript = *v;
        } else if (a == "--scene") {
            if (!(v = need(i, a))) return std::nullopt;
            // Empty stands for the default scene in Options, so it cannot also be a name the
            // player gave.
            if (v->empty()) {
                error = "--scene needs a scene name, not an empty one";
                return std::nullopt;
            }
            o.scene = *v;
        } else if (a == "--mission") {
            if (!(v = need(i, a))) return std::nullopt;
            // Negative numbers are refused, which keeps -1 free to mean that no mission was
            // chosen; 0 is a real choice.
            if (!parseInt(*v, n) || n < 0 || n > 30) {
                error = "--mission takes a number from 0 to 30, not '" + *v + "'";
                return std::nullopt;
            }
            o.mission = static_cast<int>(n);
        } else if (a == "--aircraft") {
            if (!(v = need(i, a))) return std::nullopt;
            // Only a coarse bound: Prepare compares the index with the real length of the aircraft
            // list.
            if (!parseInt(*v, n) || n < 0 || n > 999) {
                error = "--aircraft takes an aircraft index, not '" + *v + "'";
                return std::nullopt;
            }
            o.aircraft = static_cast<int>(n);
        } else if (a == "--autopilot") {
            o.autopilotGiven = true;
            o.autopilot = "auto";
            // The mode is optional: "--autopilot crash" takes "crash", while "--autopilot --seed
            // 3" keeps "auto" and leaves "--seed" for the next turn. Whether the mode suits the
            // scene is checked in Prepare.
            if (i + 1 < args.size() && args[i + 1].rfind("--", 0) != 0) o.autopilot = args[++i];
            // An empty word doesn't start with "--", so it was taken as the mode above.
            if (o.autopilot.empty()) {
                error = "--autopilot takes a mode name, not an empty one";
                return std::nullopt;
            }
        } else if (a == "--frame-time") {
            if (!(v = need(i, a))) return std::nullopt;
            // Below a tenth of a millisecond one simulated second costs minutes of frames.
            if (!parseDouble(*v, d) || d < kMinFrameTime || d > kMaxFrameTime) {
                // The limits are written out here and must change together with kMinFrameTime and
                // kMaxFrameTime.
                error = "--frame-time takes seconds from 0.0001 to 1, not '" + *v + "'";
                return std::nullopt;
            }
            o.frameTime = d;
        } else if (a == "--seconds" || a == "--after") {
            if (!(v = need(i, a))) return std::nullopt;
            // Zero is refused for --seconds because the runners treat any value not above zero as
            // no limit given.
            bool ok = parseDouble(*v, d) && d > 0 && d <= 1e6;
            if (a == "--after") ok = parseDouble(*v, d) && d >= 0 && d <= 1e6;
            if (!ok) {
                error = a + " takes a positive number of seconds, not '" + *v + "'";
                return std::nullopt;
            }
            (a == "--seconds" ? o.seconds : o.after) = d;
        } else if (a == "--seed") {
            if (!(v = need(i, a))) return std::nullopt;
            // Parsed as signed, so the largest seed is 9223372036854775807 although the field is
            // unsigned.
            if (!parseInt(*v, n) || n < 0) {
                error = "--seed takes a whole number, not '" + *v + "'";
                return std::nullopt;
            }
            o.seed = static_cast<unsigned long long>(n);
        } else if (a == "--data-dir") {
            if (!(v = need(i, a))) return std::nullopt;
            // An empty folder name would silently mean the player's own saves.
            if (v->empty()) {
                error = "--data-dir needs a folder, not an empty name";
                return std::nullopt;
            }
            o.dataDir = *v;
        } else if (a == "--lang") {
            if (!(v = need(i, a))) return std::nullopt;
            if (*v != "zh" && *v != "en") {
                error = "--lang takes zh or en, not '" + *v + "'";
                return std::nullopt;
            }
            o.lang = *v;
        } else if (a == "--open-panel") {
            if (!(v = need(i, a))) return std::nullopt;
            if (v->empty()) {
                error = "--open-panel needs a panel name, not an empty one";
                return std::nullopt;
            }
            o.openPanel = *v;
        } else if (a == "--weather") {
            if (!(v = need(i, a))) return std::nullopt;
            // Only the name is checked here; the text itself is stored and handed on.
            if (!WeatherFromName(*v)) {
                error = "--weather takes one of " + WeatherNameList() + ", not '" + *v + "'";
                return std::nullopt;
            }
            o.weather = *v;
        } else if (a == "--screenshot") {
            if (!(v = need(i, a))) return std::nullopt;
            // main picks the screenshot mode by this field being non-empty, so an empty name would
            // open a window instead.
            if (v->empty()) {
                error = "--screenshot needs a file name, not an empty one";
                return std::nullopt;
            }
            o.screenshot = *v;
        } else if (a == "--size") {
            if (!(v = need(i, a))) return std::nullopt;
            if (!parseSize(*v, o.width, o.height)) {
                error = "--size takes WIDTHxHEIGHT, for example 1280x720, not '" + *v + "'";
                return std::nullopt;
            }
            // Tells a size typed as 1280x720 from the same default.
            o.sizeGiven = true;
        } else {
            // Stray words without dashes end here too, since no option collects them.
            error = "unknown option '" + a + "' (see --help)";
            return std::nullopt;
        }
    }
    // Tests for 0 and up, so "--mission 0" conflicts with --scene as well.
    if (!o.scene.empty() && o.mission >= 0) {
        error = "--scene and --mission cannot be combined";
        return std::nullopt;
    }
    // main looks at headless first, so the picture would never be taken.
    if (o.headless && !o.screenshot.empty()) {
        error = "--headless and --screenshot cannot be combined";
        return std::nullopt;
    }
    // Uses the same rounding as the headless frame count, and runs after the loop because
    // --frame-time may follow --seconds. At 1/60 s a frame, 0.008 s gives 0.48 + 0.5 = 0.98 and is
    // refused, while 0.009 s gives 1.04 and runs one frame. The default of -1 skips the test.
    if (o.seconds > 0 && o.seconds / o.frameTime + 0.5 < 1.0) {
        char buf[160];
        std::snprintf(buf, sizeof buf, "--seconds %g is shorter than one frame (%g s): nothing would run",
                      o.seconds, o.frameTime);
        error = buf;
        return std::nullopt;
    }
    return o;
}

}  // namespace contrail::app
