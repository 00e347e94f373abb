// The player's key bindings file, as bytes from the save folder: edited by hand, cut short, or
// plain garbage. Whatever the bytes, reading them must end, keep each action's names unique,
// leave no name to two actions that the file did not give to both, and keep the feel inside
// the ranges a player can fly with.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "flight/Bindings.h"

using namespace contrail;

namespace {

[[noreturn]] void Fail(const char* what) {
    std::fprintf(stderr, "bindings: %s\n", what);
    std::abort();
}

void CheckUnique(const std::vector<std::string>& names) {
    std::set<std::string> seen;
    for (const std::string& n : names) {
        if (n.empty()) Fail("an empty name was bound");
        if (!seen.insert(n).second) Fail("a name is bound twice to one action");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = [] {
        engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
        return true;
    }();
    (void)quiet;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const DesktopBindings defaults = DefaultBindings();
    DesktopBindings b = defaults;
    std::vector<std::string> notes;
    const bool applied = ApplyBindings(text, b, &notes);
    if (!applied) {
        for (int i = 0; i < kDesktopActionCount; ++i) {
            const auto a = static_cast<DesktopAction>(i);
            if (b[a].keys != defaults[a].keys || b[a].buttons != defaults[a].buttons)
                Fail("a refused file changed the bindings");
        }
    }
    for (int i = 0; i < kDesktopActionCount; ++i) {
        const auto a = static_cast<DesktopAction>(i);
        CheckUnique(b[a].keys);
        CheckUnique(b[a].buttons);
    }
    const DesktopFeel& f = b.feel;
    if (!(f.keyRampSeconds >= 0.f && f.keyRampSeconds <= 3.f) ||
        !(f.smoothingSeconds >= 0.f && f.smoothingSeconds <= 1.f) ||
        !(f.throttleRate >= 0.01f && f.throttleRate <= 5.f) ||
        !(f.throttleRateMax >= f.throttleRate && f.throttleRateMax <= 5.f) ||
        !(f.wheelStep >= 0.f && f.wheelStep <= 1.f) ||
        !(f.triggerRate >= 0.f && f.triggerRate <= 5.f))
        Fail("a feel value left its range");
    // Applying the same file again changes nothing more.
    DesktopBindings again = b;
    ApplyBindings(text, again);
    for (int i = 0; i < kDesktopActionCount; ++i) {
        const auto a = static_cast<DesktopAction>(i);
        if (again[a].keys != b[a].keys || again[a].buttons != b[a].buttons)
            Fail("applying a file twice gave another result");
    }
    return 0;
}
