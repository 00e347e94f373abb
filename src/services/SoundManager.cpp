/*
 * Plays a scene's effects, gunfire, danger loop and prompt music, each through its own source. The
 * player's switches turn two whole objects on or off, while prompts enable or disable the source
 * components, so the two controls stay separate. Switch changes arrive through the Events hub,
 * subscribed to in OnEnable, or in Start if no hub existed by then, and dropped in OnDisable.
 */
#include "services/SoundManager.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Core.h"
#include "events/Events.h"
#include "progress/PlayerPrefsHelper.h"

namespace contrail {

using namespace engine;

SoundManager* SoundManager::_Instance = nullptr;

namespace {

void SetActive(GameObject* go, bool on) {
    if (go && go->activeSelf() != on) go->SetActive(on);
}
void SetEnabled(AudioSource* s, bool on) {
    if (s) s->setEnabled(on);
}

}  // namespace

void SoundManager::Awake() {
    _Instance = this;
    // The hub reports only changes, so the stored switches are applied directly once.
    soundStateChange();
    musicStateChange();
}

void SoundManager::OnEnable() { Attach(); }

void SoundManager::Start() {
    // Scenes may wire the sources after the board was added: apply the switches to them too,
    // and attach to a hub that came up after us.
    soundStateChange();
    musicStateChange();
    // The prompt music follows the player's music volume, every other source the effects'.
    if (_gameMusic) _gameMusic->setBus(engine::AudioBus::Music);
    if (!hub_) Attach();
}

void SoundManager::OnDisable() { Detach(); }

void SoundManager::OnDestroy() {
    Detach();
    if (_Instance == this) _Instance = nullptr;
}

void SoundManager::Attach() {
    Events* hub = Events::_Instance;
    // Being attached to this hub already ends the call, so OnEnable and Start cannot subscribe
    // twice. A different hub is first let go by Detach.
    if (!hub || hub_.get() == hub) return;
    Detach();
    hub->soundStateChange.Subscribe(this, &SoundManager::soundStateChange);
    hub->musicStateChange.Subscribe(this, &SoundManager::musicStateChange);
    hub_ = hub;
}

void SoundManager::Detach() {
    if (Events* hub = hub_.get()) {
        hub->soundStateChange.Unsubscribe(this, &SoundManager::soundStateChange);
        hub->musicStateChange.Unsubscribe(this, &SoundManager::musicStateChange);
    }
    // Clearing the reference lets OnDestroy call this again after OnDisable without effect, and
    // lets a later OnEnable attach anew.
    hub_.reset();
}

void SoundManager::soundStateChange() { SetActive(soundEffectsObject.get(), PlayerPrefsHelper::getSound()); }

void SoundManager::musicStateChange() { SetActive(gameMusicObject.get(), PlayerPrefsHelper::getMusic()); }

void SoundManager::OneShot(const AudioClipPtr& clip) {
    if (_SoundFx && clip) _SoundFx->PlayOneShot(clip);
}

void SoundManager::playClickSound() { OneShot(clickSoundClip); }
void SoundManager::playDenySound() { OneShot(denySoundClip); }
void SoundManager::playCheckpointSound() { OneShot(checkpointSound); }
void SoundManager::playStarSound() { OneShot(starSoundClip); }
void SoundManager::playMissileLaunch() { OneShot(missileLaunch); }

void SoundManager::playBulletHitFx() {
    if (!_shootFx) return;
    if (bulletHit) _shootFx->PlayOneShot(bulletHit);
    Ref<AudioSource> gun = _shootFx;
    // Each hit restarts the one-second wait: hits at 0 and 0.6 seconds stop the source at 1.6, not
    // at 1.0.
    CancelInvoke("bulletHitStop");
    Invoke(
        [gun] {
            if (gun) gun->Stop();
        },
        1.f, "bulletHitStop");
}

void SoundManager::playShootFx() {
    if (_shootFx) SetActive(_shootFx->gameObject(), true);
}

void SoundManager::stopShootFx() {
    if (_shootFx) SetActive(_shootFx->gameObject(), false);
}

void SoundManager::PlayDangerSound() {
    if (!LoppingSoundFX) return;
    // The clip is set before the object wakes, so waking cannot start the previous one.
    LoppingSoundFX->setClip(dangerSound);
    SetActive(LoppingSoundFX->gameObject(), true);
    LoppingSoundFX->Play();
}

void SoundManager::StopDangerSound() {
    if (LoppingSoundFX) SetActive(LoppingSoundFX->gameObject(), false);
}

void SoundManager::PlaySoundWithClip(const AudioClipPtr& clip) {
    // Drops the clip while the source is busy, where PlayOneShotWithClip plays regardless.
    if (_SoundFx && !_SoundFx->isPlaying()) OneShot(clip);
}

void SoundManager::PlayOneShotWithClip(const AudioClipPtr& clip) { OneShot(clip); }

void SoundManager::OpenPromptSounds() {
    SetEnabled(_SoundFx.get(), false);
    SetEnabled(_shootFx.get(), false);
    SetEnabled(LoppingSoundFX.get(), false);
    if (_gameMusic) {
        // A clip already on the source is kept; gameMusicClip only fills an empty one.
        if (!_gameMusic->clip() && gameMusicClip) {
            _gameMusic->setClip(gameMusicClip);
            _gameMusic->setLoop(true);
        }
        _gameMusic->setEnabled(true);
        // Play is skipped while the object is inactive, and music already running is not restarted
        // by a second call.
        if (_gameMusic->isActiveAndEnabled() && !_gameMusic->isPlaying()) _gameMusic->Play();
    }
}

// Sets fixed states instead of restoring remembered ones, so one call ends the prompt state
// however often it was opened.
void SoundManager::ClosePromptSound() {
    SetEnabled(_SoundFx.get(), true);
    SetEnabled(_shootFx.get(), true);
    SetEnabled(LoppingSoundFX.get(), true);
    SetEnabled(_gameMusic.get(), false);
}

}  // namespace contrail
