// The thunder cycle runs on game time: a flash of about a tenth of a second every
// `thunderEffectFrequency` seconds, none while the game is paused; a strike window makes each
// flash inside it drive a bolt onto the aircraft, and closes on its own.
#include "WeatherFixture.h"

#include <vector>

using namespace engine;
using contrail::WeatherType;

namespace {

class Thunder : public contrail::testing::WeatherFixture {
protected:
    /// The frames (from the first) on which a flash starts, over `frames` frames.
    std::vector<int> FlashStarts(int frames) {
        std::vector<int> starts;
        bool was = Flashing();
        for (int f = 0; f < frames; ++f) {
            Frames(1);
            if (Flashing() && !was) starts.push_back(f);
            was = Flashing();
        }
        return starts;
    }
};

}  // namespace

TEST_F(Thunder, FlashesEveryFewSecondsForATenthOfASecond) {
    Start(WeatherType::ThunderNightWeather);
    ASSERT_TRUE(weather->isThunderEffect);
    EXPECT_FALSE(Flashing());
    // Three seconds after the start, then every three seconds plus the flash itself.
    const std::vector<int> starts = FlashStarts(60 * 10);
    ASSERT_EQ(starts.size(), 3u);
    EXPECT_NEAR(starts[0] / 60.f, 3.f, 2.f / 60.f);
    EXPECT_NEAR((starts[1] - starts[0]) / 60.f, 3.12f, 3.f / 60.f);
    EXPECT_NEAR((starts[2] - starts[1]) / 60.f, 3.12f, 3.f / 60.f);
    EXPECT_EQ(weather->flashCount, 3);
}

TEST_F(Thunder, AFlashLastsAboutATenthOfASecondAndLightsTheSceneMeanwhile) {
    Start(WeatherType::DayThunderWeather);
    int lit = 0;
    for (int f = 0; f < 60 * 4; ++f) {
        Frames(1);
        if (Flashing()) {
            ++lit;
            EXPECT_TRUE(weather->ThunderLight->activeSelf());
        }
    }
    EXPECT_GE(lit, 6);
    EXPECT_LE(lit, 8);
    EXPECT_FALSE(weather->ThunderLight->activeSelf());
}

TEST_F(Thunder, FrequencyComesFromTheSetting) {
    weather->thunderEffectFrequency = 1.f;
    Start(WeatherType::ThunderNightWeather);
    EXPECT_EQ(FlashStarts(60 * 5).size(), 4u);
}

TEST_F(Thunder, APausedGameNeverFlashes) {
    Start(WeatherType::ThunderNightWeather);
    Frames(60);
    Time::setTimeScale(0.f);
    // Far longer than the cycle in real time.
    EXPECT_TRUE(FlashStarts(60 * 20).empty());
    // The pause panel's near-standstill is no different.
    Time::setTimeScale(0.001f);
    EXPECT_TRUE(FlashStarts(60 * 20).empty());
    Time::setTimeScale(1.f);
    EXPECT_EQ(FlashStarts(60 * 3).size(), 1u);
}

TEST_F(Thunder, OnlyTheThunderTypesFlash) {
    for (WeatherType t : {WeatherType::SunnyWeather, WeatherType::EveningWeather, WeatherType::NightWeather,
                          WeatherType::FoggyWeather}) {
        TearDown();
        SetUp();
        Start(t);
        weather->LightningFall(20.f);
        EXPECT_TRUE(FlashStarts(60 * 8).empty()) << contrail::WeatherName(t);
        EXPECT_FALSE(BoltShowing());
    }
}

TEST_F(Thunder, AStrikeWindowDrivesTheBoltOntoTheAircraftAndFollowsIt) {
    Start(WeatherType::ThunderNightWeather);
    weather->LightningFall(6.f);
    EXPECT_TRUE(weather->isLightningFall);
    // Up to the first flash.
    while (!Flashing()) Frames(1);
    ASSERT_TRUE(BoltShowing());
    // Blinding on the frame the bolt strikes, gone on the next.
    EXPECT_TRUE(weather->thunderBlindEffect->activeSelf());
    const contrail::LightningBolt* bolt = weather->SimpleLightningBolt.get();
    const Vector3 start = aircraft->position() + aircraft->forward() * 20.f + aircraft->up() * 20.f;
    EXPECT_LT(Vector3::Distance(bolt->StartPosition, start), 1e-3f);
    EXPECT_LT(Vector3::Distance(bolt->EndPosition, aircraft->position() + Vector3{0, 0.6f, 0}), 1e-3f);
    aircraft->setPosition(aircraft->position() + Vector3{0, 0, 1.5f});
    Frames(1);
    EXPECT_FALSE(weather->thunderBlindEffect->activeSelf());
    EXPECT_TRUE(BoltShowing());
    EXPECT_LT(Vector3::Distance(bolt->EndPosition, aircraft->position() + Vector3{0, 0.6f, 0}), 1e-3f);
    // The bolt goes with its flash.
    while (Flashing()) Frames(1);
    EXPECT_FALSE(BoltShowing());
    EXPECT_EQ(weather->strikeCount, 1);
}

TEST_F(Thunder, AStrikeWindowCloses) {
    Start(WeatherType::ThunderNightWeather);
    weather->LightningFall(6.f);
    // Six seconds: the flashes at 3 s and 6.1 s... only the first falls inside.
    int bolts = 0;
    bool was = false;
    for (int f = 0; f < 60 * 12; ++f) {
        Frames(1);
        if (BoltShowing() && !was) ++bolts;
        was = BoltShowing();
        if (f == 60 * 6 + 2) {
            EXPECT_FALSE(weather->isLightningFall);
        }
    }
    EXPECT_EQ(bolts, 1);
    EXPECT_EQ(weather->flashCount, 3);
}

TEST_F(Thunder, AWindowShorterThanTheWaitForTheNextFlashProducesNoBolt) {
    Start(WeatherType::ThunderNightWeather);
    Frames(30);
    weather->LightningFall(1.f);
    bool bolt = false;
    for (int f = 0; f < 60 * 3; ++f) {
        Frames(1);
        bolt = bolt || BoltShowing();
    }
    EXPECT_EQ(weather->flashCount, 1);
    EXPECT_FALSE(bolt);
    EXPECT_FALSE(weather->isLightningFall);
}

TEST_F(Thunder, AStrikeWindowRunsOnGameTimeAndAnOverlappingOneKeepsItOpen) {
    Start(WeatherType::ThunderNightWeather);
    weather->LightningFall(2.f);
    Time::setTimeScale(0.f);
    Frames(60 * 5);
    EXPECT_TRUE(weather->isLightningFall);
    Time::setTimeScale(1.f);
    Frames(60);
    weather->LightningFall(0.5f);  // a shorter call does not cut the first one short
    Frames(40);
    EXPECT_TRUE(weather->isLightningFall);
    Frames(30);
    EXPECT_FALSE(weather->isLightningFall);
}

TEST_F(Thunder, WithoutAnAircraftAFlashStrikesNothing) {
    weather->strikeTarget = nullptr;
    Start(WeatherType::ThunderNightWeather);
    weather->LightningFall(10.f);
    const auto starts = FlashStarts(60 * 4);
    EXPECT_EQ(starts.size(), 1u);
    EXPECT_FALSE(BoltShowing());
    EXPECT_EQ(weather->strikeCount, 0);
}
