#pragma once
// What each key and gamepad button does at a desktop. The defaults ship in data/bindings.json;
// a "bindings.json" the player puts in the save folder overrides them action by action.
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace contrail {

enum class DesktopAction {
    BankLeft,
    BankRight,
    PitchDown,  // stick forward: nose down
    PitchUp,
    ThrottleUp,
    ThrottleDown,
    Brake,
    Gear,
    Speed2x,
    Roll,
    Flip,
    Fire,
    Missile,
    Camera,
    Pause,
    Scheme,  // tilt <-> on-screen stick
    Count
};
inline constexpr int kDesktopActionCount = static_cast<int>(DesktopAction::Count);

/// The action's name in the bindings file ("bankLeft", "throttleUp", ...).
std::string_view ActionName(DesktopAction action);
std::optional<DesktopAction> ActionFromName(std::string_view name);

struct Binding {
    std::vector<std::string> keys;     // engine::Input key names
    std::vector<std::string> buttons;  // engine::Gamepad button names
};

/// How the desktop stands in for the phone.
struct DesktopFeel {
    /// Device tilt at full deflection: the tilt scheme's own full-scale angle.
    float tiltDegrees = 25.f;
    float keyRampSeconds = 0.35f;     // a held key reaches full deflection in this time
    float smoothingSeconds = 0.08f;   // the device follows its target with this time constant
    bool invertPitch = false;         // up arrow pulls the nose up instead
    float throttleRate = 0.35f;       // per second, the moment a throttle key goes down
    float throttleRateMax = 1.2f;     // per second, after holding it a while
    float throttleRampSeconds = 1.2f; // from the first rate to the second
    float wheelStep = 0.05f;          // throttle per wheel notch
    float triggerRate = 0.8f;         // per second at a fully pulled trigger
};

struct DesktopBindings {
    std::array<Binding, kDesktopActionCount> actions;
    DesktopFeel feel;

    Binding& operator[](DesktopAction a) { return actions[static_cast<size_t>(a)]; }
    const Binding& operator[](DesktopAction a) const { return actions[static_cast<size_t>(a)]; }
    /// The actions a key is bound to.
    std::vector<DesktopAction> ActionsForKey(std::string_view key) const;
};

/// Applies a bindings document on top of `inout`. Every action the document names replaces
/// that action's keys (or buttons) whole, and a key it takes is taken away from actions the
/// document does not mention, so a rebind never leaves one key doing two things. Unknown
/// actions and entries that are not lists of names are skipped with a note. False, with
/// `inout` untouched, when the text is not a JSON object at all.
bool ApplyBindings(std::string_view jsonText, DesktopBindings& inout,
                   std::vector<std::string>* notes = nullptr);

/// Defaults from `contentDir`/bindings.json (built-in ones when it is missing), then the
/// player's `userDir`/bindings.json on top. A broken user file is ignored with a log line.
DesktopBindings LoadBindings(const std::string& contentDir, const std::string& userDir);
/// LoadBindings with the game's content and save folders.
DesktopBindings LoadBindings();

/// The built-in defaults, the same as data/bindings.json ships.
DesktopBindings DefaultBindings();

}  // namespace contrail
