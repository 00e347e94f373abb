/*
 * Builds sound in memory as float samples and packs it into audio clips. Oscillators, wavetables,
 * FM and noise produce mono Signals; envelopes, filters, reverb and level functions then change
 * them in place, and ToClip clamps and converts the result. Filters, oscillators, noise and reverb
 * carry state from sample to sample, so they must be fed in time order, while the sine table is
 * shared and read-only once built. StereoLoop works differently: notes are registered first, then
 * placed with Play, and nothing sounds until a render call. RenderWhole keeps whole notes and both
 * channels in memory, whereas Render walks the loop in blocks, twice, making and dropping notes as
 * it goes.
 */
#include "engine/audio/Synth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace engine::synth {

namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;
// exp(-kLn1000) is an amplitude of 0.001, so dividing by a decay time in samples gives the
// exponent of a per-sample factor.
constexpr float kLn1000 = 6.9077553f;  // 60 dB
constexpr size_t kSinTable = 4096;

// One sine cycle, built on the first call. The extra last entry closes the cycle, so interpolation
// can read entry i + 1 without wrapping.
const std::array<float, kSinTable + 1>& SinTable() {
    static const auto table = [] {
        std::array<float, kSinTable + 1> t{};
        for (size_t i = 0; i <= kSinTable; ++i)
            t[i] = static_cast<float>(std::sin(kTwoPi * static_cast<double>(i) / kSinTable));
        return t;
    }();
    return table;
}

// Correction of the two samples around a jump of a naive saw or square (polyBLEP).
float PolyBlep(double t, double dt) {
    // A standing oscillator has no jump to smooth, and dt is a divisor below.
    if (dt <= 0) return 0.f;
    // Just after the jump the correction runs from -1 at t = 0 up to 0 at t = dt. A saw is naively
    // -1 at t = 0, so subtracting -1 puts it at 0, the middle of the jump.
    if (t < dt) {
        t /= dt;
        return static_cast<float>(t + t - t * t - 1.0);
    }
    // Just before the jump t maps to (-1, 0) and the result is (t + 1) squared, rising from 0
    // towards 1 as the jump nears.
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return static_cast<float>(t * t + t + t + 1.0);
    }
    return 0.f;
}

// Zeroes values too faint to hear, so that feedback state dies out instead of lingering as slow
// denormal numbers.
float Flush(float v) {
    return std::fabs(v) < 1e-20f ? 0.f : v;
}

}  // namespace

// ------------------------------------------------------------------------------------ Signal

Signal::Signal(float seconds, int rate_) : rate(rate_) {
    // Adding 0.5 before truncating rounds to the nearest frame; a negative length gives an empty
    // signal.
    data.assign(static_cast<size_t>(std::max(0.f, seconds) * static_cast<float>(rate_) + 0.5f),
                0.f);
}

// Takes an exact frame count, for callers that must match a length already worked out and not
// round seconds again.
Signal Signal::Frames(size_t frames, int rate_) {
    Signal s;
    s.rate = rate_;
    s.data.assign(frames, 0.f);
    return s;
}

// Rounds to the nearest frame and treats negative times as 0. The result is not limited to the
// signal's size, so it can lie past the end.
size_t Signal::FrameAt(float seconds) const {
    return static_cast<size_t>(std::llround(std::max(0.0, static_cast<double>(seconds)) * rate));
}

// Adds src, scaled, into this signal without changing this signal's length. The position uses this
// signal's rate and src is not resampled, so both should share a rate. Without wrap, whatever
// hangs over either end is cut; with wrap it goes round.
Signal& Signal::Mix(const Signal& src, float gain, float atSeconds, bool wrap) {
    const long long n = static_cast<long long>(data.size());
    const long long m = static_cast<long long>(src.data.size());
    if (n == 0 || m == 0) return *this;
    long long offset = std::llround(static_cast<double>(atSeconds) * rate);
    // Contiguous runs rather than an index check per sample: the music mixes thousands of notes.
    auto run = [&](long long dst, long long from, long long count) {
        float* d = data.data() + dst;
        const float* s = src.data.data() + from;
        for (long long i = 0; i < count; ++i) d[i] += s[i] * gain;
    };
    if (wrap) {
        // The remainder keeps the sign of the dividend: with n = 10, an offset of -3 stays -3 and
        // becomes 7 after adding n.
        offset %= n;
        if (offset < 0) offset += n;
        long long from = 0;
        long long dst = offset;
        // A source longer than the loop folds over itself. With n = 10, m = 25 and offset 7 the
        // runs are 3, 10, 10 and 2 samples long.
        while (from < m) {
            const long long count = std::min(m - from, n - dst);
            run(dst, from, count);
            from += count;
            dst = 0;
        }
        return *this;
    }
    // A negative offset skips the source's head: at -3 mixing begins with source sample 3 on
    // sample 0 here.
    const long long from = offset < 0 ? -offset : 0;
    const long long dst = offset < 0 ? 0 : offset;
    if (from >= m || dst >= n) return *this;
    run(dst, from, std::min(m - from, n - dst));
    return *this;
}

Signal& Signal::Scale(float gain) {
    for (float& x : data) x *= gain;
    return *this;
}

// Samples past the end of the shorter signal keep their value; they are not silenced.
Signal& Signal::Multiply(const Signal& other) {
    const size_t n = std::min(data.size(), other.data.size());
    for (size_t i = 0; i < n; ++i) data[i] *= other.data[i];
    return *this;
}

// ------------------------------------------------------------------------------------- tones

float FastSin(double phase) {
    const auto& t = SinTable();
    // Phases count cycles, not radians. Floor also brings negative ones into range: -0.25 becomes
    // 0.75.
    double frac = phase - std::floor(phase);
    double pos = frac * kSinTable;
    size_t i = static_cast<size_t>(pos);
    // A tiny negative phase can round to a fraction of exactly 1.0. Stepping back one entry then
    // gives f = 1 and reads the closing entry, not one beyond the table.
    if (i >= kSinTable) i = kSinTable - 1;
    const float f = static_cast<float>(pos - static_cast<double>(i));
    return t[i] + (t[i + 1] - t[i]) * f;
}

// Equal temperament with note 69 at 440 Hz: twelve steps double the frequency, so 81 gives 880.
// Fractional notes work for detuning.
float NoteHz(float midi) {
    return 440.f * std::exp2((midi - 69.f) / 12.f);
}

// Keeps the width off 0 and 1, where the square's two edges would meet and leave no wave.
void Oscillator::setPulseWidth(float w) {
    pulseWidth_ = std::clamp(w, 0.05f, 0.95f);
}

// Returns the sample at the current phase and then advances it. Because the phase accumulates, hz
// may change on every call without a click. A negative hz counts as positive, and a rate of 0 or
// less holds the phase still.
float Oscillator::Next(float hz, int rate) {
    const double dt = rate > 0 ? std::fabs(static_cast<double>(hz)) / rate : 0.0;
    const double t = phase_;
    float v = 0.f;
    switch (wave_) {
        case Wave::Sine:
            v = FastSin(t);
            break;
        case Wave::Triangle:
            // Starts at 0 rising, like the sine; its harmonics fall fast enough not to alias.
            v = static_cast<float>(t < 0.25 ? 4.0 * t : (t < 0.75 ? 2.0 - 4.0 * t : 4.0 * t - 4.0));
            break;
        case Wave::Saw:
            // The saw drops at the wrap, so the correction is subtracted; the square's rising edge
            // at the same place adds it.
            v = static_cast<float>(2.0 * t - 1.0) - PolyBlep(t, dt);
            break;
        case Wave::Square: {
            v = t < pulseWidth_ ? 1.f : -1.f;
            v += PolyBlep(t, dt);
            // Phase measured from the falling edge at pulseWidth_, so the same correction serves
            // there with its sign turned. With width 0.25, t = 0.3 gives 0.05.
            double t2 = t + 1.0 - pulseWidth_;
            t2 -= std::floor(t2);
            v -= PolyBlep(t2, dt);
            break;
        }
    }
    phase_ += dt;
    phase_ -= std::floor(phase_);
    return v;
}

Signal Tone(Wave wave, float hz, float seconds, int rate, double phase) {
    Signal s(seconds, rate);
    Oscillator osc(wave, phase);
    for (float& x : s.data) x = osc.Next(hz, rate);
    return s;
}

// Runs one oscillator through changing frequencies, so the phase stays continuous. The exponential
// form moves by equal ratios: from 100 to 400 Hz it passes 200 halfway, where the linear one
// passes 250. If either end is not positive the ratio is meaningless and it goes linearly.
Signal Sweep(Wave wave, float hz0, float hz1, float seconds, int rate, bool exponential) {
    Signal s(seconds, rate);
    Oscillator osc(wave);
    const size_t n = s.size();
    const bool expo = exponential && hz0 > 0 && hz1 > 0;
    for (size_t i = 0; i < n; ++i) {
        // Dividing by n - 1 makes the last sample use hz1 itself; a single sample would divide by
        // zero and takes hz0.
        const float u = n > 1 ? static_cast<float>(i) / static_cast<float>(n - 1) : 0.f;
        const float hz = expo ? hz0 * std::pow(hz1 / hz0, u) : hz0 + (hz1 - hz0) * u;
        s.data[i] = osc.Next(hz, rate);
    }
    return s;
}

// Adds up sine partials one after another over the whole signal, so the cost grows with partials
// times frames. Amplitudes are summed as given and can pass 1.
Signal Additive(float hz, std::span<const Partial> partials, float seconds, int rate) {
    Signal s(seconds, rate);
    for (const Partial& p : partials) {
        const double step = static_cast<double>(hz) * p.ratio / rate;
        if (step >= 0.5) continue;  // above the Nyquist limit: it would fold back as a whine
        // The factor that, applied once per sample, leaves a thousandth after decay60 seconds. A
        // decay60 of 0 or less means a steady partial.
        const float fall =
            p.decay60 > 0 ? std::exp(-kLn1000 / (p.decay60 * static_cast<float>(rate))) : 1.f;
        double phase = p.phase;
        float amp = p.amp;
        for (float& x : s.data) {
            x += amp * FastSin(phase);
            phase += step;
            // One subtraction per sample keeps up, because the step is below half a cycle.
            if (phase >= 1.0) phase -= 1.0;
            amp *= fall;
        }
    }
    return s;
}

// Adds the harmonics into one stored cycle. The size is rounded up to a power of two from 64 to
// 2^20, so 1000 becomes 1024; RenderInto depends on that to pick entries by their bits. The cycle
// is fixed, so a partial's decay60 has no part here.
Wavetable::Wavetable(std::span<const Partial> harmonics, size_t size) {
    bits_ = 6;
    while ((size_t{1} << bits_) < size && bits_ < 20) ++bits_;
    const size_t n = size_t{1} << bits_;
    table_.assign(n + 1, 0.f);
    for (const Partial& p : harmonics) {
        // Only whole multiples end the cycle where it began. A ratio of 2.4 is taken as 2, and
        // anything lower than 1 as 1.
        const double k = std::max(1.0, std::round(static_cast<double>(p.ratio)));
        for (size_t i = 0; i < n; ++i)
            table_[i] +=
                p.amp * FastSin(k * static_cast<double>(i) / static_cast<double>(n) + p.phase);
    }
    // The copy of the first entry lets both readers interpolate from the last entry back to the
    // start without a wrap test.
    table_[n] = table_[0];
}

float Wavetable::At(double phase) const {
    const size_t size = table_.size() - 1;
    // Truncation is much cheaper than floor; negative phases step back into [0, 1).
    double frac = phase - static_cast<double>(static_cast<long long>(phase));
    if (frac < 0) frac += 1.0;
    const double pos = frac * static_cast<double>(size);
    size_t i = static_cast<size_t>(pos);
    // Guards the index against rounding, as in FastSin: adding 1.0 to a tiny negative fraction can
    // give exactly 1.0.
    if (i >= size) i = size - 1;
    const float f = static_cast<float>(pos - static_cast<double>(i));
    return table_[i] + (table_[i + 1] - table_[i]) * f;
}

Signal Render(const Wavetable& table, float hz, float seconds, int rate, double phase) {
    Signal s(seconds, rate);
    RenderInto(table, hz, rate, phase, 0, s.data);
    return s;
}

// Overwrites out with the frames of a note that begin at frame `first`. A note written in several
// pieces has the same samples as one written in a single call, which suits a StereoLoop filler.
void RenderInto(const Wavetable& table, float hz, int rate, double phase, size_t first,
                std::span<float> out) {
    // A 32-bit phase that wraps by itself: the top bits pick the entry, the rest interpolate.
    // It steps by whole numbers, so frame `first`'s phase is the start's plus `first` steps.
    constexpr double kCycle = 4294967296.0;
    // A full cycle is 2^32, so a tone at a quarter of the rate steps by 2^30. The step fits 32
    // bits only while hz is below rate, and rate must be positive.
    const uint32_t step = static_cast<uint32_t>(std::fabs(static_cast<double>(hz)) / rate * kCycle);
    // Cutting the product to 32 bits equals adding the step `first` times with wrap-around, so a
    // late start costs no loop and loses no precision.
    uint32_t p = static_cast<uint32_t>((phase - std::floor(phase)) * kCycle) +
                 static_cast<uint32_t>(static_cast<uint64_t>(step) * static_cast<uint64_t>(first));
    // With 2048 entries bits_ is 11: the upper 11 bits are the entry and the lower 21 the
    // fraction. The largest entry is the last of the cycle, and its neighbour is the closing copy.
    const int shift = 32 - table.bits_;
    const uint32_t mask = (uint32_t{1} << shift) - 1;
    const float scale = 1.f / static_cast<float>(uint64_t{1} << shift);
    const float* t = table.table_.data();
    for (float& x : out) {
        const uint32_t i = p >> shift;
        const float f = static_cast<float>(p & mask) * scale;
        x = t[i] + (t[i + 1] - t[i]) * f;
        p += step;
    }
}

// A sine whose phase is pushed about by a second sine at hz * ratio. The index sets how strong the
// overtones are, and its decay over index60 lets a note start bright and turn plain. Loudness is
// not shaped here; that is left to an envelope.
Signal Fm(float hz, float ratio, float index, float seconds, float index60, int rate) {
    Signal s(seconds, rate);
    const double carrierStep = static_cast<double>(hz) / rate;
    const double modStep = carrierStep * ratio;
    const float fall =
        index60 > 0 ? std::exp(-kLn1000 / (index60 * static_cast<float>(rate))) : 1.f;
    // The index is in radians; the phases here count cycles.
    float depth = index / static_cast<float>(kTwoPi);
    double pc = 0, pm = 0;
    for (float& x : s.data) {
        x = FastSin(pc + depth * FastSin(pm));
        pc += carrierStep;
        pm += modStep;
        if (pc >= 1.0) pc -= 1.0;
        if (pm >= 1.0) pm -= 1.0;
        depth *= fall;
    }
    return s;
}

// ------------------------------------------------------------------------------------- noise

Noise::Noise(uint64_t seed) : state_(seed ? seed * 0x9E3779B97F4A7C15ull : 0x2545F4914F6CDD1Dull) {
    // The generator's state must not be 0, since shifts and xors would keep it there; hence the
    // constant for seed 0, while the odd multiplier cannot turn another seed into 0. Discarding a
    // few draws stirs the state before first use.
    for (int i = 0; i < 4; ++i) (void)Uniform01();
}

// Steps the shared state and keeps the top 24 bits, which a float holds exactly, so the result is
// in [0, 1) and cannot round up to 1. White, Pink and Brown all draw from here, so mixing calls to
// them changes what each returns.
float Noise::Uniform01() {
    state_ ^= state_ >> 12;
    state_ ^= state_ << 25;
    state_ ^= state_ >> 27;
    const uint64_t r = state_ * 2685821657736338717ull;
    return static_cast<float>(r >> 40) / 16777216.f;
}

float Noise::White() {
    return Uniform01() * 2.f - 1.f;
}

float Noise::Pink() {
    // Paul Kellet's refined filter bank.
    const float w = White();
    // Six one-pole filters of different speeds, fed by the same white sample, add up to a spectrum
    // that falls gently with frequency.
    b0_ = 0.99886f * b0_ + w * 0.0555179f;
    b1_ = 0.99332f * b1_ + w * 0.0750759f;
    b2_ = 0.96900f * b2_ + w * 0.1538520f;
    b3_ = 0.86650f * b3_ + w * 0.3104856f;
    b4_ = 0.55000f * b4_ + w * 0.5329522f;
    b5_ = -0.7616f * b5_ - w * 0.0168980f;
    const float pink = b0_ + b1_ + b2_ + b3_ + b4_ + b5_ + b6_ + w * 0.5362f;
    // Stored after the sum on purpose: b6_ brings in the previous white sample, one step late.
    b6_ = w * 0.115926f;
    return pink * 0.11f;
}

// A leaky running sum of white noise. The division pulls it back to zero so it cannot wander off:
// even with white held at 1 it would settle at 1. The result can therefore pass 1 after the
// scaling by 3.5.
float Noise::Brown() {
    brown_ = (brown_ + 0.02f * White()) / 1.02f;
    return brown_ * 3.5f;
}

// The same colour, length, seed and rate give the same samples again. Levels are left as
// generated, so a caller wanting a fixed peak must normalize.
Signal MakeNoise(NoiseColor color, float seconds, uint64_t seed, int rate) {
    Signal s(seconds, rate);
    Noise n(seed);
    for (float& x : s.data) {
        switch (color) {
            case NoiseColor::White:
                x = n.White();
                break;
            case NoiseColor::Pink:
                x = n.Pink();
                break;
            case NoiseColor::Brown:
                x = n.Brown();
                break;
        }
    }
    return s;
}

// --------------------------------------------------------------------------------- envelopes

float Adsr::At(float t, float gate) const {
    if (t < 0.f) return 0.f;
    // The level while the note is held, u seconds after its start: up to 1 over the attack, down
    // to sustain over the decay, then flat.
    auto held = [this](float u) {
        if (u < attack) return attack > 0.f ? u / attack : 1.f;
        u -= attack;
        if (u < decay) return 1.f - (1.f - sustain) * (decay > 0.f ? u / decay : 1.f);
        return sustain;
    };
    if (t < gate) return held(t);
    // The release falls from the level actually reached. With attack 0.1 and gate 0.05 the note is
    // let go at 0.5 and fades from there, not from sustain.
    const float atGate = held(gate);
    if (release <= 0.f) return 0.f;
    return std::max(0.f, atGate * (1.f - (t - gate) / release));
}

// At searches by time, so the points are sorted here and may be given in any order. Points with
// equal times end up ordered by value.
Curve::Curve(std::initializer_list<std::pair<float, float>> points) : points_(points) {
    std::sort(points_.begin(), points_.end());
}

Curve::Curve(std::vector<std::pair<float, float>> points) : points_(std::move(points)) {
    std::sort(points_.begin(), points_.end());
}

// Straight lines between points, the first value before them and the last after them. No points at
// all gives 0.
float Curve::At(float t) const {
    if (points_.empty()) return 0.f;
    if (t <= points_.front().first) return points_.front().second;
    if (t >= points_.back().first) return points_.back().second;
    // Finds the first point strictly later than t; the checks above guarantee it exists and has
    // one before it. Two points at one time make a step: with (1, 0) and (1, 1), t = 1 already
    // gives 1.
    auto hi =
        std::upper_bound(points_.begin(), points_.end(), t,
                         [](float v, const std::pair<float, float>& p) { return v < p.first; });
    auto lo = hi - 1;
    const float span = hi->first - lo->first;
    const float u = span > 0 ? (t - lo->first) / span : 1.f;
    return lo->second + (hi->second - lo->second) * u;
}

// 1 at t = 0 and 0.001 at t = seconds60. A time of 0 or less means no decay at all.
float Decay60(float t, float seconds60) {
    return seconds60 > 0 ? std::exp(-kLn1000 * t / seconds60) : 1.f;
}

void ApplyEnvelope(Signal& s, const Adsr& env, float gate) {
    ApplyEnvelope(s.data, 0, s.size(), s.rate, env, gate);
}

// Shapes a piece of a note: run holds the note's frames from `first` on, and frames is the full
// length. Segment borders come from the note's own start, so a note can be shaped piece by piece.
void ApplyEnvelope(std::span<float> run, size_t first, size_t frames, int rate, const Adsr& env,
                   float gate) {
    // Segment by segment rather than Adsr::At per sample: the music applies this to every note.
    const size_t n = frames;
    const double r = rate;
    auto frame = [&](double t) {
        // Rounds up to the first frame at or after time t, limited to the note: 0.25 s at 1000 Hz
        // is frame 250.
        return std::min(n, static_cast<size_t>(std::max(0.0, std::ceil(t * r))));
    };
    // The borders are limited to the gate, so a short gate shortens or drops the decay and
    // sustain. With times of 0 or more, a <= d <= g <= n holds and the loops below cover the run
    // without overlap.
    const size_t g = frame(gate);
    const size_t a = std::min(g, frame(env.attack));
    const size_t d = std::min(g, frame(static_cast<double>(env.attack) + env.decay));
    // Note frames first .. end, as indices into the run.
    const size_t end = std::min(n, first + run.size());
    // i counts from the start of the note; subtracting first finds its place in the run. from and
    // to clip a segment to the frames present.
    auto x = [&](size_t i) -> float& { return run[i - first]; };
    auto from = [&](size_t f) { return std::max(f, first); };
    auto to = [&](size_t f) { return std::min(f, end); };
    const float inv = static_cast<float>(1.0 / r);
    // With no attack a is 0 and this loop does not run, so the division is not reached. The decay
    // loop is likewise empty without a decay.
    for (size_t i = from(0); i < to(a); ++i) x(i) *= static_cast<float>(i) * inv / env.attack;
    for (size_t i = from(a); i < to(d); ++i)
        x(i) *= 1.f - (1.f - env.sustain) * (static_cast<float>(i) * inv - env.attack) / env.decay;
    for (size_t i = from(d); i < to(g); ++i) x(i) *= env.sustain;
    // Read a hair before the gate, while At still takes the held branch. A gate of 0 gives 0 here
    // and silences the whole note.
    const float atGate = env.At(gate - 1e-7f, gate);
    for (size_t i = from(g); i < end; ++i) {
        // Without a release u is 0, and the sound stops dead at the gate.
        const float u =
            env.release > 0.f ? 1.f - (static_cast<float>(i) * inv - gate) / env.release : 0.f;
        x(i) *= u > 0.f ? atGate * u : 0.f;
    }
}

// Looks the curve up once per sample by time from the signal's start. A curve without points
// silences the signal.
void ApplyCurve(Signal& s, const Curve& curve) {
    const float inv = 1.f / static_cast<float>(s.rate);
    for (size_t i = 0; i < s.size(); ++i) s.data[i] *= curve.At(static_cast<float>(i) * inv);
}

// Scales the first n samples by i / n: over 4 samples that is 0, 0.25, 0.5, 0.75, then full level.
// A longer time than the signal is cut to its length.
void FadeIn(Signal& s, float seconds) {
    const size_t n = std::min(s.size(), static_cast<size_t>(std::max(0.f, seconds) * s.rate));
    for (size_t i = 0; i < n; ++i) s.data[i] *= static_cast<float>(i) / static_cast<float>(n);
}

// The mirror image of FadeIn: over 4 samples 0.75, 0.5, 0.25, 0, so the very last sample is
// exactly 0.
void FadeOut(Signal& s, float seconds) {
    const size_t n = std::min(s.size(), static_cast<size_t>(std::max(0.f, seconds) * s.rate));
    const size_t start = s.size() - n;
    for (size_t i = 0; i < n; ++i)
        s.data[start + i] *= static_cast<float>(n - 1 - i) / static_cast<float>(n);
}

// ----------------------------------------------------------------------------------- filters

OnePole::OnePole(Mode mode, float hz, int rate) : mode_(mode) {
    setCutoff(hz, rate);
}

// Changes the coefficient and leaves z_ alone, so the cutoff can move while sound runs through.
// The limit keeps it just under half the rate.
void OnePole::setCutoff(float hz, int rate) {
    const float f = std::clamp(hz, 1.f, 0.49f * static_cast<float>(rate));
    a_ = std::exp(-static_cast<float>(kTwoPi) * f / static_cast<float>(rate));
}

// z_ follows the input slowly and is the low-pass; the high-pass is what it misses, so the two
// modes add up to the input.
float OnePole::Process(float x) {
    z_ = Flush(x * (1.f - a_) + z_ * a_);
    return mode_ == Mode::LowPass ? z_ : x - z_;
}

Biquad::Biquad(Type type, float hz, float q, int rate, float gainDb) {
    Set(type, hz, q, rate, gainDb);
}

// Computes the common two-pole equalizer forms and leaves the sample history untouched, so a
// running filter can be retuned. gainDb matters to Peak and the two shelves only. The work is in
// double because 1 - cos(w0) loses its digits in float at low frequencies.
void Biquad::Set(Type type, float hz, float q, int rate, float gainDb) {
    const double f = std::clamp(static_cast<double>(hz), 1.0, 0.49 * rate);
    const double w0 = kTwoPi * f / rate;
    const double cw = std::cos(w0);
    // The floor under q keeps a zero or negative value from dividing by zero or making the filter
    // unstable.
    const double alpha = std::sin(w0) / (2.0 * std::max(0.05, static_cast<double>(q)));
    // The square root of the wanted gain, since the forms apply it twice. For 6 dB A is about
    // 1.41, and A * A about 2.
    const double A = std::pow(10.0, gainDb / 40.0);
    double b0 = 1, b1 = 0, b2 = 0, a0 = 1, a1 = 0, a2 = 0;
    switch (type) {
        case Type::LowPass:
            b0 = (1 - cw) / 2, b1 = 1 - cw, b2 = (1 - cw) / 2;
            a0 = 1 + alpha, a1 = -2 * cw, a2 = 1 - alpha;
            break;
        case Type::HighPass:
            b0 = (1 + cw) / 2, b1 = -(1 + cw), b2 = (1 + cw) / 2;
            a0 = 1 + alpha, a1 = -2 * cw, a2 = 1 - alpha;
            break;
        // This form has gain 1 at its centre whatever q is; q alters only the width.
        case Type::BandPass:
            b0 = alpha, b1 = 0, b2 = -alpha;
            a0 = 1 + alpha, a1 = -2 * cw, a2 = 1 - alpha;
            break;
        case Type::Notch:
            b0 = 1, b1 = -2 * cw, b2 = 1;
            a0 = 1 + alpha, a1 = -2 * cw, a2 = 1 - alpha;
            break;
        // At the centre the gain is (alpha * A) / (alpha / A) = A * A, while far from it the terms
        // even out to 1.
        case Type::Peak:
            b0 = 1 + alpha * A, b1 = -2 * cw, b2 = 1 - alpha * A;
            a0 = 1 + alpha / A, a1 = -2 * cw, a2 = 1 - alpha / A;
            break;
        // Gain is A * A at the bottom and 1 at the top; HighShelf swaps the two ends by turning
        // the signs of the cosine terms.
        case Type::LowShelf: {
            const double s = 2 * std::sqrt(A) * alpha;
            b0 = A * ((A + 1) - (A - 1) * cw + s);
            b1 = 2 * A * ((A - 1) - (A + 1) * cw);
            b2 = A * ((A + 1) - (A - 1) * cw - s);
            a0 = (A + 1) + (A - 1) * cw + s;
            a1 = -2 * ((A - 1) + (A + 1) * cw);
            a2 = (A + 1) + (A - 1) * cw - s;
            break;
        }
        case Type::HighShelf: {
            const double s = 2 * std::sqrt(A) * alpha;
            b0 = A * ((A + 1) + (A - 1) * cw + s);
            b1 = -2 * A * ((A - 1) + (A + 1) * cw);
            b2 = A * ((A + 1) + (A - 1) * cw - s);
            a0 = (A + 1) - (A - 1) * cw + s;
            a1 = 2 * ((A - 1) - (A + 1) * cw);
            a2 = (A + 1) - (A - 1) * cw - s;
            break;
        }
    }
    // Dividing by a0 here spares Process a division per sample.
    b0_ = static_cast<float>(b0 / a0);
    b1_ = static_cast<float>(b1 / a0);
    b2_ = static_cast<float>(b2 / a0);
    a1_ = static_cast<float>(a1 / a0);
    a2_ = static_cast<float>(a2 / a0);
}

// Uses the last two inputs and outputs. The older value must be moved before the newer one
// overwrites it, or both slots would hold the same sample.
float Biquad::Process(float x) {
    const float y = Flush(b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_);
    x2_ = x1_;
    x1_ = x;
    y2_ = y1_;
    y1_ = y;
    return y;
}

// ----------------------------------------------------------------------------------- effects

Reverb::Reverb(int rate, float roomSize, float damping, int spread) {
    // The classic room's delay lines, tuned at 44.1 kHz and scaled to the rate.
    static constexpr int kCombLengths[kCombs] = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
    static constexpr int kAllpassLengths[kAllpasses] = {556, 441, 341, 225};
    const double scale = rate / 44100.0;
    size_t at = 0;
    // Lays the lines end to end in one buffer, at least a sample long each. spread is in samples
    // at 44.1 kHz: with 23 at 48 kHz the first comb is 1139 * 48000 / 44100, cut to 1239.
    auto place = [&](Line& line, int length) {
        line.start = at;
        line.length = static_cast<size_t>(std::max(1.0, (length + spread) * scale));
        at += line.length;
    };
    for (int i = 0; i < kCombs; ++i) place(combs_[i], kCombLengths[i]);
    for (int i = 0; i < kAllpasses; ++i) place(allpasses_[i], kAllpassLengths[i]);
    // Has to follow the placing, as only then is `at` the total length.
    memory_.assign(at, 0.f);
    // Lies between 0.7 and 0.98. Staying below 1 is what lets the echoes die and keeps the
    // logarithm below negative.
    feedback_ = 0.7f + 0.28f * std::clamp(roomSize, 0.f, 1.f);
    damp_ = 0.4f * std::clamp(damping, 0.f, 1.f);
    // Each trip round the longest comb keeps `feedback` of the sound: count the trips to -80 dB.
    const float trip = static_cast<float>(combs_[kCombs - 1].length) / static_cast<float>(rate);
    // For roomSize 0.5 and spread 0 at 44.1 kHz: feedback is 0.84, about 53 trips of 0.0367 s, so
    // roughly 1.94 s.
    ringSeconds_ = trip * std::log(1e-4f) / std::log(feedback_);
}

// Feeds one sample to all the combs side by side, sums them and sends the sum through the
// allpasses in turn. Returns the wet sound alone. The input is scaled down first because the
// combs' echoes pile up.
float Reverb::Process(float x) {
    const float in = x * 0.015f;
    float* mem = memory_.data();
    float out = 0.f;
    for (Line& c : combs_) {
        float& cell = mem[c.start + c.pos];
        const float y = cell;
        // A low-pass inside the feedback loop, so high tones lose more on every trip, as in a
        // furnished room.
        c.store = Flush(y * (1.f - damp_) + c.store * damp_);
        // The cell was read first: it held the sample from exactly one line length ago, and now
        // takes the new one.
        cell = in + c.store * feedback_;
        if (++c.pos == c.length) c.pos = 0;
        out += y;
    }
    for (Line& a : allpasses_) {
        float& cell = mem[a.start + a.pos];
        const float b = cell;
        // Must store before out changes, since the line needs this stage's input and not its
        // output.
        cell = Flush(out + b * 0.5f);
        if (++a.pos == a.length) a.pos = 0;
        out = b - out;
    }
    return out;
}

// Continues from the same line state as the one-sample form. Input and output may be the same
// buffer, because a block is read in full before it is written.
void Reverb::Process(const float* in, float* out, size_t count) {
    // In blocks that end before any delay line wraps round and are no longer than the shortest
    // line: within a block nothing reads a value it wrote, every line runs straight, and the
    // eight combs' feedback chains run side by side instead of one after another.
    constexpr size_t kBlock = 128;
    float* mem = memory_.data();
    float acc[kBlock];
    for (size_t done = 0; done < count;) {
        size_t n = std::min(count - done, kBlock);
        // pos is always below length, since it returns to 0 on reaching it, so n is at least 1 and
        // the outer loop advances.
        for (const Line& c : combs_) n = std::min(n, c.length - c.pos);
        for (const Line& a : allpasses_) n = std::min(n, a.length - a.pos);
        float* b[kCombs];
        float st[kCombs];
        for (int c = 0; c < kCombs; ++c) {
            b[c] = mem + combs_[c].start + combs_[c].pos;
            st[c] = combs_[c].store;
        }
        const float keep = 1.f - damp_;
        for (size_t k = 0; k < n; ++k) {
            // The faint constant keeps decaying tails out of denormal numbers, which are slow.
            const float x = in[done + k] * 0.015f + 1e-18f;
            float sum = 0.f;
            for (int c = 0; c < kCombs; ++c) {
                const float y = b[c][k];
                st[c] = y * keep + st[c] * damp_;
                b[c][k] = x + st[c] * feedback_;
                sum += y;
            }
            acc[k] = sum;
        }
        for (int c = 0; c < kCombs; ++c) {
            combs_[c].store = st[c];
            combs_[c].pos += n;
            // An exact comparison is enough: n was limited to the samples left before the end.
            if (combs_[c].pos == combs_[c].length) combs_[c].pos = 0;
        }
        // One allpass can finish the block before the next starts, because nothing flows back from
        // a later stage to an earlier one.
        for (Line& a : allpasses_) {
            float* buf = mem + a.start + a.pos;
            for (size_t k = 0; k < n; ++k) {
                const float v = buf[k];
                buf[k] = acc[k] + v * 0.5f;
                acc[k] = v - acc[k];
            }
            a.pos += n;
            if (a.pos == a.length) a.pos = 0;
        }
        for (size_t k = 0; k < n; ++k) out[done + k] = acc[k];
        done += n;
    }
}

namespace {
// Runs a reverb over a signal's wet copy, going round first when the signal is a loop.
std::vector<float> WetOf(Reverb& reverb, const Signal& s, bool loop) {
    const size_t n = s.size();
    std::vector<float> wet(n);
    if (loop && n > 0) {
        // How many samples of loop to play into the room beforehand. With n = 1000 and warm = 2500
        // reading starts at 500 and ends exactly at the loop's end.
        size_t warm = static_cast<size_t>(reverb.ringSeconds() * static_cast<float>(s.rate));
        // The last `warm` samples of the loop, oldest first, wrapping as often as needed.
        size_t at = (n - warm % n) % n;
        // Receives warm-up output that is thrown away; what counts is the state left in the
        // reverb's delay lines.
        std::vector<float> scratch(std::min(n, size_t{4096}));
        while (warm > 0) {
            const size_t run = std::min({warm, n - at, scratch.size()});
            reverb.Process(s.data.data() + at, scratch.data(), run);
            warm -= run;
            at = (at + run) % n;
        }
    }
    reverb.Process(s.data.data(), wet.data(), n);
    return wet;
}
}  // namespace

// Adds the room on top of the dry sound, which keeps its level. The length stays the same, so a
// non-looping signal loses any tail past its end; append silence first to keep it.
void AddReverb(Signal& s, float roomSize, float damping, float wet, bool loop, int spread) {
    Reverb reverb(s.rate, roomSize, damping, spread);
    const std::vector<float> w = WetOf(reverb, s, loop);
    for (size_t i = 0; i < s.size(); ++i) s.data[i] += wet * w[i];
}

// The right side's delay lines are a little longer, so the two rooms echo differently and the
// result sounds wide.
void AddReverb(Signal& left, Signal& right, float roomSize, float damping, float wet, bool loop) {
    Reverb rl(left.rate, roomSize, damping, 0), rr(right.rate, roomSize, damping, 23);
    const std::vector<float> wl = WetOf(rl, left, loop);
    const std::vector<float> wr = WetOf(rr, right, loop);
    for (size_t i = 0; i < left.size(); ++i) left.data[i] += wet * wl[i];
    for (size_t i = 0; i < right.size(); ++i) right.data[i] += wet * wr[i];
}

// A 10 Hz high-pass lies below hearing: it takes away a constant offset and leaves the audible
// part nearly untouched.
void RemoveDc(Signal& s, bool loop) {
    OnePole hp(OnePole::Mode::HighPass, 10.f, s.rate);
    if (loop)
        FilterLoop(s, hp);
    else
        Filter(s, hp);
}

void SoftClip(Signal& s, float drive) {
    const float d = std::max(drive, 1e-3f);
    for (float& x : s.data) x = std::tanh(x * d);
}

float Peak(const Signal& s) {
    float p = 0.f;
    for (float x : s.data) p = std::max(p, std::fabs(x));
    return p;
}

// The sum is kept in double, so the small squares of a long signal are not lost against a large
// total.
float Rms(const Signal& s) {
    if (s.empty()) return 0.f;
    double sum = 0;
    for (float x : s.data) sum += static_cast<double>(x) * x;
    return static_cast<float>(std::sqrt(sum / static_cast<double>(s.size())));
}

// Raises quiet signals as well as lowering loud ones. Silence is left alone, having no peak to
// divide by.
void Normalize(Signal& s, float peak) {
    const float p = Peak(s);
    if (p > 0.f) s.Scale(peak / p);
}

// Both sides get one gain, taken from the louder, so the stereo balance survives.
void Normalize(Signal& left, Signal& right, float peak) {
    const float p = std::max(Peak(left), Peak(right));
    if (p > 0.f) {
        left.Scale(peak / p);
        right.Scale(peak / p);
    }
}

// Blends the last f samples into the first f and cuts them off, so the loop becomes f samples
// shorter. With n = 1000 and f = 100, sample 899 is followed by the new sample 0, which is almost
// entirely the old sample 900. Returns the new duration, which loop points should use.
float MakeSeamless(Signal& s, float seconds) {
    const size_t n = s.size();
    // At most half the signal, so the head being written and the tail being read do not overlap.
    const size_t f = std::min(n / 2, static_cast<size_t>(std::max(0.f, seconds) * s.rate));
    if (f == 0) return s.duration();
    const size_t len = n - f;
    for (size_t i = 0; i < f; ++i) {
        // Sine and cosine weights have squares that add up to 1, which holds the loudness steady
        // when head and tail are unrelated.
        const double u = (static_cast<double>(i) + 0.5) / static_cast<double>(f);
        const float in = static_cast<float>(std::sin(u * std::numbers::pi / 2));
        const float out = static_cast<float>(std::cos(u * std::numbers::pi / 2));
        s.data[i] = s.data[i] * in + s.data[len + i] * out;
    }
    s.data.resize(len);
    return s.duration();
}

// -------------------------------------------------------------------------------- into clips

namespace {
// Clamps, then rounds to nearest, with halves away from zero. Scaling by 32767 both ways keeps it
// symmetric, so -32768 does not occur.
int16_t ToPcm16(float x) {
    const float v = std::clamp(x, -1.f, 1.f) * 32767.f;
    return static_cast<int16_t>(v >= 0.f ? v + 0.5f : v - 0.5f);
}
}  // namespace

AudioClipPtr ToClip(std::string name, const Signal& mono, AudioSampleFormat format) {
    if (format == AudioSampleFormat::Float32) {
        std::vector<float> f(mono.data.size());
        for (size_t i = 0; i < f.size(); ++i) f[i] = std::clamp(mono.data[i], -1.f, 1.f);
        return AudioClip::Create(std::move(name), std::move(f), 1, mono.rate);
    }
    std::vector<int16_t> pcm(mono.data.size());
    for (size_t i = 0; i < pcm.size(); ++i) pcm[i] = ToPcm16(mono.data[i]);
    return AudioClip::Create(std::move(name), std::move(pcm), 1, mono.rate);
}

// Interleaves left and right. The longer side is cut to the shorter, and the clip takes the left
// side's rate, so both should agree.
AudioClipPtr ToClip(std::string name, const Signal& left, const Signal& right,
                    AudioSampleFormat format) {
    const size_t n = std::min(left.size(), right.size());
    if (format == AudioSampleFormat::Float32) {
        std::vector<float> f(n * 2);
        for (size_t i = 0; i < n; ++i) {
            f[2 * i] = std::clamp(left.data[i], -1.f, 1.f);
            f[2 * i + 1] = std::clamp(right.data[i], -1.f, 1.f);
        }
        return AudioClip::Create(std::move(name), std::move(f), 2, left.rate);
    }
    std::vector<int16_t> pcm(n * 2);
    for (size_t i = 0; i < n; ++i) {
        pcm[2 * i] = ToPcm16(left.data[i]);
        pcm[2 * i + 1] = ToPcm16(right.data[i]);
    }
    return AudioClip::Create(std::move(name), std::move(pcm), 2, left.rate);
}

}  // namespace engine::synth

// ------------------------------------------------------------------------- streamed loops

namespace engine::synth {

// Gets its frame count from Signal's own rounding, so the loop is as long as a Signal of the same
// seconds. A rate of 0 or less makes an empty loop.
StereoLoop::StereoLoop(float seconds, int rate)
    : rate_(rate), frames_(rate > 0 ? Signal(seconds, rate).size() : 0) {}

// Stores the maker without calling it and returns the index Play expects. seconds should cover
// what the maker returns, since Pass decides from it when the note is needed.
int StereoLoop::AddNote(float seconds, Maker make) {
    notes_.push_back({std::move(make), {}, Signal(seconds, rate_).size()});
    return static_cast<int>(notes_.size()) - 1;
}

// For notes that can be written from any frame on. Render asks for just the stretches it needs, in
// pieces, so fill must give the same samples however the note is divided.
int StereoLoop::AddNote(float seconds, Filler fill) {
    notes_.push_back({{}, std::move(fill), Signal(seconds, rate_).size()});
    return static_cast<int>(notes_.size()) - 1;
}

// Ignores an unknown note, so notes must be added before they are played. One note can be played
// many times with its own gains and times.
void StereoLoop::Play(int note, float gainLeft, float gainRight, float atSeconds) {
    if (note < 0 || static_cast<size_t>(note) >= notes_.size() || frames_ == 0) return;
    // Where Signal::Mix puts a note mixed with wrap.
    const long long n = static_cast<long long>(frames_);
    // Brings the start into the loop: in 10 s at 1000 Hz, a play at -1 s starts at frame 9000.
    // atSeconds is kept too, because RenderWhole hands it to Mix.
    long long offset = std::llround(static_cast<double>(atSeconds) * rate_) % n;
    if (offset < 0) offset += n;
    plays_.push_back({note, gainLeft, gainRight, static_cast<size_t>(offset), atSeconds});
}

// Only stores the settings; the room is applied to the whole mix at render time, so a later call
// replaces an earlier one.
void StereoLoop::SetReverb(float roomSize, float damping, float wet) {
    reverb_ = true;
    roomSize_ = roomSize;
    damping_ = damping;
    wet_ = wet;
}

Signal StereoLoop::Make(const Note& note) const {
    if (note.make) return note.make();
    Signal s = Signal::Frames(note.frames, rate_);
    note.fill(0, s.data);
    return s;
}

// Makes a note at its first play and keeps it for the rest, so a note that is not played is not
// made. Memory grows with the total length of the played notes.
AudioClipPtr StereoLoop::RenderWhole(std::string name, float peak) const {
    Signal left = Signal::Frames(frames_, rate_), right = Signal::Frames(frames_, rate_);
    std::vector<Signal> made(notes_.size());
    std::vector<bool> done(notes_.size(), false);
    for (const Playing& p : plays_) {
        const size_t k = static_cast<size_t>(p.note);
        if (!done[k]) made[k] = Make(notes_[k]);
        done[k] = true;
        left.Mix(made[k], p.gainLeft, p.atSeconds, true);
        right.Mix(made[k], p.gainRight, p.atSeconds, true);
    }
    if (reverb_) AddReverb(left, right, roomSize_, damping_, wet_, true);
    Normalize(left, right, peak);
    return ToClip(std::move(name), left, right);
}

namespace {

// Whether a play of `length` frames from `start` meets loop frames [at, at + count), either
// going round the loop `n` frames long.
bool Meets(size_t start, size_t length, size_t at, size_t count, size_t n) {
    if (length == 0 || count == 0) return false;
    // Something as long as the loop touches every frame; past this check both lengths are below n.
    if (length >= n || count >= n) return true;
    // Two arcs of a circle meet when one's start lies inside the other. With n = 100, a play from
    // 90 of length 20 meets a stretch at 5, as (5 + 100 - 90) % 100 = 15 is below 20. Adding n
    // first keeps the unsigned difference from going below zero.
    return (at + n - start) % n < length || (start + n - at) % n < count;
}

}  // namespace

// One trip through the loop as the reverbs hear it: the end of the loop first (their warm-up),
// then the whole loop from its start, a block at a time. A made note is made when a block
// meets one of its plays and dropped when none is near; filled notes are made a run at a time.
class StereoLoop::Pass {
public:
    static constexpr size_t kBlock = 4096;

    Pass(const StereoLoop& loop, size_t& largest)
        : loop_(loop), n_(loop.frames_), made_(loop.notes_.size()),
          playsOf_(loop.notes_.size()), largest_(largest) {
        // Lists the plays by note, so Near walks only those of the note in question.
        for (size_t i = 0; i < loop.plays_.size(); ++i)
            playsOf_[static_cast<size_t>(loop.plays_[i].note)].push_back(i);
    }

    /// Calls sink(at, count, left, right) with the finished loop, block by block from frame 0.
    template <class Sink>
    void Run(Sink&& sink) {
        std::vector<float> dryL(kBlock), dryR(kBlock), wetL(kBlock), wetR(kBlock);
        if (!loop_.reverb_) {
            for (size_t at = 0; at < n_; at += kBlock) {
                const size_t count = std::min(kBlock, n_ - at);
                Dry(at, count, dryL.data(), dryR.data());
                // The sink gets the working buffers themselves: it may change them in place, but
                // they are refilled for the next block.
                sink(at, count, dryL.data(), dryR.data());
            }
            return;
        }
        Reverb rl(loop_.rate_, loop_.roomSize_, loop_.damping_, 0);
        Reverb rr(loop_.rate_, loop_.roomSize_, loop_.damping_, 23);
        // Each side's room first hears the last stretch of the loop (as long as its ring),
        // going round as often as needed, so the loop's start carries its end's tail.
        const size_t warmL = static_cast<size_t>(rl.ringSeconds() * static_cast<float>(loop_.rate_));
        const size_t warmR = static_cast<size_t>(rr.ringSeconds() * static_cast<float>(loop_.rate_));
        // The rooms ring for different times. The walk covers the longer one, and hear skips the
        // beginning for the other side.
        const size_t warm = std::max(warmL, warmR);
        if (n_ > 0) {
            const size_t first = (n_ - warm % n_) % n_;
            for (size_t q = 0; q < warm;) {
                const size_t at = (first + q) % n_;
                const size_t count = std::min({kBlock, warm - q, n_ - at});
                Dry(at, count, dryL.data(), dryR.data());
                auto hear = [&](Reverb& r, size_t sideWarm, const float* dry, float* scratch) {
                    // With warm = 5000 and sideWarm = 4800, the first block skips 200 frames and
                    // later blocks none. Both sides thus end their warm-up at the loop's last
                    // frame, right before frame 0.
                    const size_t from = std::max(q, warm - sideWarm) - q;
                    if (from < count) r.Process(dry + from, scratch, count - from);
                };
                hear(rl, warmL, dryL.data(), wetL.data());
                hear(rr, warmR, dryR.data(), wetR.data());
                q += count;
            }
        }
        for (size_t at = 0; at < n_; at += kBlock) {
            const size_t count = std::min(kBlock, n_ - at);
            Dry(at, count, dryL.data(), dryR.data());
            rl.Process(dryL.data(), wetL.data(), count);
            rr.Process(dryR.data(), wetR.data(), count);
            for (size_t i = 0; i < count; ++i) dryL[i] += loop_.wet_ * wetL[i];
            for (size_t i = 0; i < count; ++i) dryR[i] += loop_.wet_ * wetR[i];
            sink(at, count, dryL.data(), dryR.data());
        }
    }

private:
    // Goes by the length given to AddNote, because the note may not have been made yet.
    bool Near(size_t note, size_t at, size_t count) const {
        for (size_t i : playsOf_[note])
            if (Meets(loop_.plays_[i].start, loop_.notes_[note].frames, at, count, n_)) return true;
        return false;
    }

    // The dry mix of loop frames [at, at + count), a stretch that does not run past the end.
    void Dry(size_t at, size_t count, float* left, float* right) {
        std::fill(left, left + count, 0.f);
        std::fill(right, right + count, 0.f);
        for (size_t k = 0; k < made_.size(); ++k)
            if (loop_.notes_[k].make && made_[k].empty() && Near(k, at, count)) {
                made_[k] = loop_.notes_[k].make();
                held_ += made_[k].size();
                // The high-water mark of samples held in made notes at one time.
                largest_ = std::max(largest_, held_);
            }
        for (const Playing& p : loop_.plays_) {
            const Note& note = loop_.notes_[static_cast<size_t>(p.note)];
            const Signal* made = note.make ? &made_[static_cast<size_t>(p.note)] : nullptr;
            const size_t length = made ? made->size() : note.frames;
            if (!Meets(p.start, length, at, count, n_)) continue;
            // The note's frames that land in the stretch, each time round the loop.
            for (size_t round = 0;; ++round) {
                // The note's frame that falls on the stretch's first frame in this round. With n_
                // = 1000, start 900, length 250 and a stretch of 100 at 0, round 0 gives -900 and
                // adds nothing; round 1 gives 100 and adds note frames 100 to 199.
                const long long base = static_cast<long long>(at + round * n_) -
                                       static_cast<long long>(p.start);
                if (base >= static_cast<long long>(length)) break;
                const long long lo = std::max(base, 0LL);
                const long long hi = std::min(base + static_cast<long long>(count),
                                              static_cast<long long>(length));
                // The note starts after this stretch in this round, but its tail may still come
                // back in a later one.
                if (lo >= hi) continue;
                const size_t c = static_cast<size_t>(hi - lo);
                const float* src;
                if (made) {
                    src = made->data.data() + lo;
                } else {
                    // A stretch is no longer than kBlock, so one resize is enough for the whole
                    // pass.
                    if (run_.size() < c) run_.resize(kBlock);
                    note.fill(static_cast<size_t>(lo), std::span<float>(run_.data(), c));
                    src = run_.data();
                }
                // lo - base is how far into the stretch the note's first used frame falls.
                float* l = left + (lo - base);
                float* r = right + (lo - base);
                for (size_t i = 0; i < c; ++i) l[i] += src[i] * p.gainLeft;
                for (size_t i = 0; i < c; ++i) r[i] += src[i] * p.gainRight;
            }
        }
        // What no block of the next two seconds needs is dropped (made again if it comes back).
        const size_t soon = std::min(n_, static_cast<size_t>(loop_.rate_) * 2);
        for (size_t k = 0; k < made_.size(); ++k)
            if (!made_[k].empty() && !Near(k, (at + count) % n_, soon)) {
                held_ -= made_[k].size();
                made_[k] = Signal();
            }
    }

    const StereoLoop& loop_;
    size_t n_;
    // Indexed like the loop's notes; an empty signal means not made at present.
    std::vector<Signal> made_;
    std::vector<std::vector<size_t>> playsOf_;
    std::vector<float> run_;
    size_t held_ = 0;
    // Belongs to the caller, so that the two passes of Render raise the same mark.
    size_t& largest_;
};

// Needs room for the finished samples, a few blocks and the notes near the current position,
// instead of the whole mix in float.
AudioClipPtr StereoLoop::Render(std::string name, float peak) const {
    largestHeld_ = 0;
    // The loudest sample is known only at the end, so the loop is made twice: once to find it,
    // once to write the scaled 16-bit samples. Both trips make the very same floats.
    float loudest = 0.f;
    Pass(*this, largestHeld_).Run([&](size_t, size_t count, const float* l, const float* r) {
        for (size_t i = 0; i < count; ++i) loudest = std::max(loudest, std::fabs(l[i]));
        for (size_t i = 0; i < count; ++i) loudest = std::max(loudest, std::fabs(r[i]));
    });
    // A silent loop has no peak to scale to and is written as it is.
    const float gain = loudest > 0.f ? peak / loudest : 1.f;
    std::vector<int16_t> pcm(frames_ * 2);
    // A fresh Pass makes the notes again, so makers and fillers must return the same samples on
    // each call, or the peak found above would no longer fit.
    Pass(*this, largestHeld_).Run([&](size_t at, size_t count, float* l, float* r) {
        if (loudest > 0.f) {
            for (size_t i = 0; i < count; ++i) l[i] *= gain;
            for (size_t i = 0; i < count; ++i) r[i] *= gain;
        }
        for (size_t i = 0; i < count; ++i) {
            pcm[2 * (at + i)] = ToPcm16(l[i]);
            pcm[2 * (at + i) + 1] = ToPcm16(r[i]);
        }
    });
    return AudioClip::Create(std::move(name), std::move(pcm), 2, rate_);
}

}  // namespace engine::synth
