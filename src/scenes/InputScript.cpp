/*
 * Turns a text script into a list of commands and plays it by feeding key, gamepad and mouse
 * events to the input layer. Parsing rejects the whole script at the first bad line, so a player
 * starts with commands of known shape. After that BeginFrame drives everything: it first lets go
 * of what the last frame pressed, otherwise it offers the current command to Run, which answers
 * whether to move on. A command that waits is simply run again next frame, with its time kept in a
 * shared counter that is cleared between commands.
 */
#include "scenes/InputScript.h"

#include <sstream>

#include "engine/core/Core.h"
#include "engine/input/Input.h"
#include "engine/platform/Gamepad.h"
#include "engine/storage/AtomicFile.h"
#include "engine/ui/UI.h"

namespace contrail {

using namespace engine;

namespace {

// Seconds for a command that names no limit; the shorter one is for `click?`, where a missing
// button is an accepted outcome.
constexpr double kDefaultLimit = 30.0;
constexpr double kOptionalLimit = 3.0;

/// Whether `go` is named by `path`: its own name, or "Parent/Name" matched from the end.
bool Named(const GameObject* go, const std::string& path) {
    // Walks the path from its last part upwards while climbing the parents. For "Panel/Play" the
    // first turn cuts at the slash at 5 and compares "Play" with the object, the second compares
    // "Panel" with its parent. Running out of parents before the path is used up is a mismatch.
    size_t end = path.size();
    const Transform* t = go->transform();
    while (true) {
        const size_t slash = path.rfind('/', end == 0 ? 0 : end - 1);
        const size_t begin = slash == std::string::npos ? 0 : slash + 1;
        if (!t || t->gameObject()->name() != path.substr(begin, end - begin)) return false;
        if (slash == std::string::npos) return true;
        end = slash;
        t = t->parent();
    }
}

/// The pressable button named `path` that a finger would reach: active, interactable, and
/// the one drawn on top where several match.
Button* FindButton(const std::string& path) {
    // Later matches replace earlier ones, so the result rests on the order in which the buttons
    // are listed. Null when none can be pressed.
    Button* found = nullptr;
    for (Button* b : FindObjectsOfType<Button>(false))
        if (b->isActiveAndEnabled() && b->interactable() && Named(b->gameObject(), path)) found = b;
    return found;
}

}  // namespace

std::optional<std::vector<InputCommand>> ParseInputScript(const std::string& text, std::string& error) {
    std::vector<InputCommand> out;
    std::istringstream in(text);
    std::string raw;
    int line = 0;
    while (std::getline(in, raw)) {
        ++line;
        // Cuts at the first '#' wherever it stands, so a button name holding that character cannot
        // be written in a script.
        if (size_t hash = raw.find('#'); hash != std::string::npos) raw.erase(hash);
        std::istringstream words(raw);
        std::vector<std::string> w;
        for (std::string s; words >> s;) w.push_back(s);
        if (w.empty()) continue;
        InputCommand c;
        c.line = line;
        c.seconds = kDefaultLimit;
        auto bad = [&](const std::string& why) {
            error = "line " + std::to_string(line) + ": " + why;
            return std::nullopt;
        };
        // The token must be a number to its last character: "3" and "0.5" pass, "3s" fails because
        // only one character was used. The range check also turns away negatives, infinity and
        // NaN.
        auto number = [](const std::string& s, double& v) {
            try {
                size_t used = 0;
                v = std::stod(s, &used);
                return used == s.size() && v >= 0 && v < 1e6;
            } catch (...) {
                return false;
            }
        };
        // A time limit at the end: "... within 120".
        bool limitGiven = false;
        // Taken off before the command is looked at, so the branches below see only their own
        // words: "click Play Now within 5" becomes "click Play Now" with a limit of 5.
        if (w.size() >= 3 && w[w.size() - 2] == "within") {
            if (!number(w.back(), c.seconds)) return bad("'within' takes seconds, not '" + w.back() + "'");
            limitGiven = true;
            w.resize(w.size() - 2);
        }
        // Joins the remaining words with single spaces, so names may hold spaces, but a run of
        // several shrinks to one.
        auto rest = [&](size_t from) {
            std::string s;
            for (size_t i = from; i < w.size(); ++i) s += (i > from ? " " : "") + w[i];
            return s;
        };
        const std::string& cmd = w[0];
        if (cmd == "wait") {
            c.kind = InputCommand::Kind::Wait;
            // The parsed number replaces the default limit; for this command it is the duration
            // itself.
            if (w.size() != 2 || !number(w[1], c.seconds)) return bad("wait takes seconds");
        } else if (cmd == "key" || cmd == "pad") {
            c.kind = cmd == "key" ? InputCommand::Kind::Key : InputCommand::Kind::Pad;
            if (w.size() < 2) return bad(cmd + " needs a name");
            c.name = rest(1);
        } else if (cmd == "click" || cmd == "click?") {
            c.kind = InputCommand::Kind::Click;
            c.optional = cmd == "click?";
            // An explicit "within" wins over the shorter default.
            if (c.optional && !limitGiven) c.seconds = kOptionalLimit;
            if (w.size() < 2) return bad("click needs a button name");
            c.name = rest(1);
        } else if (cmd == "until") {
            if (w.size() < 3 || (w[1] != "scene" && w[1] != "button"))
                return bad("until takes 'scene NAME' or 'button NAME'");
            c.kind = w[1] == "scene" ? InputCommand::Kind::UntilScene : InputCommand::Kind::UntilButton;
            c.name = rest(2);
        } else if (cmd == "quit") {
            c.kind = InputCommand::Kind::Quit;
            if (w.size() != 1) return bad("quit takes nothing");
        } else {
            return bad("unknown command '" + cmd + "' (wait, key, pad, click, click?, until, quit)");
        }
        out.push_back(std::move(c));
    }
    // A script of blank lines and comments gives an empty list, which is not the same as the
    // nothing returned for a bad line.
    return out;
}

InputScriptPlayer::InputScriptPlayer(std::vector<InputCommand> commands) : commands_(std::move(commands)) {}

// Moving next_ past the end stops the script, which also makes finished() true; callers tell
// failure from success by failure().
void InputScriptPlayer::Fail(const InputCommand& c, const std::string& why) {
    failure_ = "input script line " + std::to_string(c.line) + ": " + why;
    Log::Error(failure_);
    RunReport::Set("input_script", "failed@" + std::to_string(c.line));
    next_ = commands_.size();
}

// Returns true when the command is over and the script may advance. After Fail it must return
// false, or BeginFrame would step next_ beyond the end and overwrite the reported failure with
// "done".
bool InputScriptPlayer::Run(const InputCommand& c, double dt) {
    switch (c.kind) {
    case InputCommand::Kind::Wait:
        elapsed_ += dt;
        return elapsed_ >= c.seconds;
    case InputCommand::Kind::Key:
        Input::Feed::Key(c.name, true);
        // Kept as a copy so the next frame can release exactly what was pressed, after next_ has
        // moved on.
        release_ = c;
        releasePending_ = true;
        return true;
    case InputCommand::Kind::Pad:
        if (!Gamepad::connected(0)) Gamepad::Feed::Connect(0, "input script");
        Gamepad::Feed::Button(0, c.name, true);
        release_ = c;
        releasePending_ = true;
        return true;
    case InputCommand::Kind::Click: {
        Button* b = FindButton(c.name);
        if (!b) {
            elapsed_ += dt;
            if (elapsed_ <= c.seconds) return false;
            if (c.optional) return true;  // not there: on with the script
            Fail(c, "no button '" + c.name + "' to click");
            return false;
        }
        Vector3 corners[4];
        RectTransform::Of(b->gameObject())->GetWorldCorners(corners);
        // Corners 0 and 2 lie diagonally opposite: (100, 40) and (300, 120) give the middle (200,
        // 80). The pointer moves there before the button goes down, so the press lands on the
        // target.
        const Vector2 at{(corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f};
        Input::Feed::MouseMove(at);
        Input::Feed::MouseButton(0, true);
        release_ = c;
        releasePending_ = true;
        return true;
    }
    case InputCommand::Kind::UntilScene: {
        const Scene* s = SceneManager::GetActiveScene();
        if (s && s->name() == c.name) return true;
        elapsed_ += dt;
        if (elapsed_ > c.seconds) Fail(c, "the scene '" + c.name + "' never came");
        return false;
    }
    case InputCommand::Kind::UntilButton:
        if (FindButton(c.name)) return true;
        elapsed_ += dt;
        if (elapsed_ > c.seconds) Fail(c, "no button '" + c.name + "' came");
        return false;
    case InputCommand::Kind::Quit:
        if (Engine* e = Engine::current()) e->Quit();
        return true;
    }
    return true;
}

void InputScriptPlayer::BeginFrame() {
    // What was pressed last frame is let go now: a press lasts one frame, as a quick tap does.
    if (releasePending_) {
        releasePending_ = false;
        switch (release_.kind) {
        case InputCommand::Kind::Key:
            Input::Feed::Key(release_.name, false);
            break;
        case InputCommand::Kind::Pad:
            Gamepad::Feed::Button(0, release_.name, false);
            break;
        case InputCommand::Kind::Click:
            Input::Feed::MouseButton(0, false);
            break;
        default:
            break;
        }
        // The release takes a frame of its own. Two equal `key` lines in a row therefore show as
        // two presses with a gap between them, not as one long hold.
        return;
    }
    if (next_ >= commands_.size()) return;
    const double dt = Time::unscaledDeltaTime();
    if (Run(commands_[next_], dt)) {
        ++next_;
        // Time left over is dropped, so the next command counts its limit from zero.
        elapsed_ = 0;
        RunReport::Set("input_script", next_ >= commands_.size() ? "done" : std::to_string(next_));
    }
}

std::shared_ptr<InputScriptPlayer> InstallInputScript(Engine& eng, const std::string& file, std::string& error) {
    auto text = AtomicFile::ReadFile(file);
    if (!text) {
        error = "cannot read the input script '" + file + "'";
        return nullptr;
    }
    std::string why;
    auto commands = ParseInputScript(*text, why);
    if (!commands) {
        error = "input script '" + file + "', " + why;
        return nullptr;
    }
    // The engine and the caller share the player, so the caller can go on asking for its progress
    // and failure.
    auto player = std::make_shared<InputScriptPlayer>(std::move(*commands));
    eng.AddSystem(player);
    return player;
}

}  // namespace contrail
