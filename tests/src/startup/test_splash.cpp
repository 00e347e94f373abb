// The splash: silent with the music off whatever its animation asks, the main menu after its
// time or at once when the consent prompt is answered (and then only once), the answer
// remembered, and the prompt never taken away unanswered.
#include <gtest/gtest.h>

#include "StartupFixture.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/storage/PlayerPrefs.h"
#include "progress/PlayerPrefsHelper.h"
#include "progress/ProgressKeys.h"
#include "services/GameSounds.h"
#include "startup/Preloder.h"

using namespace contrail;
using namespace engine;
using contrail::testing::StartupTest;

namespace {

class Splash : public StartupTest {
protected:
    Preloder* Open() {
        Load(startup::kSplashScene);
        return Find<Preloder>("SplashScreen");
    }
    static void AnsweredBefore() { PlayerPrefsHelper::setAdMobGDPRPromptOpen(true); }
};

}  // namespace

TEST_F(Splash, WithTheMusicOffItStaysSilentEvenWhenTheAnimationAsksForTheSound) {
    AnsweredBefore();
    for (bool music : {true, false}) {
        SCOPED_TRACE(music ? "music on" : "music off");
        PlayerPrefsHelper::setMusic(music);
        Preloder* splash = Open();
        ASSERT_NE(splash, nullptr);
        ASSERT_TRUE(splash->splashAudio);
        Step();
        // The title card's animation has asked for the sound by now; ask again, as a second
        // keyframe would.
        EXPECT_EQ(splash->splashAudio->isPlaying(), music);
        splash->playSplashSound();
        EXPECT_EQ(splash->splashAudio->isPlaying(), music);
        splash->gameMusic = AudioClips::Load(SoundPaths::Win);  // short, where the loop is long to make
        splash->playGameMusic();
        EXPECT_EQ(splash->splashAudio->isPlaying(), music);
    }
}

TEST_F(Splash, WithoutThePromptTheMenuFollowsAfterTheSplashTime) {
    AnsweredBefore();
    Preloder* splash = Open();
    ASSERT_NE(splash, nullptr);
    EXPECT_FALSE(splash->AdMobGDPRPrompt->activeSelf());
    EXPECT_FLOAT_EQ(splash->splashTime, 2.f);
    const float shown = RunUntil([] { return Active("MainMenu"); }, 5.f);
    EXPECT_NEAR(shown, 2.f, 0.05f);
    EXPECT_EQ(menuBuilds, 1);
    EXPECT_EQ(Placements("102"), 1);
    EXPECT_EQ(Placements("144"), 1);
}

TEST_F(Splash, AnsweringBeforeTheSplashTimeLoadsTheMenuAtOnceAndOnlyOnce) {
    for (int answer : {1, 0}) {
        SCOPED_TRACE(answer);
        PlayerPrefs::DeleteKey(keys::AdMobPromptOpen);
        menuBuilds = 0;
        scripted->ClearRequests();
        Preloder* splash = Open();
        ASSERT_NE(splash, nullptr);
        // A first start asks.
        ASSERT_TRUE(splash->AdMobGDPRPrompt->activeSelf());
        Run(0.5f);
        splash->AdMobGDPRCosents(answer);
        EXPECT_FALSE(splash->AdMobGDPRPrompt->activeSelf());
        EXPECT_TRUE(PlayerPrefsHelper::getAdMobGDPRPromptOpen());
        EXPECT_EQ(PlayerPrefsHelper::getAdMobConsent(), answer);
        EXPECT_LE(RunUntil([] { return Active("MainMenu"); }, 0.1f), 0.05f);
        // Past the time the splash had scheduled: the menu is not loaded a second time.
        Run(3.f);
        EXPECT_EQ(menuBuilds, 1);
        EXPECT_EQ(Placements("102"), 1);
        EXPECT_EQ(Placements("144"), 1);
    }
}

TEST_F(Splash, AnOpenPromptIsNeverTakenAwayUnanswered) {
    Preloder* splash = Open();
    ASSERT_NE(splash, nullptr);
    Run(6.f);
    EXPECT_TRUE(Active(startup::kSplashScene));
    EXPECT_TRUE(splash->waitingForConsent());
    EXPECT_EQ(menuBuilds, 0);
    // A later answer still goes on at once.
    splash->AdMobGDPRCosents(1);
    EXPECT_LE(RunUntil([] { return Active("MainMenu"); }, 0.1f), 0.05f);
    EXPECT_EQ(menuBuilds, 1);
}

TEST_F(Splash, ThePromptAnswersFromKeysAndGamepad) {
    struct Case {
        std::vector<std::string> presses;
        int answer;
    };
    const Case cases[] = {
        {{"return"}, 1}, {{"pad:a"}, 1},     {{"left", "return"}, 0},
        {{"escape"}, 0}, {{"pad:b"}, 0},     {{"pad:dpright", "pad:a"}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.presses.front());
        PlayerPrefs::DeleteKey(keys::AdMobPromptOpen);
        PlayerPrefs::SetInt(keys::AdMobGdprConsent, 7);
        Preloder* splash = Open();
        ASSERT_NE(splash, nullptr);
        Step(2);
        for (const std::string& p : c.presses) Press(p);
        EXPECT_TRUE(PlayerPrefsHelper::getAdMobGDPRPromptOpen());
        EXPECT_EQ(PlayerPrefsHelper::getAdMobConsent(), c.answer);
        EXPECT_LE(RunUntil([] { return Active("MainMenu"); }, 0.1f), 0.05f);
    }
}

TEST_F(Splash, TheAnswerIsNotAskedForAgain) {
    Preloder* first = Open();
    ASSERT_NE(first, nullptr);
    first->AdMobGDPRCosents(0);
    Step(2);
    Preloder* again = Open();
    ASSERT_NE(again, nullptr);
    EXPECT_FALSE(again->AdMobGDPRPrompt->activeSelf());
    EXPECT_EQ(PlayerPrefsHelper::getAdMobConsent(), 0);
}
