#pragma once
// The main menu's music and button sounds. The music and the idling aircraft on the menu
// follow the two switches every frame; button sounds play only while the sound switch is on.
#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace engine {
class AudioSource;
}

namespace contrail {

class MainMenuAudioManager : public engine::Behaviour {
public:
    static MainMenuAudioManager* _instance;

    engine::Ref<engine::AudioSource> _aeroplaneAudioSource;
    engine::Ref<engine::AudioSource> _audioSourceSFX;
    engine::Ref<engine::AudioSource> _audioSourceMusic;

    engine::AudioClipPtr mainMenuSound;
    engine::AudioClipPtr buttonClickSound;
    engine::AudioClipPtr inSettingButtonClickSound;
    engine::AudioClipPtr planeSelectionSound;
    engine::AudioClipPtr ErrorSound;
    engine::AudioClipPtr TransitionSound;
    engine::AudioClipPtr StartSound;

    void PlayButtonClickSound();
    void PlayButtonSettingClickSound();
    void PlayErrorSound();
    void PlayTransitionSound();
    void PlayStartSound();

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void PlayOnce(const engine::AudioClipPtr& clip);
};

}  // namespace contrail
