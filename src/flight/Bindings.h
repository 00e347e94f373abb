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

/// The largest bindings file read; a real one is a few hundred bytes.
inline constexpr size_t kMaxBindingsFileBytes = 256 * 1024;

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
    // What a held key asks of the aircraft, in degrees: a bank and a nose angle. The input
    // mapping commands 80 degrees of either at full deflection, far more than a key should.
    float keyBankDegrees = 80.f;
    float keyPitchDegrees = 20.f;
    // The gamepad stick's reach and curve: out = (1 - expo) x + expo x^3, so the middle of
    // its travel trims finely and the edge still banks fully.
    float stickBankDegrees = 80.f;
    float stickPitchDegrees = 35.f;
    float stickExpo = 0.5f;
    // Seconds of lead: the hand eases the tilt off as the aircraft swings towards what it
    // asked for, as a player's hand on the phone does, so a bank or a nose angle is reached
    // without swinging through it. 0 holds the device where the keys put it.
    float rollDamping = 0.5f;
    float pitchDamping = 0.6f;
    // How much harder than the bare difference the hand tilts towards the asked-for attitude:
    // the flight model answers small differences slowly, so a level-off would creep.
    float rollGain = 0.f;
    float pitchGain = 4.f;
    // Nose-up degrees the hand adds at a full bank (scaled by 1 - cos bank), so a turn holds
    // its height as a player holding the phone would pull gently through it.
    float turnPitchDegrees = 4.f;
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
