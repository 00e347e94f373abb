// Clips made by code and found by resource path.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <chrono>
#include <thread>

#include "audio_test_util.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Engine.h"

using namespace engine;
using audio_test::ClipOf;

namespace {

// The registry is static, so it is cleared on both sides of each test. Many builders here capture
// the test's locals by reference and must not be run once the test body has ended.
class ClipRegistryTest : public ::testing::Test {
protected:
    void SetUp() override { AudioClips::Clear(); }
    void TearDown() override { AudioClips::Clear(); }
};

TEST_F(ClipRegistryTest, BuildsOnFirstLoadAndCachesAfterwards) {
    int builds = 0;
    AudioClips::Register("Sounds/Button", [&] {
        ++builds;
        return ClipOf(0.1f, "button");
    });
    EXPECT_TRUE(AudioClips::Exists("Sounds/Button"));
    EXPECT_FALSE(AudioClips::IsLoaded("Sounds/Button"));
    EXPECT_EQ(builds, 0);  // registering costs nothing

    AudioClipPtr a = AudioClips::Load("Sounds/Button");
    AudioClipPtr b = AudioClips::Load("Sounds/Button");
    ASSERT_NE(a, nullptr);
    // The same clip object, not an equal copy: the second Load shares what the first one built.
    EXPECT_EQ(a, b);
    EXPECT_EQ(builds, 1);
    // The name comes from the clip the builder made, not from the path it is registered under.
    EXPECT_EQ(a->name(), "button");
    EXPECT_TRUE(AudioClips::IsLoaded("Sounds/Button"));
}

TEST_F(ClipRegistryTest, UnknownPathsGiveNull) {
    AudioClips::Register("Sounds/Win", [] { return ClipOf(1.f); });
    EXPECT_EQ(AudioClips::Load("Sounds/win"), nullptr);  // paths are exact
    EXPECT_EQ(AudioClips::Load("Sounds/Nothing"), nullptr);
    EXPECT_FALSE(AudioClips::Exists("Sounds/Nothing"));
}

TEST_F(ClipRegistryTest, ReRegisteringReplacesTheBuilderAndForgetsTheClip) {
    AudioClips::Register("Sounds/Lost", [] { return ClipOf(1.f, "old"); });
    AudioClipPtr first = AudioClips::Load("Sounds/Lost");
    AudioClips::Register("Sounds/Lost", [] { return ClipOf(2.f, "new"); });
    AudioClipPtr second = AudioClips::Load("Sounds/Lost");
    ASSERT_NE(second, nullptr);
    // Had the cached clip survived the second Register, this Load would still give "old".
    EXPECT_EQ(second->name(), "new");
    // Whoever still holds the old clip keeps a working copy.
    EXPECT_EQ(first->name(), "old");
    // The registry only lets go of its own reference; the shared pointer held here keeps the old
    // clip alive, with its length of 1 s.
    EXPECT_FLOAT_EQ(first->length(), 1.f);
}

TEST_F(ClipRegistryTest, UnloadRebuildsOnTheNextLoad) {
    int builds = 0;
    AudioClips::Register("Sounds/Music", [&] {
        ++builds;
        return ClipOf(1.f);
    });
    AudioClipPtr a = AudioClips::Load("Sounds/Music");
    AudioClips::Unload("Sounds/Music");
    EXPECT_FALSE(AudioClips::IsLoaded("Sounds/Music"));
    AudioClipPtr b = AudioClips::Load("Sounds/Music");
    EXPECT_EQ(builds, 2);
    // Path, name and contents are the same as before, but the rebuilt clip gets an id of its own,
    // so the two can be told apart.
    EXPECT_NE(a->id(), b->id());
    AudioClips::UnloadAll();
    EXPECT_FALSE(AudioClips::IsLoaded("Sounds/Music"));
}

TEST_F(ClipRegistryTest, AFailedBuildGivesNullAndIsTriedAgainLater) {
    int builds = 0;
    AudioClips::Register("Sounds/Broken", [&]() -> AudioClipPtr {
        ++builds;
        return nullptr;
    });
    EXPECT_EQ(AudioClips::Load("Sounds/Broken"), nullptr);
    EXPECT_EQ(AudioClips::Load("Sounds/Broken"), nullptr);
    // One build for each Load: a null result is not cached, so a builder that fails now may still
    // succeed later.
    EXPECT_EQ(builds, 2);
    EXPECT_FALSE(AudioClips::IsLoaded("Sounds/Broken"));
}

TEST_F(ClipRegistryTest, ABuilderMayLoadAnotherPath) {
    AudioClips::Register("Sounds/Engine", [] { return ClipOf(1.f, "engine"); });
    AudioClips::Register("Sounds/Cockpit", [] {
        // This runs inside the Load of the cockpit path, so the registry has to accept a second
        // Load while a build is under way. The engine clip is not loaded yet, so it is built here
        // and stays cached.
        AudioClipPtr engine = AudioClips::Load("Sounds/Engine");
        return engine ? ClipOf(engine->length() * 2, "cockpit") : nullptr;
    });
    AudioClipPtr cockpit = AudioClips::Load("Sounds/Cockpit");
    ASSERT_NE(cockpit, nullptr);
    EXPECT_FLOAT_EQ(cockpit->length(), 2.f);
    EXPECT_TRUE(AudioClips::IsLoaded("Sounds/Engine"));
}

TEST(AudioClipTest, ShapeAndLength) {
    // Values are interleaved by channel: five of them make the frames (0, 32767) and (-32767, 0)
    // with one left over. Two frames at 2 Hz last 1 s.
    auto stereo = AudioClip::Create("s", std::vector<int16_t>{0, 32767, -32767, 0, 5}, 2, 2);
    ASSERT_NE(stereo, nullptr);
    EXPECT_EQ(stereo->samples(), 2);  // the odd trailing sample is dropped
    EXPECT_FLOAT_EQ(stereo->length(), 1.f);
    // Full scale is 32767, so the integer extremes read back as exactly 1 and -1.
    EXPECT_FLOAT_EQ(stereo->Sample(0, 1), 1.f);
    EXPECT_FLOAT_EQ(stereo->Sample(1, 0), -1.f);
    EXPECT_FLOAT_EQ(stereo->Sample(7, 0), 0.f);  // out of range reads silence
    EXPECT_EQ(stereo->format(), AudioSampleFormat::Int16);

    auto mono = AudioClip::Create("m", std::vector<float>(22050, 0.5f), 1, 44100);
    ASSERT_NE(mono, nullptr);
    // 22050 frames at 44100 Hz.
    EXPECT_FLOAT_EQ(mono->length(), 0.5f);
    EXPECT_EQ(mono->format(), AudioSampleFormat::Float32);
    EXPECT_NE(mono->id(), stereo->id());
}

TEST(AudioClipTest, RefusesShapesNoOneCanPlay) {
    // Six values divide evenly into three channels, so it is the channel count itself that is
    // refused.
    EXPECT_EQ(AudioClip::Create("x", std::vector<float>(6), 3, 44100), nullptr);
    EXPECT_EQ(AudioClip::Create("x", std::vector<float>(6), 0, 44100), nullptr);
    EXPECT_EQ(AudioClip::Create("x", std::vector<float>(6), 1, 0), nullptr);
    // No samples is still a valid shape: the result is a clip of length 0, not null.
    auto empty = AudioClip::Create("x", std::vector<float>{}, 1, 44100);
    ASSERT_NE(empty, nullptr);
    EXPECT_FLOAT_EQ(empty->length(), 0.f);
}

}  // namespace

// Long clips are made ahead, off the main thread, once; a Load meanwhile waits for that build.
TEST_F(ClipRegistryTest, APrefetchBuildsOnceOffTheCallingThreadAndALoadMeanwhileWaitsForIt) {
    // Atomic because the builder touches all three on a worker thread while the test thread reads
    // or sets them.
    std::atomic<int> builds{0};
    std::atomic<bool> release{false};
    std::atomic<bool> offThread{false};
    const auto caller = std::this_thread::get_id();
    AudioClips::Register("Sounds/Music", [&] {
        ++builds;
        offThread = std::this_thread::get_id() != caller;
        while (!release) std::this_thread::yield();
        return ClipOf(1.f, "music");
    });
    AudioClips::Prefetch("Sounds/Music");
    while (builds == 0) std::this_thread::yield();
    // The wait above makes sure the builder has started, and it cannot finish before release is
    // set. A query that waited for the build would therefore hang here.
    EXPECT_FALSE(AudioClips::IsLoaded("Sounds/Music"));  // asking never waits
    // Load blocks the test thread until the build is done, so another thread has to let the
    // builder go. The short sleep gives Load time to start waiting first.
    std::thread releaser([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        release = true;
    });
    AudioClipPtr clip = AudioClips::Load("Sounds/Music");
    // Joined before the first ASSERT, which may return early: destroying a thread that is still
    // joinable ends the program.
    releaser.join();
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->name(), "music");
    EXPECT_TRUE(offThread);
    AudioClips::Prefetch("Sounds/Music");  // made already: nothing more to do
    // Gives a mistaken second build the time to run and be counted before the checks below.
    AudioClips::WaitForPrefetches();
    EXPECT_EQ(AudioClips::Load("Sounds/Music"), clip);
    EXPECT_EQ(builds, 1);
}

TEST_F(ClipRegistryTest, WhereNothingIsHeardNothingIsMade) {
    EngineConfig config;
    // An engine without presentation has to exist while the clips are asked for; it is what turns
    // building off.
    config.presentation = false;
    Engine engine(config);
    int builds = 0;
    AudioClips::Register("Sounds/Engine", [&] {
        ++builds;
        return ClipOf(2.f, "engine");
    });
    AudioClips::Prefetch("Sounds/Engine");
    AudioClips::WaitForPrefetches();
    AudioClipPtr silent = AudioClips::Load("Sounds/Engine");
    ASSERT_NE(silent, nullptr);  // callers keep working with a clip in hand
    EXPECT_EQ(silent->samples(), 0);
    EXPECT_EQ(silent->name(), "Sounds/Engine");
    EXPECT_EQ(builds, 0);
    EXPECT_FALSE(AudioClips::IsLoaded("Sounds/Engine"));
}

// A long clip made once is read back by a later run of the same build, and made anew by another.
TEST_F(ClipRegistryTest, TheDiskCacheKeepsLongClipsForTheSameBuildOnly) {
    // The process id keeps test runs going on at the same time out of each other's folder.
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("contrail-sound-cache-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    int builds = 0;
    auto music = [&] {
        ++builds;
        // 88200 values in two channels at 22050 Hz make a clip of 2 s. The repeating ramp from 0
        // to 1999 gives the later comparison real contents to check.
        std::vector<int16_t> pcm(2 * 44100);
        for (size_t i = 0; i < pcm.size(); ++i) pcm[i] = static_cast<int16_t>(i % 2000);
        return AudioClip::Create("music", std::move(pcm), 2, 22050);
    };
    // Acts out a fresh start of the program: clearing forgets the clips in memory, so Load has to
    // find the clip on disk or call the builder. The key stands for the build that is running.
    auto loadAsANewRun = [&](const std::string& key) {
        AudioClips::Clear();
        AudioClips::SetDiskCache(folder.string(), key);
        AudioClips::Register("Sounds/Music", music);
        return AudioClips::Load("Sounds/Music");
    };
    AudioClipPtr made = loadAsANewRun("build1");
    AudioClipPtr read = loadAsANewRun("build1");
    EXPECT_EQ(builds, 1) << "the second run reads what the first one made";
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->channels(), 2);
    EXPECT_EQ(read->frequency(), 22050);
    // The sizes are asserted first because std::equal below walks the second range by the length
    // of the first.
    ASSERT_EQ(read->int16Data().size(), made->int16Data().size());
    EXPECT_TRUE(std::equal(read->int16Data().begin(), read->int16Data().end(), made->int16Data().begin()));
    loadAsANewRun("build2");
    // Same folder and path, so only the changed key can have caused this build.
    EXPECT_EQ(builds, 2) << "another build makes its sounds afresh";
    int files = 0;
    for (const auto& e : std::filesystem::directory_iterator(folder)) files += e.is_regular_file();
    EXPECT_EQ(files, 1) << "the older build's copy is gone";
    // A damaged file is never played: the clip is made again.
    for (const auto& e : std::filesystem::directory_iterator(folder))
        std::filesystem::resize_file(e.path(), 100);
    // The key is the one the file was written under, so only the cut to 100 bytes can make this
    // load build again.
    loadAsANewRun("build2");
    EXPECT_EQ(builds, 3);
    AudioClips::SetDiskCache("", "");
    std::filesystem::remove_all(folder);
}
