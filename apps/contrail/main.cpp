// The game executable: a window for players, a headless runner for tests and bots, and a
// screenshot mode for the docs.
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "Options.h"
#include "Runtime.h"

using namespace contrail::app;

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    auto parsed = ParseOptions(args, error);
    if (!parsed) {
        std::fprintf(stderr, "contrail: %s\n", error.c_str());
        return 2;
    }
    const Options& o = *parsed;
    if (o.help) {
        std::fputs(UsageText(), stdout);
        return 0;
    }
    if (o.version) {
        std::printf("contrail %s\n", ContrailVersion());
        return 0;
    }
    if (o.headless) return RunHeadless(o);
    if (!o.screenshot.empty()) return RunScreenshot(o);
    return RunWindowed(o);
}
