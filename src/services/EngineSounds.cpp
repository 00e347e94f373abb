// The aircraft's loops: propeller, jet, cabin drone and wind. Each is a loop by construction:
// tones fit a whole number of cycles into the loop, pulses fold their tails round its end,
// and noise is coloured by filters run round the loop, so the seam is just another sample.
#include <cmath>
#include <numbers>

#include "services/SoundKit.h"
#include "services/SoundRecipes.h"

namespace contrail::sound {

namespace {
constexpr float kTau = 2.f * std::numbers::pi_v<float>;
using Type = sy::Biquad::Type;
}  // namespace

AudioClipPtr PropellerEngineLoop() {
    // A piston engine at cruise: 60 exhaust pops a second, the blades chopping the air, and
    // the crankshaft's drone underneath. Pitch 0.5 gives a lazy idle, 2 a screaming climb.
    constexpr float kLoop = 2.f;
    constexpr float kFiring = 60.f;
    sy::Signal s(kLoop, kRate);

    sy::Noise wobble(11);
    const sy::Signal thump = Thump(95.f, 70.f, 0.04f, 0.025f);
    const int pulses = static_cast<int>(kLoop * kFiring);
    for (int k = 0; k < pulses; ++k) {
        // No two cylinders fire quite alike; that unevenness is what makes it sound mechanical.
        const float t = static_cast<float>(k) / kFiring + 0.0006f * wobble.White();
        const float level = 0.85f + 0.15f * wobble.White();
        const float hz = 350.f + 60.f * wobble.White();
        s.Mix(Burst(0.03f, 0.012f, hz, 1.2f, 100 + static_cast<uint64_t>(k)), level, t, true);
        s.Mix(thump, 0.8f * level, t, true);
    }

    // The blades: a band of air noise swelling at the blade rate (30 Hz, 60 times per loop).
    sy::Signal whoosh = LoopNoise(kLoop, 21, Type::LowPass, 900.f, 0.7f);
    ToRms(whoosh, 0.12f);
    for (size_t i = 0; i < whoosh.size(); ++i)
        whoosh[i] *= 0.5f * (1.f + 0.6f * std::sin(kTau * 30.f * At(i)));
    s.Mix(whoosh);

    const sy::Partial drone[] = {{1.f, 0.25f}, {2.f, 0.12f}, {3.f, 0.06f}};
    s.Mix(sy::Additive(60.f, drone, kLoop, kRate), 0.4f);

    sy::Biquad soften(Type::LowPass, 2800.f, 0.7f, kRate);
    sy::FilterLoop(s, soften);
    return FinishLoop("propeller engine", std::move(s), 0.8f);
}

AudioClipPtr JetEngineLoop() {
    // A turbofan: broad roar, a deep rumble, hiss on top and the turbine's whine, two close
    // tones beating slowly against each other.
    constexpr float kLoop = 3.f;
    sy::Signal roar = LoopNoise(kLoop, 31, Type::LowPass, 700.f, 0.6f);
    ToRms(roar, 0.2f);
    // The roar breathes a little, twice per loop.
    for (size_t i = 0; i < roar.size(); ++i)
        roar[i] *= 1.f + 0.12f * std::sin(kTau * (2.f / kLoop) * At(i));
    sy::Signal rumble = LoopNoise(kLoop, 33, Type::LowPass, 90.f, 0.7f);
    ToRms(rumble, 0.15f);
    sy::Signal hiss = LoopNoise(kLoop, 32, Type::BandPass, 3000.f, 0.8f);
    ToRms(hiss, 0.035f);
    const sy::Partial whine[] = {{1.f, 1.f}, {2.f, 0.3f}};
    sy::Signal w1 = sy::Additive(2400.f, whine, kLoop, kRate);
    sy::Signal w2 = sy::Additive(2404.f, whine, kLoop, kRate);

    sy::Signal s = roar;
    s.Mix(rumble).Mix(hiss).Mix(w1, 0.02f).Mix(w2, 0.015f);
    return FinishLoop("jet engine", std::move(s), 0.85f);
}

AudioClipPtr CockpitLoop() {
    // Inside the cabin the engine is a muffled drone, with the avionics humming faintly.
    constexpr float kLoop = 3.f;
    sy::Signal s = LoopNoise(kLoop, 71, Type::LowPass, 180.f, 0.7f);
    ToRms(s, 0.18f);
    const sy::Partial drone[] = {{1.f, 1.f}, {2.f, 0.5f}, {3.f, 0.2f}};
    s.Mix(sy::Additive(75.f, drone, kLoop, kRate), 0.07f);
    s.Mix(sy::Tone(sy::Wave::Sine, 1200.f, kLoop, kRate), 0.006f);
    return FinishLoop("cockpit", std::move(s), 0.7f);
}

AudioClipPtr WindLoop() {
    // Air rushing past: a band of noise whose centre drifts up and down by an octave or so,
    // swelling in gusts, over a low buffeting.
    constexpr float kLoop = 4.f;
    sy::Signal s = sy::MakeNoise(sy::NoiseColor::White, kLoop, 41, kRate);
    sy::Biquad band;
    auto centre = [](float t) {
        return 700.f * std::exp2(0.8f * std::sin(kTau * t / kLoop) +
                                 0.3f * std::sin(kTau * 3.f * t / kLoop + 1.3f));
    };
    sy::ProcessLoop(
        s,
        [&](float x, size_t i) {
            // Retuning every 16 samples is smooth to the ear and a sixteenth of the work.
            if (i % 16 == 0) band.Set(Type::BandPass, centre(At(i)), 1.2f, kRate);
            return band.Process(x);
        },
        0.5f);
    // Rushing air is dark; the band's skirts alone would leave a hiss on top.
    sy::Biquad dark(Type::LowPass, 2500.f, 0.7f, kRate);
    sy::FilterLoop(s, dark);
    ToRms(s, 0.15f);
    for (size_t i = 0; i < s.size(); ++i)
        s[i] *= 0.65f + 0.35f * (0.5f + 0.5f * std::sin(kTau * 2.f * At(i) / kLoop + 0.4f));
    sy::Signal low = LoopNoise(kLoop, 42, Type::LowPass, 160.f, 0.7f);
    ToRms(low, 0.08f);
    s.Mix(low);
    return FinishLoop("wind", std::move(s), 0.75f);
}

}  // namespace contrail::sound
