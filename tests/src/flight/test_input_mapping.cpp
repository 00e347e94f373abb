/*
 * Checks how stick axes and cockpit events become flight commands, by driving one InputController
 * and reading back its fields, the flight model, the nose wheel, the HUD text and the alarm. The
 * fixture builds a small scene and lets the engine step once; after that, tests mostly call the
 * controller's physics and frame updates by hand, so each knows exactly how many have run. Input
 * goes in before a physics step, and results that depend on the attitude or altitude measured by
 * the model need a second one.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/Core.h"
#include "engine/input/Input.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "flight/AeroplaneCustomeController.h"
#include "flight/FlightLinks.h"
#include "flight/InputController.h"
#include "flight/SpeedMode.h"
#include "events/Events.h"

using namespace contrail;
using engine::GameObject;
using engine::Input;
using engine::Quaternion;
using engine::Rigidbody;
using engine::Vector3;
using engine::WheelCollider;

namespace {

// Turns degrees into radians, the unit of the roll commands and model angles compared here: 80
// degrees becomes about 1.396.
constexpr float kDeg = 3.14159265358979f / 180.f;

// Stand-ins for the HUD, the language setting, the alarm and the radar map.
struct FakeInfo : engine::Behaviour, IFlightInfo {
    std::string text;
    int shown = 0;
    void setInfoText(const std::string& t) override { text = t; }
    void showInfoPanel() override { ++shown; }
};
struct FakeLanguage : engine::Behaviour, ILanguageSource {
    bool chinese = true;
    bool isChinese() const override { return chinese; }
};
// One object takes both the sound calls and the map flag. Plays and stops are counted so that a
// test can tell a single call from one repeated every step.
struct FakeAlarm : engine::Behaviour, IDangerSound, IMapDanger {
    int plays = 0, stops = 0;
    bool mapFlag = false;
    void PlayDangerSound() override { ++plays; }
    void StopDangerSound() override { ++stops; }
    void setDanger(bool on) override { mapFlag = on; }
};

class InputMapping : public ::testing::Test {
protected:
    void SetUp() override {
        // The input feed and the scene registry are static and outlive a test, so both are cleared
        // before and after each one.
        Input::Feed::Reset();
        engine::SceneManager::ClearRegistry();
        // The callback captures the fixture and fills its pointers, so TearDown must clear the
        // registry before the fixture goes away.
        engine::SceneManager::RegisterScene("map", [this](engine::Scene&) {
            GameObject::Create("Events")->AddComponent<Events>();
            GameObject* sea = GameObject::Create("Sea");
            sea->setTag("Water");
            sea->transform()->setPosition({0, 36, 0});
            info = GameObject::Create("Hud")->AddComponent<FakeInfo>();
            alarm = GameObject::Create("Alarm")->AddComponent<FakeAlarm>();
            speedButton = GameObject::Create("Speed2x")->AddComponent<SpeedMode>();

            plane = GameObject::Create("Plane");
            plane->transform()->setPosition({0, 136, 0});
            body = plane->AddComponent<Rigidbody>();
            body->setUseGravity(false);
            GameObject::Create("RollingAngle", plane->transform());
            nose = GameObject::Create("Nose", plane->transform())->AddComponent<WheelCollider>();
            model = plane->AddComponent<AeroplaneCustomeController>();
            controls = plane->AddComponent<InputController>();
            controls->frontWheels = {nose};
            // The plane starts at height 136, below this ceiling. Only the tests that lift it to
            // 636 go over.
            controls->m_HighAltitudeModeStart = 500.f;
        });
        engine::SceneManager::LoadScene("map");
        eng.Step();
        // A fatal failure here makes gtest skip the test body, so no test runs with a controller
        // that has not found its model.
        ASSERT_NE(controls->aeroplane(), nullptr);
        for (const char* a : {"Horizontal", "Pitch", "Throttle"}) Input::RegisterAxis(a);
    }
    void TearDown() override {
        engine::SceneManager::ClearRegistry();
        Input::Feed::Reset();
    }
    // The z rotation is negated so that a positive argument gives the positive RollAngle the model
    // reports for a right bank.
    void Bank(float rightDegrees) {
        plane->transform()->setRotation(Quaternion::Euler(0, 0, -rightDegrees));
    }
    // Calls the controller directly and leaves the engine clock alone, so the plane keeps the pose
    // a test gave it unless the controller itself turns it.
    void Physics(int n = 1) {
        for (int i = 0; i < n; ++i) controls->FixedUpdate();
    }
    void Frames(int n = 1) {
        for (int i = 0; i < n; ++i) controls->Update();
    }

    engine::Engine eng;
    // Non-owning pointers into the loaded scene. They must not be used once their object is
    // destroyed.
    GameObject* plane = nullptr;
    Rigidbody* body = nullptr;
    WheelCollider* nose = nullptr;
    AeroplaneCustomeController* model = nullptr;
    InputController* controls = nullptr;
    FakeInfo* info = nullptr;
    FakeAlarm* alarm = nullptr;
    SpeedMode* speedButton = nullptr;
};

// The roll command is the commanded bank minus the measured one, in radians. Full stick asks for
// 80 degrees, so a bank of 80 leaves 0 and a bank of 40 leaves 40 degrees, about 0.698.
TEST_F(InputMapping, FullStickWithTheAircraftAlreadyBankedEightyDegreesHoldsTheBank) {
    Input::SetAxis("Horizontal", 1.f);
    Bank(80.f);
    Physics(2);  // the second step sees the attitude measured by the first
    EXPECT_NEAR(model->RollAngle(), 80.f * kDeg, 1e-4f);
    EXPECT_NEAR(controls->roll, 0.f, 1e-4f);
    Bank(40.f);
    Physics(2);
    EXPECT_NEAR(controls->roll, 40.f * kDeg, 1e-4f);  // still short of the commanded bank
}

// Over the ceiling the nose-up limit shrinks step by step from 80 towards 0, leaving only the term
// that cancels the current pitch. Back below it, the limit is exactly 80 again with no easing.
TEST_F(InputMapping, AboveTheCeilingFullNoseUpEndsUpAsLevelFlight) {
    plane->transform()->setPosition({0, 36 + 600, 0});
    Input::SetAxis("Pitch", -1.f);
    Physics(1);
    EXPECT_LT(controls->maxPitchAngleNegative, 80.f);
    Physics(600);
    EXPECT_LT(controls->maxPitchAngleNegative, 0.1f);
    EXPECT_NEAR(controls->pitch, -model->PitchAngle(), 0.002f);  // only levelling is left
    EXPECT_EQ(info->text, "Bring your Plane to a Lower Altitude.");
    EXPECT_GT(info->shown, 0);

    plane->transform()->setPosition({0, 36 + 400, 0});
    Physics(2);  // the model reads its altitude in the first step
    EXPECT_EQ(controls->maxPitchAngleNegative, 80.f);
}

TEST_F(InputMapping, CeilingMessageSpeaksTheInterfaceLanguage) {
    plane->transform()->setPosition({0, 36 + 600, 0});
    Physics(2);
    EXPECT_EQ(info->text, "Bring your Plane to a Lower Altitude.");
    // With no language source in the scene the message is English. One added later is picked up by
    // the next physics step.
    GameObject::Create("Language")->AddComponent<FakeLanguage>();
    Physics(1);
    EXPECT_EQ(info->text, "将飞机降到较低的高度");
}

TEST_F(InputMapping, ReversedMultipliersTurnTheOtherWayAndSteerTheNoseWheelWithIt) {
    controls->yawMultiplier = -1.f;
    controls->rollMultipier = -1.f;
    Input::SetAxis("Horizontal", 1.f);
    Physics(1);
    EXPECT_EQ(controls->m_Yaw, -1.f);
    EXPECT_LT(controls->roll, 0.f);
    EXPECT_LT(model->YawInput(), 0.f);
    Frames(1);
    EXPECT_FLOAT_EQ(nose->steerAngle(), -20.f);

    controls->yawMultiplier = 1.f;
    controls->rollMultipier = 1.f;
    Physics(1);
    Frames(1);
    EXPECT_FLOAT_EQ(nose->steerAngle(), 20.f);
}

TEST_F(InputMapping, RollAuthorityGrowsInAHeldBankUpToTwiceItsStartAndThenRelaxes) {
    Bank(30.f);
    Frames(1);
    // The growth factor for one frame. With a delta of 0.02 s it is 1.004, taking roll from 1 to
    // 1.004 and yaw from 0.2 to 0.2008.
    const float perFrame = 1.f + engine::Time::deltaTime() * 0.2f;
    EXPECT_NEAR(model->m_RollEffect, perFrame, 1e-6f);
    EXPECT_NEAR(model->m_YawEffect, 0.2f * perFrame, 1e-6f);
    Frames(1000);
    // At the cap the authority hovers just under twice its start: it grows while below and
    // relaxes a frame once above.
    EXPECT_GT(model->m_RollEffect, 1.9f);
    // A value just under 2 may still grow once before it relaxes, so the bound is one growth step
    // above the cap.
    EXPECT_LT(model->m_RollEffect, 2.f * perFrame);
    EXPECT_GT(model->m_YawEffect, 0.2f * 1.9f);
    Bank(5.f);
    Frames(300);
    EXPECT_NEAR(model->m_RollEffect, 1.f, 0.01f);
    EXPECT_NEAR(model->m_YawEffect, 0.2f, 0.005f);
}

TEST_F(InputMapping, SpeedButtonShowsOnlyUnderPowerInTheAirAndThrottleZeroEndsDoubleSpeed) {
    model->isInAir = true;
    Input::SetAxis("Throttle", 0.6f);
    Physics(1);
    EXPECT_TRUE(speedButton->gameObject()->activeSelf());
    speedButton->onclick();
    EXPECT_TRUE(controls->isSpeed2X);
    Frames(1);
    EXPECT_FLOAT_EQ(model->m_MaxEnginePower, 80.f);

    Input::SetAxis("Throttle", 0.f);
    // The physics step clears the double speed flag; the power is checked after a frame update,
    // back from 80 to 40.
    Physics(1);
    EXPECT_FALSE(speedButton->gameObject()->activeSelf());
    EXPECT_FALSE(controls->isSpeed2X);
    Frames(1);
    EXPECT_FLOAT_EQ(model->m_MaxEnginePower, 40.f);

    Input::SetAxis("Throttle", 0.6f);
    model->isInAir = false;  // landed: hidden too
    Physics(1);
    EXPECT_FALSE(speedButton->gameObject()->activeSelf());
}

TEST_F(InputMapping, DangerAlarmIsRaisedOnceAndClearedWhenSafe) {
    model->isInAir = true;
    Input::SetAxis("Throttle", 0.6f);
    controls->isDanger = true;
    // Three steps in danger must start the sound only once, while the stop count below may be
    // higher than one.
    Physics(3);
    EXPECT_EQ(alarm->plays, 1);
    EXPECT_TRUE(alarm->mapFlag);
    EXPECT_FALSE(speedButton->gameObject()->activeSelf());
    controls->isDanger = false;
    Physics(1);
    EXPECT_FALSE(alarm->mapFlag);
    EXPECT_GE(alarm->stops, 1);
    EXPECT_TRUE(speedButton->gameObject()->activeSelf());
}

TEST_F(InputMapping, RollAndFlipButtonsWorkOnlyInTheAir) {
    Events* hub = Events::_Instance;
    hub->_rollDown.Raise();
    EXPECT_FALSE(controls->isRollingg);
    EXPECT_EQ(controls->maxRollAngle, 360.f);  // widened even on the ground
    hub->_rollUp.Raise();
    EXPECT_EQ(controls->maxRollAngle, 80.f);
    hub->_flipDown.Raise();
    EXPECT_FALSE(controls->isFlipbool);

    model->isInAir = true;
    hub->_rollDown.Raise();
    // If the second press saved the limit again it would store 360, and the release would restore
    // 360 instead of 80.
    hub->_rollDown.Raise();  // a repeated press must not lose the saved limit
    EXPECT_TRUE(controls->isRollingg);
    hub->_rollUp.Raise();
    EXPECT_FALSE(controls->isRollingg);
    EXPECT_EQ(controls->maxRollAngle, 80.f);
    hub->_flipDown.Raise();
    EXPECT_TRUE(controls->isFlipbool);
    hub->_flipUp.Raise();
    EXPECT_FALSE(controls->isFlipbool);
}

TEST_F(InputMapping, BrakeEventSetsTheAirBrakesPassedToTheModel) {
    Events::_Instance->_breakDelegate.Raise(true);
    Physics(1);
    EXPECT_TRUE(model->AirBrakes());
    Events::_Instance->_breakDelegate.Raise(false);
    Physics(1);
    EXPECT_FALSE(model->AirBrakes());
}

TEST_F(InputMapping, SwipesRollToAQuarterAndBackOnlyInTheAir) {
    controls->isSwippable = true;
    Events::_Instance->_leftSwipe.Raise();
    Physics(1);
    EXPECT_FALSE(controls->leftRightMoving);  // on the ground nothing happens

    // No second swipe is raised: the one made on the ground is still pending and starts the roll
    // on the first step in the air.
    model->isInAir = true;
    Physics(1);
    EXPECT_TRUE(controls->leftRightMoving);
    EXPECT_FLOAT_EQ(controls->ZValue, 90.f);
    // Roll authority is zero during the swipe roll and gets its initial value back when the roll
    // ends.
    EXPECT_EQ(model->m_RollEffect, 0.f);
    Physics(400);
    EXPECT_NEAR(plane->transform()->eulerAngles().z, 90.f, 1.f);
    EXPECT_TRUE(controls->leftRightMoving);  // a quarter roll is held

    Events::_Instance->_rightSwipe.Raise();
    Physics(400);
    EXPECT_FALSE(controls->leftRightMoving);
    EXPECT_EQ(model->m_RollEffect, controls->initialRollEffect);
    // Euler angles may wrap, so the shortest difference is measured: 359 degrees counts as 1 away
    // from level, not 359.
    EXPECT_LT(std::fabs(engine::Mathf::DeltaAngle(plane->transform()->eulerAngles().z, 0.f)), 45.f);
}

// The hub is a separate object that outlives the plane, so a handler left behind would call into a
// destroyed controller. The engine is stepped after Destroy and before the counts are read.
TEST_F(InputMapping, UnsubscribesFromTheHubWhenDestroyed) {
    Events* hub = Events::_Instance;
    EXPECT_EQ(hub->_breakDelegate.Count(), 1);
    engine::Object::Destroy(plane);
    eng.Step();
    EXPECT_EQ(hub->_breakDelegate.Count(), 0);
    EXPECT_EQ(hub->_rightSwipe.Count(), 0);
}

}  // namespace
