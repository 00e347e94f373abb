#pragma once
// Game controllers as the game sees them: sticks, triggers and buttons by name. The window
// opens every controller SDL knows a mapping for and feeds this state; tests feed it directly.
#include <string>
#include <string_view>

#include "engine/core/Math.h"

namespace engine {

/// Buttons by name: "a", "b", "x", "y", "back", "guide", "start", "leftstick", "rightstick",
/// "leftshoulder", "rightshoulder", "dpup", "dpdown", "dpleft", "dpright".
struct Gamepad {
    static constexpr int kMaxPads = 4;
    /// Radial dead zone of the sticks: a resting stick reads exactly zero.
    static constexpr float kDeadZone = 0.15f;

    static int count();  // connected pads
    static bool connected(int pad = 0);
    static std::string name(int pad = 0);
    /// Sticks in -1..1, x right and y up (pushing the stick away from you is +y).
    static Vector2 leftStick(int pad = 0);
    static Vector2 rightStick(int pad = 0);
    /// Triggers in 0..1.
    static float leftTrigger(int pad = 0);
    static float rightTrigger(int pad = 0);
    static bool GetButton(std::string_view button, int pad = 0);
    /// Pressed or released since the previous frame.
    static bool GetButtonDown(std::string_view button, int pad = 0);
    static bool GetButtonUp(std::string_view button, int pad = 0);

    /// A rumble of every connected pad: the two motors' strengths in 0..1 (low is the heavy
    /// one) for `seconds`. A pad without motors ignores it. A newer rumble replaces one still
    /// running.
    static void Rumble(float low, float high, float seconds);
    struct RumbleRequest {
        float low = 0, high = 0, seconds = 0;
        int serial = 0;  // counts every rumble asked for since start (0: none yet)
    };
    /// The last rumble asked for, whether or not a pad was there to play it.
    static RumbleRequest lastRumble();

    /// Device side.
    struct Feed {
        /// The rumble for `pad` not yet handed to the device, once.
        static bool TakeRumble(int pad, RumbleRequest& out);
        static void Connect(int pad, std::string name);
        static void Disconnect(int pad);
        /// Raw stick values as the device reports them: -1..1, y down.
        static void LeftStick(int pad, Vector2 rawYDown);
        static void RightStick(int pad, Vector2 rawYDown);
        static void Triggers(int pad, float left, float right);
        static void Button(int pad, std::string_view button, bool down);
        static void BeginFrame();  // ages the down/up edges
        static void Reset();
    };
};

}  // namespace engine
