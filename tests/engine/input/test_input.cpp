/*
 * Checks what game code reads from Input after device events arrive through Input::Feed or virtual
 * controls set axes and buttons. The state is static and shared by the whole process, so the
 * fixture resets it on both sides of a test. Feed::BeginFrame ends the life of press and release
 * edges and of finished touches, so a test begins a frame, feeds events and then queries, in that
 * order. Most cases call it directly, and one steps a real Engine to show that it does the same.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"

using engine::Input;
using engine::TouchPhase;
using engine::Vector2;

namespace {

class InputTest : public ::testing::Test {
protected:
    // Reset before as well as after, so that a test does not depend on what ran earlier in the
    // process.
    void SetUp() override { Input::Feed::Reset(); }
    void TearDown() override { Input::Feed::Reset(); }
};

// --- virtual axes ---------------------------------------------------------------------------

TEST_F(InputTest, AxisRegisterSetGetAndUnregister) {
    EXPECT_FALSE(Input::AxisExists("Pitch"));
    EXPECT_EQ(Input::GetAxis("Pitch"), 0.f);  // a missing axis reads 0

    Input::RegisterAxis("Pitch", 0.25f);
    EXPECT_TRUE(Input::AxisExists("Pitch"));
    EXPECT_FLOAT_EQ(Input::GetAxis("Pitch"), 0.25f);

    Input::SetAxis("Pitch", -0.75f);
    EXPECT_FLOAT_EQ(Input::GetAxis("Pitch"), -0.75f);
    EXPECT_EQ(Input::GetAxis("Horizontal"), 0.f);  // axes are independent

    Input::UnregisterAxis("Pitch");
    EXPECT_FALSE(Input::AxisExists("Pitch"));
    EXPECT_EQ(Input::GetAxis("Pitch"), 0.f);
    Input::UnregisterAxis("Pitch");  // removing twice is harmless
}

TEST_F(InputTest, RegisteringAnExistingAxisReplacesItsValue) {
    Input::RegisterAxis("Horizontal");
    Input::SetAxis("Horizontal", 0.9f);
    // A second registration overwrites 0.9 with -0.1 and is not counted, which is why a single
    // removal below is enough.
    Input::RegisterAxis("Horizontal", -0.1f);
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), -0.1f);
    Input::UnregisterAxis("Horizontal");
    EXPECT_FALSE(Input::AxisExists("Horizontal"));  // one registration, one removal
}

TEST_F(InputTest, AxisValuesSurviveFrames) {
    Input::RegisterAxis("Throttle");
    Input::SetAxis("Throttle", 0.6f);
    // An axis is a level, not an edge: it keeps its value until it is written again, so a control
    // need not repeat it in each frame.
    Input::Feed::BeginFrame();
    Input::Feed::BeginFrame();
    EXPECT_FLOAT_EQ(Input::GetAxis("Throttle"), 0.6f);
}

// Handles: found by name once, read and written every frame; they must follow whatever happens
// to the name, or a control scheme would silently write an axis nobody reads.
TEST_F(InputTest, AnAxisHandleAndTheAxisNameAreOneAxis) {
    // The handle is made before any axis of that name exists. It must read as absent and 0, and
    // start to work once the name is registered, without being made again.
    const engine::InputAxis pitch("Pitch");
    EXPECT_FALSE(Input::AxisExists(pitch));
    EXPECT_EQ(Input::GetAxis(pitch), 0.f);
    EXPECT_FALSE(Input::AxisExists("Pitch")) << "asking through a handle makes no axis";

    Input::RegisterAxis("Pitch", 0.25f);
    EXPECT_TRUE(Input::AxisExists(pitch));
    EXPECT_FLOAT_EQ(Input::GetAxis(pitch), 0.25f);
    Input::SetAxis(pitch, -0.5f);
    EXPECT_FLOAT_EQ(Input::GetAxis("Pitch"), -0.5f);

    // Removal by name has to reach the handle too; a handle still holding the old slot would go on
    // reading -0.5.
    Input::UnregisterAxis("Pitch");
    EXPECT_FALSE(Input::AxisExists(pitch));
    EXPECT_EQ(Input::GetAxis(pitch), 0.f);
    Input::RegisterAxis("Pitch", 0.75f);  // a scheme that comes back takes the same name
    EXPECT_FLOAT_EQ(Input::GetAxis(pitch), 0.75f);
    Input::SetAxis(pitch, 0.1f);  // writing through the handle creates it, as by name
    Input::UnregisterAxis("Pitch");
    // Written after the axis was removed, so the write has to create it again and under the same
    // name, as the lookups by name confirm.
    Input::SetAxis(pitch, 0.2f);
    EXPECT_TRUE(Input::AxisExists("Pitch"));
    EXPECT_FLOAT_EQ(Input::GetAxis("Pitch"), 0.2f);
    EXPECT_EQ(Input::GetAxis("Horizontal"), 0.f) << "other axes untouched";
}

TEST_F(InputTest, HandlesFindTheirNamesAgainAfterTheInputIsReset) {
    // Both handles are used before the reset, so they have already been tied to the old state when
    // it is thrown away.
    const engine::InputAxis throttle("Throttle");
    const engine::InputButton brake("Brake");
    Input::SetAxis(throttle, 0.9f);
    Input::SetButton(brake, true);
    ASSERT_TRUE(Input::GetButton(brake));
    Input::Feed::Reset();
    EXPECT_EQ(Input::GetAxis(throttle), 0.f);
    EXPECT_FALSE(Input::GetButton(brake));
    // Registered before Throttle, so that the slots can be handed out in another order than
    // before. A handle that kept its old slot could then read 0.4 instead of 0.3, or overwrite
    // Horizontal with 0.6.
    Input::RegisterAxis("Horizontal", 0.4f);  // the new state hands out its slots afresh
    Input::RegisterAxis("Throttle", 0.3f);
    EXPECT_FLOAT_EQ(Input::GetAxis(throttle), 0.3f);
    Input::SetAxis(throttle, 0.6f);
    EXPECT_FLOAT_EQ(Input::GetAxis("Throttle"), 0.6f);
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 0.4f);
    Input::SetButton("Brake", true);
    // The reset forgot that the button was held, so pressing it again counts as a new press, seen
    // through the old handle.
    EXPECT_TRUE(Input::GetButtonDown(brake));
}

TEST_F(InputTest, AButtonHandleSeesTheSameEdgesAsTheName) {
    const engine::InputButton fire("Fire");
    Input::Feed::BeginFrame();
    // Writes and reads are crossed on purpose: pressed through the handle and read by name here,
    // released by name and read through the handle below.
    Input::SetButton(fire, true);
    EXPECT_TRUE(Input::GetButtonDown("Fire"));
    EXPECT_TRUE(Input::GetButton(fire));
    Input::Feed::BeginFrame();
    EXPECT_FALSE(Input::GetButtonDown(fire));
    EXPECT_TRUE(Input::GetButton(fire));
    Input::SetButton("Fire", false);
    EXPECT_TRUE(Input::GetButtonUp(fire));
    EXPECT_FALSE(Input::GetButton("Fire"));
    Input::Feed::BeginFrame();
    EXPECT_FALSE(Input::GetButtonUp(fire));
}

// --- keys, buttons and mouse edges ----------------------------------------------------------

TEST_F(InputTest, KeyEdgesLastExactlyOneFrame) {
    // Comes before the event, since beginning a frame afterwards would already have aged the press
    // away.
    Input::Feed::BeginFrame();
    Input::Feed::Key("k", true);
    EXPECT_TRUE(Input::GetKeyDown("k"));
    EXPECT_TRUE(Input::GetKey("k"));
    EXPECT_FALSE(Input::GetKeyUp("k"));
    EXPECT_TRUE(Input::anyKey());

    Input::Feed::BeginFrame();  // held on: no new edge
    EXPECT_FALSE(Input::GetKeyDown("k"));
    EXPECT_TRUE(Input::GetKey("k"));

    Input::Feed::Key("k", true);  // key repeat from the device is not a new press
    EXPECT_FALSE(Input::GetKeyDown("k"));

    Input::Feed::Key("k", false);
    EXPECT_TRUE(Input::GetKeyUp("k"));
    EXPECT_FALSE(Input::GetKey("k"));

    Input::Feed::BeginFrame();
    EXPECT_FALSE(Input::GetKeyUp("k"));
    EXPECT_FALSE(Input::anyKey());
    EXPECT_FALSE(Input::GetKey("l"));  // other keys untouched
}

TEST_F(InputTest, TheEngineAgesEdgesAtTheStartOfEveryFrame) {
    engine::Engine eng;
    Input::Feed::Key("l", true);
    Input::Feed::TouchDown(0, {5, 5});
    // The events were fed before the step and are aged at its start, so afterwards the press edge
    // is gone, the key is still held, and the touch has gone from Began to Stationary.
    eng.Step();
    EXPECT_FALSE(Input::GetKeyDown("l"));
    EXPECT_TRUE(Input::GetKey("l"));
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
}

TEST_F(InputTest, TapWithinOneFrameShowsBothEdges) {
    Input::Feed::BeginFrame();
    Input::Feed::Key("space", true);
    Input::Feed::Key("space", false);
    // Both edges must be kept although the key is up again; code that looked only at the held
    // state would miss the tap altogether.
    EXPECT_TRUE(Input::GetKeyDown("space"));
    EXPECT_TRUE(Input::GetKeyUp("space"));
    EXPECT_FALSE(Input::GetKey("space"));
}

TEST_F(InputTest, VirtualButtonsAndMouseButtonsHaveEdges) {
    Input::Feed::BeginFrame();
    Input::SetButton("Fire", true);
    Input::Feed::MouseButton(1, true);
    EXPECT_TRUE(Input::GetButtonDown("Fire"));
    EXPECT_TRUE(Input::GetMouseButtonDown(1));
    EXPECT_FALSE(Input::GetMouseButton(0));
    Input::Feed::BeginFrame();
    EXPECT_TRUE(Input::GetButton("Fire"));
    EXPECT_FALSE(Input::GetButtonDown("Fire"));
    EXPECT_TRUE(Input::GetMouseButton(1));
    EXPECT_FALSE(Input::GetMouseButtonDown(1));
    // Released without a new frame, which is enough: the release edge shows at once, like the
    // press.
    Input::SetButton("Fire", false);
    EXPECT_TRUE(Input::GetButtonUp("Fire"));
    EXPECT_FALSE(Input::GetMouseButton(7));  // out of range reads as released
}

// --- touches ------------------------------------------------------------------------------

TEST_F(InputTest, TouchPhasesFollowTheFinger) {
    Input::Feed::BeginFrame();
    Input::Feed::TouchDown(3, {100, 200});
    ASSERT_EQ(Input::touchCount(), 1);
    // GetTouch takes a place in the list, not a finger id: finger 3 is the only touch, so it
    // stands at 0.
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 3);

    Input::Feed::BeginFrame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);

    Input::Feed::TouchMove(3, {130, 190});
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(Input::GetTouch(0).position, (Vector2{130, 190}));
    // New position less the old one: 130 - 100 = 30 and 190 - 200 = -10.
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, (Vector2{30, -10}));

    Input::Feed::BeginFrame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    // With no movement in the new frame the delta goes back to zero, or a resting finger would
    // seem to go on dragging.
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, (Vector2{0, 0}));

    Input::Feed::TouchUp(3, {140, 190});
    ASSERT_EQ(Input::touchCount(), 1);  // the ending is seen for one frame
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    // Lifting the finger carries a last position, which the ended touch must report.
    EXPECT_EQ(Input::GetTouch(0).position, (Vector2{140, 190}));

    Input::Feed::BeginFrame();
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputTest, QuickTapKeepsItsBeganPhaseUntilTheFrameEnds) {
    Input::Feed::BeginFrame();
    Input::Feed::TouchDown(0, {10, 10});
    // Moving in the frame of the touch updates the position but not the phase; a change to Moved
    // would hide the start of the touch from code that reads once a frame.
    Input::Feed::TouchMove(0, {12, 10});
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(Input::GetTouch(0).position, (Vector2{12, 10}));
}

TEST_F(InputTest, TwoFingersAreTrackedApart) {
    Input::Feed::BeginFrame();
    Input::Feed::TouchDown(0, {10, 10});
    Input::Feed::TouchDown(1, {500, 10});
    ASSERT_EQ(Input::touchCount(), 2);
    Input::Feed::BeginFrame();
    Input::Feed::TouchUp(0, {10, 10});
    Input::Feed::TouchMove(1, {520, 10});
    // Finger 0 ended in the previous frame and is removed here, so finger 1 slides from place 1 to
    // place 0. Code that follows a finger across frames must go by its id, not its place.
    Input::Feed::BeginFrame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 1);
    EXPECT_EQ(Input::GetTouch(0).position, (Vector2{520, 10}));
}

TEST_F(InputTest, MouseStandsInForFingerZero) {
    Input::simulateTouchWithMouse = true;
    Input::Feed::BeginFrame();
    Input::Feed::MouseMove({50, 60});
    EXPECT_EQ(Input::touchCount(), 0);  // hovering is not a touch
    // Only the held left button makes a touch, and its phases follow the same path as those of a
    // real finger.
    Input::Feed::MouseButton(0, true);
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    Input::Feed::BeginFrame();
    Input::Feed::MouseMove({80, 60});
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    Input::Feed::MouseButton(0, false);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(Input::GetTouch(0).position, (Vector2{80, 60}));

    Input::simulateTouchWithMouse = false;
    // Clears away the ended touch from above, so the count of 0 below speaks for the new press
    // alone.
    Input::Feed::BeginFrame();
    Input::Feed::MouseButton(0, true);
    EXPECT_EQ(Input::touchCount(), 0);
    // The switch is static and outlives the test, so it is turned on again for the tests that
    // follow.
    Input::simulateTouchWithMouse = true;
}

TEST_F(InputTest, OutOfRangeTouchIndexGivesAnEmptyTouch) {
    Input::Feed::BeginFrame();
    Input::Feed::TouchDown(2, {1, 1});
    // An index past the end or below zero gives a default touch. Its id of 0 looks just like
    // finger 0, so callers have to check touchCount first.
    EXPECT_EQ(Input::GetTouch(5).fingerId, 0);
    EXPECT_EQ(Input::GetTouch(-1).position, (Vector2{0, 0}));
}

TEST_F(InputTest, ResetClearsDevicesAndAxes) {
    // Puts something into several kinds of state, an axis, a key, a touch and the sensor, because
    // a reset that passed one over would leak it into the next test.
    Input::RegisterAxis("Pitch", 1.f);
    Input::Feed::Key("a", true);
    Input::Feed::TouchDown(0, {1, 1});
    Input::Feed::Acceleration({0.1f, -1.f, 0.f});
    Input::Feed::Reset();
    EXPECT_FALSE(Input::AxisExists("Pitch"));
    EXPECT_FALSE(Input::GetKey("a"));
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_EQ(Input::acceleration().y, 0.f);
}

TEST_F(InputTest, ScreenSizeIgnoresNonsense) {
    Input::Feed::ScreenSize(1920, 1080);
    // Sizes of zero or less are ignored and the last good size stays, so code that divides by the
    // screen size does not meet a zero from such an event.
    Input::Feed::ScreenSize(0, -5);
    EXPECT_EQ(Input::screenWidth(), 1920);
    EXPECT_EQ(Input::screenHeight(), 1080);
}

}  // namespace
