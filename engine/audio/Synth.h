#pragma once
// A small synthesiser for making the game's sounds in code: oscillators, noise, envelopes,
// filters, a reverb, and mixing down into an AudioClip. Everything is deterministic (noise
// takes a seed), so the same recipe always gives the same clip.
//
// Loops are made seamless by construction rather than by luck: tones whose cycles fit the
// loop, notes mixed with `wrap` so their tails fold onto the start, and filters and reverb run
// with ProcessLoop so their state at the start is the state they reach at the end.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <span>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine::synth {

inline constexpr int kDefaultRate = 44100;

/// A mono buffer of float samples at a sample rate.
struct Signal {
    int rate = kDefaultRate;
    std::vector<float> data;

    Signal() = default;
    /// Silence of `seconds`.
    explicit Signal(float seconds, int rate = kDefaultRate);
    static Signal Frames(size_t frames, int rate = kDefaultRate);

    size_t size() const { return data.size(); }
    bool empty() const { return data.empty(); }
    float duration() const { return rate > 0 ? static_cast<float>(data.size()) / rate : 0.f; }
    float& operator[](size_t i) { return data[i]; }
    float operator[](size_t i) const { return data[i]; }
    /// Frame index of a time (rounded, not clamped).
    size_t FrameAt(float seconds) const;

    /// Adds `src` * gain starting at `atSeconds`. What runs past the end is dropped or, with
    /// `wrap`, folded onto the start (for loops). `src` must have the same rate.
    Signal& Mix(const Signal& src, float gain = 1.f, float atSeconds = 0.f, bool wrap = false);
    Signal& Scale(float gain);
    /// Sample-by-sample product with `other` (over the shorter length; the rest is kept).
    Signal& Multiply(const Signal& other);
};

// ---------------------------------------------------------------------------------- tones

enum class Wave { Sine, Triangle, Saw, Square };

/// sin(2 pi phase) from a table: fast enough for pads of many voices.
float FastSin(double phaseInCycles);
/// Frequency of a MIDI note number (69 is A4 at 440 Hz); fractions detune.
float NoteHz(float midi);

/// Phase-accumulating oscillator whose frequency may change every sample. Saw and square are
/// band-limited (polyBLEP) so high notes do not alias into whistles.
class Oscillator {
public:
    explicit Oscillator(Wave wave = Wave::Sine, double phase = 0.0) : wave_(wave), phase_(phase) {}
    float Next(float hz, int rate);
    /// Duty cycle of the square wave, 0.05 to 0.95.
    void setPulseWidth(float w);
    double phase() const { return phase_; }

private:
    Wave wave_;
    double phase_;
    float pulseWidth_ = 0.5f;
    float triState_ = 0;
};

/// A steady tone of `seconds`.
Signal Tone(Wave wave, float hz, float seconds, int rate = kDefaultRate, double phase = 0.0);
/// A glide from hz0 to hz1; `exponential` moves in equal musical steps.
Signal Sweep(Wave wave, float hz0, float hz1, float seconds, int rate = kDefaultRate,
             bool exponential = true);

/// One sine of an additive tone: at `ratio` times the base frequency, `amp` loud, dying away
/// by 60 dB over `decay60` seconds (0: never).
struct Partial {
    float ratio = 1;
    float amp = 1;
    float decay60 = 0;
    float phase = 0;
};
/// A sum of sines (bells, organ, chimes).
Signal Additive(float hz, std::span<const Partial> partials, float seconds,
                int rate = kDefaultRate);

/// One cycle of a harmonic tone in a table, for cheap steady voices (pads, organs, basses):
/// one look-up per sample however many harmonics it has. Ratios round to whole harmonics.
class Wavetable {
public:
    /// `size` rounds up to a power of two (at least 64).
    explicit Wavetable(std::span<const Partial> harmonics, size_t size = 2048);
    float At(double phaseInCycles) const;

private:
    friend void RenderInto(const Wavetable&, float, int, double, size_t, std::span<float>);
    std::vector<float> table_;  // one cycle plus a copy of the first sample
    int bits_ = 11;             // log2 of the cycle length
};
/// Plays a wavetable at `hz` for `seconds`.
Signal Render(const Wavetable& table, float hz, float seconds, int rate = kDefaultRate,
              double phase = 0.0);
/// Frames `first` to `first + out.size()` of that tone, the same samples Render gives there,
/// without making the frames before them.
void RenderInto(const Wavetable& table, float hz, int rate, double phase, size_t first,
                std::span<float> out);

/// Two-operator FM: a sine at hz * ratio bends the phase of a sine at hz by up to `index`
/// radians, the depth falling by 60 dB over `index60` seconds (0: steady). Electric pianos,
/// bells and brass come from this.
Signal Fm(float hz, float ratio, float index, float seconds, float index60 = 0.f,
          int rate = kDefaultRate);

// ---------------------------------------------------------------------------------- noise

/// Seeded noise generator (xorshift), identical on every machine.
class Noise {
public:
    explicit Noise(uint64_t seed = 1);
    /// Uniform in [-1, 1].
    float White();
    /// About -3 dB per octave; peaks near 1.
    float Pink();
    /// About -6 dB per octave (a leaky random walk); peaks near 1.
    float Brown();
    /// Uniform in [0, 1).
    float Uniform01();

private:
    uint64_t state_;
    float b0_ = 0, b1_ = 0, b2_ = 0, b3_ = 0, b4_ = 0, b5_ = 0, b6_ = 0;
    float brown_ = 0;
};

enum class NoiseColor { White, Pink, Brown };
Signal MakeNoise(NoiseColor color, float seconds, uint64_t seed, int rate = kDefaultRate);

// ------------------------------------------------------------------------------ envelopes

/// Attack, decay, sustain level, release; a note held for `gate` seconds lasts
/// gate + release.
struct Adsr {
    float attack = 0.01f;
    float decay = 0.1f;
    float sustain = 0.7f;
    float release = 0.2f;
    float At(float t, float gate) const;
    float length(float gate) const { return gate + release; }
};

/// Piecewise-linear curve through (seconds, value) points; flat outside them.
class Curve {
public:
    Curve(std::initializer_list<std::pair<float, float>> points);
    explicit Curve(std::vector<std::pair<float, float>> points);
    float At(float t) const;

private:
    std::vector<std::pair<float, float>> points_;
};

/// Level that falls by 60 dB every `seconds60` seconds: exp(-6.9 t / seconds60).
float Decay60(float t, float seconds60);

void ApplyEnvelope(Signal& s, const Adsr& env, float gate);
/// The same for a run of a note `frames` long that starts at its frame `first`: each sample is
/// scaled as ApplyEnvelope would scale it in the whole note.
void ApplyEnvelope(std::span<float> run, size_t first, size_t frames, int rate, const Adsr& env,
                   float gate);
void ApplyCurve(Signal& s, const Curve& curve);
/// Short linear ramps that keep one-shots from clicking at their ends.
void FadeIn(Signal& s, float seconds);
void FadeOut(Signal& s, float seconds);

// -------------------------------------------------------------------------------- filters

/// First-order low or high pass: gentle 6 dB per octave slopes.
class OnePole {
public:
    enum class Mode { LowPass, HighPass };
    OnePole(Mode mode, float hz, int rate);
    void setCutoff(float hz, int rate);
    float Process(float x);
    void Reset() { z_ = 0; }

private:
    Mode mode_;
    float a_ = 0;
    float z_ = 0;
};

/// Second-order filter (the audio cookbook's shapes). Set keeps the state, so a cutoff swept
/// every sample stays smooth.
class Biquad {
public:
    enum class Type { LowPass, HighPass, BandPass, Notch, Peak, LowShelf, HighShelf };
    Biquad() = default;
    Biquad(Type type, float hz, float q, int rate, float gainDb = 0.f);
    void Set(Type type, float hz, float q, int rate, float gainDb = 0.f);
    float Process(float x);
    void Reset() { x1_ = x2_ = y1_ = y2_ = 0; }

private:
    float b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
    float x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

/// Runs a filter (anything with `float Process(float)`) over the whole signal.
template <class F>
void Filter(Signal& s, F& filter) {
    for (float& x : s.data) x = filter.Process(x);
}

/// Runs `process` (a callable with state, float(float) or float(float x, size_t frame)) over a
/// loop so that its end flows into its start: it first hears the last `warmupSeconds` of the
/// loop (going round as often as needed), then processes the whole signal in place. The frame
/// index lets a process sweep its settings in step with the loop.
template <class P>
void ProcessLoop(Signal& s, P&& process, float warmupSeconds) {
    const size_t n = s.size();
    if (n == 0) return;
    auto call = [&process](float x, size_t i) {
        if constexpr (std::is_invocable_v<P&, float, size_t>)
            return process(x, i);
        else
            return process(x);
    };
    const size_t warm = static_cast<size_t>(warmupSeconds > 0 ? warmupSeconds * s.rate : 0);
    const size_t start = (n - warm % n) % n;
    for (size_t k = 0; k < warm; ++k) {
        const size_t i = (start + k) % n;
        (void)call(s.data[i], i);
    }
    for (size_t i = 0; i < n; ++i) s.data[i] = call(s.data[i], i);
}

/// Filters a loop with ProcessLoop, warming up for half a second.
template <class F>
void FilterLoop(Signal& s, F& filter) {
    ProcessLoop(
        s, [&filter](float x) { return filter.Process(x); }, 0.5f);
}

// -------------------------------------------------------------------------------- effects

/// A room reverb (eight damped combs into four all-passes). Process returns the wet sound
/// only; `spread` offsets the delay lines so a second instance makes the other channel.
class Reverb {
public:
    Reverb(int rate, float roomSize, float damping, int spread = 0);
    float Process(float x);
    /// The same for a run of samples (`out` may be `in`); several times faster.
    void Process(const float* in, float* out, size_t count);
    /// How long an impulse takes to die away by 80 dB.
    float ringSeconds() const { return ringSeconds_; }

private:
    static constexpr int kCombs = 8;
    static constexpr int kAllpasses = 4;
    struct Line {
        size_t start = 0;  // into memory_
        size_t length = 1;
        size_t pos = 0;
        float store = 0;
    };
    std::vector<float> memory_;  // every delay line, end to end
    Line combs_[kCombs];
    Line allpasses_[kAllpasses];
    float feedback_;
    float damp_;
    float ringSeconds_;
};

/// Adds `wet` of reverb to a signal. For a loop (`loop`), the tail that would ring past the
/// end comes back in at the start instead.
void AddReverb(Signal& s, float roomSize, float damping, float wet, bool loop, int spread = 0);
/// The same for a stereo pair, the right side's room a little different so the two stay apart.
void AddReverb(Signal& left, Signal& right, float roomSize, float damping, float wet, bool loop);

/// Removes any DC offset with a 10 Hz high pass (run round the loop when `loop`).
void RemoveDc(Signal& s, bool loop = false);
/// tanh saturation scaled so that small signals pass at unit gain; the result stays in (-1, 1).
void SoftClip(Signal& s, float drive);
float Peak(const Signal& s);
float Rms(const Signal& s);
/// Scales so that the loudest sample is `peak` (silence stays silence).
void Normalize(Signal& s, float peak = 0.9f);
/// The same gain for both channels of a stereo pair.
void Normalize(Signal& left, Signal& right, float peak = 0.9f);
/// For material that cannot be made periodic: crossfades the last `seconds` into the start
/// (equal power) and drops them, so the signal loops without a seam. Returns the new length.
float MakeSeamless(Signal& s, float seconds);

// ------------------------------------------------------------------------- streamed loops

/// A stereo loop of notes, each mixed with wrap (its tail folds onto the start), then a room
/// run round the loop (AddReverb's loop form) and the pair normalised into a 16-bit clip: the
/// steps a long loop such as the music goes through, done in short blocks. Making the loop
/// needs its 16-bit result and the few notes sounding near the block being made, never the
/// whole loop in floats nor every note at once; the samples are those the whole-buffer steps
/// give (RenderWhole, kept as the reference).
class StereoLoop {
public:
    /// Makes a note whole. It is made when the loop reaches one of its plays and dropped once
    /// none is near, so a note played again later may be made again: it must give the same
    /// samples every time.
    using Maker = std::function<Signal()>;
    /// Writes frames `first` to `first + out.size()` of a note: long held notes, made only a
    /// run at a time.
    using Filler = std::function<void(size_t first, std::span<float> out)>;

    StereoLoop(float seconds, int rate);

    /// A note `seconds` long (as long as a Signal of that length) and its maker; returns its
    /// number for Play.
    int AddNote(float seconds, Maker make);
    /// A note `seconds` long whose runs `fill` makes on demand.
    int AddNote(float seconds, Filler fill);
    /// Plays note `note` at `atSeconds` with these gains (Signal::Mix's, one per side).
    void Play(int note, float gainLeft, float gainRight, float atSeconds);
    /// The room (AddReverb's loop form); none unless set.
    void SetReverb(float roomSize, float damping, float wet);

    /// The loop made in blocks, its loudest sample at `peak`, interleaved 16-bit.
    AudioClipPtr Render(std::string name, float peak) const;
    /// The same made the plain way: every note whole, every step over the whole loop in floats.
    AudioClipPtr RenderWhole(std::string name, float peak) const;

    size_t frames() const { return frames_; }
    /// The most samples of made notes that the last Render held at one time.
    size_t largestHeld() const { return largestHeld_; }

private:
    struct Note {
        Maker make;
        Filler fill;
        size_t frames = 0;
    };
    struct Playing {
        int note;
        float gainLeft, gainRight;
        size_t start;  // frame the note starts on, wrapped into the loop
        float atSeconds;
    };
    class Pass;
    Signal Make(const Note& note) const;

    int rate_;
    size_t frames_;
    std::vector<Note> notes_;
    std::vector<Playing> plays_;
    bool reverb_ = false;
    float roomSize_ = 0, damping_ = 0, wet_ = 0;
    mutable size_t largestHeld_ = 0;
};

// ------------------------------------------------------------------------------ into clips

/// Mixes down to a clip. `format` Int16 halves the memory (the game's default); floats
/// beyond [-1, 1] are clamped.
AudioClipPtr ToClip(std::string name, const Signal& mono,
                    AudioSampleFormat format = AudioSampleFormat::Int16);
/// A stereo clip from two channels of the same rate (the shorter length wins).
AudioClipPtr ToClip(std::string name, const Signal& left, const Signal& right,
                    AudioSampleFormat format = AudioSampleFormat::Int16);

}  // namespace engine::synth
