/*
 * Checks the pieces that sit between the player, the ground and the flight model: ground sensor,
 * gear, touch buttons, throttle lever, tutorial tap area, calibration panel and flaps slider. The
 * Aircraft tests share one small scene in which the sensor and the gear change the model's isInAir
 * or call the crash handler, while buttons reach the gear through the Events hub. Some tests step
 * the engine so that physics and frame updates run; others call a component's method directly and
 * expect the result at once. Preferences, input axes and a few flags are static, so tests that
 * touch them put them back.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Core.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Slider.h"
#include "flight/AeroplaneCustomeController.h"
#include "flight/Calibration.h"
#include "flight/FlightLinks.h"
#include "flight/GamePlayUITouchManager.h"
#include "flight/GearController.h"
#include "flight/GetTouch.h"
#include "flight/GroundAeroplane.h"
#include "flight/MyInputAxisScrollbar.h"
#include "flight/SliderValue.h"
#include "flight/TilltController.h"
#include "events/Events.h"

using namespace contrail;
using engine::GameObject;
using engine::Input;
using engine::PlayerPrefs;
using engine::Vector3;

namespace {

// Counts explosions instead of wrecking anything, so a test can tell one crash from two. Nothing
// hands it to the sensor or the gear; they have to find it on the aircraft.
struct FakeCrash : engine::Behaviour, ICrashHandler {
    int explosions = 0;
    void Explosion() override { ++explosions; }
};

// An aircraft with a crash handler, a ground sensor under it and a gear, in a scene with a hub.
class Aircraft : public ::testing::Test {
protected:
    // Preferences are emptied before the scene loads, so no MISSION_NO from an earlier run can
    // turn a touch of grass into a crash. The pointers used by the tests are filled in by the
    // scene callback and stay null until the scene has loaded.
    void SetUp() override {
        PlayerPrefs::Open(std::string(CONTRAIL_BINARY_DIR) + "/flight-sensor-tests.sqlite");
        PlayerPrefs::DeleteAll();
        engine::SceneManager::ClearRegistry();
        engine::SceneManager::RegisterScene("a", [this](engine::Scene&) {
            GameObject::Create("Events")->AddComponent<Events>();
            plane = GameObject::Create("Plane");
            plane->transform()->setPosition({0, 50, 0});
            auto* body = plane->AddComponent<engine::Rigidbody>();
            // Without gravity the aircraft stays at height 50 however many frames a test steps, so
            // only setPosition moves the sensor on or off a surface.
            body->setUseGravity(false);
            model = plane->AddComponent<AeroplaneCustomeController>();
            crash = plane->AddComponent<FakeCrash>();
            GameObject* s = GameObject::Create("GroundSensor", plane->transform());
            s->transform()->setLocalPosition({0, -1, 0});
            auto* box = s->AddComponent<engine::BoxCollider>();
            // The sensor's centre is at 50 - 1 = 49 and the box is 0.5 high, so it spans 48.75 to
            // 49.25.
            box->setSize({2, 0.5f, 2});
            box->setIsTrigger(true);
            sensor = s->AddComponent<GroundAeroplane>();
            wheels = GameObject::Create("Wheels", plane->transform());
            wheels->transform()->setLocalPosition({0, -0.5f, 0});
            gear = plane->AddComponent<GearController>();
        });
        engine::SceneManager::LoadScene("a");
        eng.Step();
    }
    // The registered scene callback captures this fixture, so it must leave the static registry
    // before the fixture is destroyed.
    void TearDown() override {
        engine::SceneManager::ClearRegistry();
        PlayerPrefs::DeleteAll();
        PlayerPrefs::Close();
    }
    // Builds a slab whose upper face is at topY: the box is 1 thick and centred, so its centre
    // goes half a unit lower. For topY 49 the centre is 48.5 and the slab spans 48 to 49. The tag
    // is what the sensor judges; here it doubles as the object's name.
    GameObject* StaticSurface(const char* tag, float topY) {
        GameObject* g = GameObject::Create(tag);
        g->setTag(tag);
        g->transform()->setPosition({0, topY - 0.5f, 0});
        g->AddComponent<engine::BoxCollider>()->setSize({50, 1, 50});
        return g;
    }

    engine::Engine eng;
    GameObject* plane = nullptr;
    GameObject* wheels = nullptr;
    AeroplaneCustomeController* model = nullptr;
    FakeCrash* crash = nullptr;
    GroundAeroplane* sensor = nullptr;
    GearController* gear = nullptr;
};

TEST_F(Aircraft, SensorOnTheRunwaySetsOnGroundAndLeavingItSetsInAir) {
    // Starts from the opposite state, so the later false can only come from the contact.
    model->isInAir = true;
    StaticSurface("RunWay", 49.f);  // the sensor reaches down to 48.75
    eng.Step();
    eng.Step();
    EXPECT_FALSE(model->isInAir);
    EXPECT_TRUE(sensor->LandOnRunway);
    EXPECT_FALSE(sensor->LandOnGround);
    // At height 80 the sensor's lower face is at 78.75, far above the runway's top at 49, so the
    // contact ends.
    plane->transform()->setPosition({0, 80, 0});
    eng.Step();
    eng.Step();
    EXPECT_TRUE(model->isInAir);
    EXPECT_EQ(crash->explosions, 0);
}

// Feeds the sensor by hand, without colliders or frames. The two flags exclude each other:
// entering the runway clears LandOnGround although the grass was never left.
TEST_F(Aircraft, SurfaceKindFollowsTheLastSurfaceEntered) {
    sensor->EnterSurface("Ground", 1);
    EXPECT_TRUE(sensor->LandOnGround);
    EXPECT_FALSE(sensor->LandOnRunway);
    sensor->EnterSurface("RunWay", 2);
    EXPECT_TRUE(sensor->LandOnRunway);
    EXPECT_FALSE(sensor->LandOnGround);
    sensor->StaySurface("RunWay");
    EXPECT_FALSE(model->isInAir);
    EXPECT_EQ(crash->explosions, 0);
}

// Both surfaces are touched for a moment, so leaving one must not count as take-off. Runway 2 and
// grass 1 are entered; leaving 2 still leaves 1, and only leaving 1 sets isInAir. The number names
// the surface and has to match between enter and exit.
TEST_F(Aircraft, RollingFromTheRunwayOntoTheGrassIsNoTakeOff) {
    sensor->EnterSurface("RunWay", 2);
    sensor->EnterSurface("Ground", 1);
    sensor->ExitSurface("RunWay", 2);
    EXPECT_FALSE(model->isInAir);  // still on the grass
    sensor->ExitSurface("Ground", 1);
    EXPECT_TRUE(model->isInAir);
    sensor->ExitSurface("Cloud", 9);  // other tags mean nothing
    EXPECT_TRUE(model->isInAir);
}

// The mission number changes after the scene has loaded and still takes effect, so the sensor must
// look it up at the moment of contact and not keep a copy from its start.
TEST_F(Aircraft, TouchingGrassInTheRunwayOnlyMissionWrecksTheAircraft) {
    PlayerPrefs::SetInt("MISSION_NO", 1);
    sensor->EnterSurface("RunWay", 2);
    EXPECT_EQ(crash->explosions, 0);
    sensor->EnterSurface("Ground", 1);
    EXPECT_EQ(crash->explosions, 1);
    PlayerPrefs::SetInt("MISSION_NO", 2);
    sensor->EnterSurface("Ground", 3);
    EXPECT_EQ(crash->explosions, 1);
    EXPECT_TRUE(sensor->LandOnGround);
}

TEST_F(Aircraft, ALandPlaneTouchingTheSeaExplodes) {
    sensor->EnterSurface("Water", 4);
    EXPECT_EQ(crash->explosions, 1);
}

TEST_F(Aircraft, RaisingTheGearOnTheGroundWrecksTheAircraftButNotInTheAir) {
    Events* hub = Events::_Instance;
    // The gear must already be subscribed, and only once; with no listener the raises below would
    // do nothing.
    ASSERT_EQ(hub->_gearDelegate.Count(), 1);
    model->isInAir = true;
    hub->_gearDelegate.Raise(false);
    EXPECT_EQ(crash->explosions, 0);
    EXPECT_FALSE(gear->isGearOn);
    // The cap of 300 frames ends the loop even if the gear never finishes, and the next check then
    // reports it. The loop also relies on Raise setting isGearChanging before it returns, or no
    // frame would run.
    for (int i = 0; i < 300 && gear->isGearChanging; ++i) eng.Step();
    EXPECT_FALSE(gear->isGearChanging);
    // Raised wheels sit 6 units above their lowered local height: -0.5 + 6 = 5.5, give or take
    // 0.4.
    EXPECT_NEAR(wheels->transform()->localPosition().y, -0.5f + 6.f, 0.4f);  // tucked away

    hub->_gearDelegate.Raise(true);
    for (int i = 0; i < 300 && gear->isGearChanging; ++i) eng.Step();
    EXPECT_NEAR(wheels->transform()->localPosition().y, -0.5f, 0.4f);

    // The same command that was harmless in the air now wrecks the aircraft, and does so inside
    // Raise, with no frame stepped.
    model->isInAir = false;
    hub->_gearDelegate.Raise(false);
    EXPECT_EQ(crash->explosions, 1);
}

TEST_F(Aircraft, GearButtonFlipsItsStateAndTellsTheGear) {
    auto* button = GameObject::Create("GearButton")->AddComponent<GamePlayUITouchManager>();
    auto* anim = button->gameObject()->AddComponent<engine::Animator>();
    button->kind = GamePlayUITouchManager::Kind::Gear;
    // In the air, so that raising the gear through the button is not a crash.
    model->isInAir = true;
    button->OnPointerUp();
    EXPECT_FALSE(button->isGearOn);
    EXPECT_FALSE(gear->isGearOn);
    EXPECT_FALSE(anim->GetBool("isGearOn"));
    button->OnPointerUp();
    EXPECT_TRUE(gear->isGearOn);
    EXPECT_TRUE(anim->GetBool("isGearOn"));
}

TEST_F(Aircraft, BrakeButtonFlipsTheBrakeEachRelease) {
    auto* button = GameObject::Create("BrakeButton")->AddComponent<GamePlayUITouchManager>();
    button->kind = GamePlayUITouchManager::Kind::Brake;
    std::vector<bool> heard;
    // Exists only to give the subscription an owner's address.
    int owner = 0;
    Events::_Instance->_breakDelegate.Subscribe(&owner, "t", [&](bool on) { heard.push_back(on); });
    button->OnPointerUp();
    button->OnPointerUp();
    EXPECT_EQ(heard, (std::vector<bool>{true, false}));
}

// --- the throttle lever -------------------------------------------------------------------

TEST(ThrottleLever, WritesItsAxisAndFollowsItBack) {
    // The axes are static and outlive the engine, so they are reset here and again at the end, or
    // a Throttle value would leak into other tests.
    Input::Feed::Reset();
    engine::Engine eng;
    auto* go = GameObject::Create("Lever");
    auto* bar = go->AddComponent<engine::Scrollbar>();
    auto* lever = go->AddComponent<MyInputAxisScrollbar>();
    eng.Step();
    EXPECT_EQ(MyInputAxisScrollbar::instance, lever);
    EXPECT_TRUE(Input::AxisExists("Throttle"));
    // Lever to axis is immediate, with no step before the check. The other way, axis to lever, is
    // picked up only in the next frame.
    bar->setValue(0.7f);  // the player pushes the lever
    EXPECT_FLOAT_EQ(Input::GetAxis("Throttle"), 0.7f);
    Input::SetAxis("Throttle", 1.f);  // an air start sets full power
    eng.Step();
    EXPECT_FLOAT_EQ(bar->value(), 1.f);
    EXPECT_FLOAT_EQ(lever->value, 1.f);
    Input::Feed::Reset();
}

// --- the tutorial tap area ----------------------------------------------------------------

struct FakeTutorial : engine::Behaviour, ITutorialTap {
    bool mainMenu = false;
    int taps = 0;
    bool isMainMenuTutorial() const override { return mainMenu; }
    void OnTutorialTap() override { ++taps; }
};

// The tap area looks for tutorials at each click, since both are created after it and no frame is
// stepped. The menu tutorial wins although the flight one is older, so creation order does not
// decide.
TEST(TutorialTap, OnlySingleClicksGoOnAndTheMainMenuTutorialComesFirst) {
    engine::Engine eng;
    auto* area = GameObject::Create("Tap")->AddComponent<GetTouch>();
    EXPECT_FALSE(area->OnPointerClick(1));  // no tutorial: nothing to tell
    auto* flight = GameObject::Create("FlightTutorial")->AddComponent<FakeTutorial>();
    EXPECT_TRUE(area->OnPointerClick(1));
    EXPECT_FALSE(area->OnPointerClick(2));
    EXPECT_FALSE(area->OnPointerClick(0));
    EXPECT_EQ(flight->taps, 1);
    auto* menu = GameObject::Create("MenuTutorial")->AddComponent<FakeTutorial>();
    menu->mainMenu = true;
    area->OnPointerClick(1);
    EXPECT_EQ(menu->taps, 1);
    EXPECT_EQ(flight->taps, 1);
}

}  // namespace

namespace {

// --- calibration panel, flaps slider and the throttle widget's engine-out look -----------------

TEST(CalibrationPanel, IndicatorsShowBothTiltReadingsAndThePanelClosesASecondLater) {
    engine::Engine eng;
    auto* pitchTilt = GameObject::Create("PitchTilt")->AddComponent<TilltController>();
    auto* rollTilt = GameObject::Create("RollTilt")->AddComponent<TilltController>();
    GameObject* panel = GameObject::Create("CalibrationPanel");
    auto* cal = panel->AddComponent<Calibration>();
    cal->pitchTilt = pitchTilt;
    cal->rollTilt = rollTilt;
    cal->verticalIndicator = GameObject::Create("V", panel->transform())->transform();
    cal->horizontalIndicator = GameObject::Create("H", panel->transform())->transform();
    cal->calibrationPanel = panel;
    pitchTilt->angleC = 10.f;
    rollTilt->angleC = -5.f;
    cal->Update();
    // Both readings are shown at 1.2 times the tilt: 10 becomes a 12 degree turn about z, and -5
    // becomes a local height of -6.
    EXPECT_NEAR(cal->verticalIndicator->localEulerAngles().z, 12.f, 1e-3f);
    EXPECT_NEAR(cal->horizontalIndicator->localPosition().y, -6.f, 1e-5f);

    eng.Step();
    cal->ChangeCalibration();
    for (int i = 0; i < 30; ++i) eng.Step();  // half a second: still open
    EXPECT_TRUE(panel->activeSelf());
    for (int i = 0; i < 40; ++i) eng.Step();
    EXPECT_FALSE(panel->activeSelf());
}

TEST(FlapsSlider, ShowsPerCentAndSlowsAFastAircraft) {
    engine::Engine eng;
    GameObject* plane = GameObject::Create("Plane");
    auto* body = plane->AddComponent<engine::Rigidbody>();
    body->setUseGravity(false);
    GameObject* ui = GameObject::Create("Flaps");
    auto* slider = ui->AddComponent<engine::Slider>();
    // The range has to be widened before 60 is set, so that the value fits in it.
    slider->maxValue = 100.f;
    auto* flaps = ui->AddComponent<SliderValue>();
    flaps->slider = slider;
    flaps->body = body;
    slider->setValue(60.f);
    body->setVelocity({0, 0, 100});
    flaps->Update();
    EXPECT_EQ(flaps->valueText, "60%");
    // One Update takes 0.5 off the speed of 100. No frame is stepped, so nothing else can change
    // the velocity.
    EXPECT_FLOAT_EQ(body->velocity().z, 99.5f);
    slider->setValue(0.5f);
    flaps->Update();
    EXPECT_FLOAT_EQ(body->velocity().z, 99.5f);  // flaps up: no bleed
}

TEST(ThrottleWidget, ShowsTheEngineFailureOnceAMissionFlagsIt) {
    engine::Engine eng;
    GameObject* w = GameObject::Create("Throttle");
    auto* anim = w->AddComponent<engine::Animator>();
    auto* widget = w->AddComponent<GamePlayUITouchManager>();
    widget->kind = GamePlayUITouchManager::Kind::Throttle;
    // The flag is static and shared by all widgets, so it is set to a known value first and
    // cleared again at the end.
    GamePlayUITouchManager::airplaneExploded = false;
    widget->Update();
    EXPECT_FALSE(anim->GetBool("isExploded"));
    GamePlayUITouchManager::airplaneExploded = true;
    widget->Update();
    EXPECT_TRUE(anim->GetBool("isExploded"));
    GamePlayUITouchManager::airplaneExploded = false;
}

}  // namespace
