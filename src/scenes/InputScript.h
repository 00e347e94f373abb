#pragma once
// A scripted player: a list of key presses, gamepad buttons and clicks on named buttons, fed to
// the input layer frame by frame exactly as the window's devices would feed them. It drives the
// menus in tests and bots, headless or in a window (`--input-script FILE`).
//
// One command a line; '#' starts a comment:
//   wait S               let S seconds pass (real frame time, so a frozen game still counts)
//   key NAME             press and release a key ("return", "escape", "left", "f", ...)
//   pad BUTTON           press and release a gamepad button ("a", "b", "dpleft", ...)
//   click NAME           wait until a button of that name is on screen and can be pressed,
//                        then click its middle with the mouse ("Parent/Name" narrows it down)
//   click? NAME          the same, for a button that may not come: at the time limit (3 s
//                        unless "within S" says) the script goes on without it
//   until scene NAME     wait until that scene is the one running
//   until button NAME    wait until a button of that name is on screen and can be pressed
//   quit                 end the run
// `click` and `until` give up after 30 seconds, or after S with a last word "within S"; the
// script then stops and the failure is reported.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"

namespace contrail {

struct InputCommand {
    enum class Kind { Wait, Key, Pad, Click, UntilScene, UntilButton, Quit };
    Kind kind = Kind::Wait;
    std::string name;
    double seconds = 0;  // wait: how long; click and until: the time limit
    int line = 0;
    bool optional = false;  // click?: a button that may not come
};

/// Parses a script; on a bad line returns nothing and says which in `error`.
std::optional<std::vector<InputCommand>> ParseInputScript(const std::string& text, std::string& error);

class InputScriptPlayer : public engine::EngineSystem {
public:
    explicit InputScriptPlayer(std::vector<InputCommand> commands);

    void BeginFrame() override;

    bool finished() const { return next_ >= commands_.size() && !releasePending_; }
    /// Empty while the script runs or when it went through; else what it could not do.
    const std::string& failure() const { return failure_; }
    /// Commands done so far.
    size_t done() const { return next_; }

private:
    bool Run(const InputCommand& c, double dt);
    void Fail(const InputCommand& c, const std::string& why);

    std::vector<InputCommand> commands_;
    size_t next_ = 0;
    double elapsed_ = 0;  // in the current command
    bool releasePending_ = false;
    InputCommand release_;
    std::string failure_;
};

/// Reads FILE and installs its player on `eng`; false (with `error`) when it cannot be read
/// or parsed.
std::shared_ptr<InputScriptPlayer> InstallInputScript(engine::Engine& eng, const std::string& file,
                                                      std::string& error);

}  // namespace contrail
