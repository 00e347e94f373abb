// The settings take effect the moment they are chosen (the mix, the drawing, the flight's
// sounds and controls, the gamepad's rumble) and are all there again after a restart.
#include "ShopSettingsFixture.h"
#include "engine/audio/AudioSystem.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "events/Events.h"
#include "flight/Bindings.h"
#include "meta/SettingsBindings.h"
#include "meta/SettingsManager.h"
#include "meta/SettingsPage.h"
#include "panels/UIManager.h"
#include "progress/PlayerPrefsHelper.h"
#include "progress/ProgressKeys.h"
#include "services/ClientIdeSystem.h"
#include "services/SoundManager.h"
#include "services/Vibration.h"

using namespace engine;
using contrail::DesktopAction;
using contrail::GraphicsLevel;
using contrail::PlayerPrefsHelper;
using contrail::SettingPanel;
using contrail::SettingsBindings;
using contrail::SettingsManager;
using contrail::UIManager;
namespace keys = contrail::keys;

namespace {

/// Hands key presses to the input layer at the start of a frame, as the window does.
struct KeyFeeder : EngineSystem {
    // Holds key names with true for down and false for up, handed over in the order they are
    // listed.
    std::vector<std::pair<std::string, bool>> next;
    void BeginFrame() override {
        for (auto& [key, down] : next) Input::Feed::Key(key, down);
        // Emptied after delivery, so a press reaches the input layer once and isn't repeated on
        // later frames.
        next.clear();
    }
};

// Builds the settings page as the menu does and gives it a camera to act on. The tests change a
// control, then check the stored value together with the live effect, in many cases with no frame
// between, and some go on to restart and read it all back. Restart calls for new objects, so
// pointers to the page and the camera have to be fetched again after it.
class Settings : public shop_test::ShopSettingsTest {
protected:
    void SetUp() override {
        // The base fixture comes first, since the camera is created in the scene it prepares.
        ShopSettingsTest::SetUp();
        GameObject* c = GameObject::Create("Main Camera");
        // The tag marks this as the main camera, whose far plane the quality levels are expected
        // to change.
        c->setTag("MainCamera");
        cam = c->AddComponent<Camera>();
    }
    /// The menu's settings page, as the menu hosts it.
    SettingsManager* Page() {
        GameObject* canvas = GameObject::Create("Canvas");
        canvas->AddComponent<Canvas>();
        GameObject* root = GameObject::Create("SettingsPage", canvas->transform());
        // The hook keeps a pointer to the fixture and counts the Back presses in backs.
        contrail::BuildSettingsPage(*SceneManager::GetActiveScene(), root, [this] { ++backs; });
        Frames(2);
        return root->GetComponentInChildren<SettingsManager>();
    }
    // Presses one option of a two-way switch. The order matters: CheckState notes which option is
    // meant, and CheckType then applies it to the switch given. Option 1 passes true, anything
    // else false.
    static void Tap(SettingsManager* m, int sw, int option) {
        m->CheckState(option == 1);
        m->CheckType(sw);
    }
    Camera* cam = nullptr;
    int backs = 0;
};

}  // namespace

TEST_F(Settings, OpeningWithNothingStoredShowsLowAndDrawsLow) {
    SettingsManager* m = Page();
    ASSERT_NE(m, nullptr);
    // The toggles are checked before the first use, so a page built without one fails here and
    // doesn't crash.
    ASSERT_TRUE(m->m_GraphicsLow && m->m_GraphicsHigh && m->m_GraphicsUltraHigh);
    EXPECT_TRUE(m->m_GraphicsLow->isOn());
    EXPECT_FALSE(m->m_GraphicsHigh->isOn());
    EXPECT_FALSE(m->m_GraphicsUltraHigh->isOn());
    EXPECT_EQ(GraphicsLevel::applied(), GraphicsLevel::kLow);
    // Opening the page is enough to apply the level to the camera, though no toggle was touched.
    EXPECT_FLOAT_EQ(cam->farClipPlane, GraphicsLevel::For(GraphicsLevel::kLow).farDistance);
}

TEST_F(Settings, AQualityPickedReachesTheRendererAtOnceAndIsStored) {
    SettingsManager* m = Page();
    struct Case {
        // A pointer to a member, so that one loop can drive three separate toggle fields.
        Ref<Toggle> SettingsManager::*toggle;
        int level;
    };
    // Low comes last because the page opens with it on; as the first case it would change nothing
    // and prove nothing.
    for (const Case& c : {Case{&SettingsManager::m_GraphicsUltraHigh, GraphicsLevel::kUltraHigh},
                          Case{&SettingsManager::m_GraphicsHigh, GraphicsLevel::kHigh},
                          Case{&SettingsManager::m_GraphicsLow, GraphicsLevel::kLow}}) {
        SCOPED_TRACE(c.level);
        (m->*c.toggle)->setIsOn(true);  // its group switches the others off, which store nothing
        EXPECT_EQ(PlayerPrefsHelper::getGraphicQuality(), c.level);
        const auto want = GraphicsLevel::For(c.level);
        EXPECT_EQ(GraphicsLevel::applied(), c.level);
        EXPECT_FLOAT_EQ(cam->farClipPlane, want.farDistance);
        EXPECT_FLOAT_EQ(QualitySettings::particleBudget, want.particleBudget);
        EXPECT_EQ(QualitySettings::shadows, want.shadows);
        EXPECT_FLOAT_EQ(QualitySettings::lodBias, want.lodBias);
    }
}

TEST_F(Settings, TheVolumesReachTheMixAtOnceAndAreStored) {
    auto audio = std::make_shared<AudioSystem>(AudioSystem::Config{false, 8});
    game->AddSystem(audio);
    GameObject* go = GameObject::Create("Engine");
    auto* effect = go->AddComponent<AudioSource>();
    effect->setClip(AudioClip::Create("tone", std::vector<float>(4000, 0.25f), 1, 1000));
    // Looped, so that both voices are still playing when the gains are read.
    effect->setLoop(true);
    effect->Play();
    auto* music = go->AddComponent<AudioSource>();
    // The other source stays on its default bus, and the gains expected below show that bus to be
    // the effects one.
    music->setBus(AudioBus::Music);
    music->setClip(AudioClip::Create("tune", std::vector<float>(4000, 0.25f), 1, 1000));
    music->setLoop(true);
    music->Play();
    // Gives -1 for a source that has no voice; that matches no expected gain, so a sound that
    // isn't playing fails the comparison.
    auto gainOf = [&](const AudioSource* s) {
        for (const auto& v : audio->voices())
            if (v.source == s) return v.gain;
        return -1.f;
    };

    SettingsManager* m = Page();
    ASSERT_TRUE(m->masterSlider && m->musicSlider && m->soundSlider);
    EXPECT_FLOAT_EQ(m->musicSlider->value(), 1.f) << "a fresh install plays at full volume";
    m->masterSlider->setValue(0.5f);
    m->musicSlider->setValue(0.4f);
    m->soundSlider->setValue(0.8f);
    // The voices take their new gains when the mix is next updated, which needs one frame.
    Frames(1);
    // The master volume multiplies the volume of the bus: 0.5 * 0.8 gives 0.4 for the effect, and
    // 0.5 * 0.4 gives 0.2 for the music.
    EXPECT_FLOAT_EQ(gainOf(effect), 0.5f * 0.8f);
    EXPECT_FLOAT_EQ(gainOf(music), 0.5f * 0.4f);
    // The fallback of 1 differs from the value set, so a missing key can't pass for a stored one.
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat(keys::GameMusicValue, 1.f), 0.4f);
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat(keys::GameSoundValue, 1.f), 0.8f);
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat(keys::GameMasterValue, 1.f), 0.5f);

    // A restart hands the stored volumes to the mix before anything plays.
    Restart();
    // The bus volumes are static and may outlive the restart within this process. Setting them to
    // 1 makes sure the gains below come from the store and not from the sliders moved earlier.
    for (AudioBus b : {AudioBus::Effects, AudioBus::Music, AudioBus::Master}) AudioSource::SetBusVolume(b, 1.f);
    SettingsManager::ApplyStoredSettings();
    EXPECT_FLOAT_EQ(AudioSource::BusGain(AudioBus::Effects), 0.5f * 0.8f);
    EXPECT_FLOAT_EQ(AudioSource::BusGain(AudioBus::Music), 0.5f * 0.4f);
    SettingsManager* again = Page();
    EXPECT_FLOAT_EQ(again->musicSlider->value(), 0.4f);
    EXPECT_FLOAT_EQ(again->masterSlider->value(), 0.5f);
}

// Each choice made here differs from what a fresh install shows, so a setting that falls back to
// its default after the restart is caught.
TEST_F(Settings, EverySwitchSurvivesARestartAndIsShownAgain) {
    SettingsManager* m = Page();
    Tap(m, SettingsManager::kControlSchemeSwitch, 1);
    Tap(m, SettingsManager::kVibrationSwitch, 1);
    m->soundToggleOff->setIsOn(true);
    m->musicToggleOff->setIsOn(true);
    m->m_GraphicsHigh->setIsOn(true);
    EXPECT_EQ(PlayerPrefsHelper::getJoystickState(), 1);
    EXPECT_EQ(PlayerPrefsHelper::getVibrationState(), 1);
    EXPECT_FALSE(PlayerPrefsHelper::getSound());
    EXPECT_FALSE(PlayerPrefsHelper::getMusic());

    Restart();  // the store is closed without a flush of its own: every choice flushed at once
    EXPECT_EQ(PlayerPrefsHelper::getJoystickState(), 1);
    EXPECT_EQ(PlayerPrefsHelper::getVibrationState(), 1);
    EXPECT_FALSE(PlayerPrefsHelper::getSound());
    EXPECT_FALSE(PlayerPrefsHelper::getMusic());
    EXPECT_EQ(PlayerPrefsHelper::getGraphicQuality(), 1);
    // A new camera has to exist before the page opens, because opening is what applies the stored
    // quality to it.
    GameObject* c = GameObject::Create("Main Camera");
    c->setTag("MainCamera");
    cam = c->AddComponent<Camera>();
    SettingsManager* shown = Page();
    // The array index is the option number, so entry 1 showing and entry 0 not showing corresponds
    // to a stored 1.
    EXPECT_TRUE(SettingsManager::IsShowing(shown->m_ControlScheme[1].get()));
    EXPECT_FALSE(SettingsManager::IsShowing(shown->m_ControlScheme[0].get()));
    EXPECT_TRUE(SettingsManager::IsShowing(shown->m_Vibration[1].get()));
    EXPECT_TRUE(shown->soundToggleOff->isOn());
    EXPECT_FALSE(shown->soundToggleOn->isOn());
    EXPECT_TRUE(shown->musicToggleOff->isOn());
    EXPECT_TRUE(shown->m_GraphicsHigh->isOn());
    EXPECT_EQ(GraphicsLevel::applied(), GraphicsLevel::kHigh);
    EXPECT_FLOAT_EQ(cam->farClipPlane, GraphicsLevel::For(GraphicsLevel::kHigh).farDistance);
}

TEST_F(Settings, TheControlSchemeSwitchesTheFlightAtOnceAndTheOptionShowingDoesNothing) {
    int switched = 0;
    // A static callback that refers to a local variable, which is why the test must clear it
    // before it ends.
    SettingsManager::onControlSchemeChanged = [&switched] { ++switched; };
    SettingsManager* m = Page();
    Tap(m, SettingsManager::kControlSchemeSwitch, 0);
    EXPECT_EQ(switched, 0) << "tilt is showing already";
    Tap(m, SettingsManager::kControlSchemeSwitch, 1);
    EXPECT_EQ(switched, 1);
    EXPECT_EQ(PlayerPrefsHelper::getJoystickState(), 1);
    // Choosing the option already showing isn't a change, so the flight isn't told a second time.
    Tap(m, SettingsManager::kControlSchemeSwitch, 1);
    EXPECT_EQ(switched, 1);
    Tap(m, SettingsManager::kControlSchemeSwitch, 0);
    EXPECT_EQ(switched, 2);
    EXPECT_EQ(PlayerPrefsHelper::getJoystickState(), 0);
    // Without this a later test that switches the scheme would call a lambda whose counter no
    // longer exists.
    SettingsManager::onControlSchemeChanged = {};
}

TEST_F(Settings, SoundAndMusicAreAnnouncedOnTheFlightsHubAndTheFlightsSoundsFollow) {
    GameObject* scene = GameObject::Create("Flight");
    // The hub sits on the same object as the sound manager. The page is never given a reference to
    // either, so its choice has to reach them as an announcement.
    scene->AddComponent<contrail::Events>();
    GameObject* effects = GameObject::Create("SoundEffects");
    GameObject* musicObj = GameObject::Create("GameMusic");
    auto* board = scene->AddComponent<contrail::SoundManager>();
    board->soundEffectsObject = effects;
    board->gameMusicObject = musicObj;
    // Both are stored as on before the frames below let the new components start, which gives the
    // board a known state.
    PlayerPrefsHelper::setSound(true);
    PlayerPrefsHelper::setMusic(true);
    Frames(2);
    ASSERT_TRUE(effects->activeSelf());

    SettingsManager* m = Page();
    m->soundToggleOff->setIsOn(true);
    // No frame is stepped after the toggle, so the switch has to work within the same call.
    EXPECT_FALSE(effects->activeSelf()) << "silent at once";
    EXPECT_TRUE(musicObj->activeSelf());
    m->musicToggleOff->setIsOn(true);
    EXPECT_FALSE(musicObj->activeSelf());
    m->soundToggleOn->setIsOn(true);
    EXPECT_TRUE(effects->activeSelf()) << "and back";
}

TEST_F(Settings, VibrationRumblesThePadOnlyWhileSwitchedOn) {
    Gamepad::Feed::Connect(0, "Pad");
    SettingsManager* m = Page();
    // The serial is a running count that may already be above zero, so the test compares against
    // its value at the start.
    const int start = Gamepad::lastRumble().serial;
    contrail::vibration::Crash();
    EXPECT_EQ(Gamepad::lastRumble().serial, start) << "off on a fresh install";
    EXPECT_FALSE(Sent("onVibrateShort", ""));

    Tap(m, SettingsManager::kVibrationSwitch, 1);
    EXPECT_EQ(Gamepad::lastRumble().serial, start + 1) << "switching it on gives a taste";
    Gamepad::RumbleRequest r;
    // Takes the request left by the switch itself, so that the next TakeRumble reads the one from
    // the crash.
    ASSERT_TRUE(Gamepad::Feed::TakeRumble(0, r));
    contrail::vibration::Crash();
    EXPECT_EQ(Gamepad::lastRumble().serial, start + 2);
    ASSERT_TRUE(Gamepad::Feed::TakeRumble(0, r));
    EXPECT_GT(r.low, 0.f);
    EXPECT_GT(r.seconds, 0.f);
    EXPECT_LT(r.seconds, 1.f) << "a short pulse";
    EXPECT_TRUE(Sent("onVibrateShort", "")) << "the phone's motor too";

    Tap(m, SettingsManager::kVibrationSwitch, 0);
    EXPECT_EQ(PlayerPrefsHelper::getVibrationState(), 0);
    contrail::vibration::Hit();
    // Unchanged since the crash: the hit asked for nothing, as the switch is off again.
    EXPECT_EQ(Gamepad::lastRumble().serial, start + 2);
}

TEST_F(Settings, BackLeavesThePage) {
    SettingsManager* m = Page();
    m->Back();
    EXPECT_EQ(backs, 1);
}

TEST_F(Settings, ThePopUpShowsTheContactLineTheChannelGivesAndClosesOnItsButton) {
    SettingPanel* p = UIManager::Instance().ShowPanel<SettingPanel>();
    ASSERT_NE(p, nullptr);
    Frames(30);
    // The panel asks for the channel's details when it opens, and the contact line stays hidden
    // until AnswerChannel delivers them.
    EXPECT_TRUE(Sent("onChannelInfo", ""));
    ASSERT_NE(p->contact, nullptr);
    EXPECT_FALSE(p->contact->gameObject()->activeSelf()) << "nothing before the channel answers";
    contrail::ChannelObj channel;
    channel.showMail = true;
    channel.mail = "help@example.com";
    ASSERT_TRUE(contrail::ClientIdeSystem::AnswerChannel(channel));
    EXPECT_TRUE(p->contact->gameObject()->activeSelf());
    EXPECT_NE(p->contact->text.find("help@example.com"), std::string::npos);
    channel.showMail = false;
    // ContactLine gives an empty text when showMail is false, even though mail is still filled in.
    EXPECT_EQ(SettingPanel::ContactLine(channel), "") << "a channel that hides its address";
    ASSERT_NE(p->settings, nullptr);
    ASSERT_NE(p->settings->musicSlider, nullptr);
    // The pop-up hosts the same settings controls as the page, so its slider must change the same
    // volume.
    p->settings->musicSlider->setValue(0.3f);
    EXPECT_FLOAT_EQ(SettingsManager::MusicVolume(), 0.3f);
    p->closeBtn->onClick.Invoke();
    Frames(60);
    EXPECT_EQ(UIManager::Instance().GetPanel<SettingPanel>(), nullptr);
}

// ---- the desktop's keys ----

TEST_F(Settings, ARebindBecomesTheActionsFirstKeyAndIsTakenFromEveryOtherAction) {
    // Rebind replaces the action's first key and removes the new key from any other action that
    // had it. Space leaves Fire with no key at all, which is allowed.
    ASSERT_TRUE(SettingsBindings::Rebind(DesktopAction::Brake, "space"));
    contrail::DesktopBindings b = contrail::LoadBindings();
    EXPECT_EQ(b[DesktopAction::Brake].keys, std::vector<std::string>{"space"});
    EXPECT_TRUE(b[DesktopAction::Fire].keys.empty()) << "space no longer fires";
    // Giving it back moves it again, even though the file now names the brake.
    ASSERT_TRUE(SettingsBindings::Rebind(DesktopAction::Fire, "space"));
    b = contrail::LoadBindings();
    EXPECT_EQ(b[DesktopAction::Fire].keys, std::vector<std::string>{"space"});
    EXPECT_TRUE(b[DesktopAction::Brake].keys.empty());
    // A second key of an action stays where it was.
    ASSERT_TRUE(SettingsBindings::Rebind(DesktopAction::BankLeft, "j"));
    b = contrail::LoadBindings();
    EXPECT_EQ(b[DesktopAction::BankLeft].keys, (std::vector<std::string>{"j", "a"}));
    // Escape stays on pause.
    ASSERT_TRUE(SettingsBindings::Rebind(DesktopAction::Pause, "o"));
    b = contrail::LoadBindings();
    EXPECT_EQ(b[DesktopAction::Pause].keys, (std::vector<std::string>{"escape", "o"}));
    // Escape is reserved for pause and refused to any other action. Pause itself keeps it in first
    // place, and a new key is added behind it.
    EXPECT_FALSE(SettingsBindings::Rebind(DesktopAction::Camera, "escape"));

    ASSERT_TRUE(SettingsBindings::ResetKeys());
    b = contrail::LoadBindings();
    // Compares with the defaults and not with literal key names, so the test still holds if the
    // defaults change.
    EXPECT_EQ(b[DesktopAction::Brake].keys, contrail::DefaultBindings()[DesktopAction::Brake].keys);
    EXPECT_EQ(b[DesktopAction::BankLeft].keys, contrail::DefaultBindings()[DesktopAction::BankLeft].keys);
}

TEST_F(Settings, ARebindKeepsTheRestOfThePlayersFile) {
    // The file sets one option outside the key lists and one gamepad button. Rebinding a key must
    // write back both, including the button of the very action that is rebound.
    write("/bindings.json", R"({"feel": {"invertPitch": true}, "gamepad": {"gear": ["rightshoulder"]}})");
    ASSERT_TRUE(SettingsBindings::Rebind(DesktopAction::Gear, "h"));
    contrail::DesktopBindings b = contrail::LoadBindings();
    EXPECT_TRUE(b.feel.invertPitch);
    EXPECT_EQ(b[DesktopAction::Gear].buttons, std::vector<std::string>{"rightshoulder"});
    EXPECT_EQ(b[DesktopAction::Gear].keys, std::vector<std::string>{"h"});
    ASSERT_TRUE(SettingsBindings::ResetKeys());
    // A reset applies to the keys and leaves the feel settings as the player had them.
    EXPECT_TRUE(contrail::LoadBindings().feel.invertPitch);
}

TEST_F(Settings, TheKeysRowsWaitForAKeyAndEscapeGivesUp) {
    SettingsManager* m = Page();
    // The key rows sit beside the settings manager and not below it, so the search starts from
    // their common parent.
    auto* kb = m->gameObject()->transform()->parent()->gameObject()->GetComponentInChildren<SettingsBindings>();
    ASSERT_NE(kb, nullptr);
    // One row per action, so an action added without a row fails here.
    ASSERT_EQ(kb->rows.size(), static_cast<size_t>(contrail::kDesktopActionCount));
    // The test keeps its own pointer to the feeder after adding it to the game, to queue keys
    // between frames.
    auto feeder = std::make_shared<KeyFeeder>();
    game->AddSystem(feeder);
    // Holds the key for one frame and releases it in the next, so it isn't still down when the
    // following press begins.
    auto press = [&](const char* key) {
        feeder->next = {{key, true}};
        Frames(1);
        feeder->next = {{key, false}};
        Frames(1);
    };
    kb->Listen(DesktopAction::Missile);
    press("escape");
    // Escape ends the wait without becoming the key, and the stored binding is still "m".
    EXPECT_FALSE(kb->listening());
    EXPECT_EQ(contrail::LoadBindings()[DesktopAction::Missile].keys, std::vector<std::string>{"m"});
    // Listening ends with the first key, whether it was accepted or not, so it has to be started
    // again.
    kb->Listen(DesktopAction::Missile);
    press("n");
    EXPECT_FALSE(kb->listening());
    EXPECT_EQ(contrail::LoadBindings()[DesktopAction::Missile].keys, std::vector<std::string>{"n"});
    for (const auto& row : kb->rows) {
        if (row.action == DesktopAction::Missile) {
            // The row shows the key in capitals, while the bindings store it as "n".
            EXPECT_EQ(row.keys->text, "N");
        }
    }
}
