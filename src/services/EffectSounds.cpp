// Flight effects: pickups, weapons, hits, the danger alarm, explosions and thunder.
#include <cmath>

#include "services/SoundKit.h"
#include "services/SoundRecipes.h"

namespace contrail::sound {

namespace {

using Type = sy::Biquad::Type;

/// Noise through a band-pass whose centre follows `centre` (Hz over seconds).
sy::Signal SweptNoise(float seconds, uint64_t seed, const sy::Curve& centre, float q) {
    sy::Signal s = sy::MakeNoise(sy::NoiseColor::White, seconds, seed, kRate);
    sy::Biquad band;
    for (size_t i = 0; i < s.size(); ++i) {
        if (i % 16 == 0) band.Set(Type::BandPass, centre.At(At(i)), q, kRate);
        s[i] = band.Process(s[i]);
    }
    return s;
}

/// Noise through a low-pass whose cutoff follows `cutoff`.
sy::Signal DarkeningNoise(float seconds, uint64_t seed, const sy::Curve& cutoff) {
    sy::Signal s = sy::MakeNoise(sy::NoiseColor::White, seconds, seed, kRate);
    sy::Biquad a, b;
    for (size_t i = 0; i < s.size(); ++i) {
        if (i % 16 == 0) {
            a.Set(Type::LowPass, cutoff.At(At(i)), 0.7f, kRate);
            b.Set(Type::LowPass, cutoff.At(At(i)), 0.7f, kRate);
        }
        s[i] = b.Process(a.Process(s[i]));
    }
    return s;
}

void Decay(sy::Signal& s, float seconds60, float start = 0.f) {
    for (size_t i = 0; i < s.size(); ++i)
        s[i] *= sy::Decay60(std::max(0.f, At(i) - start), seconds60);
}

}  // namespace

AudioClipPtr Checkpoint() {
    // Two bright chimes a fifth apart: through the ring, well done.
    sy::Signal s(0.8f, kRate);
    s.Mix(Bell(sy::NoteHz(88), 0.8f, 0.5f), 0.8f);          // E6
    s.Mix(Bell(sy::NoteHz(95), 0.7f, 0.45f), 0.7f, 0.09f);  // B6
    sy::AddReverb(s, 0.4f, 0.5f, 0.15f, false);
    return FinishOneShot("checkpoint", std::move(s), 0.7f, 0.001f, 0.1f);
}

AudioClipPtr StarPickup() {
    // A quick sparkling run up a C major chord with glitter after it.
    sy::Signal s(1.f, kRate);
    const int run[] = {84, 88, 91, 96};  // C6 E6 G6 C7
    for (int i = 0; i < 4; ++i)
        s.Mix(Bell(sy::NoteHz(static_cast<float>(run[i])), 0.7f, 0.5f),
              0.7f + 0.1f * static_cast<float>(i), 0.06f * static_cast<float>(i));
    sy::Noise when(5);
    for (int i = 0; i < 6; ++i)
        s.Mix(Burst(0.05f, 0.02f, 8000.f, 2.f, 80 + static_cast<uint64_t>(i)), 0.25f,
              0.2f + 0.5f * when.Uniform01());
    sy::AddReverb(s, 0.5f, 0.4f, 0.2f, false);
    return FinishOneShot("star", std::move(s), 0.7f, 0.001f, 0.15f);
}

AudioClipPtr MissileLaunch() {
    // Ignition thump, then the rocket's roar rising to a hiss as it pulls away, crackling.
    constexpr float kLength = 1.8f;
    const sy::Curve level{{0.f, 0.f}, {0.04f, 1.f}, {0.5f, 0.8f}, {kLength, 0.f}};
    sy::Signal s =
        SweptNoise(kLength, 91, sy::Curve{{0.f, 300.f}, {0.35f, 2400.f}, {kLength, 1200.f}}, 0.7f);
    ToRms(s, 0.2f);
    sy::Signal crackle = sy::MakeNoise(sy::NoiseColor::White, kLength, 92, kRate);
    sy::Noise gate(93);
    float open = 1.f;
    sy::OnePole smooth(sy::OnePole::Mode::LowPass, 300.f, kRate);  // pops, not clicks
    for (size_t i = 0; i < crackle.size(); ++i) {
        if (i % 700 == 0) open = gate.Uniform01() < 0.5f ? 1.f : 0.2f;  // about 60 pops a second
        crackle[i] *= smooth.Process(open);
    }
    sy::Biquad bright(Type::HighPass, 1500.f, 0.7f, kRate);
    sy::Filter(crackle, bright);
    s.Mix(ToRms(crackle, 0.05f));
    sy::ApplyCurve(s, level);
    s.Mix(Thump(80.f, 40.f, 0.4f, 0.3f), 0.6f);
    sy::SoftClip(s, 1.2f);
    return FinishOneShot("missile launch", std::move(s), 0.85f, 0.001f, 0.2f);
}

AudioClipPtr GunLoop() {
    // A cannon at 16 rounds a second: crack, body and thump per round; eight rounds per loop.
    constexpr float kLoop = 0.5f;
    constexpr int kRounds = 8;
    sy::Signal s(kLoop, kRate);
    const sy::Signal thump = Thump(140.f, 80.f, 0.07f, 0.05f);
    for (int k = 0; k < kRounds; ++k) {
        const float t = kLoop * static_cast<float>(k) / kRounds;
        const uint64_t seed = 200 + static_cast<uint64_t>(k);
        s.Mix(Burst(0.05f, 0.03f, 1800.f, 0.7f, seed), 1.f, t, true);
        s.Mix(Burst(0.08f, 0.06f, 500.f, 1.f, seed + 50), 0.8f, t, true);
        s.Mix(thump, 0.5f, t, true);
    }
    sy::Biquad soften(Type::LowPass, 7000.f, 0.7f, kRate);
    sy::FilterLoop(s, soften);
    return FinishLoop("gun", std::move(s), 0.85f);
}

AudioClipPtr BulletHit() {
    // A round striking the airframe: a hard tick, a thud and the metal ringing briefly.
    sy::Signal s(0.4f, kRate);
    const sy::Partial metal[] = {
        {1.f, 1.f, 0.25f}, {2.76f, 0.6f, 0.18f}, {5.40f, 0.4f, 0.12f}, {8.93f, 0.25f, 0.08f}};
    s.Mix(sy::Additive(620.f, metal, 0.4f, kRate), 0.6f);
    s.Mix(Burst(0.03f, 0.02f, 2500.f, 0.6f, 61), 0.8f);
    s.Mix(Thump(180.f, 90.f, 0.1f, 0.06f), 0.8f);
    return FinishOneShot("bullet hit", std::move(s), 0.8f, 0.0005f, 0.05f);
}

AudioClipPtr AlarmLoop() {
    // The danger warning: high, low, high, low. Each beep fades in and out, and the loop
    // starts and ends in the gap, so it repeats without a click.
    constexpr float kLoop = 1.f;
    sy::Signal s(kLoop, kRate);
    for (auto [hz, at] : {std::pair{880.f, 0.f}, std::pair{660.f, 0.5f}}) {
        sy::Signal beep = sy::Tone(sy::Wave::Square, hz, 0.4f, kRate);
        sy::Biquad soft(Type::LowPass, 1800.f, 0.7f, kRate);
        sy::Filter(beep, soft);
        sy::ApplyEnvelope(beep, sy::Adsr{0.01f, 0.f, 1.f, 0.02f}, 0.37f);
        s.Mix(beep, 0.5f, at);
    }
    // A steady tone sounds far louder than noise of the same peak: keep it below the engine.
    return FinishLoop("alarm", std::move(s), 0.4f);
}

AudioClipPtr Explosion() {
    // The blast, the boom dropping away beneath it and a rumble rolling out.
    constexpr float kLength = 3.f;
    sy::Signal blast = sy::MakeNoise(sy::NoiseColor::White, kLength, 111, kRate);
    sy::Biquad dull(Type::LowPass, 2500.f, 0.7f, kRate);
    sy::Filter(blast, dull);
    Decay(blast, 0.5f);
    sy::Signal rumble = DarkeningNoise(kLength, 112, sy::Curve{{0.f, 600.f}, {kLength, 150.f}});
    ToRms(rumble, 0.25f);
    Decay(rumble, 2.8f);
    sy::Signal s = blast;
    s.Mix(rumble, 1.f);
    s.Mix(Thump(110.f, 30.f, 2.f, 1.6f), 0.8f);
    sy::SoftClip(s, 1.5f);
    sy::AddReverb(s, 0.7f, 0.5f, 0.2f, false);
    return FinishOneShot("explosion", std::move(s), 0.9f, 0.001f, 0.5f);
}

AudioClipPtr Thunder() {
    // A crack close by, then the rumble rolling round the hills in swells, darkening as it goes.
    constexpr float kLength = 5.f;
    sy::Signal crack = sy::MakeNoise(sy::NoiseColor::White, 0.2f, 121, kRate);
    sy::Biquad sharp(Type::HighPass, 900.f, 0.7f, kRate);
    sy::Filter(crack, sharp);
    Decay(crack, 0.12f);

    sy::Signal s =
        DarkeningNoise(kLength, 122, sy::Curve{{0.f, 900.f}, {0.6f, 400.f}, {kLength, 120.f}});
    ToRms(s, 0.3f);
    sy::Noise roll(123);
    std::vector<std::pair<float, float>> swells;
    for (int j = 0; j < 7; ++j)
        swells.emplace_back(
            0.15f + 0.45f * static_cast<float>(j) + 0.15f * roll.White(),
            (0.6f + 0.4f * roll.Uniform01()) * (1.f - 0.1f * static_cast<float>(j)));
    for (size_t i = 0; i < s.size(); ++i) {
        const float t = At(i);
        float level = 0.15f;
        for (auto [centre, height] : swells) {
            const float d = (t - centre) / 0.35f;
            level += height * std::exp(-d * d);
        }
        s[i] *= level * sy::Decay60(t, 4.5f);
    }
    s.Mix(crack, 0.35f, 0.05f);
    // Thunder is heard as a wall of sound; a little saturation fills the rumble out.
    sy::Normalize(s, 1.f);
    sy::SoftClip(s, 1.8f);
    sy::AddReverb(s, 0.85f, 0.5f, 0.3f, false);
    return FinishOneShot("thunder", std::move(s), 0.9f, 0.003f, 0.8f);
}

}  // namespace contrail::sound
