// The synthesiser: deterministic, in range, and loops that meet themselves.
#include "engine/audio/Synth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <numbers>
#include <span>
#include <vector>

#include "engine/audio/Wav.h"

using namespace engine;
using namespace engine::synth;

namespace {

// Counts upward passes through zero, one per cycle, so for a signal of one second the result is
// close to its frequency. A sample of exactly 0 counts as the upper side, which keeps one pass
// from being counted twice. A rise that begins on the first sample is not seen.
int ZeroCrossingsUp(const Signal& s) {
    int n = 0;
    for (size_t i = 1; i < s.size(); ++i)
        if (s[i - 1] < 0.f && s[i] >= 0.f) ++n;
    return n;
}

// The jump from the last sample back to the first, against the largest jump inside.
float SeamJump(const Signal& s) {
    return std::fabs(s[0] - s[s.size() - 1]);
}
// The yardstick for a seam: a loop is smooth if its wrap-around jump is no larger than the steps
// it already makes inside. Signals shorter than two samples give 0.
float LargestStep(const Signal& s) {
    float m = 0.f;
    for (size_t i = 1; i < s.size(); ++i) m = std::max(m, std::fabs(s[i] - s[i - 1]));
    return m;
}

// The samples are compared for exact equality, so a seed must reproduce a sound bit for bit.
TEST(SynthTest, NoiseIsTheSameForTheSameSeed) {
    for (NoiseColor color : {NoiseColor::White, NoiseColor::Pink, NoiseColor::Brown}) {
        Signal a = MakeNoise(color, 0.2f, 42);
        Signal b = MakeNoise(color, 0.2f, 42);
        Signal c = MakeNoise(color, 0.2f, 43);
        EXPECT_EQ(a.data, b.data);
        EXPECT_NE(a.data, c.data);
    }
}

TEST(SynthTest, NoiseStaysInRange) {
    // One generator feeds all three colours in turn. White noise has to stay within 1 and come
    // close to both ends, while pink and brown may overshoot up to 1.5. The lower bound on brown
    // catches a filter that lets almost nothing through.
    Noise n(7);
    float lo = 0, hi = 0, pinkPeak = 0, brownPeak = 0;
    for (int i = 0; i < 200000; ++i) {
        const float w = n.White();
        lo = std::min(lo, w);
        hi = std::max(hi, w);
        pinkPeak = std::max(pinkPeak, std::fabs(n.Pink()));
        brownPeak = std::max(brownPeak, std::fabs(n.Brown()));
    }
    EXPECT_GE(lo, -1.f);
    EXPECT_LE(hi, 1.f);
    EXPECT_LT(lo, -0.99f);  // and actually spans it
    EXPECT_GT(hi, 0.99f);
    EXPECT_LT(pinkPeak, 1.5f);
    EXPECT_LT(brownPeak, 1.5f);
    EXPECT_GT(brownPeak, 0.2f);
}

struct WaveCase {
    Wave wave;
    float hz;
};
class OscillatorTest : public ::testing::TestWithParam<WaveCase> {};

TEST_P(OscillatorTest, RunsAtItsFrequencyWithinUnitRange) {
    const auto [wave, hz] = GetParam();
    Signal s = Tone(wave, hz, 1.f);
    // The tone lasts one second, so crossings equal hertz. The margin of 1.5 allows for a cycle
    // cut off at either end.
    EXPECT_NEAR(ZeroCrossingsUp(s), hz, 1.5f);
    EXPECT_LE(Peak(s), 1.1f);  // band-limiting may ring a little past 1 at the edges
    EXPECT_GT(Peak(s), 0.8f);
    EXPECT_EQ(Tone(wave, hz, 1.f).data, s.data);
}

INSTANTIATE_TEST_SUITE_P(Waves, OscillatorTest,
                         ::testing::Values(WaveCase{Wave::Sine, 440}, WaveCase{Wave::Sine, 55},
                                           WaveCase{Wave::Triangle, 300}, WaveCase{Wave::Saw, 220},
                                           WaveCase{Wave::Saw, 3000}, WaveCase{Wave::Square, 110}));

TEST(SynthTest, FastSinMatchesTheLibrary) {
    // The phase is counted in cycles, not radians, and may be negative. The odd step makes the
    // samples fall at many different points of the cycle.
    for (double p = -2.0; p < 2.0; p += 0.0137)
        EXPECT_NEAR(FastSin(p), std::sin(2 * std::numbers::pi * p), 1e-5);
}

// Twelve notes make an octave: 81 is 12 above 69 and doubles 440 to 880, and 60 is 9 below, 440 *
// 2^(-9/12), or about 261.63.
TEST(SynthTest, NoteNumbersGiveEqualTemperament) {
    EXPECT_FLOAT_EQ(NoteHz(69), 440.f);
    EXPECT_NEAR(NoteHz(60), 261.6256f, 1e-3f);
    EXPECT_NEAR(NoteHz(81), 880.f, 1e-3f);
}

struct FilterCase {
    Biquad::Type type;
    float cutoff;
    float toneHz;
    float minGain, maxGain;
};
class BiquadTest : public ::testing::TestWithParam<FilterCase> {};

TEST_P(BiquadTest, PassesAndStopsTheRightBand) {
    const FilterCase& c = GetParam();
    Signal s = Tone(Wave::Sine, c.toneHz, 1.f);
    // Measured first because Filter overwrites the signal in place.
    const float before = Rms(s);
    Biquad f(c.type, c.cutoff, 0.707f, s.rate);
    Filter(s, f);
    // Skip the first tenth of a second, where the filter is still settling.
    Signal steady;
    steady.rate = s.rate;
    // Cutting the start does not upset the ratio, because RMS is an average level and does not
    // grow with length.
    steady.data.assign(s.data.begin() + s.rate / 10, s.data.end());
    const float gain = Rms(steady) / before;
    EXPECT_GE(gain, c.minGain);
    EXPECT_LE(gain, c.maxGain);
}

// The bounds follow from second-order slopes at Q 0.707. At the cutoff the gain is about 0.707.
// Ten times above it a low-pass leaves about (1/10)^2 = 0.01, and twenty times below it a
// high-pass leaves about 0.0025. The band-pass falls more gently, to about 0.14 a factor of ten
// away from its centre.
INSTANTIATE_TEST_SUITE_P(
    Shapes, BiquadTest,
    ::testing::Values(FilterCase{Biquad::Type::LowPass, 500, 100, 0.95f, 1.05f},
                      FilterCase{Biquad::Type::LowPass, 500, 5000, 0.f, 0.02f},
                      FilterCase{Biquad::Type::LowPass, 500, 500, 0.65f, 0.75f},
                      FilterCase{Biquad::Type::HighPass, 2000, 100, 0.f, 0.01f},
                      FilterCase{Biquad::Type::HighPass, 2000, 10000, 0.95f, 1.05f},
                      FilterCase{Biquad::Type::BandPass, 1000, 1000, 0.95f, 1.05f},
                      FilterCase{Biquad::Type::BandPass, 1000, 100, 0.f, 0.15f}));

TEST(SynthTest, OnePoleSplitsTheSpectrum) {
    Signal low = Tone(Wave::Sine, 50, 1.f), high = Tone(Wave::Sine, 8000, 1.f);
    // A filter carries its state from sample to sample, so each signal gets its own. A full sine
    // has an RMS of about 0.707: 50 Hz keeps nearly all of it, and 8000 Hz, twenty times the
    // cutoff, drops to about 0.035.
    OnePole lp1(OnePole::Mode::LowPass, 400, low.rate), lp2(OnePole::Mode::LowPass, 400, low.rate);
    Filter(low, lp1);
    Filter(high, lp2);
    EXPECT_GT(Rms(low), 0.65f);
    EXPECT_LT(Rms(high), 0.05f);
}

TEST(SynthTest, AdsrShape) {
    // Attack 0.1 s, decay 0.1 s, sustain level 0.5, release 0.2 s; the second argument of At is
    // when the note is let go. At 0.15 s the decay is halfway from 1 to 0.5, giving 0.75. At 1.1 s
    // the release is halfway from 0.5 to 0, giving 0.25.
    const Adsr env{0.1f, 0.1f, 0.5f, 0.2f};
    EXPECT_FLOAT_EQ(env.At(-1.f, 1.f), 0.f);
    EXPECT_FLOAT_EQ(env.At(0.05f, 1.f), 0.5f);
    EXPECT_FLOAT_EQ(env.At(0.1f, 1.f), 1.f);
    EXPECT_FLOAT_EQ(env.At(0.15f, 1.f), 0.75f);
    EXPECT_FLOAT_EQ(env.At(0.5f, 1.f), 0.5f);
    EXPECT_FLOAT_EQ(env.At(1.1f, 1.f), 0.25f);
    EXPECT_FLOAT_EQ(env.At(1.2f, 1.f), 0.f);
    // Let go during the attack: the release starts from where it had got to.
    EXPECT_FLOAT_EQ(env.At(0.05f, 0.05f), 0.5f);
    EXPECT_NEAR(env.At(0.15f, 0.05f), 0.25f, 1e-6f);
}

TEST(SynthTest, CurveInterpolatesAndHoldsItsEnds) {
    // Points are {time, value}. Time 2 lies midway between {1, 1} and {3, 0}, giving 0.5; times
    // outside the points take the nearest end value.
    const Curve c{{0.f, 0.f}, {1.f, 1.f}, {3.f, 0.f}};
    EXPECT_FLOAT_EQ(c.At(-1.f), 0.f);
    EXPECT_FLOAT_EQ(c.At(0.5f), 0.5f);
    EXPECT_FLOAT_EQ(c.At(2.f), 0.5f);
    EXPECT_FLOAT_EQ(c.At(9.f), 0.f);
}

TEST(SynthTest, MixWrapsTailsOntoTheStart) {
    Signal loop(1.f, 100);
    Signal note(0.5f, 100);
    for (float& x : note.data) x = 1.f;
    // The 50-sample note starts at sample 75, so 25 samples fit at 75 to 99 and the other 25 land
    // on 0 to 24. The gain of 0.5 scales both parts, and sample 50 is not touched.
    loop.Mix(note, 0.5f, 0.75f, true);
    EXPECT_FLOAT_EQ(loop[80], 0.5f);
    EXPECT_FLOAT_EQ(loop[10], 0.5f);  // wrapped round
    EXPECT_FLOAT_EQ(loop[50], 0.f);
    Signal plain(1.f, 100);
    plain.Mix(note, 1.f, 0.75f, false);
    EXPECT_FLOAT_EQ(plain[10], 0.f);  // dropped past the end
    EXPECT_FLOAT_EQ(plain[99], 1.f);
}

TEST(SynthTest, FilteredLoopIsTheSteadyStateOfTheRepeatedLoop) {
    // What a listener hears after the loop has gone round a few times: filter three copies
    // end to end and take the middle one. The loop filter must give exactly that from the
    // first pass, or the seam clicks.
    const Signal loop = MakeNoise(NoiseColor::White, 0.5f, 9);
    Signal tiled;
    tiled.rate = loop.rate;
    for (int i = 0; i < 3; ++i)
        tiled.data.insert(tiled.data.end(), loop.data.begin(), loop.data.end());
    // Each pass below gets a fresh filter with the same settings, because leftover state would
    // change the first samples, which are the very ones under test.
    Biquad a(Biquad::Type::LowPass, 300, 0.9f, loop.rate);
    Filter(tiled, a);

    Signal looped = loop;
    Biquad b(Biquad::Type::LowPass, 300, 0.9f, loop.rate);
    FilterLoop(looped, b);
    for (size_t i = 0; i < loop.size(); ++i)
        ASSERT_NEAR(looped[i], tiled[loop.size() + i], 1e-4f) << "sample " << i;

    // A plain pass starts from rest, which is the click the loop filter avoids.
    Signal plain = loop;
    Biquad c(Biquad::Type::LowPass, 300, 0.9f, loop.rate);
    Filter(plain, c);
    EXPECT_GT(std::fabs(plain[0] - tiled[loop.size()]),
              10 * std::fabs(looped[0] - tiled[loop.size()]));
}

TEST(SynthTest, LoopedReverbMeetsItselfAtTheSeam) {
    Signal loop(2.f);
    Signal ping = Tone(Wave::Sine, 660, 0.3f);
    FadeOut(ping, 0.3f);
    // A 0.3 s ping placed at 1.8 s in a 2 s loop ends at 2.1 s, so its last 0.1 s wraps onto the
    // start, and the reverb's tail has to follow it there.
    loop.Mix(ping, 0.8f, 1.8f, true);  // rings across the seam
    AddReverb(loop, 0.8f, 0.4f, 0.5f, true);
    EXPECT_LE(SeamJump(loop), LargestStep(loop));
    EXPECT_LT(SeamJump(loop), 0.05f);
}

TEST(SynthTest, MakeSeamlessRemovesTheJumpOfAnUnevenLoop) {
    // 10.25 cycles: as it stands the loop jumps from the top of a cycle back to zero.
    Signal s = Tone(Wave::Sine, 10.25f, 1.f, 1000);
    s.Mix(Tone(Wave::Sine, 3.f, 1.f, 1000), 0.3f);
    // Makes sure the signal really has a jump to remove; without one the checks below would pass
    // on a function that did nothing.
    ASSERT_GT(SeamJump(s), 0.2f);
    // The 0.2 s used for the overlap is taken off the loop: 1 s becomes 0.8 s, or 800 samples at
    // 1000 Hz. The new length is returned, so callers that time things against the loop must use
    // it and not the old one.
    const float length = MakeSeamless(s, 0.2f);
    EXPECT_FLOAT_EQ(length, 0.8f);
    EXPECT_EQ(s.size(), 800u);
    EXPECT_LE(SeamJump(s), 1.5f * LargestStep(s));
}

TEST(SynthTest, ClipsAreClampedAndFadesEndAtSilence) {
    Signal hot = Tone(Wave::Square, 100, 0.1f);
    // Pushes the square wave to about 3, far outside the range, so that ToClip has something to
    // clamp.
    hot.Scale(3.f);
    AudioClipPtr clip = ToClip("hot", hot);
    ASSERT_NE(clip, nullptr);
    for (int i = 0; i < clip->samples(); ++i) ASSERT_LE(std::fabs(clip->Sample(i)), 1.f);

    Signal s = Tone(Wave::Sine, 1000, 0.5f);
    SoftClip(s, 4.f);
    EXPECT_LT(Peak(s), 1.f);
    // The fades come after Normalize and touch just 0.01 s at each end, so the 0.8 peak in between
    // stays. The first and last samples must be exactly 0, or the sound would click as it starts
    // and stops.
    Normalize(s, 0.8f);
    EXPECT_FLOAT_EQ(Peak(s), 0.8f);
    FadeIn(s, 0.01f);
    FadeOut(s, 0.01f);
    EXPECT_FLOAT_EQ(s[0], 0.f);
    EXPECT_FLOAT_EQ(s[s.size() - 1], 0.f);
}

TEST(SynthTest, StereoClipInterleavesTheChannels) {
    Signal l(0.01f), r(0.01f);
    for (size_t i = 0; i < l.size(); ++i) {
        l[i] = 0.5f;
        r[i] = -0.25f;
    }
    // Float32 is asked for so that 0.5 and -0.25 come back without rounding to 16 bits. samples()
    // counts frames per channel, so it equals the length of one side, not of both together.
    AudioClipPtr clip = ToClip("st", l, r, AudioSampleFormat::Float32);
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->channels(), 2);
    EXPECT_EQ(clip->samples(), static_cast<int>(l.size()));
    EXPECT_FLOAT_EQ(clip->Sample(3, 0), 0.5f);
    EXPECT_FLOAT_EQ(clip->Sample(3, 1), -0.25f);
}

TEST(SynthTest, WavetableSoundsLikeTheSameHarmonicsAddedUp) {
    // Each entry is a multiple of the base frequency and its level. The table holds one cycle of
    // their sum and is read at 220 Hz, so it must match adding the sines one by one, within a
    // small reading error.
    const Partial harmonics[] = {{1, 1.f}, {2, 0.3f}, {3, 0.12f}};
    const Wavetable table(harmonics);
    const Signal fromTable = Render(table, 220.f, 0.5f);
    const Signal added = Additive(220.f, harmonics, 0.5f);
    ASSERT_EQ(fromTable.size(), added.size());
    for (size_t i = 0; i < added.size(); ++i) ASSERT_NEAR(fromTable[i], added[i], 2e-3f) << i;
    EXPECT_NEAR(table.At(0.25), 1.f - 0.12f,
                1e-3f);  // sin + 0.3 sin 2x + 0.12 sin 3x at 90 degrees
}

TEST(SynthTest, FmWithoutDepthIsASineAndWithDepthGrowsSidebands) {
    const Signal plain = Fm(440.f, 1.f, 0.f, 0.2f);
    const Signal sine = Tone(Wave::Sine, 440.f, 0.2f);
    for (size_t i = 0; i < sine.size(); ++i) ASSERT_NEAR(plain[i], sine[i], 1e-4f);
    // Depth moves energy above the carrier: a high-pass at 1 kHz lets more of it through.
    auto above = [](Signal s) {
        // The filter works on the lambda's own copy of the signal and starts fresh on each call,
        // so the two measurements do not affect each other. The 440 Hz carrier lies below the
        // cutoff, so what passes is mostly sidebands.
        Biquad hp(Biquad::Type::HighPass, 1000.f, 0.7f, s.rate);
        Filter(s, hp);
        return Rms(s);
    };
    EXPECT_GT(above(Fm(440.f, 1.f, 3.f, 0.2f)), 2 * above(plain));
    EXPECT_LE(Peak(Fm(440.f, 1.f, 3.f, 0.2f)), 1.f);
}

TEST(SynthTest, ApplyEnvelopeFollowsTheAdsrCurve) {
    const Adsr env{0.05f, 0.1f, 0.6f, 0.2f};
    // The gates end the note in each stage: 0.02 s during the attack, 0.1 s during the decay and
    // 0.4 s during the sustain. Even the longest is over by 0.4 + 0.2 = 0.6 s, so the 0.7 s signal
    // also checks the silence afterwards.
    for (float gate : {0.02f, 0.1f, 0.4f}) {
        Signal s(0.7f, 1000);
        for (float& x : s.data) x = 1.f;
        ApplyEnvelope(s, env, gate);
        for (size_t i = 0; i < s.size(); ++i)
            ASSERT_NEAR(s[i], env.At(static_cast<float>(i) / 1000.f, gate), 2e-4f)
                << "gate " << gate << " frame " << i;
    }
}

TEST(SynthTest, ProcessLoopWarmsUpOnTheLoopsOwnTail) {
    Signal s(0.01f, 1000);  // 10 frames
    std::vector<size_t> seen;
    ProcessLoop(
        s,
        [&](float x, size_t i) {
            seen.push_back(i);
            return x;
        },
        0.025f);
    // 25 frames of warm-up ending on the last frame (going round twice and a half), then 0..9.
    ASSERT_EQ(seen.size(), 35u);
    // Going back 25 frames from the end of a 10-frame loop gives 10 - 25 = -15, which is frame 5
    // when wrapped.
    EXPECT_EQ(seen.front(), 5u);
    EXPECT_EQ(seen[24], 9u);
    for (size_t i = 0; i < 10; ++i) EXPECT_EQ(seen[25 + i], i);
}

TEST(SynthTest, ReverbInBlocksMatchesSampleBySample) {
    const Signal dry = MakeNoise(NoiseColor::Pink, 0.5f, 4);
    // Two reverbs with equal settings, because each keeps its own echoes; one takes the whole
    // block and the other one sample at a time, in the same order.
    Reverb a(dry.rate, 0.8f, 0.3f), b(dry.rate, 0.8f, 0.3f);
    std::vector<float> block(dry.size());
    b.Process(dry.data.data(), block.data(), dry.size());
    float energy = 0;
    for (size_t i = 0; i < dry.size(); ++i) {
        ASSERT_NEAR(a.Process(dry[i]), block[i], 1e-5f) << i;
        energy += block[i] * block[i];
    }
    // Two silent outputs would also agree, so this makes sure that there was something to compare.
    EXPECT_GT(energy, 0.f);
    EXPECT_GT(a.ringSeconds(), 1.f);  // a large room rings for seconds
}

// Both sides receive the same click, so a difference between them can come just from the reverb.
// The comparison starts after 0.1 s, when the 0.02 s click itself is long over and the tail is
// left.
TEST(SynthTest, StereoReverbKeepsTheSidesApart) {
    Signal l(1.f), r(1.f);
    Signal click = Tone(Wave::Sine, 800, 0.02f);
    l.Mix(click);
    r.Mix(click);
    AddReverb(l, r, 0.7f, 0.5f, 0.5f, false);
    EXPECT_GT(Rms(l), Rms(click) * 0.1f);
    float diff = 0;
    for (size_t i = l.rate / 10; i < l.size(); ++i) diff = std::max(diff, std::fabs(l[i] - r[i]));
    EXPECT_GT(diff, 1e-3f);
}

// Runs of a long tone and its envelope, made on their own, are the very samples of the whole.
TEST(SynthTest, ARunOfATableToneAndItsEnvelopeMatchTheWholeNote) {
    const Partial harmonics[] = {{1, 1.f}, {2, 0.3f}, {3, 0.1f}};
    const Wavetable table(harmonics);
    const Adsr env{0.3f, 0.2f, 0.6f, 0.5f};
    Signal whole = Render(table, 311.f, env.length(1.f), 22050, 0.25);
    ApplyEnvelope(whole, env, 1.f);
    // Runs that start inside each stage, one that crosses every stage, and the last frames.
    const size_t n = whole.size();
    for (size_t first : {size_t{0}, size_t{7}, size_t{5000}, size_t{9000}, size_t{21000}, n - 3}) {
        for (size_t count : {size_t{1}, size_t{300}, size_t{20000}}) {
            count = std::min(count, n - first);
            std::vector<float> run(count);
            RenderInto(table, 311.f, 22050, 0.25, first, run);
            ApplyEnvelope(run, first, n, 22050, env, 1.f);
            ASSERT_TRUE(std::equal(run.begin(), run.end(), whole.data.begin() + static_cast<long>(first)))
                << "run of " << count << " from " << first;
        }
    }
}

// A loop of many notes made a block at a time gives the samples of the plain whole-buffer
// steps, while holding only the notes near each block.
struct StereoLoopCase {
    const char* name;
    bool reverb;
    float seconds;
};

class StereoLoopTest : public ::testing::TestWithParam<StereoLoopCase> {};

TEST_P(StereoLoopTest, BlocksMakeTheSamplesOfTheWholeBuffer) {
    const StereoLoopCase& c = GetParam();
    constexpr int kRate = 11025;
    StereoLoop loop(c.seconds, kRate);
    auto table = std::make_shared<const Wavetable>(std::vector<Partial>{{1, 1.f}, {2, 0.4f}});
    const Adsr env{0.2f, 0.3f, 0.7f, 0.8f};
    Noise pick(7);
    // Held notes made a run at a time, made notes of several lengths (some reused, some
    // longer than a block), placed all over the loop: some wrap past its end.
    std::vector<int> notes;
    for (int k = 0; k < 6; ++k) {
        const float hz = 110.f * static_cast<float>(k + 2), gate = 0.5f + 0.4f * static_cast<float>(k);
        const float seconds = env.length(gate);
        const size_t frames = Signal(seconds, kRate).size();
        notes.push_back(loop.AddNote(seconds, [table, hz, gate, env, frames](size_t first, std::span<float> out) {
            RenderInto(*table, hz, kRate, 0.0, first, out);
            ApplyEnvelope(out, first, frames, kRate, env, gate);
        }));
        const float len = 0.05f + 0.3f * static_cast<float>(k);
        notes.push_back(loop.AddNote(len, [hz, len] { return Fm(hz, 2.f, 1.f, len, 0.5f, kRate); }));
    }
    for (int k = 0; k < 60; ++k) {
        const int note = notes[static_cast<size_t>(pick.Uniform01() * static_cast<float>(notes.size()))];
        loop.Play(note, 0.2f * pick.Uniform01(), 0.2f * pick.Uniform01(),
                  pick.Uniform01() * c.seconds * 1.2f - 0.1f * c.seconds);
    }
    if (c.reverb) loop.SetReverb(0.6f, 0.4f, 0.35f);
    AudioClipPtr blocks = loop.Render("blocks", 0.8f);
    AudioClipPtr whole = loop.RenderWhole("whole", 0.8f);
    ASSERT_NE(blocks, nullptr);
    ASSERT_NE(whole, nullptr);
    ASSERT_EQ(blocks->samples(), whole->samples());
    ASSERT_EQ(blocks->channels(), 2);
    EXPECT_TRUE(std::equal(blocks->int16Data().begin(), blocks->int16Data().end(),
                           whole->int16Data().begin()));
    // Something was made and mixed, and loud: the loudest sample is where it was asked.
    int16_t loudest = 0;
    for (int16_t v : blocks->int16Data()) loudest = std::max<int16_t>(loudest, static_cast<int16_t>(std::abs(v)));
    EXPECT_NEAR(loudest / 32767.f, 0.8f, 0.01f);
    // Never every note at once: the made notes add up to 6.75 s, the most held is far less.
    EXPECT_GT(loop.largestHeld(), 0u);
    EXPECT_LT(loop.largestHeld(), Signal(6.75f, kRate).size() * 3 / 4);
}

INSTANTIATE_TEST_SUITE_P(Loops, StereoLoopTest,
                         ::testing::Values(StereoLoopCase{"Dry", false, 9.f},
                                           StereoLoopCase{"WithRoom", true, 9.f},
                                           // Shorter than the room's ring: it warms up going
                                           // round several times, notes wrap more than once.
                                           StereoLoopCase{"ShorterThanTheRoom", true, 0.7f}),
                         [](const ::testing::TestParamInfo<StereoLoopCase>& info) { return info.param.name; });

TEST(WavTest, WritesAndReadsBack) {
    Signal l = Tone(Wave::Sine, 440, 0.05f), r = Tone(Wave::Saw, 220, 0.05f);
    AudioClipPtr clip = ToClip("round trip", l, r);
    const auto path = std::filesystem::temp_directory_path() / "contrail_wav_test.wav";
    ASSERT_TRUE(WriteWav(*clip, path.string()));
    AudioClipPtr back = ReadWav(path.string());
    // Removed before the checks, so that a failed one does not leave the file behind.
    std::filesystem::remove(path);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->channels(), 2);
    EXPECT_EQ(back->frequency(), 44100);
    ASSERT_EQ(back->samples(), clip->samples());
    for (int i = 0; i < clip->samples(); ++i)
        for (int ch = 0; ch < 2; ++ch) ASSERT_FLOAT_EQ(back->Sample(i, ch), clip->Sample(i, ch));
    // A missing file gives null, just as a clip that cannot be made does.
    EXPECT_EQ(ReadWav((std::filesystem::temp_directory_path() / "no_such_file.wav").string()),
              nullptr);
}

}  // namespace
