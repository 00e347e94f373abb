// The sandbox flown from a desktop: the keys press the cockpit's switches as the mouse does,
// only those that show, and the trainer's missing stunt and weapon buttons stay missing.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "flight/DesktopControls.h"
#include "scenes/Sandbox.h"
#include "scenes/SandboxHud.h"
#include "services/GameSounds.h"
#include "engine/core/Core.h"
#include "engine/input/Input.h"
#include "engine/platform/Gamepad.h"
#include "engine/storage/Application.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/UI.h"
#include "flight/GamePlayUITouchManager.h"
#include "flight/InputController.h"
#include "flight/SpeedMode.h"

using namespace contrail;
using namespace engine;

namespace {

constexpr float kDt = 1.f / 60.f;

// Holds input back until the engine opens its next frame, then runs each queued action once. An
// action must not add to the list itself, as the list is being walked and is cleared straight
// afterwards.
class Feeder : public EngineSystem {
public:
    std::vector<std::function<void()>> next;
    void BeginFrame() override {
        Gamepad::Feed::BeginFrame();
        for (auto& f : next) f();
        next.clear();
    }
};

class SandboxKeys : public ::testing::Test {
protected:
    // Storage and input are reset before the engine exists, and the feeder and scene registrations
    // are in place before the scene is loaded by name. The hud and input pointers are looked up
    // only after 30 frames, half a second of game time.
    void SetUp() override {
        const auto dir =
            std::filesystem::path(CONTRAIL_BINARY_DIR) / "tests" / "scratch" / "sandbox-keys";
        // The folder is wiped first, so preferences saved by an earlier test or run cannot change
        // this one.
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        Application::SetPersistentDataPath(dir.string());
        PlayerPrefs::Open((dir / "prefs.sqlite").string());
        Input::Feed::Reset();
        Gamepad::Feed::Reset();
        Input::Feed::ScreenSize(1920, 1080);
        LaunchArgs::Clear();
        eng_ = std::make_unique<Engine>();
        feeder_ = std::make_shared<Feeder>();
        eng_->AddSystem(feeder_);
        SceneManager::ClearRegistry();
        RegisterGameSounds();
        RegisterSandbox();
        SceneManager::LoadScene("sandbox");
        Frames(30);
        hud = FindObjectOfType<SandboxHud>();
        input = FindObjectOfType<InputController>();
    }
    // The engine goes first, while the preferences are still open for anything that uses them on
    // the way out. Time scale and input state are global and would otherwise carry over into the
    // next test.
    void TearDown() override {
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
    // Queues the change and steps one frame, so the key has already been fed when this returns.
    // The lambda owns a copy of the key's name.
    void Key(const char* key, bool down) {
        feeder_->next.push_back([k = std::string(key), down] { Input::Feed::Key(k, down); });
        Frames(1);
    }
    // Takes two frames, one for down and one for up, so the game sees a whole press instead of
    // both changes at once.
    void Press(const char* key) {
        Key(key, true);
        Key(key, false);
    }
    std::unique_ptr<Engine> eng_;
    std::shared_ptr<Feeder> feeder_;
    SandboxHud* hud = nullptr;
    InputController* input = nullptr;
};

TEST_F(SandboxKeys, KeysPressTheSwitchesThatShowAndNothingTheTrainerLacks) {
    ASSERT_NE(hud, nullptr);
    ASSERT_NE(input, nullptr);
    ASSERT_NE(FindObjectOfType<DesktopControls>(), nullptr);
    GamePlayUITouchManager* brake = hud->brakeButton.get();
    SpeedMode* fast = hud->speed2xButton.get();
    ASSERT_NE(brake, nullptr);
    ASSERT_NE(fast, nullptr);
    // On the runway the brake shows and double speed does not.
    ASSERT_TRUE(brake->gameObject()->activeInHierarchy());
    // A precondition for the "x" check below: a key that does nothing proves something only while
    // its button is hidden.
    ASSERT_FALSE(fast->gameObject()->activeInHierarchy());
    Press("b");
    EXPECT_TRUE(brake->isBrakeOn);
    Press("b");
    EXPECT_FALSE(brake->isBrakeOn);
    Press("x");
    EXPECT_FALSE(input->isSpeed2X);
    EXPECT_FALSE(fast->isPressed);
    // Held for six frames in all, the one inside Key and five more, so a roll that started late
    // would still show.
    Key("e", true);
    Frames(5);
    EXPECT_FALSE(input->isRollingg);
    EXPECT_FLOAT_EQ(input->maxRollAngle, 80.f) << "the roll button was pressed";
    Key("e", false);
}

// The same key is tried while paused and again after resuming. The brake toggles, so a press
// remembered from the pause would make the last one switch it off, and the final check would fail.
TEST_F(SandboxKeys, ThePausedSandboxKeepsItsCockpitStill) {
    ASSERT_NE(hud, nullptr);
    Press("escape");
    ASSERT_TRUE(hud->paused());
    Press("b");
    EXPECT_FALSE(hud->brakeButton->isBrakeOn);
    Press("escape");
    EXPECT_FALSE(hud->paused());
    Press("b");
    EXPECT_TRUE(hud->brakeButton->isBrakeOn);
}

TEST_F(SandboxKeys, ThePausePanelLeadsBackToTheMenuUnfrozen) {
    ASSERT_NE(hud, nullptr);
    // A scene with a single object is enough, since the test looks only at the active scene's name
    // and the time scale.
    SceneManager::RegisterScene("MainMenu", [](Scene& s) { s.CreateGameObject("MenuRoot"); });
    Press("escape");
    ASSERT_TRUE(hud->paused());
    ASSERT_NE(hud->pausePanel, nullptr);
    Transform* menu = hud->pausePanel->transform()->FindDeep("Menu");
    ASSERT_NE(menu, nullptr);
    Button* button = menu->gameObject()->GetComponent<Button>();
    ASSERT_NE(button, nullptr);
    // Runs the button's listeners directly, without a pointer, so this covers what the button does
    // and not whether it can be reached. The hud belongs to the scene being left and is not used
    // after this.
    button->onClick.Invoke();
    Frames(2);
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "MainMenu");
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.f);
}

}  // namespace
