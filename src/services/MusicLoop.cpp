// The game's music: sixteen bars at 80 beats a minute in F major (48 seconds), a warm pad,
// an electric-piano arpeggio, a soft bass, a flute-like tune and a quiet shaker, in stereo
// with a room around them. Every note is mixed with wrap, so the tails of the last bar ring
// on into the first, and the reverb runs round the loop: it repeats without a seam. It is made
// a block at a time (see StereoLoop), so a first start does not hold the whole loop in floats.
#include <array>
#include <cmath>
#include <map>
#include <memory>
#include <span>
#include <numbers>
#include <tuple>

#include "services/SoundKit.h"
#include "services/SoundRecipes.h"

namespace contrail::sound {

namespace {

constexpr int kRateM = kMusicRate;
constexpr float kBeat = 60.f / 80.f;
constexpr int kBars = 16;
constexpr float kBar = 4 * kBeat;
constexpr float kLoop = kBars * kBar;
constexpr float kTau = 2.f * std::numbers::pi_v<float>;

float Hz(int midi) {
    return sy::NoteHz(static_cast<float>(midi));
}

struct Chord {
    int bar;
    int bars;
    int bass;                // root, in the bass's octave
    std::array<int, 4> pad;  // voiced close around middle C
};

// Fmaj7, Dm7, Bbmaj7, Csus4 to C, Am7, Dm7, Gm7, C7, then round to Fmaj7 again.
constexpr Chord kChords[] = {
    {0, 2, 41, {53, 57, 60, 64}},  {2, 2, 38, {53, 57, 60, 62}},  {4, 2, 34, {46, 53, 57, 62}},
    {6, 1, 36, {48, 53, 55, 60}},  {7, 1, 36, {48, 52, 55, 60}},  {8, 2, 33, {45, 52, 55, 60}},
    {10, 2, 38, {50, 53, 57, 60}}, {12, 2, 31, {43, 50, 53, 58}}, {14, 2, 36, {48, 52, 55, 58}},
};

struct Note {
    float beats;
    int midi;  // -1 rests
};

// The tune, bar by bar (four beats each).
constexpr Note kTune[] = {
    {1, 69},    {1, 72},    {2, 76},              // 1  Fmaj7
    {1, 74},    {1, 72},    {2, 69},              // 2
    {1.5f, 74}, {0.5f, 72}, {1, 69},    {1, 65},  // 3  Dm7
    {1, 69},    {1, 72},    {2, 74},              // 4
    {1, 74},    {1, 77},    {1, 76},    {1, 74},  // 5  Bbmaj7
    {1, 72},    {0.5f, 74}, {0.5f, 72}, {2, 69},  // 6
    {1, 67},    {1, 69},    {1, 70},    {1, 72},  // 7  Csus4
    {3, 76},    {1, -1},                          // 8  C
    {1, 76},    {1, 79},    {1, 76},    {1, 72},  // 9  Am7
    {2, 69},    {1, 72},    {1, 76},              // 10
    {1.5f, 77}, {0.5f, 76}, {1, 74},    {1, 72},  // 11 Dm7
    {3, 74},    {1, -1},                          // 12
    {1, 74},    {1, 70},    {1, 74},    {1, 77},  // 13 Gm7
    {2, 79},    {1, 77},    {1, 74},              // 14
    {1, 76},    {1, 72},    {1, 67},    {1, 70},  // 15 C7
    {2, 72},    {2, -1},                          // 16
};

// Each side's gain of a note placed at `pan`: equal power, -1 left, 0 centre, 1 right.
struct Stereo {
    sy::StereoLoop loop{kLoop, kRateM};
    void Add(int note, float gain, float at, float pan) {
        const float a = (pan + 1.f) * 0.25f * std::numbers::pi_v<float>;
        loop.Play(note, gain * std::cos(a), gain * std::sin(a), at);
    }
};

using Table = std::shared_ptr<const sy::Wavetable>;

// A pad note lasts many seconds: it is made a run at a time as the loop reaches it.
int PadVoice(sy::StereoLoop& loop, Table table, float hz, float gate) {
    const sy::Adsr env{1.f, 0.5f, 0.8f, 1.5f};
    const float seconds = env.length(gate);
    const size_t frames = sy::Signal(seconds, kRateM).size();
    return loop.AddNote(seconds, [table, hz, gate, env, frames](size_t first, std::span<float> out) {
        sy::RenderInto(*table, hz, kRateM, 0.0, first, out);
        sy::ApplyEnvelope(out, first, frames, kRateM, env, gate);
    });
}

constexpr float kPianoLength = 1.6f;

sy::Signal PianoNote(float hz) {
    sy::Signal s = sy::Fm(hz, 1.f, 1.4f, kPianoLength, 0.8f, kRateM);
    for (size_t i = 0; i < s.size(); ++i) s[i] *= sy::Decay60(At(i, kRateM), 1.8f);
    sy::FadeIn(s, 0.002f);
    sy::FadeOut(s, 0.05f);
    return s;
}

const sy::Adsr kBassEnvelope{0.01f, 0.3f, 0.6f, 0.15f};

sy::Signal BassNote(const sy::Wavetable& table, float hz, float gate) {
    sy::Signal s = sy::Render(table, hz, kBassEnvelope.length(gate), kRateM);
    sy::ApplyEnvelope(s, kBassEnvelope, gate);
    return s;
}

const sy::Adsr kFluteEnvelope{0.04f, 0.2f, 0.75f, 0.25f};

sy::Signal FluteNote(const sy::Wavetable& table, float hz, float gate) {
    const sy::Adsr& env = kFluteEnvelope;
    sy::Signal s(env.length(gate), kRateM);
    double phase = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        const float t = At(i, kRateM);
        // Vibrato only once the note has spoken, as a player breathes into it.
        const float depth = 0.004f * std::min(1.f, t / 0.3f);
        s[i] = table.At(phase);
        phase += static_cast<double>(hz * (1.f + depth * std::sin(kTau * 5.f * t))) / kRateM;
    }
    sy::ApplyEnvelope(s, env, gate);
    return s;
}

/// Notes repeat all through the loop (the same arpeggio bar after bar): each distinct note is
/// one note of the loop, played as often as it comes.
class NoteCache {
public:
    using Key = std::tuple<int, int, int>;
    template <class Add>
    int Get(Key key, Add&& add) {
        auto it = notes_.find(key);
        if (it == notes_.end()) it = notes_.emplace(key, add()).first;
        return it->second;
    }

private:
    std::map<Key, int> notes_;
};

}  // namespace

sy::StereoLoop MusicScore() {
    Stereo mix;
    sy::StereoLoop& loop = mix.loop;
    NoteCache cache;

    const sy::Partial padHarmonics[] = {{1, 1.f}, {2, 0.3f}, {3, 0.12f}, {4, 0.05f}, {5, 0.02f}};
    const Table pad = std::make_shared<const sy::Wavetable>(padHarmonics);
    const sy::Partial bassHarmonics[] = {{1, 1.f}, {2, 0.35f}, {3, 0.1f}};
    const Table bass = std::make_shared<const sy::Wavetable>(bassHarmonics);
    const sy::Partial fluteHarmonics[] = {{1, 1.f}, {2, 0.25f}, {3, 0.1f}, {4, 0.04f}};
    const Table flute = std::make_shared<const sy::Wavetable>(fluteHarmonics);

    for (const Chord& c : kChords) {
        const float start = static_cast<float>(c.bar) * kBar;
        const float length = static_cast<float>(c.bars) * kBar;
        // Pad: two voices per note, a few cents apart and panned apart, for width.
        for (int note : c.pad) {
            const float hz = Hz(note);
            mix.Add(cache.Get({0, note, c.bars}, [&] { return PadVoice(loop, pad, hz * 0.9971f, length); }),
                    0.07f, start, -0.6f);
            mix.Add(cache.Get({1, note, c.bars}, [&] { return PadVoice(loop, pad, hz * 1.0029f, length); }),
                    0.07f, start, 0.6f);
        }
        for (int bar = 0; bar < c.bars; ++bar) {
            const float b0 = start + static_cast<float>(bar) * kBar;
            // Arpeggio an octave above the pad, in eighths, leaning on the downbeat.
            static constexpr int kPattern[] = {0, 1, 2, 3, 1, 2, 3, 2};
            for (int e = 0; e < 8; ++e) {
                const int note = c.pad[static_cast<size_t>(kPattern[e])] + 12;
                const float gain = e == 0 ? 0.1f : (e % 2 == 0 ? 0.075f : 0.06f);
                const float hz = Hz(note);
                mix.Add(cache.Get({2, note, 0},
                                  [&] { return loop.AddNote(kPianoLength, [hz] { return PianoNote(hz); }); }),
                        gain, b0 + static_cast<float>(e) * kBeat / 2, e % 2 == 0 ? -0.35f : 0.35f);
            }
            // Bass: root, a push into beat three, the fifth.
            auto bassNote = [&](int note, float beats) {
                return cache.Get({3, note, static_cast<int>(beats * 10)}, [&] {
                    const float hz = Hz(note), gate = beats * kBeat;
                    return loop.AddNote(kBassEnvelope.length(gate),
                                        [bass, hz, gate] { return BassNote(*bass, hz, gate); });
                });
            };
            mix.Add(bassNote(c.bass, 1.4f), 0.28f, b0, 0.f);
            mix.Add(bassNote(c.bass, 0.4f), 0.22f, b0 + 1.5f * kBeat, 0.f);
            mix.Add(bassNote(c.bass + 7, 1.8f), 0.24f, b0 + 2.f * kBeat, 0.f);
            // Shaker on the off-beats, barely there.
            for (int beat = 0; beat < 4; ++beat) {
                const uint64_t seed = 1000 + static_cast<uint64_t>(c.bar * 8 + bar * 4 + beat);
                const int shake =
                    loop.AddNote(0.06f, [seed] { return Burst(0.06f, 0.05f, 7500.f, 0.8f, seed, kRateM); });
                mix.Add(shake, 0.05f, b0 + (static_cast<float>(beat) + 0.5f) * kBeat,
                        beat % 2 ? 0.3f : -0.3f);
            }
        }
    }

    float beat = 0.f;
    for (const Note& n : kTune) {
        if (n.midi > 0)
            mix.Add(cache.Get({4, n.midi, static_cast<int>(n.beats * 2)},
                              [&] {
                                  const float hz = Hz(n.midi), gate = n.beats * kBeat * 0.92f;
                                  return loop.AddNote(kFluteEnvelope.length(gate), [flute, hz, gate] {
                                      return FluteNote(*flute, hz, gate);
                                  });
                              }),
                    0.2f, beat * kBeat, 0.1f);
        beat += n.beats;
    }

    loop.SetReverb(0.7f, 0.5f, 0.3f);
    return std::move(mix.loop);
}

AudioClipPtr MusicLoop() {
    return MusicScore().Render("music", 0.8f);
}

}  // namespace contrail::sound
