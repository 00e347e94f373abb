#pragma once
// The flight scene's effects board: named one-shots, the gun loop, the danger loop, the swap
// between flight effects and prompt music, and the sound and music switches, which it follows
// through the scene's event hub.
#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace engine {
class AudioSource;
class GameObject;
}  // namespace engine

namespace contrail {

class Events;

class SoundManager : public engine::Behaviour {
public:
    static SoundManager* _Instance;

    engine::AudioClipPtr missileLaunch;
    engine::AudioClipPtr bulletHit;
    engine::AudioClipPtr checkpointSound;
    engine::AudioClipPtr dangerSound;
    engine::AudioClipPtr clickSoundClip;
    engine::AudioClipPtr denySoundClip;
    engine::AudioClipPtr starSoundClip;
    engine::AudioClipPtr gameMusicClip;

    engine::Ref<engine::AudioSource> _SoundFx;        // one-shot effects
    engine::Ref<engine::AudioSource> _shootFx;        // the gun
    engine::Ref<engine::AudioSource> LoppingSoundFX;  // looping warnings
    engine::Ref<engine::AudioSource> _gameMusic;      // music during prompts
    /// Holds the effect sources; on exactly while the sound switch is on.
    engine::Ref<engine::GameObject> soundEffectsObject;
    /// Holds the music source; on exactly while the music switch is on.
    engine::Ref<engine::GameObject> gameMusicObject;

    void playClickSound();
    void playDenySound();
    void playCheckpointSound();
    void playStarSound();
    void playMissileLaunch();
    /// The hit on the gun source, which then falls silent after a second of game time.
    void playBulletHitFx();
    void playShootFx();
    void stopShootFx();
    void PlayDangerSound();
    void StopDangerSound();
    /// Dropped while an effect is still playing, so that announcements do not pile up.
    void PlaySoundWithClip(const engine::AudioClipPtr& clip);
    void PlayOneShotWithClip(const engine::AudioClipPtr& clip);
    /// Prompts: the effects fall silent and the prompt music plays.
    void OpenPromptSounds();
    void ClosePromptSound();

    // Hub handlers: re-apply the stored switches.
    void soundStateChange();
    void musicStateChange();

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void OneShot(const engine::AudioClipPtr& clip);
    void Attach();
    void Detach();
    engine::Ref<Events> hub_;
};

}  // namespace contrail
