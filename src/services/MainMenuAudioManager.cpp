/*
 * Polls the stored music and sound switches every frame and brings the menu's sources into line,
 * so a settings change needs no event. Button sounds all pass through one helper, which reads the
 * sound switch at the moment of the click.
 */
#include "services/MainMenuAudioManager.h"

#include "engine/audio/AudioSource.h"
#include "progress/PlayerPrefsHelper.h"

namespace contrail {

using namespace engine;

MainMenuAudioManager* MainMenuAudioManager::_instance = nullptr;

void MainMenuAudioManager::Awake() { _instance = this; }

void MainMenuAudioManager::OnDestroy() {
    // A later instance's Awake takes over the pointer, so an older one being destroyed must leave
    // it alone.
    if (_instance == this) _instance = nullptr;
}

void MainMenuAudioManager::Update() {
    const bool music = PlayerPrefsHelper::getMusic();
    const bool sound = PlayerPrefsHelper::getSound();
    if (_audioSourceMusic) {
        // The menu's music follows the player's music volume, its other sources the effects'.
        _audioSourceMusic->setBus(AudioBus::Music);
        if (_audioSourceMusic->enabled() != music) _audioSourceMusic->setEnabled(music);
    }
    if (_aeroplaneAudioSource && _aeroplaneAudioSource->enabled() != sound)
        _aeroplaneAudioSource->setEnabled(sound);
}

void MainMenuAudioManager::PlayOnce(const AudioClipPtr& clip) {
    // An unwired source or clip makes the request a silent no-op.
    if (_audioSourceSFX && clip && PlayerPrefsHelper::getSound()) _audioSourceSFX->PlayOneShot(clip);
}

void MainMenuAudioManager::PlayButtonClickSound() { PlayOnce(buttonClickSound); }
void MainMenuAudioManager::PlayButtonSettingClickSound() { PlayOnce(inSettingButtonClickSound); }
void MainMenuAudioManager::PlayErrorSound() { PlayOnce(ErrorSound); }
void MainMenuAudioManager::PlayTransitionSound() { PlayOnce(TransitionSound); }
void MainMenuAudioManager::PlayStartSound() { PlayOnce(StartSound); }

}  // namespace contrail
