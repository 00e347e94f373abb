// The output side on OpenAL's null driver (no sound card needed) and in silent mode.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "audio_test_util.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Core.h"

using namespace engine;
using audio_test::ClipOf;

namespace {

// A power of two, so frame times add up without rounding: 8 frames are exactly 0.125 s, and the
// tests can compare play positions as exact numbers.
constexpr float kFrame = 1.f / 64.f;

// Each test calls Start itself, because the config differs: the first value asks for a device or
// silent mode, the second limits the output voices. The helpers then work on the engine, system
// and listener it leaves in the members.
class AudioSystemTest : public ::testing::Test {
protected:
    void Start(AudioSystem::Config config) {
        // OpenAL Soft's null driver mixes into nowhere: the whole output path runs, silently.
        setenv("ALSOFT_DRIVERS", "null", 1);
        engine = std::make_unique<Engine>();
        // Shared with the engine, so that a test can go on reading voices() and the counts through
        // its own pointer.
        system = std::make_shared<AudioSystem>(config);
        engine->AddSystem(system);
        auto* ears = GameObject::Create("camera");
        listener = ears->AddComponent<AudioListener>();
    }
    // The engine goes first, taking the sources with it while the fixture's pointer still keeps
    // the system alive. The listener's pause and volume are static and would otherwise carry over
    // into the next test.
    void TearDown() override {
        engine.reset();
        system.reset();
        AudioListener::setPause(false);
        AudioListener::setVolume(1.f);
    }
    AudioSource* Speaker(float volume, const Vector3& at = {}, float seconds = 2.f) {
        auto* go = GameObject::Create("speaker");
        go->transform()->setPosition(at);
        auto* s = go->AddComponent<AudioSource>();
        // Switched off before the clip is set, so that playback begins with the explicit Play
        // below and nowhere else.
        s->setPlayOnAwake(false);
        s->setClip(ClipOf(seconds));
        s->setVolume(volume);
        s->Play();
        return s;
    }
    // Finds the source's main voice; its one-shots carry the same source pointer and are passed
    // over. The result points into the system's own list, so look it up again after each Step
    // instead of keeping it. Null means the source has no main voice in the list.
    const AudioSystem::VoiceInfo* VoiceOf(const AudioSource* s) const {
        for (const auto& v : system->voices())
            if (v.source == s && !v.oneShot) return &v;
        return nullptr;
    }
    void RequireDevice() {
        if (!system->hasDevice()) GTEST_SKIP() << "OpenAL's null driver is not available here";
    }

    std::unique_ptr<Engine> engine;
    std::shared_ptr<AudioSystem> system;
    AudioListener* listener = nullptr;
};

TEST_F(AudioSystemTest, MirrorsEverySoundingVoice) {
    Start({true, 8});
    RequireDevice();
    EXPECT_GT(system->poolSize(), 0);
    AudioSource* a = Speaker(0.5f);
    AudioSource* b = Speaker(1.f);
    b->PlayOneShot(ClipOf(0.5f), 0.5f);
    engine->Step(kFrame);
    // Two sources but three voices: a, b, and the one-shot that b plays on top of its own clip.
    ASSERT_EQ(system->voices().size(), 3u);
    EXPECT_EQ(system->outputVoices(), 3);
    ASSERT_NE(VoiceOf(a), nullptr);
    EXPECT_FLOAT_EQ(VoiceOf(a)->gain, 0.5f);
    EXPECT_TRUE(VoiceOf(a)->output);
    // One-shots are heard at volume times their scale.
    for (const auto& v : system->voices()) {
        if (v.oneShot) {
            EXPECT_FLOAT_EQ(v.gain, 0.5f);
        }
    }
}

TEST_F(AudioSystemTest, TheLoudestSoundsGetTheFewVoices) {
    Start({true, 4});
    RequireDevice();
    ASSERT_EQ(system->poolSize(), 4);
    std::vector<AudioSource*> s;
    // Volumes run from 0.1 to 0.7. With four outputs the winners are 0.4 to 0.7, which are indices
    // 3 to 6.
    for (int i = 1; i <= 7; ++i) s.push_back(Speaker(0.1f * static_cast<float>(i)));
    engine->Step(kFrame);
    EXPECT_EQ(system->voices().size(), 7u);
    EXPECT_EQ(system->outputVoices(), 4);
    for (int i = 0; i < 7; ++i) EXPECT_EQ(VoiceOf(s[static_cast<size_t>(i)])->output, i >= 3) << i;

    // Destroyed sources give their voices up; the next loudest take them.
    Object::Destroy(s[6]->gameObject());
    Object::Destroy(s[5]->gameObject());
    engine->Step(kFrame);
    EXPECT_EQ(system->voices().size(), 5u);
    EXPECT_EQ(system->outputVoices(), 4);
    // Volumes 0.1 to 0.5 are left for four outputs, so 0.2 moves up into one and 0.1 is still left
    // out.
    EXPECT_TRUE(VoiceOf(s[1])->output);
    EXPECT_FALSE(VoiceOf(s[0])->output);
    // All of them still run on their own clocks, heard or not.
    EXPECT_TRUE(s[0]->isPlaying());
}

TEST_F(AudioSystemTest, SilentVoicesTakeNoOutput) {
    Start({true, 4});
    RequireDevice();
    AudioSource* muted = Speaker(1.f);
    muted->setMute(true);
    AudioSource* far = Speaker(1.f, {0, 0, 500});
    // Without the blend the source would be 2D and its distance of 500 would not count. Linear
    // roll-off is silent from 100 on, so the gain is 0.
    far->setSpatialBlend(1.f);
    far->setRolloffMode(AudioRolloffMode::Linear);
    far->setMinDistance(1);
    far->setMaxDistance(100);
    engine->Step(kFrame);
    // Four outputs are free, so it is the zero gain and not a shortage that keeps both voices off
    // them. They stay in the list and keep running.
    EXPECT_EQ(system->outputVoices(), 0);
    EXPECT_FLOAT_EQ(VoiceOf(muted)->gain, 0.f);
    EXPECT_FLOAT_EQ(VoiceOf(far)->gain, 0.f);
    EXPECT_TRUE(muted->isPlaying());
}

TEST_F(AudioSystemTest, DistanceFallsOffFromTheListener) {
    // Gains are worked out without a device too, so this test needs no null driver.
    Start({false, 4});
    listener->transform()->setPosition({100, 0, 0});
    AudioSource* near = Speaker(1.f, {105, 0, 0});
    AudioSource* far = Speaker(1.f, {100, 0, 20});
    AudioSource* flat = Speaker(1.f, {100, 0, 20});
    AudioSource* half = Speaker(1.f, {100, 0, 20});
    for (AudioSource* s : {near, far, half}) {
        s->setSpatialBlend(1.f);
        s->setMinDistance(10);
        s->setMaxDistance(1000);
    }
    // Has to follow the loop, which has just set this source's blend to 1.
    half->setSpatialBlend(0.5f);
    engine->Step(kFrame);
    EXPECT_FLOAT_EQ(VoiceOf(near)->gain, 1.f);
    // 20 m away with a minimum of 10 gives 10 / 20. No roll-off mode is set, so this also pins the
    // default as logarithmic; linear would give about 0.99.
    EXPECT_FLOAT_EQ(VoiceOf(far)->gain, 0.5f);
    EXPECT_FLOAT_EQ(VoiceOf(flat)->gain, 1.f);  // 2D ignores distance
    // Half the flat gain and half the distance gain: 0.5 * 1 + 0.5 * 0.5.
    EXPECT_FLOAT_EQ(VoiceOf(half)->gain, 0.75f);
}

TEST_F(AudioSystemTest, VelocityComesFromMovementAndShiftsThePitch) {
    Start({false, 4});
    AudioSource* s = Speaker(1.f, {0, 0, 100});
    s->setSpatialBlend(1.f);
    s->setMaxDistance(10000);
    s->setPitch(1.5f);
    // One frame at rest comes first, so that the later moves are measured from a known position
    // and the plain pitch is seen unshifted.
    engine->Step(kFrame);
    EXPECT_FLOAT_EQ(VoiceOf(s)->pitch, 1.5f);
    // Coming at the listener at half a metre per frame: 32 m/s.
    for (int i = 0; i < 4; ++i) {
        s->transform()->setPosition(s->transform()->position() + Vector3{0, 0, -0.5f});
        engine->Step(kFrame);
    }
    EXPECT_NEAR(s->velocity().z, -32.f, 1e-3f);
    // The factor is 343 / (343 - 32), about 1.103, which takes the pitch from 1.5 to about 1.654.
    const float expected =
        1.5f * AudioSource::DopplerFactor(s->transform()->position(), {0, 0, -32}, {}, {}, 1.f);
    EXPECT_NEAR(VoiceOf(s)->pitch, expected, 1e-4f);
    EXPECT_GT(VoiceOf(s)->pitch, 1.5f);

    // A jump across the map is a teleport, not a shriek.
    s->transform()->setPosition({0, 0, 5000});
    engine->Step(kFrame);
    // From z = 98 to 5000 in one frame would be over 300 km/s; the system reports no velocity at
    // all instead, so the pitch falls back to the source's own.
    EXPECT_FLOAT_EQ(s->velocity().magnitude(), 0.f);
    EXPECT_FLOAT_EQ(VoiceOf(s)->pitch, 1.5f);
}

TEST_F(AudioSystemTest, ListenerMovementCountsToo) {
    Start({false, 4});
    AudioSource* s = Speaker(1.f, {0, 0, 100});
    s->setSpatialBlend(1.f);
    for (int i = 0; i < 3; ++i) {
        listener->transform()->setPosition(listener->transform()->position() + Vector3{0, 0, 1});
        engine->Step(kFrame);
    }
    // One metre per frame at 64 frames a second, towards the source, which raises the pitch.
    EXPECT_NEAR(listener->velocity().z, 64.f, 1e-3f);
    EXPECT_GT(VoiceOf(s)->pitch, 1.f);
    s->setDopplerLevel(0.f);
    engine->Step(kFrame);
    EXPECT_FLOAT_EQ(VoiceOf(s)->pitch, 1.f);
}

TEST_F(AudioSystemTest, SilentModeKeepsEveryApiWorking) {
    Start({false, 8});
    EXPECT_FALSE(system->hasDevice());
    EXPECT_EQ(system->poolSize(), 0);
    AudioSource* s = Speaker(1.f, {}, 0.25f);
    s->PlayOneShot(ClipOf(0.125f));
    engine->Step(kFrame);
    EXPECT_EQ(system->voices().size(), 2u);
    EXPECT_EQ(system->outputVoices(), 0);
    // Nine frames have run by the end of this loop, about 0.141 s: past the one-shot's 0.125 s but
    // short of the main clip's 0.25 s.
    for (int i = 0; i < 8; ++i) engine->Step(kFrame);
    EXPECT_EQ(s->oneShotCount(), 0);
    EXPECT_TRUE(s->isPlaying());
    // Seventeen frames in all, about 0.266 s, so the main clip has ended as well.
    for (int i = 0; i < 8; ++i) engine->Step(kFrame);
    EXPECT_FALSE(s->isPlaying());
    // The list is checked after one further step, which gives the ended source a full frame to
    // leave it.
    engine->Step(kFrame);
    EXPECT_TRUE(system->voices().empty());
}

TEST_F(AudioSystemTest, PauseAndListenerPauseKeepTheirVoicesAndPlaces) {
    Start({true, 4});
    RequireDevice();
    AudioSource* s = Speaker(1.f);
    for (int i = 0; i < 8; ++i) engine->Step(kFrame);
    AudioListener::setPause(true);
    for (int i = 0; i < 8; ++i) engine->Step(kFrame);
    // Only the first eight frames count. The eight under the listener's pause leave the position
    // alone, and the voice keeps its output.
    EXPECT_FLOAT_EQ(s->time(), 0.125f);
    EXPECT_EQ(system->outputVoices(), 1);
    AudioListener::setPause(false);
    // Paused before the next step, so lifting the listener's pause does not let a frame slip
    // through.
    s->Pause();
    engine->Step(kFrame);
    EXPECT_FLOAT_EQ(s->time(), 0.125f);
    s->UnPause();
    engine->Step(kFrame);
    // 0.125 plus one frame of 1/64: playback resumes where it stopped.
    EXPECT_FLOAT_EQ(s->time(), 0.140625f);
    EXPECT_EQ(system->outputVoices(), 1);
}

TEST_F(AudioSystemTest, ASecondSystemRunsSilentInsteadOfFighting) {
    Start({true, 4});
    RequireDevice();
    // Built with the same config while the fixture's system holds the device; the newcomer goes
    // without and the first one is undisturbed.
    AudioSystem second({true, 4});
    EXPECT_FALSE(second.hasDevice());
    EXPECT_TRUE(system->hasDevice());
}

TEST_F(AudioSystemTest, TearingDownWithSoundsPlayingIsClean) {
    Start({true, 4});
    // Twelve voices for four outputs, so the teardown meets voices both with and without an
    // output.
    for (int i = 0; i < 6; ++i) Speaker(1.f)->PlayOneShot(ClipOf(1.f));
    engine->Step(kFrame);
    // Start assigns over these members and would build the new engine before dropping the old one,
    // so both are emptied by hand first.
    engine.reset();  // sources go first, then the system and its device
    system.reset();
    // A fresh engine and system take the device again.
    Start({true, 4});
    Speaker(1.f);
    engine->Step(kFrame);
    EXPECT_EQ(system->voices().size(), 1u);
}

TEST(AudioNoSystem, TheCurrentSystemIsNullWithoutOne) {
    Engine engine;
    // Holds only if the earlier tests' systems have withdrawn themselves on destruction.
    EXPECT_EQ(AudioSystem::current(), nullptr);
    auto* go = GameObject::Create("speaker");
    auto* s = go->AddComponent<AudioSource>();
    s->setClip(ClipOf(0.25f));
    s->Play();
    // The clip lasts 16 frames, so 20 run past its end: a source keeps its own time without any
    // system.
    for (int i = 0; i < 20; ++i) engine.Step(kFrame);
    EXPECT_FALSE(s->isPlaying());
}

}  // namespace

TEST_F(AudioSystemTest, ThePlayersBusVolumesScaleTheirSourcesAndTheWholeGameScalesAll) {
    Start({false, 8});
    AudioSource* effect = Speaker(0.8f);
    AudioSource* music = Speaker(0.5f);
    music->setBus(AudioBus::Music);
    AudioSource* own = Speaker(0.6f);
    own->setBus(AudioBus::Master);
    // Bus volumes are static and TearDown does not touch them, hence the loop at the end that puts
    // all three back to 1.
    AudioSource::SetBusVolume(AudioBus::Effects, 0.5f);
    AudioSource::SetBusVolume(AudioBus::Music, 0.25f);
    AudioSource::SetBusVolume(AudioBus::Master, 0.5f);
    engine->Step(kFrame);
    ASSERT_NE(VoiceOf(effect), nullptr);
    // No bus was set on this source, so the expected 0.2 also pins Effects as the default bus.
    EXPECT_FLOAT_EQ(VoiceOf(effect)->gain, 0.8f * 0.5f * 0.5f);
    EXPECT_FLOAT_EQ(VoiceOf(music)->gain, 0.5f * 0.25f * 0.5f);
    // The master volume is applied once, giving 0.3; counting it both as the source's bus and as
    // the overall volume would give 0.15.
    EXPECT_FLOAT_EQ(VoiceOf(own)->gain, 0.6f * 0.5f) << "only the whole game's volume";
    AudioSource::SetBusVolume(AudioBus::Master, 2.f);
    EXPECT_FLOAT_EQ(AudioSource::BusVolume(AudioBus::Master), 1.f) << "clamped";
    for (AudioBus b : {AudioBus::Effects, AudioBus::Music, AudioBus::Master}) AudioSource::SetBusVolume(b, 1.f);
}
