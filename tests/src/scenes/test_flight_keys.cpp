// The desktop's keys in the flight scene press the HUD's own buttons the way a finger does:
// only buttons that show and are not covered, so the briefing, the pause panel and the result
// screens keep the cockpit to themselves, and the briefing still takes its tap while the
// camera waits for it.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "support/ScratchSave.h"
#include "flight/DesktopControls.h"
#include "flightscene/FlightHud.h"
#include "scenes/FlightScene.h"
#include "missions/MissionTable.h"
#include "services/GameSounds.h"
#include "engine/core/Core.h"
#include "engine/input/Input.h"
#include "engine/platform/Gamepad.h"
#include "engine/storage/Application.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/UI.h"
#include "flight/AeroplaneCustomeController.h"
#include "flight/CameraFollow.h"
#include "flight/InputController.h"
#include "flightscene/GamePlayManager.h"
#include "flightscene/MissionCompleteManager.h"
#include "flightscene/MissionFailedManager.h"
#include "flightscene/PausePanel.h"
#include "panels/BrawnPanel.h"
#include "panels/UIManager.h"
#include "progress/BrawnManager.h"
#include "progress/ProgressStartup.h"

using namespace contrail;
using namespace engine;

namespace {

constexpr float kDt = 1.f / 60.f;

/// Plays the window: what the test feeds lands at the start of the next frame, after the
/// engine has aged the last frame's edges.
class Feeder : public EngineSystem {
public:
    std::vector<std::function<void()>> next;
    void BeginFrame() override {
        Gamepad::Feed::BeginFrame();
        for (auto& f : next) f();
        next.clear();
    }
};

Vector2 Centre(GameObject* widget) {
    RectTransform* rt = RectTransform::Find(widget);
    rt->ForceUpdate();
    Vector3 c[4];
    rt->GetWorldCorners(c);
    return {(c[0].x + c[2].x) * 0.5f, (c[0].y + c[2].y) * 0.5f};
}

// --- the finger on its own ------------------------------------------------------------------

class Finger : public ::testing::Test {
protected:
    void SetUp() override {
        Input::Feed::Reset();
        Input::Feed::ScreenSize(1920, 1080);
        eng_ = std::make_unique<Engine>();
        GameObject* root = GameObject::Create("Canvas");
        root->AddComponent<Canvas>();
        RectTransform::Of(root);
        RectTransform* b = RectTransform::Create("Button", root->transform());
        b->Place({0.5f, 0.5f}, {0, 0}, {200, 100});
        b->gameObject()->AddComponent<Image>();
        button = b->gameObject()->AddComponent<Button>();
        button->onClick.AddListener([this] { ++clicks; });
        auto* trigger = b->gameObject()->AddComponent<EventTrigger>();
        trigger->onPointerDown.AddListener([this](PointerEventData&) { ++downs; });
        trigger->onPointerUp.AddListener([this](PointerEventData&) { ++ups; });
        RectTransform* label = RectTransform::Create("Label", b->transform());
        label->Stretch();
        label->gameObject()->AddComponent<Image>();  // a part of the button: still the button
        // A screen that comes up over it; the last child draws on top.
        RectTransform* s = RectTransform::Create("Screen", root->transform());
        s->Stretch();
        s->gameObject()->AddComponent<Image>();
        screen = s->gameObject();
        screen->SetActive(false);
        eng_->Step(kDt);
    }
    void TearDown() override {
        eng_.reset();
        Input::Feed::Reset();
    }
    std::unique_ptr<Engine> eng_;
    Button* button = nullptr;
    GameObject* screen = nullptr;
    int clicks = 0, downs = 0, ups = 0;
};

TEST_F(Finger, TapsOnlyWhatAFingerCouldTouch) {
    const struct {
        const char* what;
        bool covered, hidden, interactable, taps;
    } cases[] = {
        {"a button in the open", false, false, true, true},
        {"a button under a screen", true, false, true, false},
        {"a hidden button", false, true, true, false},
        {"a button switched off", false, false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        clicks = downs = ups = 0;
        screen->SetActive(c.covered);
        button->gameObject()->SetActive(!c.hidden);
        button->setInteractable(c.interactable);
        eng_->Step(kDt);
        EXPECT_EQ(KeyFinger::Reaches(button->gameObject()), c.taps);
        EXPECT_EQ(KeyFinger::Tap(button->gameObject()), c.taps);
        EXPECT_EQ(clicks, c.taps ? 1 : 0);
        EXPECT_EQ(downs, c.taps ? 1 : 0);
        EXPECT_EQ(ups, c.taps ? 1 : 0);
    }
}

TEST_F(Finger, AHeldButtonIsLetGoEvenWhenAScreenHasCoveredIt) {
    ASSERT_TRUE(KeyFinger::Press(button->gameObject()));
    EXPECT_EQ(downs, 1);
    EXPECT_EQ(ups, 0);
    EXPECT_EQ(clicks, 0) << "a press is not a click";
    screen->SetActive(true);
    button->gameObject()->SetActive(false);
    eng_->Step(kDt);
    KeyFinger::Release(button->gameObject());
    EXPECT_EQ(ups, 1);
    EXPECT_FALSE(KeyFinger::Press(button->gameObject()));
    EXPECT_EQ(downs, 1);
}

TEST_F(Finger, TapFirstPressesTheFirstButtonInReach) {
    int other = 0;
    RectTransform* o = RectTransform::Create("Other", screen->transform());
    o->Place({0.5f, 0.5f}, {0, -300}, {200, 100});
    o->gameObject()->AddComponent<Image>();
    o->gameObject()->AddComponent<Button>()->onClick.AddListener([&other] { ++other; });
    // Only the screen's own button is in reach while it is up.
    screen->SetActive(true);
    eng_->Step(kDt);
    EXPECT_TRUE(KeyFinger::TapFirst({button->gameObject(), o->gameObject()}));
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(other, 1);
    screen->SetActive(false);
    eng_->Step(kDt);
    EXPECT_TRUE(KeyFinger::TapFirst({nullptr, button->gameObject(), o->gameObject()}));
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(other, 1);
    EXPECT_FALSE(KeyFinger::TapFirst({o->gameObject()}));
}

// --- the flight scene -----------------------------------------------------------------------

/// Mission 2 without its script: the base mission with the briefing, flown by the desktop
/// controls as a player at a window would.
class FlightKeys : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir_ = harness::OpenScratchSave(std::string("keys.") + info->name());
        Gamepad::Feed::Reset();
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
        PlayerPrefs::SetInt("MISSION_NO", 2);
        SceneManager::LoadScene("GamePlay");
        Frames(5);
        gpm = GamePlayManager::_Instance;
        controls = FindObjectOfType<FlightControls>();
        desktop = FindObjectOfType<DesktopControls>();
    }
    void TearDown() override {
        missiontable::testing::Reset();
        eng_.reset();
        SceneManager::ClearRegistry();
        PlayerPrefs::Close();
        Application::SetPersistentDataPath("");
        Time::setTimeScale(1.f);
        Input::Feed::Reset();
        Gamepad::Feed::Reset();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) eng_->Step(kDt);
    }
    void Seconds(float s) { Frames(static_cast<int>(s / kDt + 0.5f)); }
    void Key(const char* key, bool down) {
        feeder_->next.push_back([k = std::string(key), down] { Input::Feed::Key(k, down); });
    }
    void Press(const char* key) {
        Key(key, true);
        Frames(1);
        Key(key, false);
        Frames(1);
    }
    void Hold(const char* key, float seconds) {
        Key(key, true);
        Seconds(seconds);
        Key(key, false);
        Frames(1);
    }
    bool BriefingUp() const {
        return gpm && gpm->descriptionPrompt && gpm->descriptionPrompt->activeInHierarchy();
    }
    /// Accepts the briefing and waits for the camera's swing to hand the HUD over.
    void IntoTheFlight() {
        ASSERT_TRUE(BriefingUp());
        Press("return");
        ASSERT_FALSE(BriefingUp());
        for (float t = 0; t < 30.f && !KeyFinger::Reaches(gpm->ThrottleInput.get()); t += kDt)
            Frames(1);
        ASSERT_TRUE(KeyFinger::Reaches(gpm->ThrottleInput.get())) << "the swing never ended";
        ASSERT_TRUE(gpm->pauseAvailable());
    }
    bool PausePanelUp() const { return UIManager::Instance().IsOpen("PausePanel"); }

    std::filesystem::path dir_;
    std::unique_ptr<Engine> eng_;
    std::shared_ptr<Feeder> feeder_;
    GamePlayManager* gpm = nullptr;
    FlightControls* controls = nullptr;
    DesktopControls* desktop = nullptr;
};

TEST_F(FlightKeys, APlayerAtAWindowFliesWithTheDesktopControls) {
    ASSERT_NE(gpm, nullptr);
    ASSERT_NE(controls, nullptr);
    ASSERT_NE(desktop, nullptr);
    EXPECT_EQ(controls->desktop.get(), desktop);
    EXPECT_TRUE(static_cast<bool>(desktop->cockpit.brake));
    EXPECT_TRUE(static_cast<bool>(desktop->cockpit.speed2x));
}

TEST_F(FlightKeys, TheBriefingTakesATapWhileTheCameraWaitsForIt) {
    ASSERT_TRUE(BriefingUp());
    ASSERT_TRUE(controls->briefingAccept);
    Seconds(2.f);  // the camera holds its swing while the briefing is up
    ASSERT_TRUE(BriefingUp());
    const Vector2 at = Centre(controls->briefingAccept.get());
    feeder_->next.push_back([at] {
        Input::Feed::MouseMove(at);
        Input::Feed::MouseButton(0, true);
    });
    Frames(1);
    feeder_->next.push_back([] { Input::Feed::MouseButton(0, false); });
    Frames(2);
    EXPECT_FALSE(BriefingUp());
    EXPECT_FALSE(gpm->isPause);
}

TEST_F(FlightKeys, TheThrottleKeysWaitForTheBriefingAndTheSwingThenMoveTheLever) {
    ASSERT_TRUE(BriefingUp());
    Hold("left shift", 1.f);
    EXPECT_FLOAT_EQ(Input::GetAxis("Throttle"), 0.f) << "the lever is under the briefing";
    Press("return");
    Hold("left shift", 1.f);
    EXPECT_FLOAT_EQ(Input::GetAxis("Throttle"), 0.f) << "the HUD waits for the camera's swing";
    for (float t = 0; t < 30.f && !KeyFinger::Reaches(gpm->ThrottleInput.get()); t += kDt)
        Frames(1);
    Hold("left shift", 1.f);
    EXPECT_GT(Input::GetAxis("Throttle"), 0.2f);
}

TEST_F(FlightKeys, KeysPressOnlyTheCockpitButtonsThatShow) {
    IntoTheFlight();
    auto* input = FindObjectOfType<InputController>();
    ASSERT_NE(input, nullptr);
    ASSERT_TRUE(gpm->BreakUIObject);
    auto* brake = gpm->BreakUIObject->GetComponent<Toggle>();
    ASSERT_NE(brake, nullptr);
    // On the runway the brake shows and double speed does not.
    ASSERT_TRUE(gpm->BreakUIObject->activeInHierarchy());
    ASSERT_FALSE(controls->speed2xButton->activeInHierarchy());
    Press("b");
    EXPECT_TRUE(brake->isOn()) << "the key pressed the brake the screen shows";
    EXPECT_TRUE(gpm->isBreak);
    Press("b");
    EXPECT_FALSE(brake->isOn());
    EXPECT_FALSE(gpm->isBreak);
    Press("x");
    EXPECT_FALSE(input->isSpeed2X) << "no double speed on the ground";
}

// The trainer has no stunt buttons: their keys press nothing that is not on the screen.
TEST_F(FlightKeys, TheRollKeyDoesNothingWhereTheCockpitShowsNoRollButton) {
    IntoTheFlight();
    auto* input = FindObjectOfType<InputController>();
    ASSERT_NE(input, nullptr);
    ASSERT_TRUE(controls->rollButton);
    ASSERT_FALSE(controls->rollButton->activeInHierarchy()) << "the trainer shows a roll button";
    const float before = input->maxRollAngle;
    Key("e", true);
    Frames(5);
    EXPECT_FALSE(input->isRollingg);
    EXPECT_FLOAT_EQ(input->maxRollAngle, before) << "the roll button was pressed";
    Key("e", false);
    Frames(1);
}

// Escape, then the pause card's home button: the menu opens, and the game's clock runs again.
TEST_F(FlightKeys, ThePauseCardLeadsBackToTheMenuUnfrozen) {
    IntoTheFlight();
    Press("escape");
    ASSERT_TRUE(PausePanelUp());
    auto* pause = UIManager::Instance().GetPanel<contrail::PausePanel>();
    ASSERT_NE(pause, nullptr);
    ASSERT_NE(pause->homeBtn, nullptr);
    pause->homeBtn->onClick.Invoke();
    for (int i = 0; i < 600 && SceneManager::GetActiveScene()->name() != "MainMenu"; ++i) Frames(1);
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "MainMenu");
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.f);
}

TEST_F(FlightKeys, EscapePausesAndResumesButLeavesAResultScreenAlone) {
    IntoTheFlight();
    Press("escape");
    EXPECT_TRUE(PausePanelUp());
    EXPECT_LT(Time::timeScale(), 0.01f);
    Hold("left shift", 0.5f);
    EXPECT_FLOAT_EQ(Input::GetAxis("Throttle"), 0.f) << "the lever is under the pause panel";
    Press("escape");
    Frames(30);
    EXPECT_FALSE(PausePanelUp());
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.f);

    ASSERT_NE(MissionFailedManager::_instance, nullptr);
    MissionFailedManager::_instance->MissionFailed("test", nullptr);
    Frames(30);
    ASSERT_TRUE(gpm->MissionFailedPrompt->activeInHierarchy());
    Press("escape");
    Frames(10);
    EXPECT_FALSE(PausePanelUp()) << "a pause over the failed screen";
    EXPECT_TRUE(KeyFinger::Reaches(controls->failedRetry.get())) << "Return has the retry to press";
}

// RESTART with no stamina opens the offer over the pause card. Escape then closes the offer
// only: the pause card stays and the flight stays frozen until a second Escape resumes it.
TEST_F(FlightKeys, EscapeOverTheStaminaOfferClosesItAndLeavesThePause) {
    IntoTheFlight();
    Press("escape");
    ASSERT_TRUE(PausePanelUp());
    auto* pause = UIManager::Instance().GetPanel<contrail::PausePanel>();
    ASSERT_NE(pause, nullptr);
    contrail::BrawnManager::Instance().SetBrawns(0);
    pause->restartBtn->onClick.Invoke();
    ASSERT_NE(UIManager::Instance().GetPanel<contrail::BrawnPanel>(), nullptr);
    Frames(30);
    Press("escape");
    Frames(40);
    EXPECT_EQ(UIManager::Instance().GetPanel<contrail::BrawnPanel>(), nullptr);
    EXPECT_TRUE(PausePanelUp()) << "the pause card stays";
    EXPECT_LT(Time::timeScale(), 0.01f) << "the flight stays frozen";
    EXPECT_EQ(contrail::BrawnManager::Instance().Brawns(), 0);
    Press("escape");
    Frames(30);
    EXPECT_FALSE(PausePanelUp());
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.f);
}

TEST_F(FlightKeys, AfterAWinReturnHasTheResultScreensButtonToPressAndEscapeDoesNotPause) {
    IntoTheFlight();
    ASSERT_NE(MissionCompleteManager::_instance, nullptr);
    MissionCompleteManager::_instance->MISSION_COMPLETE(true, true, true, 1);
    Seconds(8.f);
    ASSERT_TRUE(gpm->MissionCompletePrompt->activeInHierarchy());
    Press("escape");
    EXPECT_FALSE(PausePanelUp());
    // The level-up prompt may lie over the result; whichever is on top has the button.
    EXPECT_TRUE(KeyFinger::Reaches(controls->completeNext.get()) ||
                KeyFinger::Reaches(controls->levelUpNext.get()));
    EXPECT_FALSE(KeyFinger::Reaches(gpm->BreakUIObject.get()))
        << "the cockpit shows through the result";
    EXPECT_TRUE(controls->Confirm());
    Frames(5);
}

TEST_F(FlightKeys, TheCameraListOpensOnItsButtonAndTheCameraKeyStepsThroughItsViews) {
    IntoTheFlight();
    ASSERT_TRUE(controls->camera);
    ASSERT_TRUE(gpm->cameraList);
    EXPECT_FALSE(gpm->cameraList->activeInHierarchy());
    // Missions add to the HUD after it is built (the radar, right under the button).
    GameObject* radar = RectTransform::Create("Radar", gpm->m_GameUI->transform())->gameObject();
    // A tap on the button opens the list; a view from it switches the camera and closes it.
    ASSERT_TRUE(KeyFinger::Tap(controls->cameraButton.get()));
    Frames(30);
    ASSERT_TRUE(gpm->cameraList->activeInHierarchy()) << "the list never opened";
    EXPECT_GT(gpm->cameraList->transform()->GetSiblingIndex(),
              radar->transform()->GetSiblingIndex())
        << "the open list is drawn under the radar";
    Transform* cockpit = gpm->cameraList->transform()->FindDeep("View1");
    ASSERT_NE(cockpit, nullptr);
    ASSERT_TRUE(KeyFinger::Tap(cockpit->gameObject()));
    Frames(30);
    EXPECT_EQ(controls->camera->_cameraType, CameraType::Interior);
    EXPECT_FALSE(gpm->cameraList->activeInHierarchy());
    ASSERT_TRUE(KeyFinger::Tap(controls->cameraButton.get()));
    Frames(30);
    EXPECT_TRUE(gpm->cameraList->activeInHierarchy()) << "the list opens a second time too";

    // The key goes round the list's views in its order without opening it.
    const CameraType after[] = {CameraType::MoveAllAxis, CameraType::Static, CameraType::MoveYAxis,
                                CameraType::Swipeable,   CameraType::Normal, CameraType::Interior};
    for (CameraType want : after) {
        Press("c");
        EXPECT_EQ(controls->camera->_cameraType, want);
    }
}

}  // namespace
