#pragma once
// Keys and gamepad for a screen of buttons. The arrows or the D-pad move a highlight from
// button to button, Return, Space or A presses the highlighted one, and Escape or B takes the
// screen's way back. The mouse and fingers press the buttons directly.
//
// Only the newest enabled KeyNav that is active reads the keys, so a dialog opened over a
// screen takes them over and hands them back when it closes. On the frame that hand-over
// happens nobody reads them: the Return that opened a dialog must not also press its button.
#include <functional>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace engine {
class Button;
class Image;
}  // namespace engine

namespace contrail {

class KeyNav : public engine::Behaviour {
public:
    /// In the order the arrows walk them.
    std::vector<engine::Ref<engine::Button>> buttons;
    int focus = 0;
    /// Escape or B; nothing when left empty.
    std::function<void()> onBack;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;

    /// Moves the highlight by `step` buttons, skipping hidden and disabled ones, wrapping round.
    void Move(int step);
    /// Presses the highlighted button, as a click would.
    void Press();
    /// Puts the highlight on `button` if it is one of ours.
    void FocusOn(const engine::Button* button);
    engine::Button* focused() const;
    /// Whether this one reads the keys now.
    bool hasKeys() const;

    /// The keys that mean yes, back, and a step along the buttons (-1, 0 or +1), from the
    /// keyboard and the first gamepad; for screens that read them without buttons.
    static bool ConfirmDown();
    static bool BackDown();
    static int StepDown();

private:
    void ShowRing();
    engine::Ref<engine::Image> ring_;
};

}  // namespace contrail
