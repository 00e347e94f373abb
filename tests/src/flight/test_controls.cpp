/*
 * Exercises the flight controls one by one: stick attitude commands, swipes, device tilt, yoke
 * angles, flap drag and the double-speed button. Pure calculations are called as static functions
 * with small tables of values. Components are created on a game object after a local engine has
 * been declared, then driven by direct calls or by stepping the engine through a registered scene.
 * Fed input and the scene registry outlive that engine, so tests that use them clear them at both
 * ends.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Core.h"
#include "engine/input/Input.h"
#include "flight/InputController.h"
#include "flight/NewJoystick.h"
#include "flight/SliderValue.h"
#include "flight/SpeedMode.h"
#include "flight/SwipeInput.h"
#include "flight/TilltController.h"
#include "events/Events.h"

using namespace contrail;
using engine::Input;
using engine::Touch;
using engine::TouchPhase;
using engine::Vector2;
using engine::Vector3;

namespace {

// Multiplies degrees into radians. The tables hold angles in degrees for reading and convert them
// where the code under test expects radians.
constexpr float kDeg = 3.14159265358979f / 180.f;

// --- the stick commands angles ---------------------------------------------------------------

struct AttitudeCase {
    // The limit and the current angle are in degrees, while the expected command is an error in
    // radians held to the range -1 to 1.
    float stick, limitDeg, currentDeg, expected;
};

class AttitudeCommandTest : public ::testing::TestWithParam<AttitudeCase> {};

TEST_P(AttitudeCommandTest, ErrorBetweenCommandedAndCurrentAngleIsClamped) {
    const AttitudeCase c = GetParam();
    // The stick scales the limit and the current angle is subtracted. Half stick with a limit of
    // 80 wants 40 degrees; at 30 the error is 10 degrees, about 0.175. An error of 80 degrees is
    // about 1.4 radians and is cut to 1.
    EXPECT_NEAR(InputController::AttitudeCommand(c.stick, c.limitDeg, c.currentDeg * kDeg),
                c.expected, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AttitudeCommandTest,
    ::testing::Values(
        AttitudeCase{1.f, 80.f, 80.f, 0.f},           // full right at 80 degrees: bank holds
        AttitudeCase{1.f, 80.f, 0.f, 1.f},            // 80 degrees of error saturates
        AttitudeCase{0.f, 80.f, 20.f, -20.f * kDeg},  // centred stick levels the wings
        AttitudeCase{0.5f, 80.f, 30.f, 10.f * kDeg},  // half stick wants 40 degrees
        AttitudeCase{-1.f, 80.f, 0.f, -1.f},
        AttitudeCase{-1.f, 0.f, 10.f, -10.f * kDeg}));  // a zero limit commands level flight

// --- swipes ---------------------------------------------------------------------------------

Touch At(Vector2 p, TouchPhase phase) {
    Touch t;
    t.position = p;
    t.phase = phase;
    return t;
}

struct SwipeCase {
    const char* name;
    Vector2 from, to;
    int framesBetween;  // at 60 frames per second
    SwipeInput::Result expected;
};

class SwipeTest : public ::testing::TestWithParam<SwipeCase> {};

TEST_P(SwipeTest, OnlyLongQuickSidewaysSwipesCount) {
    const SwipeCase c = GetParam();
    engine::Engine eng;
    auto* go = engine::GameObject::Create("swipe");
    auto* s = go->AddComponent<SwipeInput>();
    // Set by hand in place of a real press on the touch area; a swipe that begins without it is
    // not counted.
    s->touchAreaPressed = true;
    const int screenH = 1000;  // drag distance 150 pixels
    const float dt = 1.f / 60.f;
    EXPECT_EQ(s->Track({At(c.from, TouchPhase::Began)}, screenH, dt), SwipeInput::Result::None);
    // The finger rests at the midpoint while time adds up by dt per call, so the number of frames
    // alone decides how long the swipe lasts.
    for (int i = 0; i < c.framesBetween; ++i)
        s->Track({At(c.from + (c.to - c.from) * 0.5f, TouchPhase::Moved)}, screenH, dt);
    EXPECT_EQ(s->Track({At(c.to, TouchPhase::Ended)}, screenH, dt), c.expected) << c.name;
    EXPECT_EQ(s->dragDistance, 150);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SwipeTest,
    ::testing::Values(
        SwipeCase{"right", {100, 500}, {300, 520}, 10, SwipeInput::Result::Right},
        SwipeCase{"left", {600, 500}, {400, 480}, 10, SwipeInput::Result::Left},
        SwipeCase{"too short", {100, 500}, {249, 500}, 10, SwipeInput::Result::None},
        SwipeCase{"too vertical", {100, 100}, {260, 400}, 10, SwipeInput::Result::None},
        SwipeCase{"too slow", {100, 500}, {400, 500}, 61, SwipeInput::Result::None},
        SwipeCase{"just in time", {100, 500}, {400, 500}, 58, SwipeInput::Result::Right}),
    [](const auto& info) {
        // GoogleTest allows only letters, digits and underscores in these names, so "too short"
        // becomes "too_short".
        std::string n = info.param.name;
        for (char& ch : n)
            if (ch == ' ') ch = '_';
        return n;
    });

TEST(Swipe, ASwipeStartedOutsideTheAreaOrWithTwoFingersCountsNothing) {
    engine::Engine eng;
    auto* s = engine::GameObject::Create("swipe")->AddComponent<SwipeInput>();
    // The flag is off when the touch begins, so 300 pixels to the right still give nothing.
    s->touchAreaPressed = false;
    s->Track({At({100, 500}, TouchPhase::Began)}, 1000, 0.016f);
    EXPECT_EQ(s->Track({At({400, 500}, TouchPhase::Ended)}, 1000, 0.016f),
              SwipeInput::Result::None);

    s->touchAreaPressed = true;
    s->Track({At({100, 500}, TouchPhase::Began)}, 1000, 0.016f);
    // The same movement with the flag on, but a second finger is down in the frame where the first
    // one lifts, and that cancels the swipe.
    EXPECT_EQ(s->Track({At({400, 500}, TouchPhase::Ended), At({0, 0}, TouchPhase::Stationary)},
                       1000, 0.016f),
              SwipeInput::Result::None);
}

// Plays the device: feeds input at the start of a frame, where the window layer would.
struct DeviceFeeder : engine::EngineSystem {
    std::function<void()> next;
    void BeginFrame() override {
        if (next) next();
        // Cleared after one use, so each assignment feeds a single frame. The key state set by it
        // lasts until another feed changes it, which is how a held key is played.
        next = nullptr;
    }
};

TEST(Swipe, KeysKAndLRaiseTheSwipeEventsOncePerPress) {
    Input::Feed::Reset();
    engine::Engine eng;
    auto feeder = std::make_shared<DeviceFeeder>();
    eng.AddSystem(feeder);
    engine::SceneManager::ClearRegistry();
    int leftCount = 0, rightCount = 0;
    engine::SceneManager::RegisterScene("s", [&](engine::Scene&) {
        auto* hub = engine::GameObject::Create("Events")->AddComponent<Events>();
        hub->_leftSwipe.Subscribe(&leftCount, "t", [&] { ++leftCount; });
        hub->_rightSwipe.Subscribe(&rightCount, "t", [&] { ++rightCount; });
        engine::GameObject::Create("swipe")->AddComponent<SwipeInput>();
    });
    engine::SceneManager::LoadScene("s");
    // This step runs without input, so the scene and its subscriptions are in place before the
    // first key arrives.
    eng.Step();
    feeder->next = [] { Input::Feed::Key("k", true); };
    eng.Step();
    eng.Step();  // still held: no second swipe
    EXPECT_EQ(leftCount, 1);
    EXPECT_EQ(rightCount, 0);
    // Releasing one key and pressing the other in the same frame must raise only the right swipe;
    // a release raises nothing.
    feeder->next = [] {
        Input::Feed::Key("k", false);
        Input::Feed::Key("l", true);
    };
    eng.Step();
    EXPECT_EQ(leftCount, 1);
    EXPECT_EQ(rightCount, 1);
    // The registered scene function refers to this test's local counters, so it must not stay
    // registered after they are gone.
    engine::SceneManager::ClearRegistry();
    Input::Feed::Reset();
}

// --- tilt -----------------------------------------------------------------------------------

TEST(Tilt, ZeroAccelerationIsNeutral) {
    EXPECT_EQ(TilltController::DeviceAngle({0, 0, 0}, TilltController::AxisOption::ForwardAxis),
              0.f);
    engine::Engine eng;
    auto* t = engine::GameObject::Create("tilt")->AddComponent<TilltController>();
    // A non-zero offset shows that a missing reading gives neutral outright; subtracting the
    // offset from an angle of zero would not leave angleC at 0.
    t->centreAngleOffset = 10.f;
    EXPECT_EQ(t->Measure({0, 0, 0}), 0.f);
    EXPECT_EQ(t->angleC, 0.f);
}

TEST(Tilt, TwelveAndAHalfDegreesFromTheCalibratedAttitudeIsHalfDeflection) {
    Input::Feed::Reset();
    engine::Engine eng;
    auto* t = engine::GameObject::Create("tilt")->AddComponent<TilltController>();
    t->tiltAroundAxis = TilltController::AxisOption::ForwardAxis;
    t->centreAngleOffset = 5.f;
    // The phone is held tilted by 20 degrees; calibrating makes that neutral.
    const float rest = std::tan(20.f * kDeg);
    // Calibration reads the fed acceleration, so the feed has to come before changeOffset. With y
    // at -1, an x of tan(20 degrees) stands for a tilt of 20 degrees.
    Input::Feed::Acceleration({rest, -1.f, 0.f});
    t->changeOffset();
    EXPECT_NEAR(t->Measure({rest, -1.f, 0.f}), 0.f, 1e-5f);
    // 32.5 - 20 = 12.5 degrees from neutral gives 0.5, so full deflection lies at 25 degrees. The
    // reading at 7.5 degrees mirrors it, and 60 degrees is 40 from neutral, well past the clamp.
    EXPECT_NEAR(t->Measure({std::tan(32.5f * kDeg), -1.f, 0.f}), 0.5f, 1e-4f);
    EXPECT_NEAR(t->angleC, 12.5f, 1e-3f);
    EXPECT_NEAR(t->Measure({std::tan(7.5f * kDeg), -1.f, 0.f}), -0.5f, 1e-4f);
    EXPECT_NEAR(t->Measure({std::tan(60.f * kDeg), -1.f, 0.f}), 1.f, 1e-6f);  // clamps
    EXPECT_FALSE(t->sidewaysCalibrated);
    Input::Feed::Reset();
}

TEST(Tilt, SidewaysAxisUsesZAgainstGravity) {
    const float a = TilltController::DeviceAngle({0.f, -1.f, std::tan(25.f * kDeg)},
                                                 TilltController::AxisOption::SidewaysAxis);
    EXPECT_NEAR(a, 25.f, 1e-3f);
    engine::Engine eng;
    auto* t = engine::GameObject::Create("tilt")->AddComponent<TilltController>();
    t->tiltAroundAxis = TilltController::AxisOption::SidewaysAxis;
    t->changeOffset();
    // Calibrating sets this flag on the sideways axis; the forward-axis test above checks that it
    // stays false there.
    EXPECT_TRUE(t->sidewaysCalibrated);
}

TEST(Tilt, NamedAxisIsRegisteredWhileEnabledAndWritten) {
    Input::Feed::Reset();
    engine::Engine eng;
    auto* go = engine::GameObject::Create("tilt");
    auto* t = go->AddComponent<TilltController>();
    t->mapping.axisName = "Horizontal";
    // The axis name is set first because enabling registers the axis under it. Disabling takes it
    // away again, which the end of the test checks.
    t->OnEnable();
    EXPECT_TRUE(Input::AxisExists("Horizontal"));
    // 25 degrees is full deflection, so Update should write 1 to the axis.
    Input::Feed::Acceleration({std::tan(25.f * kDeg), -1.f, 0.f});
    t->Update();
    EXPECT_NEAR(Input::GetAxis("Horizontal"), 1.f, 1e-4f);
    t->OnDisable();
    EXPECT_FALSE(Input::AxisExists("Horizontal"));
    Input::Feed::Reset();
}

// --- the yoke and the flaps -----------------------------------------------------------------

TEST(Yoke, LeansWithBothAxes) {
    // The two inputs differ in size and sign, so a swapped axis or a lost sign would change the
    // result.
    EXPECT_EQ(NewJoystick::YokeAngles(1.f, -0.5f), (Vector3{15.f, 0.f, -40.f}));
    EXPECT_EQ(NewJoystick::YokeAngles(0.f, 0.f), (Vector3{0.f, 0.f, 0.f}));
}

TEST(Flaps, BleedFactorByBand) {
    struct Row {
        float p, factor;
    };
    // Four bands, each with its own factor; 0.9 and 1 share the last. Exactly 0.2 and 0.5 give 1,
    // which leaves the speed unchanged, so the comparisons at those edges matter.
    for (Row r : {Row{0.1f, 0.999f}, Row{0.3f, 0.997f}, Row{0.6f, 0.995f}, Row{0.9f, 0.994f},
                  Row{1.f, 0.994f}, Row{0.2f, 1.f}, Row{0.5f, 1.f}})
        EXPECT_FLOAT_EQ(SliderValue::BleedFactor(r.p), r.factor) << r.p;
}

TEST(Flaps, OnlyFastHorizontalComponentsBleedAndOnlyAboveOnePercent) {
    const Vector3 v{100.f, 50.f, -95.f};
    // Bleed takes the flaps in percent, while BleedFactor takes a fraction: 30 becomes 0.3 and
    // picks 0.997. So x goes from 100 to 99.7, and z, compared by magnitude, from -95 to -94.715.
    const Vector3 bled = SliderValue::Bleed(v, 30.f);
    EXPECT_FLOAT_EQ(bled.x, 100.f * 0.997f);
    EXPECT_FLOAT_EQ(bled.y, 50.f);
    EXPECT_FLOAT_EQ(bled.z, -95.f * 0.997f);
    // Components of 80 and 89 are too slow to bleed and must come back exactly as they were.
    EXPECT_EQ(SliderValue::Bleed({80.f, 0.f, 89.f}, 30.f), (Vector3{80.f, 0.f, 89.f}));
    // One percent itself still counts as no flaps, even for the fast vector.
    EXPECT_EQ(SliderValue::Bleed(v, 1.f), v);
}

// --- the double-speed button ----------------------------------------------------------------

TEST(SpeedButton, HidingItWhilePressedSwitchesDoubleSpeedOff) {
    engine::Engine eng;
    engine::SceneManager::ClearRegistry();
    // Counts how often the event is raised. The event carries no on or off value, so one raise too
    // many or too few would leave listeners out of step with the button.
    int raised = 0;
    // Filled in when the scene is built, hence the null check after the first step.
    SpeedMode* button = nullptr;
    engine::SceneManager::RegisterScene("s", [&](engine::Scene&) {
        auto* hub = engine::GameObject::Create("Events")->AddComponent<Events>();
        hub->_speed2xDelegate.Subscribe(&raised, "t", [&] { ++raised; });
        button = engine::GameObject::Create("Speed2x")->AddComponent<SpeedMode>();
    });
    engine::SceneManager::LoadScene("s");
    eng.Step();
    ASSERT_NE(button, nullptr);

    button->onclick();
    EXPECT_EQ(raised, 1);
    EXPECT_TRUE(button->isPressed);
    EXPECT_TRUE(button->toggleIsOn);

    button->set2xOn(true);  // already shown: nothing changes
    EXPECT_EQ(raised, 1);

    button->set2xOn(false);
    EXPECT_EQ(raised, 2);  // the hidden button turned double speed off
    EXPECT_FALSE(button->isPressed);
    EXPECT_FALSE(button->toggleIsOn);
    EXPECT_FALSE(button->gameObject()->activeSelf());

    button->set2xOn(false);  // hiding again raises nothing more
    EXPECT_EQ(raised, 2);
    button->set2xOn(true);
    // Showing the button again brings it back released; being hidden does not remember the press.
    EXPECT_TRUE(button->gameObject()->activeSelf());

    // Pressed on and off again, then hidden on landing: double speed stays off.
    button->onclick();
    // Two clicks raise the event twice, taking the count from 2 to 4 and leaving the button
    // released before it is hidden.
    button->onclick();
    EXPECT_EQ(raised, 4);
    EXPECT_FALSE(button->isPressed);
    button->set2xOn(false);
    EXPECT_EQ(raised, 4) << "hiding a released button pressed it again";
    EXPECT_FALSE(button->isPressed);
    // The scene function holds references to raised and button, so it is dropped before they go
    // out of scope.
    engine::SceneManager::ClearRegistry();
}

}  // namespace
