// Game controller state as the window feeds it and game code reads it.
#include <gtest/gtest.h>

#include "engine/platform/Gamepad.h"

using namespace engine;

namespace {

TEST(GamepadState, SticksHaveADeadZoneAndYUpAndButtonsHaveEdges) {
    // The pad state is shared by the whole process, so it is cleared of what other tests fed in.
    Gamepad::Feed::Reset();
    EXPECT_EQ(Gamepad::count(), 0);
    EXPECT_EQ(Gamepad::leftStick(), Vector2{});
    Gamepad::Feed::Connect(0, "Test Pad");
    EXPECT_TRUE(Gamepad::connected(0));
    EXPECT_EQ(Gamepad::name(0), "Test Pad");
    Gamepad::Feed::LeftStick(0, {0.1f, -0.05f});
    EXPECT_EQ(Gamepad::leftStick(), Vector2{}) << "a resting stick reads zero";
    // A full push must still read 1, so the dead zone takes nothing off the top of the range.
    Gamepad::Feed::LeftStick(0, {0.f, -1.f});  // pushed away: the device reports y down
    EXPECT_NEAR(Gamepad::leftStick().y, 1.f, 1e-5f);
    Gamepad::Feed::LeftStick(0, {1.f, 0.f});
    EXPECT_NEAR(Gamepad::leftStick().x, 1.f, 1e-5f);
    // Values beyond the range are clamped to 0..1.
    Gamepad::Feed::Triggers(0, 1.5f, -1.f);
    EXPECT_EQ(Gamepad::leftTrigger(), 1.f);
    EXPECT_EQ(Gamepad::rightTrigger(), 0.f);

    // BeginFrame ends the previous frame's edges, so it has to come before that frame's button
    // events. Called after them, it would wipe the press before game code saw it.
    Gamepad::Feed::BeginFrame();
    Gamepad::Feed::Button(0, "a", true);
    EXPECT_TRUE(Gamepad::GetButton("a"));
    EXPECT_TRUE(Gamepad::GetButtonDown("a"));
    Gamepad::Feed::BeginFrame();
    EXPECT_TRUE(Gamepad::GetButton("a"));
    EXPECT_FALSE(Gamepad::GetButtonDown("a"));
    Gamepad::Feed::Button(0, "a", false);
    EXPECT_TRUE(Gamepad::GetButtonUp("a"));
    EXPECT_FALSE(Gamepad::GetButton("nonsense"));
    EXPECT_FALSE(Gamepad::GetButton("a", 7)) << "no such pad";

    // The stick was last fed (1, 0), so the zero read below comes from the disconnect and not from
    // a centred stick.
    Gamepad::Feed::Disconnect(0);
    EXPECT_FALSE(Gamepad::connected(0));
    EXPECT_EQ(Gamepad::leftStick(), Vector2{});
}

}  // namespace

TEST(GamepadRumble, ARumbleReachesEachConnectedPadOnceAndIsRememberedWithoutOne) {
    Gamepad::Feed::Reset();
    Gamepad::RumbleRequest r;
    Gamepad::Rumble(0.5f, 0.25f, 0.2f);
    EXPECT_FALSE(Gamepad::Feed::TakeRumble(0, r)) << "no pad to play it";
    EXPECT_EQ(Gamepad::lastRumble().serial, 1);
    Gamepad::Feed::Connect(0, "Pad");
    Gamepad::Feed::Connect(1, "Pad");
    // Each pad has its own pending request, so taking it for pad 0 leaves pad 1's in place.
    Gamepad::Rumble(2.f, 0.3f, 0.15f);
    for (int pad : {0, 1}) {
        ASSERT_TRUE(Gamepad::Feed::TakeRumble(pad, r));
        EXPECT_FLOAT_EQ(r.low, 1.f) << "clamped";
        EXPECT_FLOAT_EQ(r.high, 0.3f);
        EXPECT_FLOAT_EQ(r.seconds, 0.15f);
        EXPECT_FALSE(Gamepad::Feed::TakeRumble(pad, r)) << "handed over once";
    }
    // The serial stays at 2, so a reader comparing serials sees no new rumble.
    Gamepad::Rumble(1.f, 1.f, 0.f);
    EXPECT_EQ(Gamepad::lastRumble().serial, 2) << "a rumble of no length is no rumble";
    Gamepad::Feed::Reset();
}
