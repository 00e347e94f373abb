/*
 * Builds the table of keys and gamepad buttons for each desktop action, plus the feel settings, by
 * layering JSON over built-in defaults. LoadBindings starts from DefaultBindings, applies
 * bindings.json from the content folder, then the one from the user folder, so a later file
 * changes only what it mentions, apart from names it takes away from other actions. ApplyBindings
 * does one layer: it parses the text, edits a copy and hands the result back only once the top
 * level proves to be an object. Smaller mistakes inside a layer become notes, which LoadBindings
 * logs with the file's path.
 */
#include "flight/Bindings.h"

#include <algorithm>
#include <cctype>
#include <unordered_set>

#include "engine/core/Log.h"
#include "engine/storage/Application.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/Json.h"

namespace contrail {

using namespace engine;

namespace {

// Indexed by the value of DesktopAction, so the order here must follow the enum. These are also
// the spellings a bindings file must use, and renaming one makes existing files lose that entry as
// an unknown action.
constexpr std::array<std::string_view, kDesktopActionCount> kNames = {
    "bankLeft", "bankRight", "pitchDown", "pitchUp", "throttleUp", "throttleDown",
    "brake",    "gear",      "speed2x",   "roll",    "flip",       "fire",
    "missile",  "camera",    "pause",     "scheme"};

// The cast to unsigned char matters: std::tolower is undefined for negative values, which a plain
// char can hold for non-ASCII bytes.
std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

// A bindings file is a few hundred bytes; a FIFO, a device or a file of megabytes in its place
// is not one, and must neither stall the game nor fill its memory.
std::optional<std::string> ReadFile(const std::string& path) {
    const auto entry = AtomicFile::EntryAt(path);
    // Having no file is normal, so it returns without the warning given for an entry that exists
    // but can't be used.
    if (entry == AtomicFile::Entry::Missing) return std::nullopt;
    auto text = entry == AtomicFile::Entry::Regular ? AtomicFile::ReadFile(path, kMaxBindingsFileBytes)
                                                    : std::nullopt;
    if (!text)
        Log::Warning("bindings: ignoring " + path + ": not a regular file of at most " +
                     std::to_string(kMaxBindingsFileBytes / 1024) + " KB");
    return text;
}

/// One section ("keys" or "gamepad"): the named actions get exactly the listed names, and
/// those names leave every action the section does not mention.
void ApplySection(const Json& section, const char* sectionName, DesktopBindings& b,
                  std::vector<std::string> Binding::*list, std::vector<std::string>* notes) {
    if (section.isNull()) return;
    auto note = [&](std::string text) {
        if (notes) notes->push_back(std::string(sectionName) + ": " + std::move(text));
    };
    if (!section.isObject()) {
        note("not an object; skipped");
        return;
    }
    // Marks the actions whose list was replaced. An entry skipped as malformed stays unmarked, so
    // that action keeps its old names but can still lose some to others.
    std::array<bool, kDesktopActionCount> named{};
    // Sets, so that a file with many names costs time in proportion to its size.
    std::unordered_set<std::string> taken;
    for (const auto& [name, value] : section.items()) {
        auto action = ActionFromName(name);
        if (!action) {
            note("unknown action \"" + name + "\"; skipped");
            continue;
        }
        if (!value.isArray()) {
            note("\"" + name + "\" is not a list of names; skipped");
            continue;
        }
        // Built from nothing rather than added to the old list, so an empty array, or one with no
        // usable entries, leaves the action unbound.
        std::vector<std::string> names;
        std::unordered_set<std::string> seen;
        bool skipped = false;
        for (const Json& v : value.elements()) {
            if (!v.isString() || v.str().empty()) {
                skipped = true;
                continue;
            }
            std::string n = Lower(v.str());
            // Repeats are dropped after lowercasing and the first position is kept: ["A", "a",
            // "Left"] becomes "a", "left".
            if (seen.insert(n).second) names.push_back(std::move(n));
        }
        if (skipped) note("\"" + name + "\" has entries that are not names; skipped them");
        // Must come before the move below, which empties names.
        taken.insert(names.begin(), names.end());
        b[*action].*list = std::move(names);
        named[static_cast<size_t>(*action)] = true;
    }
    // Runs only after the whole section is read, so the order of entries in the file doesn't
    // matter. With the defaults, "fire": ["a"] gives fire just "a", drops "space", and leaves
    // bankLeft with "left". Two actions named in the same section may share a key, since neither
    // is stripped here.
    for (int i = 0; i < kDesktopActionCount; ++i) {
        if (named[static_cast<size_t>(i)]) continue;
        auto& mine = b.actions[static_cast<size_t>(i)].*list;
        std::erase_if(mine, [&](const std::string& n) { return taken.count(n) > 0; });
    }
}

// Changes only the settings present in the section. A number out of range is pulled to the nearest
// limit without a note, so a keyBankDegrees of 120 becomes 90.
void ApplyFeel(const Json& j, DesktopFeel& f, std::vector<std::string>* notes) {
    if (j.isNull()) return;
    if (!j.isObject()) {
        if (notes) notes->push_back("feel: not an object; skipped");
        return;
    }
    // Each number is kept inside a range a player can still fly with.
    auto num = [&](const char* key, float& out, float lo, float hi) {
        const Json& v = j[key];
        if (v.isNull()) return;
        if (!v.isNumber()) {
            if (notes) notes->push_back(std::string("feel: \"") + key + "\" is not a number");
            return;
        }
        out = std::clamp(static_cast<float>(v.asDouble()), lo, hi);
    };
    num("keyRampSeconds", f.keyRampSeconds, 0.f, 3.f);
    num("smoothingSeconds", f.smoothingSeconds, 0.f, 1.f);
    num("throttleRate", f.throttleRate, 0.01f, 5.f);
    num("throttleRateMax", f.throttleRateMax, 0.01f, 5.f);
    num("throttleRampSeconds", f.throttleRampSeconds, 0.f, 10.f);
    num("wheelStep", f.wheelStep, 0.f, 1.f);
    num("triggerRate", f.triggerRate, 0.f, 5.f);
    num("keyBankDegrees", f.keyBankDegrees, 5.f, 90.f);
    num("keyPitchDegrees", f.keyPitchDegrees, 2.f, 80.f);
    num("stickBankDegrees", f.stickBankDegrees, 5.f, 90.f);
    num("stickPitchDegrees", f.stickPitchDegrees, 2.f, 80.f);
    num("stickExpo", f.stickExpo, 0.f, 1.f);
    num("rollDamping", f.rollDamping, 0.f, 2.f);
    num("pitchDamping", f.pitchDamping, 0.f, 2.f);
    num("rollGain", f.rollGain, 0.f, 5.f);
    num("pitchGain", f.pitchGain, 0.f, 5.f);
    num("turnPitchDegrees", f.turnPitchDegrees, 0.f, 30.f);
    // Keeps the maximum from falling below the base rate, even when the file sets only one of
    // them: a throttleRate of 2 with a throttleRateMax of 0.5 ends with both at 2.
    f.throttleRateMax = std::max(f.throttleRateMax, f.throttleRate);
    if (j["invertPitch"].isBool()) f.invertPitch = j["invertPitch"].asBool();
}

}  // namespace

// A value outside the table gives an empty view; a negative one becomes a huge index and fails the
// same check.
std::string_view ActionName(DesktopAction action) {
    const auto i = static_cast<size_t>(action);
    return i < kNames.size() ? kNames[i] : std::string_view{};
}

// The match is exact and case-sensitive, unlike key and button names, which are lowercased on
// loading.
std::optional<DesktopAction> ActionFromName(std::string_view name) {
    for (size_t i = 0; i < kNames.size(); ++i)
        if (kNames[i] == name) return static_cast<DesktopAction>(i);
    return std::nullopt;
}

// Returns the actions in enum order, or an empty list for an unbound key. Stored names are
// lowercase and compared exactly, so the caller must pass "space", not "Space".
std::vector<DesktopAction> DesktopBindings::ActionsForKey(std::string_view key) const {
    std::vector<DesktopAction> out;
    for (int i = 0; i < kDesktopActionCount; ++i) {
        const auto& keys = actions[static_cast<size_t>(i)].keys;
        if (std::find(keys.begin(), keys.end(), key) != keys.end())
            out.push_back(static_cast<DesktopAction>(i));
    }
    return out;
}

// Returns false, leaving inout untouched, only when the text doesn't parse or its top level is not
// an object. A bad section or entry still returns true. Notes are appended, so the caller clears
// the list between files.
bool ApplyBindings(std::string_view text, DesktopBindings& inout, std::vector<std::string>* notes) {
    auto doc = Json::Parse(text);
    if (!doc || !doc->isObject()) return false;
    DesktopBindings b = inout;
    ApplySection((*doc)["keys"], "keys", b, &Binding::keys, notes);
    ApplySection((*doc)["gamepad"], "gamepad", b, &Binding::buttons, notes);
    ApplyFeel((*doc)["feel"], b.feel, notes);
    inout = std::move(b);
    return true;
}

// Keys and buttons are separate lists, so one name can serve both: "a" banks left on the keyboard
// and fires on the gamepad. Names must be written in lowercase here, as they don't pass through
// Lower.
DesktopBindings DefaultBindings() {
    DesktopBindings b;
    auto set = [&b](DesktopAction a, std::vector<std::string> keys, std::vector<std::string> pad) {
        b[a].keys = std::move(keys);
        b[a].buttons = std::move(pad);
    };
    using A = DesktopAction;
    set(A::BankLeft, {"left", "a"}, {"dpleft"});
    set(A::BankRight, {"right", "d"}, {"dpright"});
    set(A::PitchDown, {"up", "w"}, {});
    set(A::PitchUp, {"down", "s"}, {});
    set(A::ThrottleUp, {"left shift", "=", "page up"}, {});
    set(A::ThrottleDown, {"left ctrl", "-", "page down"}, {});
    set(A::Brake, {"b"}, {"x"});
    set(A::Gear, {"g"}, {"y"});
    set(A::Speed2x, {"x"}, {"leftstick"});
    set(A::Roll, {"e"}, {"rightshoulder"});
    set(A::Flip, {"q"}, {"leftshoulder"});
    set(A::Fire, {"space"}, {"a"});
    set(A::Missile, {"m"}, {"b"});
    set(A::Camera, {"c"}, {"back", "dpup"});
    set(A::Pause, {"escape", "p"}, {"start"});
    set(A::Scheme, {"t"}, {"dpdown"});
    return b;
}

DesktopBindings LoadBindings(const std::string& contentDir, const std::string& userDir) {
    DesktopBindings b = DefaultBindings();
    std::vector<std::string> notes;
    const std::string shipped = contentDir + "/bindings.json";
    if (auto text = ReadFile(shipped)) {
        if (!ApplyBindings(*text, b, &notes))
            Log::Warning("bindings: " + shipped + " is not a bindings file; using the built-in keys");
    }
    for (const auto& n : notes) Log::Warning("bindings: " + shipped + ": " + n);
    // Without this, notes about the shipped file would be logged again under the user file's path.
    notes.clear();

    const std::string user = userDir + "/bindings.json";
    if (auto text = ReadFile(user)) {
        // Applied on top of the shipped result, so a rejected user file leaves the shipped or
        // built-in bindings in force.
        if (ApplyBindings(*text, b, &notes))
            Log::Info("bindings: using your keys from " + user);
        else
            Log::Warning("bindings: ignoring " + user + ": it is not valid JSON with an object at the top");
        for (const auto& n : notes) Log::Warning("bindings: " + user + ": " + n);
    }
    return b;
}

DesktopBindings LoadBindings() {
    return LoadBindings(Application::contentPath(), Application::persistentDataPath());
}

}  // namespace contrail
