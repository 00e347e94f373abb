// The start-up as a player meets it, with the game registered and booted as the window boots
// it and the desktop's own native services: a first start waits for the consent and the
// advertising answer, a later start remembers both and reaches the title page within a second,
// and a headless run starts straight in the menu.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "FlightGameHarness.h"
#include "engine/core/Core.h"
#include "engine/input/Input.h"
#include "engine/platform/NativeServices.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/UI.h"
#include "progress/PlayerPrefsHelper.h"
#include "progress/ProgressKeys.h"
#include "scenes/Game.h"
#include "services/ClientIdeSystem.h"
#include "startup/StartupScenes.h"

using namespace engine;

namespace {

struct KeyPress : EngineSystem {
    std::string key, held;
    void BeginFrame() override {
        if (!held.empty()) Input::Feed::Key(held, false);
        held = std::exchange(key, {});
        if (!held.empty()) Input::Feed::Key(held, true);
    }
};

class StartupFlow : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = harness::OpenScratchSave("startup-flow." +
                                        std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    }
    void TearDown() override {
        Stop();
        harness::CloseScratchSave();
        std::filesystem::remove_all(dir_);
    }
    /// Boots the game as `contrail` does for a window (or headless), and opens its first scene.
    std::string Boot(bool headless) {
        Stop();
        LaunchArgs::Clear();
        RunReport::Clear();
        if (headless) LaunchArgs::Set("headless", "1");
        eng_ = std::make_unique<Engine>();
        ui::EnsureSystem();
        keys_ = std::make_shared<KeyPress>();
        eng_->AddSystem(keys_);
        SceneManager::ClearRegistry();
        contrail::RegisterGame();
        const std::string first = contrail::DefaultSceneName();
        contrail::BootGame();
        SceneManager::LoadScene(first);
        eng_->Step();
        return first;
    }
    void Stop() {
        if (!eng_) return;
        eng_->RunShutdownHooks();
        eng_.reset();
        NativeServices::ClearReceiver();
        NativeServices::Uninstall();
        contrail::ClientIdeSystem::ResetPending();
        SceneManager::ClearRegistry();
        LaunchArgs::Clear();
        Input::Feed::Reset();
    }
    /// A new run on the same save: what was flushed is all that is left.
    void Restart() {
        Stop();
        PlayerPrefs::Save();
        PlayerPrefs::Close();
        PlayerPrefs::Open((dir_ / "prefs.sqlite").string());
    }
    void Press(const std::string& key) {
        keys_->key = key;
        eng_->Step();
        eng_->Step();
    }
    /// Game seconds until the scene named `name` is active, or -1 within `limit`.
    float SecondsUntil(std::string_view name, float limit) {
        for (int i = 0; i <= static_cast<int>(limit * 60.f); ++i) {
            Scene* s = SceneManager::GetActiveScene();
            if (s && s->name() == name) return static_cast<float>(i) / 60.f;
            eng_->Step();
        }
        return -1.f;
    }
    static std::string ActiveName() {
        Scene* s = SceneManager::GetActiveScene();
        return s ? s->name() : std::string();
    }

    std::unique_ptr<Engine> eng_;
    std::shared_ptr<KeyPress> keys_;
    std::filesystem::path dir_;
};

}  // namespace

TEST_F(StartupFlow, AFirstStartAsksBothQuestionsAndALaterOneReachesTheTitlePageWithinASecond) {
    EXPECT_EQ(Boot(false), "Privacy");
    EXPECT_EQ(SceneManager::GetBuildIndex("Privacy"), 0);
    EXPECT_EQ(SceneManager::GetBuildIndex("Splash"), 1);
    EXPECT_EQ(SceneManager::GetBuildIndex("MainMenu"), 2);
    EXPECT_EQ(SceneManager::GetBuildIndex("GamePlay"), 3);
    // The consent waits for the player.
    EXPECT_EQ(SecondsUntil("Splash", 8.f), -1.f);
    Press("return");
    EXPECT_EQ(contrail::PlayerPrefsHelper::getAdMobGDPRPromptOpen(), false);
    // The advice for its full time on a first start, then the splash, whose prompt waits too.
    EXPECT_NEAR(SecondsUntil("Splash", 3.f), 1.5f, 0.1f);
    EXPECT_EQ(SecondsUntil("MainMenu", 5.f), -1.f);
    Press("left");
    Press("return");
    EXPECT_EQ(ActiveName(), "MainMenu");
    EXPECT_TRUE(contrail::PlayerPrefsHelper::getAdMobGDPRPromptOpen());
    EXPECT_EQ(contrail::PlayerPrefsHelper::getAdMobConsent(), 0);

    Restart();
    EXPECT_EQ(Boot(false), "Privacy");
    const float toTitle = SecondsUntil("MainMenu", 3.f);
    EXPECT_GT(toTitle, 0.f);
    EXPECT_LE(toTitle, 1.f);
}

TEST_F(StartupFlow, AHeadlessRunStartsInTheMenu) {
    EXPECT_EQ(Boot(true), "MainMenu");
    EXPECT_EQ(ActiveName(), "MainMenu");
}
