// Buttons, refusals, the splash's sting and the two result jingles.
#include <cmath>
#include <numbers>

#include "services/SoundKit.h"
#include "services/SoundRecipes.h"

namespace contrail::sound {

namespace {

constexpr float kTau = 2.f * std::numbers::pi_v<float>;
using Type = sy::Biquad::Type;

/// A soft brass-like note: FM whose brightness fades as the note settles.
sy::Signal Brass(float hz, float gate, float release = 0.25f) {
    const float length = gate + release;
    sy::Signal s = sy::Fm(hz, 1.f, 2.2f, length, 1.2f, kRate);
    sy::ApplyEnvelope(s, sy::Adsr{0.02f, 0.15f, 0.7f, release}, gate);
    sy::Biquad warm(Type::LowPass, 3500.f, 0.7f, kRate);
    sy::Filter(s, warm);
    return s;
}

/// A muted horn that sags as it is held: a saw through a filter that opens on each note.
sy::Signal SadHorn(float hz, float gate, float vibrato) {
    const float release = 0.2f;
    sy::Signal s(gate + release, kRate);
    sy::Oscillator osc(sy::Wave::Saw);
    sy::Biquad mute;
    for (size_t i = 0; i < s.size(); ++i) {
        const float t = At(i);
        // The vibrato creeps in after the attack, as a player's would.
        const float depth = vibrato * std::min(1.f, std::max(0.f, t - 0.2f) / 0.3f);
        const float bend = std::exp2(depth * std::sin(kTau * 5.f * t) / 12.f);
        if (i % 16 == 0)
            mute.Set(Type::LowPass, 400.f + 1000.f * std::min(1.f, t / 0.1f), 1.5f, kRate);
        s[i] = mute.Process(osc.Next(hz * bend, kRate));
    }
    sy::ApplyEnvelope(s, sy::Adsr{0.03f, 0.2f, 0.75f, release}, gate);
    return s;
}

}  // namespace

AudioClipPtr ButtonClick() {
    // A short, dry tick with a little ring: answers a tap without demanding attention.
    sy::Signal s(0.07f, kRate);
    const sy::Partial ring[] = {{1.f, 1.f, 0.05f}, {2.5f, 0.3f, 0.03f}};
    s.Mix(sy::Additive(1600.f, ring, 0.07f, kRate), 0.6f);
    s.Mix(Burst(0.01f, 0.004f, 4000.f, 0.8f, 51), 0.5f);
    return FinishOneShot("button", std::move(s), 0.6f, 0.0005f, 0.01f);
}

AudioClipPtr PanelButton() {
    // A rounder, rising pop for the event panels, so they feel different from plain buttons.
    constexpr float kLength = 0.14f;
    sy::Signal s = sy::Sweep(sy::Wave::Sine, 420.f, 980.f, kLength, kRate);
    sy::Signal octave = sy::Sweep(sy::Wave::Sine, 840.f, 1960.f, kLength, kRate);
    s.Mix(octave, 0.2f);
    sy::ApplyCurve(s, sy::Curve{{0.f, 0.f}, {0.005f, 1.f}, {0.05f, 0.6f}, {kLength, 0.f}});
    return FinishOneShot("panel button", std::move(s), 0.5f);
}

AudioClipPtr Deny() {
    // Two low buzzes, the second lower: "no".
    sy::Signal s(0.4f, kRate);
    for (auto [hz, at] : {std::pair{196.f, 0.f}, std::pair{165.f, 0.17f}}) {
        sy::Signal buzz = sy::Tone(sy::Wave::Square, hz, 0.13f, kRate);
        sy::Biquad dull(Type::LowPass, 1000.f, 0.7f, kRate);
        sy::Filter(buzz, dull);
        sy::ApplyEnvelope(buzz, sy::Adsr{0.005f, 0.03f, 0.8f, 0.03f}, 0.1f);
        s.Mix(buzz, 1.f, at);
    }
    return FinishOneShot("deny", std::move(s), 0.45f);
}

AudioClipPtr WinJingle() {
    // A short fanfare up a C major arpeggio to a held G over the chord, with chimes on top.
    constexpr float kLength = 2.4f;
    sy::Signal s(kLength, kRate);
    const float steps[] = {sy::NoteHz(67), sy::NoteHz(72), sy::NoteHz(76)};
    for (int i = 0; i < 3; ++i)
        s.Mix(Brass(steps[i], 0.11f, 0.12f), 0.5f, 0.13f * static_cast<float>(i));
    s.Mix(Brass(sy::NoteHz(79), 0.9f, 0.4f), 0.55f, 0.39f);
    // The chord under the held note, soft and warm.
    for (int note : {60, 64, 67}) {
        sy::Signal pad = sy::Fm(sy::NoteHz(static_cast<float>(note)), 1.f, 0.8f, 1.6f, 1.f, kRate);
        sy::ApplyEnvelope(pad, sy::Adsr{0.05f, 0.3f, 0.6f, 0.4f}, 1.2f);
        s.Mix(pad, 0.12f, 0.39f);
    }
    for (auto [note, at] : {std::pair{96, 0.45f}, std::pair{91, 0.55f}, std::pair{88, 0.65f}})
        s.Mix(Bell(sy::NoteHz(static_cast<float>(note)), 1.2f, 0.8f), 0.08f, at);
    sy::AddReverb(s, 0.6f, 0.4f, 0.25f, false);
    return FinishOneShot("win", std::move(s), 0.8f, 0.002f, 0.3f);
}

AudioClipPtr SplashSting() {
    // A jet going over, low to high, and two bright bells as the name settles: short, so a
    // splash cut early by a quick start never stops it mid-phrase.
    constexpr float kLength = 1.1f;
    sy::Signal s(kLength, kRate);
    sy::Signal air = sy::MakeNoise(sy::NoiseColor::White, 0.7f, 1907u, kRate);
    sy::Biquad sweep;
    for (size_t i = 0; i < air.size(); ++i) {
        const float t = At(i) / 0.7f;
        if (i % 16 == 0) sweep.Set(Type::BandPass, 500.f + 2500.f * t, 1.2f, kRate);
        air[i] = sweep.Process(air[i]) * std::sin(std::numbers::pi_v<float> * t);
    }
    s.Mix(air, 0.35f, 0.f);
    s.Mix(Bell(sy::NoteHz(84), 0.6f, 0.5f), 0.12f, 0.3f);
    s.Mix(Bell(sy::NoteHz(91), 0.6f, 0.5f), 0.1f, 0.42f);
    sy::AddReverb(s, 0.4f, 0.4f, 0.2f, false);
    return FinishOneShot("splash", std::move(s), 0.7f, 0.01f, 0.2f);
}

AudioClipPtr LostJingle() {
    // Three falling steps and a long sagging note: a shrug, not a punishment.
    constexpr float kLength = 2.4f;
    sy::Signal s(kLength, kRate);
    const std::pair<int, float> notes[] = {{67, 0.f}, {66, 0.4f}, {65, 0.8f}};
    for (auto [note, at] : notes)
        s.Mix(SadHorn(sy::NoteHz(static_cast<float>(note)), 0.3f, 0.f), 0.5f, at);
    s.Mix(SadHorn(sy::NoteHz(64), 0.95f, 0.35f), 0.55f, 1.2f);
    sy::AddReverb(s, 0.5f, 0.5f, 0.2f, false);
    return FinishOneShot("lost", std::move(s), 0.75f, 0.002f, 0.25f);
}

}  // namespace contrail::sound
