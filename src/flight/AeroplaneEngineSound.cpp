/*
 * Turns the throttle into engine pitch and switches two sound sources on hub events. Start finds
 * the aircraft and fixes the rev ceiling; Update then eases rotateValue towards the throttle
 * through FollowRevs and maps it to a pitch with PitchFor. The hub handlers come and go with
 * OnEnable and OnDisable, so they can run before Start and test their sources for null. Volume,
 * the enabled flag and the holder's active state are separate switches.
 */
#include "flight/AeroplaneEngineSound.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "flight/AeroplaneCustomeController.h"
#include "events/Events.h"
#include "progress/PlayerPrefsHelper.h"

namespace contrail {

using namespace engine;

float AeroplaneEngineSound::FollowRevs(float rv, float maxRpm, float throttle, float dt,
                                       float maxRv) {
    // The target carries the frame length, matching the units of maxRotateValue. At 60 fps, 2000
    // rpm and half throttle it is 1000, and revs of 200 move a sixtieth of the way, to about 213.
    rv = Mathf::Lerp(rv, maxRpm * throttle * dt * 60.f, dt);
    // The inner Max keeps the range valid while the ceiling is still 0 or below idle.
    return Mathf::Clamp(rv, kIdleRpm, Mathf::Max(kIdleRpm, maxRv));
}

float AeroplaneEngineSound::PitchFor(float rv, float maxRv, float minP, float maxP) {
    // With the default pitch range, 1000 of 2000 gives 0.25; a zero ceiling yields the minimum
    // instead of a division by zero.
    return maxRv > 0.f ? minP + rv * (maxP - minP) / maxRv : minP;
}

void AeroplaneEngineSound::Start() {
    plane_ = GetComponentInParent<AeroplaneCustomeController>();
    // Full revs in this frame's units; a first frame without a duration counts as 60 fps.
    float dt = Time::deltaTime();
    if (dt <= 0.f) dt = 1.f / 60.f;
    maxRotateValue = m_MaxRpm * dt * 60.f;
    // Applies the stored setting once, since the hub event reports later changes; plane_ must be
    // set by now.
    soundStateChange();
}

void AeroplaneEngineSound::OnEnable() {
    Subscribe();
}
void AeroplaneEngineSound::OnDisable() {
    Unsubscribe();
}

void AeroplaneEngineSound::Subscribe() {
    Events* hub = Events::_Instance;
    if (subscribed_ || !hub) return;
    hub->intriorSoundOn.Subscribe(this, &AeroplaneEngineSound::intriorSoundOn);
    hub->intriorSoundOFF.Subscribe(this, &AeroplaneEngineSound::intriorSoundOFF);
    hub->aeroplaneSoundOn.Subscribe(this, &AeroplaneEngineSound::aeroplaneSoundOn);
    hub->aeroplaneSoundOFF.Subscribe(this, &AeroplaneEngineSound::aeroplaneSoundOFF);
    hub->soundStateChange.Subscribe(this, &AeroplaneEngineSound::soundStateChange);
    subscribed_ = true;
}

void AeroplaneEngineSound::Unsubscribe() {
    if (!subscribed_) return;
    // Cleared even when the hub is gone, so that the next OnEnable can subscribe again.
    subscribed_ = false;
    Events* hub = Events::_Instance;
    if (!hub) return;
    hub->intriorSoundOn.Unsubscribe(this, &AeroplaneEngineSound::intriorSoundOn);
    hub->intriorSoundOFF.Unsubscribe(this, &AeroplaneEngineSound::intriorSoundOFF);
    hub->aeroplaneSoundOn.Unsubscribe(this, &AeroplaneEngineSound::aeroplaneSoundOn);
    hub->aeroplaneSoundOFF.Unsubscribe(this, &AeroplaneEngineSound::aeroplaneSoundOFF);
    hub->soundStateChange.Unsubscribe(this, &AeroplaneEngineSound::soundStateChange);
}

void AeroplaneEngineSound::intriorSoundOn() {
    if (AudioSource* s = _audioSource.get()) s->setVolume(0.3f);
    if (AudioSource* c = _audioSource2.get()) {
        c->setEnabled(true);
        c->Play();
    }
}

void AeroplaneEngineSound::intriorSoundOFF() {
    if (AudioSource* s = _audioSource.get()) s->setVolume(1.f);
    if (AudioSource* c = _audioSource2.get()) c->setEnabled(false);
}

void AeroplaneEngineSound::aeroplaneSoundOn() {
    if (AudioSource* s = _audioSource.get()) s->setEnabled(true);
}

void AeroplaneEngineSound::aeroplaneSoundOFF() {
    if (AudioSource* s = _audioSource.get()) s->setEnabled(false);
}

void AeroplaneEngineSound::soundStateChange() {
    AudioSource* s = _audioSource.get();
    if (!s) return;
    GameObject* holder = s->gameObject();
    // The engine keeps its own object so that muting it never switches the aircraft off.
    if (holder == gameObject() || (plane_ && holder == plane_->gameObject())) {
        s->setEnabled(PlayerPrefsHelper::getSound());
        return;
    }
    const bool on = PlayerPrefsHelper::getSound();
    if (holder->activeSelf() != on) holder->SetActive(on);
}

void AeroplaneEngineSound::Update() {
    // Without an aircraft the revs sink to idle.
    const float throttle = plane_ ? plane_->Throttle() : 0.f;
    const float dt = Time::deltaTime();
    rotateValue = FollowRevs(rotateValue, m_MaxRpm, throttle, dt, maxRotateValue);
    if (AudioSource* s = _audioSource.get())
        s->setPitch(PitchFor(rotateValue, maxRotateValue, minimumPitch, maximumPitch));
}

}  // namespace contrail
