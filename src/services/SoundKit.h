#pragma once
// Shared finishing steps of the game's sound recipes.
#include <cstdint>
#include <string>

#include "engine/audio/Synth.h"

namespace contrail::sound {

namespace sy = engine::synth;
using engine::AudioClipPtr;

/// Effects run at CD rate. The music is soft pads and mellow tones with nothing above 8 kHz
/// worth hearing, so half that rate serves it and halves the time to build it.
inline constexpr int kRate = 44100;
inline constexpr int kMusicRate = 22050;

/// Scales a signal to an RMS level, so recipes mix parts by loudness rather than by accident
/// of how much a filter took away.
inline sy::Signal& ToRms(sy::Signal& s, float rms) {
    const float r = sy::Rms(s);
    if (r > 0.f) s.Scale(rms / r);
    return s;
}

/// Seconds of frame `i` at `rate`.
inline float At(size_t i, int rate = kRate) {
    return static_cast<float>(i) / static_cast<float>(rate);
}

/// A one-shot ready to play: no offset, a short fade at each end so it never clicks, and its
/// loudest sample at `peak`.
inline engine::AudioClipPtr FinishOneShot(std::string name, sy::Signal s, float peak,
                                          float fadeIn = 0.002f, float fadeOut = 0.03f) {
    sy::RemoveDc(s);
    sy::FadeIn(s, fadeIn);
    sy::FadeOut(s, fadeOut);
    sy::Normalize(s, peak);
    return sy::ToClip(std::move(name), s);
}

/// A loop ready to play: offset removed round the loop (so the seam is untouched) and its
/// loudest sample at `peak`.
inline engine::AudioClipPtr FinishLoop(std::string name, sy::Signal s, float peak) {
    sy::RemoveDc(s, true);
    sy::Normalize(s, peak);
    return sy::ToClip(std::move(name), s);
}

/// White noise of `seconds` coloured by a filter run round the loop, so it repeats without a
/// seam.
inline sy::Signal LoopNoise(float seconds, uint64_t seed, sy::Biquad::Type type, float hz, float q,
                            int rate = kRate) {
    sy::Signal s = sy::MakeNoise(sy::NoiseColor::White, seconds, seed, rate);
    sy::Biquad f(type, hz, q, rate);
    sy::FilterLoop(s, f);
    return s;
}

/// A short decaying noise burst through a band-pass: the crack of a shot, the pop of an exhaust.
inline sy::Signal Burst(float seconds, float decay60, float hz, float q, uint64_t seed,
                        int rate = kRate) {
    sy::Signal s = sy::MakeNoise(sy::NoiseColor::White, seconds, seed, rate);
    sy::Biquad f(sy::Biquad::Type::BandPass, hz, q, rate);
    sy::Filter(s, f);
    for (size_t i = 0; i < s.size(); ++i)
        s[i] *= sy::Decay60(static_cast<float>(i) / static_cast<float>(rate), decay60);
    return s;
}

/// A sine dropping from hz0 to hz1 and dying away: the thump under shots and blasts.
inline sy::Signal Thump(float hz0, float hz1, float seconds, float decay60, int rate = kRate) {
    sy::Signal s = sy::Sweep(sy::Wave::Sine, hz0, hz1, seconds, rate);
    for (size_t i = 0; i < s.size(); ++i)
        s[i] *= sy::Decay60(static_cast<float>(i) / static_cast<float>(rate), decay60);
    sy::FadeIn(s, 0.001f);
    return s;
}

/// A struck bell or chime: harmonics with a slightly stretched top, the high ones dying first.
inline sy::Signal Bell(float hz, float seconds, float decay60, int rate = kRate) {
    const sy::Partial partials[] = {{1.f, 1.f, decay60},
                                    {2.f, 0.45f, decay60 * 0.6f},
                                    {3.01f, 0.22f, decay60 * 0.4f},
                                    {4.2f, 0.12f, decay60 * 0.25f},
                                    {5.43f, 0.06f, decay60 * 0.15f}};
    sy::Signal s = sy::Additive(hz, partials, seconds, rate);
    sy::FadeIn(s, 0.0015f);
    return s;
}

}  // namespace contrail::sound
