// The cockpit controls that only some flights show: the swipe area appears only where the
// mission allows swipe rolls (and the K key rolls only there), the stick scheme shows a yoke
// that leans with the stick, the calibration button makes the phone's present attitude level,
// and the aircraft built to be thrown about carry wing-tip trails.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <vector>
#include <memory>
#include <string>

#include "support/ScratchSave.h"
#include "flight/DesktopControls.h"
#include "scenes/FlightAircraft.h"
#include "flightscene/FlightHud.h"
#include "scenes/FlightScene.h"
#include "missions/MissionTable.h"
#include "services/GameSounds.h"
#include "engine/core/Core.h"
#include "engine/input/Input.h"
#include "engine/storage/Application.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/UI.h"
#include "flight/AeroplaneCustomeController.h"
#include "flight/Calibration.h"
#include "flight/SwipeInput.h"
#include "flight/TilltController.h"
#include "progress/Catalogues.h"
#include "events/Events.h"
#include "flightscene/GamePlayManager.h"
#include "flightscene/MissionSpecs.h"
#include "progress/AeroplanesContainer.h"
#include "progress/BrawnManager.h"
#include "progress/ProgressStartup.h"

using namespace contrail;
using namespace engine;

namespace {

// One simulated frame, a sixtieth of a second: the waits below count frames with it, so 70 frames
// come to about 1.17 s of game time whatever the machine's speed.
constexpr float kDt = 1.f / 60.f;

/// Plays the window: what the test feeds lands at the start of the next frame.
class Feeder : public EngineSystem {
public:
    // Run in order and then dropped, so each entry acts for one frame only. An entry must not
    // queue another while it runs: that would grow the vector under the loop walking it.
    std::vector<std::function<void()>> next;
    void BeginFrame() override {
        for (auto& f : next) f();
        next.clear();
    }
};

// Gives each test its own save folder and engine. The scene is not loaded by SetUp, so a test can
// write preferences before it calls Fly, or build aircraft without flying at all.
class CockpitExtras : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The running test's name goes into the folder's name, which keeps one test's preferences
        // out of another's.
        dir_ = harness::OpenScratchSave(std::string("cockpit.") + info->name());
        Input::Feed::ScreenSize(1920, 1080);
        LaunchArgs::Clear();
        RunReport::Clear();
        eng_ = std::make_unique<Engine>();
        feeder_ = std::make_shared<Feeder>();
        eng_->AddSystem(feeder_);
        SceneManager::ClearRegistry();
        missiontable::testing::NoScripts();
        RegisterFlightScene();
        progress::RunStartupChecks();
        RegisterGameSounds();
    }
    void TearDown() override {
        missiontable::testing::Reset();
        // The engine, and the scene objects with it, goes while the registry and the preferences
        // are still open. The time scale and the input feed are global and outlive it, so they are
        // put back by hand.
        eng_.reset();
        SceneManager::ClearRegistry();
        PlayerPrefs::Close();
        Application::SetPersistentDataPath("");
        Time::setTimeScale(1.f);
        Input::Feed::Reset();
    }
    // Both preferences are written before the scene loads, so the load finds them. A failed ASSERT
    // in here leaves only this helper, not the test, which is why the callers check gpm again.
    void Fly(int mission, int aircraft = 0) {
        PlayerPrefs::SetInt("MISSION_NO", mission);
        PlayerPrefs::SetInt("AEROPLANE_INDEX", aircraft);
        SceneManager::LoadScene("GamePlay");
        Frames(5);
        gpm = GamePlayManager::_Instance;
        ASSERT_NE(gpm, nullptr);
        // Accept the briefing and wait for the camera's swing to hand the HUD over.
        gpm->DescriptionAccept();
        // Ends as soon as the throttle can be touched and gives up after 30 s of game time, about
        // 1800 frames; the assertion after it tells the two endings apart.
        for (float t = 0; t < 30.f && !KeyFinger::Reaches(gpm->ThrottleInput.get()); t += kDt) Frames(1);
        ASSERT_TRUE(KeyFinger::Reaches(gpm->ThrottleInput.get()));
    }
    // Down and up are queued for separate frames, so the game sees a whole frame with the key
    // held. The name is copied into each closure.
    void Press(const char* key) {
        feeder_->next.push_back([k = std::string(key)] { Input::Feed::Key(k, true); });
        Frames(1);
        feeder_->next.push_back([k = std::string(key)] { Input::Feed::Key(k, false); });
        Frames(1);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) eng_->Step(kDt);
    }
    // Null when the flight or its HUD is not there, as well as when no child has that name.
    GameObject* Hud(const char* name) const {
        Transform* t = gpm && gpm->m_GameUI ? gpm->m_GameUI->transform()->FindDeep(name) : nullptr;
        return t ? t->gameObject() : nullptr;
    }
    std::filesystem::path dir_;
    std::unique_ptr<Engine> eng_;
    std::shared_ptr<Feeder> feeder_;
    // Not owned: it points into the loaded scene and is void once the engine is reset.
    GamePlayManager* gpm = nullptr;
};

}  // namespace

TEST_F(CockpitExtras, TheSwipeAreaShowsOnlyWhereTheMissionAllowsSwipeRolls) {
    Fly(2);
    ASSERT_NE(gpm, nullptr);
    GameObject* area = Hud("SwipeArea");
    ASSERT_NE(area, nullptr);
    MissionSpecs* mission = MissionSpecs::Running();
    ASSERT_NE(mission, nullptr);
    int lefts = 0;
    // The handler writes to a local by reference, so it must be removed, under this same owner and
    // name, before that local goes out of scope.
    Events::_Instance->_leftSwipe.Subscribe(this, "count", [&lefts] { ++lefts; });

    ASSERT_FALSE(mission->isSwipeable);
    Frames(2);
    EXPECT_FALSE(area->activeInHierarchy());
    Press("k");
    EXPECT_EQ(lefts, 0) << "no swipe roll where the mission does not allow it";

    // Flipped in mid-flight with no reload: the area has to follow the flag within two frames.
    mission->isSwipeable = true;
    Frames(2);
    EXPECT_TRUE(area->activeInHierarchy());
    // Later siblings draw on top, so as the first child the area leaves the buttons above it to
    // take their own touches.
    EXPECT_EQ(area->transform()->GetSiblingIndex(), 0) << "under every button";
    Press("k");
    EXPECT_EQ(lefts, 1);
    Events::_Instance->_leftSwipe.Unsubscribe(this, "count");
}

TEST_F(CockpitExtras, TheStickSchemeShowsAYokeThatLeansWithTheStick) {
    // Set before the flight so that the scene starts in the stick scheme; a change made later
    // takes SelectControlScheme to apply it.
    PlayerPrefs::SetInt("Joystick_State", 1);
    Fly(2);
    ASSERT_NE(gpm, nullptr);
    ASSERT_TRUE(gpm->Joystick3D);
    EXPECT_TRUE(gpm->Joystick3D->activeInHierarchy());
    Transform* yoke = gpm->Joystick3D->transform()->FindDeep("Yoke");
    ASSERT_NE(yoke, nullptr);
    Input::SetAxis("Horizontal", 0.5f);
    Input::SetAxis("Pitch", 0.f);
    Frames(1);
    // Half a stick to the right leans the yoke 20 degrees. DeltaAngle takes the short way round,
    // so an angle reported as 340 also reads as -20.
    EXPECT_NEAR(Mathf::DeltaAngle(0.f, yoke->localEulerAngles().z), -20.f, 0.01f);
    // The tilt scheme hides it.
    PlayerPrefs::SetInt("Joystick_State", 0);
    gpm->SelectControlScheme();
    EXPECT_FALSE(gpm->Joystick3D->activeInHierarchy());
}

TEST_F(CockpitExtras, CalibrationMakesThePresentAttitudeLevelAndShowsItsReadOutForASecond) {
    PlayerPrefs::SetInt("Joystick_State", 0);
    Fly(2);
    ASSERT_NE(gpm, nullptr);
    // The pretend phone of the desktop would feed its own tilt; hold the phone by hand here.
    if (auto* d = FindObjectOfType<DesktopControls>()) d->setEnabled(false);
    // About one g in length (0.09 + 0.64 + 0.25 = 0.98, root 0.99), with 0.3 of it sideways.
    Input::Feed::Acceleration({0.3f, -0.8f, -0.5f});  // held tilted both ways
    Frames(2);
    auto* cal = FindObjectOfType<Calibration>(true);
    ASSERT_NE(cal, nullptr);
    ASSERT_TRUE(cal->pitchTilt);
    ASSERT_TRUE(cal->rollTilt);
    // Shows that the tilt steers before calibration; without this, the zeros expected below could
    // come from input that never arrived.
    EXPECT_GT(std::fabs(Input::GetAxis("Horizontal")), 0.2f);
    GameObject* button = Hud("Calibration");
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(button->activeInHierarchy()) << "on the tilt card";
    ASSERT_TRUE(KeyFinger::Tap(button));
    Frames(2);
    // The phone is still held at the same tilt, so a zero here can only come from a moved neutral
    // point.
    EXPECT_NEAR(Input::GetAxis("Horizontal"), 0.f, 1e-3f);
    EXPECT_NEAR(Input::GetAxis("Pitch"), 0.f, 1e-3f);
    EXPECT_TRUE(cal->calibrationPanel->activeInHierarchy());
    // With the two frames already run since the tap, this makes 72 frames, or 1.2 s: just past the
    // second the read-out stays up.
    Frames(70);
    EXPECT_FALSE(cal->calibrationPanel->activeInHierarchy()) << "the read-out closes a second later";
}

TEST_F(CockpitExtras, StuntPlanesAndFightersCarryWingTipTrailsAndTheStarterDoesNot) {
    // No flight is loaded here, so the aircraft prefabs are registered directly for Instantiate to
    // find.
    RegisterFlightAircraft();
    const auto& list = AeroplanesContainer::StaticList();
    int withTrails = 0;
    for (const AeroplaneObject& a : list) {
        GameObject* go = Instantiate(catalogue::AircraftPrefabName(a.model));
        ASSERT_NE(go, nullptr) << a.model;
        auto* plane = go->GetComponent<AeroplaneCustomeController>();
        ASSERT_NE(plane, nullptr) << a.model;
        // The expectation comes from the catalogue's own flags, so an aircraft added to the list
        // is checked without touching this test.
        const bool should = a.isStunt || a.isFighter;
        EXPECT_EQ(static_cast<bool>(plane->Trails), should) << a.model;
        if (plane->Trails) {
            ++withTrails;
            EXPECT_EQ(plane->Trails->transform()->childCount(), 2) << "one for each wing tip";
            EXPECT_FALSE(plane->Trails->activeSelf()) << "the flight model switches them on";
        }
        Object::Destroy(go);
        // A frame between aircraft lets the engine deal with the destroyed one before the next is
        // built.
        Frames(1);
    }
    // If no aircraft were flagged and none had trails, the loop would pass without testing the
    // wing tips; this rules that out.
    EXPECT_GT(withTrails, 0);
    EXPECT_FALSE(list[0].isStunt || list[0].isFighter);
}
