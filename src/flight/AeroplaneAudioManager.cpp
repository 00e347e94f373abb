/*
 * Drives the engine and wind loops from the aircraft's motion. Awake creates the sources and finds
 * the controller and body among the parents, Start tunes the loops and sets them playing, and
 * Update then feeds power and speed through Compute into pitch and volume each frame.
 */
#include "flight/AeroplaneAudioManager.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"
#include "flight/AeroplaneCustomeController.h"

namespace contrail {

using namespace engine;

namespace {
AudioSource* AddLoop(GameObject& go, const AudioClipPtr& clip, float minD, float maxD,
                     float doppler) {
    auto* s = go.AddComponent<AudioSource>();
    s->setPlayOnAwake(false);
    s->setClip(clip);
    s->setLoop(true);
    s->setSpatialBlend(1.f);
    s->setMinDistance(minD);
    s->setMaxDistance(maxD);
    s->setDopplerLevel(doppler);
    return s;
}
}  // namespace

void AeroplaneAudioManager::Awake() {
    const AdvancedSetttings& a = m_AdvancedSetttings;
    // With the engine sound disabled no source is added, so later code must accept a null one. The
    // wind source is added regardless, and isWindPlay only decides whether Start plays it.
    if (isEnginePlay)
        m_EngineSoundSource = AddLoop(*gameObject(), m_EngineSound, a.engineMinDistance,
                                      a.engineMaxDistance, a.engineDopplerLevel);
    m_WindSoundSource = AddLoop(*gameObject(), m_WindSound, a.windMinDistance, a.windMaxDistance,
                                a.windDopplerLevel);
    plane_ = GetComponentInParent<AeroplaneCustomeController>();
    body_ = GetComponentInParent<Rigidbody>();
}

void AeroplaneAudioManager::Start() {
    // Set pitch and volume before the first sample is heard.
    Update();
    // From now on a loop starts again whenever its object is switched back on (the sound
    // switch turns the object off and on).
    auto start = [](AudioSource* s) {
        if (!s) return;
        s->setPlayOnAwake(true);
        s->Play();
    };
    start(m_EngineSoundSource.get());
    if (isWindPlay) start(m_WindSoundSource.get());
}

AeroplaneAudioManager::Mix AeroplaneAudioManager::Compute(float power, float maxPower, float fwd,
                                                          float v) const {
    Mix m{};
    const float p = Mathf::InverseLerp(0.f, maxPower, power);
    // Forward speed is added after the blend, so a fast dive can push the pitch above the
    // full-throttle value.
    m.enginePitch = Mathf::Lerp(m_EngineMinThrottlePitch, m_EngineMaxThrottlePitch, p) +
                    fwd * m_EngineFwdSpeedMultiplier;
    m.engineVolume =
        Mathf::InverseLerp(0.f, maxPower * m_AdvancedSetttings.engineMasterVolume, power);
    m.windPitch = m_WindBasePitch + v * m_WindSpeedPitchFactor;
    // With a full-volume speed of 100 and a master volume of 0.5, a speed of 50 gives 0.5 * 0.5 =
    // 0.25.
    m.windVolume =
        Mathf::InverseLerp(0.f, m_WindMaxSpeedVolume, v) * m_AdvancedSetttings.windMasterVolume;
    return m;
}

void AeroplaneAudioManager::Update() {
    // Without a controller there is no power to read, so the sources keep their current pitch and
    // volume.
    if (!plane_) return;
    // Wind follows the body's total speed, so climbing, falling and slipping count too, while the
    // engine uses forward speed alone. Without a body the wind stays at its base pitch.
    const float v = body_ ? body_->velocity().magnitude() : 0.f;
    const Mix m =
        Compute(plane_->EnginePower(), plane_->MaxEnginePower(), plane_->ForwardSpeed(), v);
    if (AudioSource* e = m_EngineSoundSource.get()) {
        e->setPitch(m.enginePitch);
        e->setVolume(m.engineVolume);
    }
    if (AudioSource* w = m_WindSoundSource.get()) {
        w->setPitch(m.windPitch);
        w->setVolume(m.windVolume);
    }
}

}  // namespace contrail
