// The objects kept for the whole run, and the desktop's stand-in for the phone's services as
// the player sees it.
#include "ServicesFixture.h"
#include "engine/platform/NativeServicesDesktop.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "services/AdShow.h"
#include "services/NativeOverlay.h"
#include "services/PersistentServices.h"

namespace contrail::testing {
namespace {

using namespace engine;

// Registers two one-object scenes, so that a test can load one, then the other, and see what
// outlives the change. Tests that use the scripted native services keep those of the base fixture;
// tests of the desktop services uninstall them first, which leaves CreatePersistentServices to put
// its own in place.
class Persistent : public ServicesTest {
protected:
    void SetUp() override {
        ServicesTest::SetUp();
        SceneManager::ClearRegistry();
        SceneManager::RegisterScene("A", [](Scene& s) { s.CreateGameObject("a"); });
        SceneManager::RegisterScene("B", [](Scene& s) { s.CreateGameObject("b"); });
    }
    void TearDown() override {
        // The registry is reached through static calls and outlives a single test, so it is
        // emptied on the way out as well as on the way in.
        SceneManager::ClearRegistry();
        ServicesTest::TearDown();
    }
};

TEST_F(Persistent, TheKeptObjectsExistOnceAndSurviveSceneLoads) {
    LaunchArgs::Set("lang", "zh");
    SceneManager::LoadScene("A");
    Step();
    services::CreatePersistentServices();
    // The repeated call must add nothing: the single onReady and the counts of one object per type
    // further down both depend on that.
    services::CreatePersistentServices();
    Step();
    ASSERT_TRUE(ClientIdeMessage::_instance);
    ASSERT_TRUE(BKMusic::instance);
    EXPECT_TRUE(LanguageManager::isLoad);
    EXPECT_EQ(LanguageManager::mLanguage, 1);
    EXPECT_EQ(scripted->Count("onReady"), 1);
    EXPECT_TRUE(BKMusic::instance->bkSource) << "the player found its music source";

    SceneManager::LoadScene("B");
    Step(2);
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "B");
    EXPECT_EQ(FindObjectsOfType<ClientIdeMessage>(true).size(), 1u);
    EXPECT_EQ(FindObjectsOfType<BKMusic>(true).size(), 1u);
    EXPECT_EQ(FindObjectsOfType<LanguageManager>(true).size(), 1u);
    EXPECT_EQ(ClientIdeMessage::_instance->gameObject()->scene(), SceneManager::persistentScene());

    // The receiver still answers after the load.
    bool watched = false;
    // The callback is kept until the native side answers. "callMsg" reports a watched video, and
    // the answer only reaches the callback during the next Step, so watched is read after it.
    AdShow::AdVideo("claim", [&](bool w) { watched = w; });
    scripted->Answer("callMsg", "claim");
    Step();
    EXPECT_TRUE(watched);
}

TEST_F(Persistent, HeadlessRunsGetDesktopServicesWithoutPanelsAndVideosThatAnswer) {
    NativeServices::Uninstall();
    LaunchArgs::Set("headless", "1");
    services::CreatePersistentServices();
    // The cast gives null if some other implementation is installed, so the assert below checks
    // the kind of service as well as its presence.
    auto* desktop = dynamic_cast<DesktopNativeServices*>(NativeServices::current());
    ASSERT_TRUE(desktop);
    EXPECT_TRUE(desktop->options().headless);
    EXPECT_FALSE(NativeOverlay::_instance) << "nobody is there to see an overlay";

    // An optional keeps "no answer yet" apart from "answered false", which a plain bool would mix
    // up.
    std::optional<bool> watched;
    AdShow::AdVideo("Coins", [&](bool w) { watched = w; });
    Run(2.f);
    ASSERT_TRUE(watched);
    EXPECT_TRUE(*watched);

    // The shipped channel file keeps the game's own exit panel.
    bool ownPanel = false;
    AdShow::AdQuitFrom([&] { ownPanel = true; });
    Step(2);
    EXPECT_TRUE(ownPanel);
}

TEST_F(Persistent, HeadlessVideosCanBeSetToNotWatched) {
    NativeServices::Uninstall();
    LaunchArgs::Set("headless", "1");
    // The one setting that differs from the headless run above; it turns the answer from true to
    // false, while an answer must still arrive.
    LaunchArgs::Set("video", "closed");
    services::CreatePersistentServices();
    std::optional<bool> watched;
    AdShow::AdVideo("Coins", [&](bool w) { watched = w; });
    Run(2.f);
    ASSERT_TRUE(watched);
    EXPECT_FALSE(*watched);
}

TEST_F(Persistent, TheShippedChannelFileIsAValidChannel) {
    auto c = ChannelObj::Parse(services::LoadChannelJson());
    ASSERT_TRUE(c);
    // Ties in with the headless test, where AdQuitFrom hands control back to the game's own
    // callback under this same channel file.
    EXPECT_TRUE(c->showExit);
}

TEST_F(Persistent, OnADesktopTheOverlayShowsToastsVideosAndThePrivacyPolicy) {
    NativeServices::Uninstall();
    LaunchArgs::Set("lang", "en");
    services::CreatePersistentServices();
    auto* desktop = dynamic_cast<DesktopNativeServices*>(NativeServices::current());
    ASSERT_TRUE(desktop);
    NativeOverlay* overlay = NativeOverlay::_instance;
    ASSERT_TRUE(overlay);

    // With "lang" set to "en" the second text is the one shown; the toast list must hold it alone.
    AdShow::AdAlert("恭喜您获得额外奖励", "Congratulations on getting extra rewards");
    Step();
    EXPECT_EQ(overlay->shownToasts(), (std::vector<std::string>{"Congratulations on getting extra rewards"}));
    // The wait is taken from the options plus half a second, so a changed toast time does not
    // break the test.
    Run(desktop->options().toastSeconds + 0.5f);
    EXPECT_TRUE(overlay->shownToasts().empty());

    std::optional<bool> watched;
    AdShow::AdVideo("sign", [&](bool w) { watched = w; });
    Step(2);
    ASSERT_TRUE(overlay->videoPanel()->activeSelf());
    EXPECT_NE(overlay->videoCountdown()->text.find("Reward in"), std::string::npos);
    auto* close = overlay->videoPanel()->GetComponentInChildren<Button>();
    ASSERT_TRUE(close);
    // Closing while the countdown still runs must hide the panel and report the video as not
    // watched.
    close->onClick.Invoke();
    Step(2);
    EXPECT_FALSE(overlay->videoPanel()->activeSelf());
    ASSERT_TRUE(watched);
    EXPECT_FALSE(*watched);

    // Drops the false left by the closed video, so the assert after the second one can only pass
    // on a new answer.
    watched.reset();
    AdShow::AdVideo("sign", [&](bool w) { watched = w; });
    Run(desktop->options().videoSeconds + 0.5f);
    ASSERT_TRUE(watched);
    EXPECT_TRUE(*watched) << "watched to the end";

    AdShow::AdYscl();
    Step();
    EXPECT_TRUE(overlay->privacyPanel()->activeSelf());
    auto* ok = overlay->privacyPanel()->GetComponentInChildren<Button>();
    ASSERT_TRUE(ok);
    ok->onClick.Invoke();
    Step();
    EXPECT_FALSE(overlay->privacyPanel()->activeSelf());
    EXPECT_FALSE(NativeOverlay::PrivacyText().empty());
}

}  // namespace
}  // namespace contrail::testing
