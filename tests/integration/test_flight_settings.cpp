// The settings pop-up over the flight's pause card: a scheme picked there swaps the cockpit's
// steering widgets at once, the sound switch silences the flight's effects at once, and the
// volumes reach the mix, while the flight stays paused behind it.
#include <gtest/gtest.h>

#include "FlightGameHarness.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/UI.h"
#include "flightscene/FlightPanels.h"
#include "flightscene/GamePlayManager.h"
#include "flightscene/PausePanel.h"
#include "meta/SettingPanel.h"
#include "meta/SettingsManager.h"
#include "panels/UIManager.h"
#include "progress/PlayerPrefsHelper.h"
#include "services/SoundManager.h"

using namespace contrail;
using namespace engine;

namespace {

// Gives each test its own scratch save, named after the test, and a freshly booted engine with the
// flight, shop and settings panels registered. Teardown shuts the engine down before the save is
// closed.
class FlightSettings : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir_ = harness::OpenScratchSave(std::string("flight-settings.") + info->name());
        eng_ = harness::BootFlightGame(std::nullopt, [] {
            RegisterFlightPanels();
            RegisterShopAndSettingsPanels();
        });
    }
    void TearDown() override {
        // Bus volumes are static, not part of the engine, so the 0.25 set by the test would carry
        // over into later tests in the same process.
        for (AudioBus b : {AudioBus::Effects, AudioBus::Music, AudioBus::Master}) AudioSource::SetBusVolume(b, 1.f);
        harness::ShutDownFlightGame(eng_);
        harness::CloseScratchSave();
    }
    // Steps a fixed sixtieth of a second, so Frames(5 * 60) is five simulated seconds however fast
    // the machine runs.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) eng_->Step(1.f / 60.f);
    }
    std::filesystem::path dir_;
    std::unique_ptr<Engine> eng_;
};

}  // namespace

TEST_F(FlightSettings, TheSettingsOverThePauseCardTakeEffectInTheFlightAtOnce) {
    // The preferences go in before the scene loads, so the flight starts from them: joystick state
    // 0 is the tilt scheme checked below, and sound is on.
    PlayerPrefs::SetInt("MISSION_NO", 2);
    PlayerPrefs::SetInt("AEROPLANE_INDEX", 0);
    PlayerPrefsHelper::setJoystickState(0);
    PlayerPrefsHelper::setSound(true);
    SceneManager::LoadScene("GamePlay");
    Frames(3);
    GamePlayManager* gpm = GamePlayManager::_Instance;
    ASSERT_NE(gpm, nullptr);
    gpm->DescriptionAccept();
    Frames(5 * 60);
    gpm->Pause();
    Frames(30);
    auto* pause = UIManager::Instance().GetPanel<PausePanel>();
    ASSERT_NE(pause, nullptr);
    Transform* gear = pause->transform()->FindDeep("Settings");
    ASSERT_NE(gear, nullptr);
    auto* open = gear->gameObject()->GetComponent<Button>();
    ASSERT_NE(open, nullptr);
    open->onClick.Invoke();
    Frames(30);
    auto* settings = UIManager::Instance().GetPanel<SettingPanel>();
    ASSERT_NE(settings, nullptr);
    SettingsManager* m = settings->settings.get();
    ASSERT_NE(m, nullptr);

    ASSERT_TRUE(gpm->Tilt && gpm->Joystick);
    EXPECT_TRUE(gpm->Tilt->activeSelf());
    EXPECT_FALSE(gpm->Joystick->activeSelf());
    // The new state goes in first, then the switch it belongs to. No frame is stepped before the
    // checks, so the swap has to happen inside these calls.
    m->CheckState(true);
    m->CheckType(SettingsManager::kControlSchemeSwitch);
    EXPECT_TRUE(gpm->Joystick->activeSelf()) << "the stick shows at once";
    EXPECT_FALSE(gpm->Tilt->activeSelf());
    EXPECT_EQ(PlayerPrefsHelper::getJoystickState(), 1);

    SoundManager* board = SoundManager::_Instance;
    ASSERT_NE(board, nullptr);
    ASSERT_TRUE(board->soundEffectsObject);
    EXPECT_TRUE(board->soundEffectsObject->activeSelf());
    // Turning the "off" toggle on is what silences the effects.
    m->soundToggleOff->setIsOn(true);
    EXPECT_FALSE(board->soundEffectsObject->activeSelf()) << "the flight's effects fall silent at once";

    // The sound switch is still off here, yet the bus gain must follow the slider one to one: the
    // switch deactivates an object, the slider sets a level.
    m->soundSlider->setValue(0.25f);
    EXPECT_FLOAT_EQ(AudioSource::BusGain(AudioBus::Effects), 0.25f);

    EXPECT_LT(Time::timeScale(), 0.01f) << "still paused behind the pop-up";
    settings->Close();
    // Closing gets a second of frames to finish; settings and m are not used after it.
    Frames(60);
    EXPECT_EQ(UIManager::Instance().GetPanel<SettingPanel>(), nullptr);
    EXPECT_NE(UIManager::Instance().GetPanel<PausePanel>(), nullptr) << "back on the pause card";
}
