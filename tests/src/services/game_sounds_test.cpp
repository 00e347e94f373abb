// The game's synthesised sounds, measured the way an ear would judge them: in level, free of
// clipping and clicks, loops that repeat without a seam, and the spectrum where it belongs.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "services/GameSounds.h"
#include "services/SoundRecipes.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/Synth.h"
#include "engine/audio/Wav.h"

using namespace engine;
namespace sy = engine::synth;

namespace {

// Loops are steady (engines, wind, music) or beat (the gun, the alarm), whose level rises and
// falls with the beat, seam included.
enum class Kind { OneShot, Loop, BeatLoop };

struct Expect {
    const char* path;
    Kind kind;
    float minLength, maxLength;  // seconds
};

// What each path must hold.
const Expect kSounds[] = {
    {"Sounds/Button", Kind::OneShot, 0.03f, 0.15f},
    {"Sounds/FDBtn", Kind::OneShot, 0.05f, 0.3f},
    {"Sounds/Deny", Kind::OneShot, 0.2f, 0.6f},
    {"Sounds/Win", Kind::OneShot, 1.f, 4.f},
    {"Sounds/Lost", Kind::OneShot, 1.f, 4.f},
    {"Sounds/Checkpoint", Kind::OneShot, 0.3f, 1.5f},
    {"Sounds/Star", Kind::OneShot, 0.3f, 1.5f},
    {"Sounds/MissileLaunch", Kind::OneShot, 1.f, 3.f},
    {"Sounds/BulletHit", Kind::OneShot, 0.1f, 0.8f},
    {"Sounds/Explosion", Kind::OneShot, 1.5f, 5.f},
    {"Sounds/Thunder", Kind::OneShot, 3.f, 8.f},
    {"Sounds/Gun", Kind::BeatLoop, 0.2f, 2.f},
    {"Sounds/Alarm", Kind::BeatLoop, 0.5f, 2.f},
    {"Sounds/PropellerEngine", Kind::Loop, 1.f, 5.f},
    {"Sounds/JetEngine", Kind::Loop, 1.f, 5.f},
    {"Sounds/Cockpit", Kind::Loop, 1.f, 5.f},
    {"Sounds/Wind", Kind::Loop, 2.f, 8.f},
    {"Sounds/Music", Kind::Loop, 30.f, 60.f},
};

std::vector<float> Channel(const AudioClip& c, int ch) {
    std::vector<float> out(static_cast<size_t>(c.samples()));
    for (int i = 0; i < c.samples(); ++i) out[static_cast<size_t>(i)] = c.Sample(i, ch);
    return out;
}

float PeakOf(const std::vector<float>& x) {
    float p = 0;
    for (float v : x) p = std::max(p, std::fabs(v));
    return p;
}

float RmsOf(const std::vector<float>& x, size_t from = 0, size_t to = SIZE_MAX) {
    to = std::min(to, x.size());
    if (to <= from) return 0.f;
    double sum = 0;
    for (size_t i = from; i < to; ++i) sum += static_cast<double>(x[i]) * x[i];
    return static_cast<float>(std::sqrt(sum / static_cast<double>(to - from)));
}

// Share of the energy below `hz`, by a steep low-pass.
float EnergyBelow(const AudioClip& c, float hz) {
    sy::Signal s;
    s.rate = c.frequency();
    s.data = Channel(c, 0);
    const float total = sy::Rms(s);
    sy::Biquad a(sy::Biquad::Type::LowPass, hz, 0.7f, s.rate),
        b(sy::Biquad::Type::LowPass, hz, 0.7f, s.rate);
    sy::FilterLoop(s, a);
    sy::FilterLoop(s, b);
    const float low = sy::Rms(s);
    return total > 0 ? (low * low) / (total * total) : 0.f;
}

class GameSoundsTest : public ::testing::TestWithParam<Expect> {
protected:
    static void SetUpTestSuite() {
        AudioClips::Clear();
        contrail::RegisterGameSounds();
    }
    static void TearDownTestSuite() { AudioClips::Clear(); }
    AudioClipPtr Clip() {
        AudioClipPtr c = AudioClips::Load(GetParam().path);
        EXPECT_NE(c, nullptr) << GetParam().path;
        return c;
    }
};

TEST_P(GameSoundsTest, ExistsWithASensibleLength) {
    AudioClipPtr c = Clip();
    ASSERT_NE(c, nullptr);
    EXPECT_GE(c->length(), GetParam().minLength);
    EXPECT_LE(c->length(), GetParam().maxLength);
}

TEST_P(GameSoundsTest, IsLoudEnoughAndNeverClips) {
    AudioClipPtr c = Clip();
    ASSERT_NE(c, nullptr);
    for (int ch = 0; ch < c->channels(); ++ch) {
        const auto x = Channel(*c, ch);
        EXPECT_LE(PeakOf(x), 0.95f) << "headroom";
        EXPECT_GE(PeakOf(x), 0.4f) << "too quiet to use at full volume";
        // Loops play for minutes, so they must carry body; one-shots may be spiky.
        EXPECT_GE(RmsOf(x), GetParam().kind == Kind::OneShot ? 0.03f : 0.08f);
        // No offset that would thump when the sound starts or stops.
        double mean = 0;
        for (float v : x) mean += v;
        EXPECT_LT(std::fabs(mean / static_cast<double>(x.size())), 0.01);
    }
}

TEST_P(GameSoundsTest, StartsAndEndsWithoutAClick) {
    AudioClipPtr c = Clip();
    ASSERT_NE(c, nullptr);
    for (int ch = 0; ch < c->channels(); ++ch) {
        const auto x = Channel(*c, ch);
        const size_t n = x.size();
        std::vector<float> steps;
        for (size_t i = 1; i < n; ++i) steps.push_back(std::fabs(x[i] - x[i - 1]));
        std::sort(steps.begin(), steps.end());
        const float typicalStep = steps[steps.size() * 999 / 1000];
        if (GetParam().kind == Kind::OneShot) {
            EXPECT_LT(std::fabs(x.front()), 0.01f);
            EXPECT_LT(std::fabs(x.back()), 0.01f);
        } else {
            // Round the loop, the last sample leads into the first like any other pair...
            const float seam = std::fabs(x.front() - x.back());
            EXPECT_LE(seam, std::max(typicalStep, 1e-3f)) << "seam of channel " << ch;
            // ...and a steady loop's level carries on: no swell or drop across it.
            if (GetParam().kind == Kind::Loop) {
                const size_t w = static_cast<size_t>(c->frequency()) / 20;
                const float head = RmsOf(x, 0, w), tail = RmsOf(x, n - w, n);
                EXPECT_GT(head, 0.4f * tail);
                EXPECT_LT(head, 2.5f * tail);
            }
        }
    }
}

TEST_P(GameSoundsTest, IsTheSameEveryTimeItIsMade) {
    AudioClipPtr a = Clip();
    ASSERT_NE(a, nullptr);
    AudioClips::Unload(GetParam().path);
    AudioClipPtr b = AudioClips::Load(GetParam().path);
    ASSERT_NE(b, nullptr);
    ASSERT_EQ(a->samples(), b->samples());
    EXPECT_TRUE(std::equal(a->int16Data().begin(), a->int16Data().end(), b->int16Data().begin()));
}

INSTANTIATE_TEST_SUITE_P(AllSounds, GameSoundsTest, ::testing::ValuesIn(kSounds),
                         [](const ::testing::TestParamInfo<Expect>& info) {
                             return std::string(info.param.path).substr(7);
                         });

class GameSoundCharacter : public ::testing::Test {
protected:
    void SetUp() override {
        AudioClips::Clear();
        contrail::RegisterGameSounds();
    }
    void TearDown() override { AudioClips::Clear(); }
};

TEST_F(GameSoundCharacter, RegisteringBuildsNothingYet) {
    for (const Expect& e : kSounds) {
        EXPECT_TRUE(AudioClips::Exists(e.path)) << e.path;
        EXPECT_FALSE(AudioClips::IsLoaded(e.path)) << e.path;
    }
}

TEST_F(GameSoundCharacter, EnginesAndWeatherRumbleLowWhileInterfaceSoundsAreBright) {
    struct Band {
        const char* path;
        float hz;
        float minShare, maxShare;
    };
    const Band bands[] = {
        {"Sounds/PropellerEngine", 1000.f, 0.7f, 1.f}, {"Sounds/JetEngine", 1000.f, 0.7f, 1.f},
        {"Sounds/Cockpit", 500.f, 0.8f, 1.f},          {"Sounds/Thunder", 1000.f, 0.7f, 1.f},
        {"Sounds/Explosion", 1000.f, 0.6f, 1.f},       {"Sounds/Button", 1000.f, 0.f, 0.2f},
        {"Sounds/Checkpoint", 1000.f, 0.f, 0.2f},      {"Sounds/Star", 1000.f, 0.f, 0.2f},
    };
    for (const Band& b : bands) {
        AudioClipPtr c = AudioClips::Load(b.path);
        ASSERT_NE(c, nullptr) << b.path;
        const float share = EnergyBelow(*c, b.hz);
        EXPECT_GE(share, b.minShare) << b.path;
        EXPECT_LE(share, b.maxShare) << b.path;
    }
}

TEST_F(GameSoundCharacter, MusicIsAStereoLoopWithRealStereo) {
    AudioClipPtr m = AudioClips::Load("Sounds/Music");
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->channels(), 2);
    const auto l = Channel(*m, 0), r = Channel(*m, 1);
    EXPECT_NE(l, r);
    // The two sides are alike in level: the mix is balanced.
    EXPECT_NEAR(RmsOf(l) / RmsOf(r), 1.f, 0.2f);
}

// The music is made a block at a time so that a first start holds neither the loop in floats
// nor every note: the samples are still those of the plain whole-buffer steps.
TEST_F(GameSoundCharacter, MusicMadeInBlocksIsTheWholeBufferMusicHoldingFewNotes) {
    const sy::StereoLoop score = contrail::sound::MusicScore();
    AudioClipPtr blocks = score.Render("music", 0.8f);
    AudioClipPtr whole = score.RenderWhole("music", 0.8f);
    ASSERT_NE(blocks, nullptr);
    ASSERT_NE(whole, nullptr);
    ASSERT_EQ(blocks->samples(), whole->samples());
    EXPECT_TRUE(std::equal(blocks->int16Data().begin(), blocks->int16Data().end(),
                           whole->int16Data().begin()));
    // What the game plays is that very clip.
    AudioClipPtr played = AudioClips::Load("Sounds/Music");
    ASSERT_NE(played, nullptr);
    EXPECT_TRUE(std::equal(played->int16Data().begin(), played->int16Data().end(),
                           blocks->int16Data().begin(), blocks->int16Data().end()));
    // The notes held at one time are those sounding together, a fraction of the loop (every
    // note of it at once, pads included, would be eight times the loop's length).
    EXPECT_GT(score.largestHeld(), 0u);
    EXPECT_LT(score.largestHeld(), score.frames() / 3);
}

// Not a check: with CONTRAIL_SOUND_DUMP set to a folder, writes every game sound there as a
// WAV file to listen to (tools/listen-sounds.sh does this and measures them with sox).
TEST_F(GameSoundCharacter, DumpToWavFilesWhenAsked) {
    const char* dir = std::getenv("CONTRAIL_SOUND_DUMP");
    if (!dir || !*dir) GTEST_SKIP() << "set CONTRAIL_SOUND_DUMP to a folder to get the WAV files";
    std::filesystem::create_directories(dir);
    for (const Expect& e : kSounds) {
        AudioClipPtr c = AudioClips::Load(e.path);
        ASSERT_NE(c, nullptr);
        const std::string name = std::string(e.path).substr(7);
        ASSERT_TRUE(WriteWav(*c, (std::filesystem::path(dir) / (name + ".wav")).string()));
    }
}

}  // namespace
