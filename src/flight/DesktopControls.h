#pragma once
// The keyboard, the mouse wheel and a gamepad standing in for the phone. The keys and the left
// stick tilt the pretend device, which the tilt scheme reads like a real accelerometer; in the
// on-screen stick scheme they push the stick instead. Throttle keys, the wheel and the triggers
// move the "Throttle" axis, which the lever follows. Cockpit buttons go through the same
// handlers as the on-screen ones, so a key press and a tap do exactly the same thing.
#include <array>
#include <functional>

#include "flight/Bindings.h"
#include "flight/DesktopTilt.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace engine {
class Joystick;
}

namespace contrail {

class InputController;

class DesktopControls : public engine::Behaviour {
public:
    /// What the cockpit buttons do. A handler left empty raises the matching event of the
    /// flight scene's hub directly (brake and gear then keep their own on/off state here).
    struct Cockpit {
        std::function<void()> brake, gear, speed2x, missile, camera, pause, scheme;
        std::function<void(bool)> roll, flip, fire;  // held buttons: true on press
    };

    DesktopBindings bindings;
    Cockpit cockpit;
    /// Read the bindings files when the component wakes (tests hand theirs in instead).
    bool loadBindingsOnAwake = true;
    /// The on-screen stick scheme is showing: keys and the pad push its axes directly.
    bool stickScheme = false;
    /// The on-screen stick; while the mouse holds it, the keys leave its axes alone.
    engine::Ref<engine::Joystick> stick;
    /// Gamepad used (0 = the first connected).
    int pad = 0;
    /// A screen covers the throttle lever (a briefing, a result screen): the throttle keys,
    /// the wheel and the triggers leave it alone, as a finger would have to.
    bool leverCovered = false;
    /// The player's aircraft, whose attitude the hand watches; found by itself when not given.
    engine::Ref<InputController> aircraft;

    void Awake() override;
    void Update() override;
    void OnDisable() override;

    const DesktopTilt& tilt() const { return tilt_; }
    /// The aircraft as the hand last saw it (all zero without one in the air).
    const SeenAttitude& seen() const { return seen_; }
    const ThrottleRamp& throttle() const { return throttle_; }
    bool brakeOn() const { return brake_; }
    bool gearDown() const { return gear_; }

    /// The action is held on any of its keys or buttons.
    bool Held(DesktopAction a) const;
    /// The action went down this frame on any of its keys or buttons.
    bool Pressed(DesktopAction a) const;

private:
    void Steer(float dt);
    /// The aircraft as the hand sees it; false without one in the air.
    bool See(SeenAttitude& out);
    void Throttle(float dt);
    void Buttons();
    void Hold(DesktopAction a, const std::function<void(bool)>& handler,
              void (*fallback)(bool));

    DesktopTilt tilt_;
    SeenAttitude seen_;
    ThrottleRamp throttle_;
    std::array<bool, kDesktopActionCount> held_{};
    bool brake_ = false;
    bool gear_ = true;
    bool wroteStick_ = false;
};

}  // namespace contrail
