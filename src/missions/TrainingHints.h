#pragma once
// What the training's hint cards say. On a phone they name the gestures of the chosen control
// scheme (tilt the phone, or drag the on-screen stick, and the buttons to tap); at a desktop they
// name the keys that do the same, as the player's bindings have them.
#include <string>

namespace contrail {

enum class TrainingHint {
    ThrottleUp,
    TakeOff,
    GearUp,
    TiltLeft,
    TiltRight,
    GoodJob,
    Speed2x,
    GearDown,
    FollowPath,
    Speed,
    ThrottleDown,
    Brake,
    Tap,
};

/// The device the hints are written for.
struct HintDevice {
    bool desktop = true;
    bool joystick = false;  // the on-screen stick rather than tilt (phone)
    // Key names at a desktop, as the bindings give them ("Left / A").
    std::string bankLeft = "Left / A", bankRight = "Right / D", pitchUp = "Down / S",
                throttleUp = "Left Shift / =", throttleDown = "Left Ctrl / -", brake = "B", gear = "G",
                speed2x = "X";
};

/// The hint's text in the player's language (Chinese when `chinese`).
std::string HintText(TrainingHint hint, const HintDevice& device, bool chinese);

}  // namespace contrail
