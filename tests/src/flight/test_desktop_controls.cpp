#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "flight/DesktopControls.h"
#include "flight/DesktopTilt.h"
#include "engine/core/Core.h"
#include "engine/input/Input.h"
#include "engine/platform/Gamepad.h"
#include "flight/TilltController.h"
#include "events/Events.h"

using namespace contrail;
using namespace engine;

namespace {

constexpr float kDt = 1.f / 60.f;
// Shares of the input mapping's 80 degrees that a held nose key and a full stick ask for.
const float kKeyPitch = DesktopFeel{}.keyPitchDegrees / 80.f;
const float kStickPitch = DesktopFeel{}.stickPitchDegrees / 80.f;

/// The tilt scheme's reading of an accelerometer vector, as stick values.
Vector2 TiltSchemeReads(const Vector3& g, float fullTilt = 25.f) {
    using Axis = TilltController::AxisOption;
    auto value = [&](Axis a) {
        return 2.f * Mathf::InverseLerp(-fullTilt, fullTilt, TilltController::DeviceAngle(g, a)) - 1.f;
    };
    return {value(Axis::ForwardAxis), value(Axis::SidewaysAxis)};
}

TEST(DesktopTiltAcceleration, TiltSchemeMeasuresExactlyTheAnglesTheDeviceIsHeldAt) {
    const struct {
        float bank, pitch;
    } cases[] = {{0, 0}, {25, 0}, {-25, 0}, {0, 25}, {0, -25}, {12.5f, -12.5f}, {-7, 19}};
    for (const auto& c : cases) {
        const Vector3 g = DesktopTilt::AccelerationFor(c.bank, c.pitch);
        EXPECT_NEAR(TilltController::DeviceAngle(g, TilltController::AxisOption::ForwardAxis), c.bank, 1e-3f);
        EXPECT_NEAR(TilltController::DeviceAngle(g, TilltController::AxisOption::SidewaysAxis), c.pitch, 1e-3f);
        // Never the all-zero vector, which the tilt scheme reads as "no sensor".
        EXPECT_GT(g.magnitude(), 0.5f);
    }
}

TEST(DesktopTiltKeys, HeldKeysRampAndTheDeviceFollowsSmoothly) {
    // keys held, for how long, then released for how long; the stick values the tilt scheme
    // then reads.
    const struct {
        const char* what;
        Vector2 keys;
        float hold, release;
        Vector2 expected;
        float tolerance;
    } cases[] = {
        {"a long hold banks fully right", {1, 0}, 1.0f, 0.f, {1, 0}, 1e-3f},
        // The nose key asks for a modest nose angle, not the mapping's full 80 degrees.
        {"a long hold pushes the nose down as far as a key asks", {0, 1}, 1.0f, 0.f, {0, kKeyPitch}, 1e-3f},
        {"two keys tilt both ways", {-1, -1}, 1.0f, 0.f, {-1, -kKeyPitch}, 1e-3f},
        // A tap reaches only part of the travel: 0.1 s of a 0.35 s ramp, less the smoothing lag.
        {"a tap banks a little", {1, 0}, 0.1f, 0.f, {0.14f, 0}, 0.04f},
        {"half the ramp is well short of half way", {-1, 0}, 0.175f, 0.f, {-0.3f, 0}, 0.08f},
        {"letting go levels the device exactly", {1, 1}, 1.0f, 0.6f, {0, 0}, 0.f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        DesktopTilt tilt;
        for (float t = 0; t < c.hold - 1e-4f; t += kDt) tilt.Step(c.keys, {}, kDt);
        for (float t = 0; t < c.release - 1e-4f; t += kDt) tilt.Step({}, {}, kDt);
        const Vector2 read = TiltSchemeReads(tilt.acceleration());
        EXPECT_NEAR(read.x, c.expected.x, c.tolerance + 1e-4f);
        EXPECT_NEAR(read.y, c.expected.y, c.tolerance + 1e-4f);
        if (c.tolerance == 0.f) {
            EXPECT_EQ(tilt.acceleration(), DesktopTilt::AccelerationFor(0, 0));
        }
    }
}

TEST(DesktopTiltKeys, WithTheRollButtonHeldAnArrowTipsAllTheWayUntilTheAircraftIsRound) {
    // In the air, banked and rolling fast: without the roll button the hand eases off towards
    // the key's bank; with it (the controls ask for 360 degrees at full deflection) the held
    // arrow keeps the device fully over, whatever the bank and its rate.
    SeenAttitude rolling;
    rolling.bank = 120.f;
    rolling.bankRate = 200.f;
    SeenAttitude normal = rolling;
    rolling.fullBank = 360.f;
    DesktopTilt withButton, without;
    for (int i = 0; i < 60; ++i) {
        withButton.Step({1, 0}, {}, kDt, &rolling);
        without.Step({1, 0}, {}, kDt, &normal);
    }
    EXPECT_FLOAT_EQ(withButton.deflection().x, 1.f);
    EXPECT_LT(without.deflection().x, 0.5f);
    // Letting go of the arrow still levels the device.
    for (int i = 0; i < 60; ++i) withButton.Step({}, {}, kDt, &rolling);
    EXPECT_NEAR(withButton.deflection().x, 0.f, 1e-3f);
}

TEST(DesktopTiltKeys, DeviceLagsBehindTheKeysButNeverOvershoots) {
    DesktopTilt tilt;
    float last = 0.f;
    for (int i = 0; i < 60; ++i) {
        tilt.Step({1, 0}, {}, kDt);
        const float d = tilt.deflection().x;
        EXPECT_LE(d, tilt.target().x + 1e-6f) << "frame " << i;
        EXPECT_GE(d, last) << "frame " << i;
        last = d;
    }
    // Reversing goes back through the centre faster than the push out took.
    int framesToCentre = 0;
    while (tilt.target().x > 0.f && framesToCentre < 100) {
        tilt.Step({-1, 0}, {}, kDt);
        ++framesToCentre;
    }
    EXPECT_LT(framesToCentre, static_cast<int>(0.35f / kDt));
}

TEST(ThrottleRampKeys, TapTrimsHoldSweepsFasterTheLongerItIsHeld) {
    ThrottleRamp ramp;
    const DesktopFeel f;
    float t = ramp.Step(0.5f, +1, 0, 0, 0, kDt);
    EXPECT_NEAR(t - 0.5f, f.throttleRate * kDt, 1e-5f);  // one frame: a fine trim

    ThrottleRamp hold;
    float x = 0.f;
    auto run = [&](float seconds, int dir) {
        const float before = x;
        for (float s = 0; s < seconds - 1e-4f; s += kDt) x = hold.Step(x, dir, 0, 0, 0, kDt);
        return x - before;
    };
    const float first = run(0.25f, +1), second = run(0.25f, +1);
    EXPECT_GT(second, first * 1.2f) << "the rate must grow while the key is held";
    run(3.f, +1);
    EXPECT_FLOAT_EQ(x, 1.f);  // clamps at full
    // Turning round starts slow again.
    const float down = -run(0.25f, -1);
    EXPECT_NEAR(down, first, 0.01f);
}

TEST(ThrottleRampWheelAndTriggers, NotchesStepAndTriggersFollowThePull) {
    const DesktopFeel f;
    const struct {
        const char* what;
        float start, notches, raise, lower, seconds, expected;
    } cases[] = {
        {"two notches up", 0.3f, 2, 0, 0, 0, 0.3f + 2 * f.wheelStep},
        {"notches below idle clamp", 0.05f, -3, 0, 0, 0, 0.f},
        {"a resting trigger does nothing", 0.4f, 0, ThrottleRamp::kTriggerDeadZone, 0, 1.f, 0.4f},
        {"full right trigger for a second", 0.f, 0, 1, 0, 1.f, f.triggerRate},
        {"full left trigger pulls back", 1.f, 0, 0, 1, 0.5f, 1.f - f.triggerRate * 0.5f},
        {"both triggers cancel", 0.5f, 0, 1, 1, 1.f, 0.5f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ThrottleRamp ramp;
        float t = ramp.Step(c.start, 0, c.notches, 0, 0, 0.f);
        for (float s = 0; s < c.seconds - 1e-4f; s += kDt) t = ramp.Step(t, 0, 0, c.raise, c.lower, kDt);
        EXPECT_NEAR(t, c.expected, 2e-3f);
    }
    // A half pull moves the throttle a quarter as fast as a full one: light pulls trim.
    ThrottleRamp a, b;
    const float half = a.Step(0.f, 0, 0, 0.5f + ThrottleRamp::kTriggerDeadZone * 0.5f, 0, 1.f);
    const float full = b.Step(0.f, 0, 0, 1.f, 0, 1.f);
    EXPECT_NEAR(half / full, 0.25f, 0.01f);
}

/// Plays the window: applies what the test feeds at the start of the next frame, after the
/// engine has aged last frame's edges, and ages the gamepad's edges as the window does.
class Feeder : public EngineSystem {
public:
    std::vector<std::function<void()>> next;
    void BeginFrame() override {
        Gamepad::Feed::BeginFrame();
        for (auto& f : next) f();
        next.clear();
    }
};

/// A live engine with the desktop controls and the tilt scheme's two components, fed like the
/// window feeds them.
class DesktopRig : public ::testing::Test {
protected:
    void SetUp() override {
        Input::Feed::Reset();
        Gamepad::Feed::Reset();
        eng_ = std::make_unique<Engine>();
        feeder_ = std::make_shared<Feeder>();
        eng_->AddSystem(feeder_);
        GameObject* hub = GameObject::Create("Events");
        events_ = hub->AddComponent<Events>();
        GameObject* go = GameObject::Create("Controls");
        controls_ = go->AddComponent<DesktopControls>();
        controls_->loadBindingsOnAwake = false;
        controls_->bindings = DefaultBindings();
        auto* roll = go->AddComponent<TilltController>();
        roll->mapping.axisName = "Horizontal";
        roll->tiltAroundAxis = TilltController::AxisOption::ForwardAxis;
        auto* pitch = go->AddComponent<TilltController>();
        pitch->mapping.axisName = "Pitch";
        pitch->tiltAroundAxis = TilltController::AxisOption::SidewaysAxis;
        Input::RegisterAxis("Throttle", 0.f);
    }
    void TearDown() override {
        eng_.reset();
        Time::setTimeScale(1.f);
        Gamepad::Feed::Reset();
        Input::Feed::Reset();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) eng_->Step();
    }
    void Key(const char* key, bool down) {
        feeder_->next.push_back([k = std::string(key), down] { Input::Feed::Key(k, down); });
    }
    void Pad(const char* button, bool down) {
        feeder_->next.push_back([b = std::string(button), down] { Gamepad::Feed::Button(0, b, down); });
    }
    void Wheel(float notches) {
        feeder_->next.push_back([notches] { Input::Feed::MouseWheel({0.f, notches}); });
    }

    std::unique_ptr<Engine> eng_;
    std::shared_ptr<Feeder> feeder_;
    Events* events_ = nullptr;
    DesktopControls* controls_ = nullptr;
};

TEST_F(DesktopRig, ArrowKeysReachTheAxesThroughTheTiltScheme) {
    Key("right", true);
    Key("w", true);
    Frames(60);
    EXPECT_NEAR(Input::GetAxis("Horizontal"), 1.f, 1e-3f);
    EXPECT_NEAR(Input::GetAxis("Pitch"), kKeyPitch, 1e-3f);
    Key("right", false);
    Key("w", false);
    Frames(60);
    EXPECT_NEAR(Input::GetAxis("Horizontal"), 0.f, 1e-4f);
    EXPECT_NEAR(Input::GetAxis("Pitch"), 0.f, 1e-4f);
}

TEST_F(DesktopRig, GamepadStickTiltsWithItsDeadZone) {
    Gamepad::Feed::Connect(0, "Test Pad");
    const struct {
        Vector2 raw;  // as the device reports it: y down
        Vector2 expected;
    } cases[] = {
        {{0.1f, 0.f}, {0, 0}},                 // inside the dead zone: nothing
        {{-0.12f, 0.08f}, {0, 0}},             // still inside
        {{1.f, 0.f}, {1, 0}},                  // full right
        {{0.f, -1.f}, {0, kStickPitch}},       // pushed away: nose down
        {{0.f, 1.f}, {0, -kStickPitch}},       // pulled back: nose up
        // Half way out of the dead zone; the curve makes the middle of the travel fine.
        {{0.575f, 0.f}, {0.5f * 0.5f + 0.5f * 0.125f, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "raw " << c.raw.x << "," << c.raw.y);
        Gamepad::Feed::LeftStick(0, c.raw);
        Frames(60);
        EXPECT_NEAR(Input::GetAxis("Horizontal"), c.expected.x, 0.01f);
        EXPECT_NEAR(Input::GetAxis("Pitch"), c.expected.y, 0.01f);
    }
}

TEST_F(DesktopRig, InvertedPitchFlipsKeysAndStickAlike) {
    controls_->bindings.feel.invertPitch = true;
    Gamepad::Feed::Connect(0, "Test Pad");
    Key("up", true);
    Frames(60);
    EXPECT_NEAR(Input::GetAxis("Pitch"), -kKeyPitch, 1e-3f);
    Key("up", false);
    Gamepad::Feed::LeftStick(0, {0.f, -1.f});
    Frames(60);
    EXPECT_NEAR(Input::GetAxis("Pitch"), -kStickPitch, 1e-3f);
}

TEST_F(DesktopRig, TriggersAndWheelMoveTheThrottleAxisAndRestingOnesLeaveItAlone) {
    Gamepad::Feed::Connect(0, "Test Pad");
    Gamepad::Feed::Triggers(0, 0.04f, 0.03f);  // a worn pad resting a little pulled
    Input::SetAxis("Throttle", 0.42f);
    Frames(120);
    EXPECT_FLOAT_EQ(Input::GetAxis("Throttle"), 0.42f);
    Gamepad::Feed::Triggers(0, 0.f, 1.f);
    Frames(30);
    EXPECT_NEAR(Input::GetAxis("Throttle"), 0.42f + 0.5f * DesktopFeel{}.triggerRate, 0.02f);
    Gamepad::Feed::Triggers(0, 0.f, 0.f);
    Wheel(-2.f);
    const float before = Input::GetAxis("Throttle");
    Frames(1);
    EXPECT_NEAR(Input::GetAxis("Throttle"), before - 2.f * DesktopFeel{}.wheelStep, 1e-4f);
}

TEST_F(DesktopRig, CockpitKeysRaiseTheHubEventsOnceAndHeldButtonsRelease) {
    std::vector<std::string> seen;
    events_->_breakDelegate.Subscribe(events_, "t", [&](bool on) { seen.push_back(on ? "brake on" : "brake off"); });
    events_->_gearDelegate.Subscribe(events_, "t", [&](bool down) { seen.push_back(down ? "gear down" : "gear up"); });
    events_->_rollDown.Subscribe(events_, "t", [&] { seen.push_back("roll down"); });
    events_->_rollUp.Subscribe(events_, "t", [&] { seen.push_back("roll up"); });
    events_->_speed2xDelegate.Subscribe(events_, "t", [&] { seen.push_back("2x"); });

    Gamepad::Feed::Connect(0, "Test Pad");
    Key("b", true);
    Frames(10);  // held: still one press
    Key("b", false);
    Frames(1);
    Pad("x", true);  // the pad's brake button
    Frames(1);
    Pad("x", false);
    Key("g", true);
    Frames(1);
    Key("g", false);
    Key("e", true);
    Pad("rightshoulder", true);  // the same action on two devices
    Frames(3);
    Key("e", false);
    Frames(1);  // the shoulder still holds it
    Pad("rightshoulder", false);
    Frames(1);
    Key("x", true);
    Frames(1);
    Key("x", false);
    Frames(1);
    const std::vector<std::string> expected = {"brake on", "brake off", "gear up", "roll down",
                                               "roll up", "2x"};
    EXPECT_EQ(seen, expected);

    // A roll held when the controls go away is let go.
    seen.clear();
    Key("e", true);
    Frames(1);
    controls_->setEnabled(false);
    EXPECT_EQ(seen, (std::vector<std::string>{"roll down", "roll up"}));
}

TEST_F(DesktopRig, CockpitHandlersReplaceTheHubAndPauseStillAnswersWhilePaused) {
    int brakes = 0, pauses = 0, hubBrakes = 0;
    events_->_breakDelegate.Subscribe(events_, "t", [&](bool) { ++hubBrakes; });
    controls_->cockpit.brake = [&] { ++brakes; };
    controls_->cockpit.pause = [&] {
        ++pauses;
        Time::setTimeScale(Time::timeScale() > 0.f ? 0.f : 1.f);
    };
    Key("b", true);
    Frames(1);
    Key("b", false);
    Key("escape", true);
    Frames(1);
    Key("escape", false);
    Frames(1);
    EXPECT_EQ(Time::timeScale(), 0.f);
    // Paused: the brake is frozen, the throttle too, and escape brings the game back.
    const float throttle = Input::GetAxis("Throttle");
    Key("b", true);
    Key("left shift", true);
    Frames(5);
    Key("b", false);
    Key("left shift", false);
    EXPECT_FLOAT_EQ(Input::GetAxis("Throttle"), throttle);
    Key("escape", true);
    Frames(1);
    Key("escape", false);
    EXPECT_EQ(Time::timeScale(), 1.f);
    EXPECT_EQ(brakes, 1);
    EXPECT_EQ(pauses, 2);
    EXPECT_EQ(hubBrakes, 0);
}

TEST_F(DesktopRig, StickSchemeWritesTheAxesDirectlyAndRestsThemAtZero) {
    controls_->stickScheme = true;
    for (auto* t : FindObjectsOfType<TilltController>()) t->setEnabled(false);
    Key("left", true);
    Frames(60);
    EXPECT_NEAR(Input::GetAxis("Horizontal"), -1.f, 1e-3f);
    Key("left", false);
    Frames(60);
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 0.f);
    // At rest the keys leave the axes to whoever else writes them.
    Input::SetAxis("Horizontal", 0.3f);
    Frames(5);
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 0.3f);
}

}  // namespace
