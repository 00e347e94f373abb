// Playback state of sources with no audio system at all: everything runs on the engine clock.
#include <gtest/gtest.h>

#include <memory>

#include "audio_test_util.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Core.h"

using namespace engine;
using audio_test::ClipOf;

namespace {

// An eighth of a second is exact in binary, so the clock adds up without rounding.
constexpr float kFrame = 0.125f;

// Each test gets a fresh engine and one "speaker" object whose source has play-on-awake turned
// off, so sound starts when the test asks for it. No audio system is added, and time moves on only
// when a test steps the engine, which lets lengths be checked as exact frame counts. One second is
// 8 frames.
class AudioSourceTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine = std::make_unique<Engine>();
        go = GameObject::Create("speaker");
        source = go->AddComponent<AudioSource>();
        source->setPlayOnAwake(false);
    }
    // The listener's pause and volume are static, so they outlive the engine. They go back to
    // their defaults here, or a test that changed them would alter the next one.
    void TearDown() override {
        engine.reset();
        AudioListener::setPause(false);
        AudioListener::setVolume(1.f);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine->Step(kFrame);
    }
    // Frames until the source falls silent (or the limit).
    int FramesUntilSilent(int limit = 1000) {
        // The check comes after the step and the count starts at 1, so the result includes the
        // frame in which the sound ended. A source that was silent beforehand gives 1, not 0.
        // Reaching the limit gives -1, which no expected count can match.
        for (int i = 1; i <= limit; ++i) {
            engine->Step(kFrame);
            if (!source->isPlaying()) return i;
        }
        return -1;
    }

    std::unique_ptr<Engine> engine;
    // Plain pointers into the engine's scene; the fixture never deletes them, and they must not be
    // used once the engine is reset.
    GameObject* go = nullptr;
    AudioSource* source = nullptr;
};

// Seven frames of 0.125 s reach 0.875 s and the eighth reaches the full second. A clip that has
// run out reports time 0, not its length.
TEST_F(AudioSourceTest, PlayRunsForTheClipLengthOnTheEngineClock) {
    source->setClip(ClipOf(1.f));
    EXPECT_FALSE(source->isPlaying());
    source->Play();
    EXPECT_TRUE(source->isPlaying());
    EXPECT_FLOAT_EQ(source->time(), 0.f);
    Frames(7);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_FLOAT_EQ(source->time(), 0.875f);
    Frames(1);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_FLOAT_EQ(source->time(), 0.f);
}

TEST_F(AudioSourceTest, PlayWithoutClipDoesNothing) {
    source->Play();
    Frames(1);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, LoopKeepsPlayingAndWrapsItsTime) {
    source->setClip(ClipOf(1.f));
    source->setLoop(true);
    source->Play();
    // Ten frames are 1.25 s, which is one full pass and 0.25 s of the next.
    Frames(10);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_FLOAT_EQ(source->time(), 0.25f);
    // Turning the loop off lets the current pass finish: 0.75 s to go.
    source->setLoop(false);
    EXPECT_EQ(FramesUntilSilent(), 6);
}

TEST_F(AudioSourceTest, PlayAgainRestartsFromTheBeginning) {
    source->setClip(ClipOf(1.f));
    source->Play();
    Frames(6);
    // By now 0.75 s has played. The full 8 frames that follow, rather than the remaining 2, show
    // that Play on a running source starts over.
    source->Play();
    EXPECT_FLOAT_EQ(source->time(), 0.f);
    EXPECT_EQ(FramesUntilSilent(), 8);
}

TEST_F(AudioSourceTest, StopEndsTheClipAndEveryOneShot) {
    source->setClip(ClipOf(1.f));
    source->setLoop(true);
    source->Play();
    // Neither sound could have ended by itself after two frames: the clip loops and the one-shot
    // lasts 16 frames. The silence can therefore come from Stop alone, and the two frames after it
    // show that nothing restarts.
    source->PlayOneShot(ClipOf(2.f));
    Frames(2);
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(source->oneShotCount(), 0);
    Frames(2);
    EXPECT_FALSE(source->isPlaying());
}

struct PitchCase {
    float pitch;
    int frames;  // frames of 1/8 s until a 1 s clip has played out
};
// Joins the fixture with gtest's parameter interface, so that TEST_P bodies can use both the
// source and GetParam().
class PitchTest : public AudioSourceTest, public ::testing::WithParamInterface<PitchCase> {};

// The expected count is the clip's 8 frames divided by the pitch, so 0.25 gives 32 and 4 gives 2.
TEST_P(PitchTest, PitchScalesHowLongTheClipPlays) {
    source->setClip(ClipOf(1.f));
    source->setPitch(GetParam().pitch);
    source->Play();
    EXPECT_EQ(FramesUntilSilent(), GetParam().frames);
}

INSTANTIATE_TEST_SUITE_P(Pitches, PitchTest,
                         ::testing::Values(PitchCase{1.f, 8}, PitchCase{0.5f, 16},
                                           PitchCase{2.f, 4}, PitchCase{4.f, 2},
                                           PitchCase{0.25f, 32},
                                           // Beyond the top of the range plays at 4.
                                           PitchCase{10.f, 2}));

// The place in the clip has to be carried forward frame by frame. Working it out as elapsed time
// times the current pitch would jump to 0.5 * 2 = 1 s here and end the clip at once.
TEST_F(AudioSourceTest, PitchChangedMidwayOnlyAffectsWhatIsLeft) {
    source->setClip(ClipOf(1.f));
    source->Play();
    Frames(4);  // half the clip at pitch 1
    source->setPitch(2.f);
    EXPECT_FLOAT_EQ(source->time(), 0.5f);
    EXPECT_EQ(FramesUntilSilent(), 2);  // the other half in a quarter second
}

TEST_F(AudioSourceTest, ZeroPitchHoldsTheSoundWhereItIs) {
    source->setClip(ClipOf(1.f));
    source->Play();
    Frames(2);
    source->setPitch(0.f);
    // Twenty frames are 2.5 s, more than twice the clip's length, yet the time stays at the 0.25 s
    // reached before. Unlike a paused source, one at pitch 0 still reports that it is playing.
    Frames(20);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_FLOAT_EQ(source->time(), 0.25f);
}

// A one-shot alone is enough to make isPlaying true, while time() follows the main clip. Four
// frames (0.5 s) finish the shorter sound and eight finish both.
TEST_F(AudioSourceTest, OneShotsLiveForTheirOwnLengthsAlongsideTheClip) {
    source->setClip(ClipOf(4.f));
    source->PlayOneShot(ClipOf(1.f));
    source->PlayOneShot(ClipOf(0.5f));
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(source->oneShotCount(), 2);
    EXPECT_FLOAT_EQ(source->time(), 0.f);  // the main clip was never started
    Frames(4);
    EXPECT_EQ(source->oneShotCount(), 1);
    Frames(4);
    EXPECT_EQ(source->oneShotCount(), 0);
    EXPECT_FALSE(source->isPlaying());
}

// No clip is set, so the count depends on the one-shot alone: 1 s at pitch 2 is 0.5 s, or 4
// frames.
TEST_F(AudioSourceTest, OneShotsFollowThePitch) {
    source->setPitch(2.f);
    source->PlayOneShot(ClipOf(1.f));
    EXPECT_EQ(FramesUntilSilent(), 4);
}

TEST_F(AudioSourceTest, OneShotDoesNotRestartThePlayingClip) {
    source->setClip(ClipOf(1.f));
    source->Play();
    Frames(4);
    source->PlayOneShot(ClipOf(0.25f));
    EXPECT_FLOAT_EQ(source->time(), 0.5f);
    // The clip has 0.5 s left and the one-shot is over after 2 frames, so the clip decides the
    // count. A restart would have given 8.
    EXPECT_EQ(FramesUntilSilent(), 4);
}

TEST_F(AudioSourceTest, DisablingStopsTheSourceAndADisabledSourceStaysSilent) {
    source->setClip(ClipOf(1.f));
    source->setLoop(true);
    source->Play();
    source->PlayOneShot(ClipOf(1.f));
    source->setEnabled(false);
    EXPECT_FALSE(source->isPlaying());
    // Requests made while disabled are dropped, not queued: enabling the source later does not
    // bring them back.
    source->Play();
    source->PlayOneShot(ClipOf(1.f));
    Frames(1);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(source->oneShotCount(), 0);
    // Without play-on-awake nothing starts again by itself.
    source->setEnabled(true);
    Frames(1);
    EXPECT_FALSE(source->isPlaying());
}

// The source itself stays enabled here; its object being inactive is enough to stop it and to
// refuse Play. Reactivating does not resume the clip, since play-on-awake is off.
TEST_F(AudioSourceTest, DeactivatingTheObjectSilencesTheSource) {
    source->setClip(ClipOf(1.f));
    source->Play();
    go->SetActive(false);
    EXPECT_FALSE(source->isPlaying());
    source->Play();
    EXPECT_FALSE(source->isPlaying());
    go->SetActive(true);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, PlayOnAwakeStartsTheClipEachTimeTheSourceComesOn) {
    source->setClip(ClipOf(1.f));
    source->setLoop(true);
    source->setPlayOnAwake(true);
    // The source was already on when the flag was set, so the object is switched off and on to
    // trigger it. The second switch comes 3 frames in, and a time of 0 rather than 0.375 s shows a
    // fresh start instead of a resume.
    go->SetActive(false);
    go->SetActive(true);
    EXPECT_TRUE(source->isPlaying());
    Frames(3);
    go->SetActive(false);
    go->SetActive(true);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_FLOAT_EQ(source->time(), 0.f);
}

TEST_F(AudioSourceTest, PlayOnAwakeWithTheClipSetBeforeActivation) {
    auto* idle = GameObject::Create("gun");
    // Deactivating the object before adding the component leaves room to set the clip before the
    // source first comes on. Play-on-awake is not touched, so this also checks that it is on by
    // default.
    idle->SetActive(false);
    auto* gun = idle->AddComponent<AudioSource>();
    gun->setClip(ClipOf(0.5f));
    gun->setLoop(true);
    EXPECT_FALSE(gun->isPlaying());
    idle->SetActive(true);
    EXPECT_TRUE(gun->isPlaying());
}

TEST_F(AudioSourceTest, PauseHoldsThePlaceAndUnPauseGoesOn) {
    source->setClip(ClipOf(1.f));
    source->Play();
    Frames(2);
    source->Pause();
    EXPECT_FALSE(source->isPlaying());
    // Ten frames would have finished the 1 s clip had it been running. The 6 frames after UnPause
    // are the 0.75 s that were left.
    Frames(10);
    EXPECT_FLOAT_EQ(source->time(), 0.25f);
    source->UnPause();
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(FramesUntilSilent(), 6);
}

// Two sources on one object differ just in the ignore flag. Before the pause ends, the menu sound
// has run 2 + 4 frames (0.75 s) and the other one 2 (0.25 s). Two more frames finish the first and
// bring the second to 0.5 s.
TEST_F(AudioSourceTest, ListenerPauseHoldsAllButSourcesThatIgnoreIt) {
    source->setClip(ClipOf(1.f));
    source->Play();
    auto* menu = go->AddComponent<AudioSource>();
    menu->setClip(ClipOf(1.f));
    menu->setIgnoreListenerPause(true);
    menu->Play();
    Frames(2);
    AudioListener::setPause(true);
    Frames(4);
    // Held, not stopped: it still counts as playing and keeps its place.
    EXPECT_TRUE(source->isPlaying());
    EXPECT_FLOAT_EQ(source->time(), 0.25f);
    EXPECT_FLOAT_EQ(menu->time(), 0.75f);
    AudioListener::setPause(false);
    Frames(2);
    EXPECT_FLOAT_EQ(source->time(), 0.5f);
    EXPECT_FALSE(menu->isPlaying());
}

TEST_F(AudioSourceTest, TimeScaleZeroDoesNotStopSound) {
    // Result screens freeze the game at time scale 0 and still play their jingles.
    source->setClip(ClipOf(1.f));
    source->Play();
    // The clip still advances by 4 * 0.125 s, so sources must follow the unscaled step and not the
    // game's scaled time.
    Time::setTimeScale(0.f);
    Frames(4);
    EXPECT_FLOAT_EQ(source->time(), 0.5f);
}

// Mute affects loudness, not progress, so unmuting later would find the sound where it should be
// by then.
TEST_F(AudioSourceTest, MutedSourceKeepsRunning) {
    source->setClip(ClipOf(1.f));
    source->setMute(true);
    source->Play();
    Frames(4);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_FLOAT_EQ(source->time(), 0.5f);
}

TEST_F(AudioSourceTest, SeekingWrapsLoopsAndEndsPlainClips) {
    source->setClip(ClipOf(1.f));
    source->setLoop(true);
    source->Play();
    // A looping clip takes the position modulo its length: 2.5 s into a 1 s clip is 0.5 s.
    source->setTime(2.5f);
    EXPECT_FLOAT_EQ(source->time(), 0.5f);
    source->setLoop(false);
    source->setTime(0.75f);
    EXPECT_EQ(FramesUntilSilent(), 2);
    // The clip has just run out, so it is started again; otherwise the source would be silent
    // whether or not the seek past the end worked.
    source->Play();
    source->setTime(3.f);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, SwappingTheClipStopsTheOldOne) {
    source->setClip(ClipOf(1.f));
    source->Play();
    // Setting another clip stops playback and does not start the new one. The next Play runs for
    // the new length, 2 s or 16 frames.
    source->setClip(ClipOf(2.f));
    EXPECT_FALSE(source->isPlaying());
    source->Play();
    EXPECT_EQ(FramesUntilSilent(), 16);
}

// Out-of-range values are clamped to the nearest limit rather than refused: both volumes and the
// spatial blend stop at 1, the Doppler level at 5, and a negative volume becomes 0.
TEST_F(AudioSourceTest, SettingsAreKeptInRange) {
    source->setVolume(3.f);
    EXPECT_FLOAT_EQ(source->volume(), 1.f);
    source->setVolume(-1.f);
    EXPECT_FLOAT_EQ(source->volume(), 0.f);
    source->setSpatialBlend(2.f);
    EXPECT_FLOAT_EQ(source->spatialBlend(), 1.f);
    source->setDopplerLevel(9.f);
    EXPECT_FLOAT_EQ(source->dopplerLevel(), 5.f);
    AudioListener::setVolume(1.5f);
    EXPECT_FLOAT_EQ(AudioListener::volume(), 1.f);
}

TEST_F(AudioSourceTest, PlayClipAtPointCleansUpAfterItself) {
    AudioSource::PlayClipAtPoint(ClipOf(0.5f), {10, 0, 0});
    engine->Step(kFrame);
    auto speakers = FindObjectsOfType<AudioSource>();
    // The fixture's own speaker plus the temporary one. The 0.5 s clip needs 4 frames; the 8 that
    // follow leave time for the temporary object to be removed after it ends.
    ASSERT_EQ(speakers.size(), 2u);
    Frames(8);
    EXPECT_EQ(FindObjectsOfType<AudioSource>().size(), 1u);
}

}  // namespace
