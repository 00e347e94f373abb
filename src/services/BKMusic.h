#pragma once
// The music player of the whole run: the background music and the one-shot interface sounds
// (every panel button), both at the player's stored volumes. It also plays the instructor's
// voice lines one after another until told to stop.
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace engine {
class AudioSource;
class GameObject;
}  // namespace engine

namespace contrail {

class BKMusic : public engine::Behaviour {
public:
    static BKMusic* instance;

    /// The music source; the one on the same object when left empty.
    engine::Ref<engine::AudioSource> bkSource;
    /// Resource names of the voice lines, under "Sounds/"; the voice loop uses the first four.
    std::vector<std::string> talkVoiceRes;
    bool isStopVoice = false;
    float musicValue = 1.f;
    float soundValue = 1.f;

    /// The stored volumes ("GameMusicValue", "GameSoundValue"), 0 to 1, full when never
    /// written. Writes are flushed to disk at once.
    float MusicValue() const;
    void setMusicValue(float v);
    float SoundValue() const;
    void setSoundValue(float v);

    /// Plays the clip at `res` once, at the effect volume, on a temporary "SoundTempObj" that
    /// goes away a second later. Follows the stored volume, not the sound switch.
    void PlaySound(std::string_view res);
    void PlayMusic(std::string_view res);
    void StopMusic();
    void ChangeMusicValue(float v);
    void ChangeSoundValue(float v);
    /// Mutes the music while closed.
    void SetIsOpen(bool isOpen);

    /// Random voice lines ("Sounds/" + one of the first four of talkVoiceRes), one after
    /// another, until ClaerVoice.
    void PlayVoice();
    /// The same loop over these clips, choosing among all of them.
    void PlayVoice(std::vector<engine::AudioClipPtr> audioClips);
    /// Stops the voice loop and removes every temporary sound object.
    void ClaerVoice();

    void Awake() override;
    void OnDestroy() override;

    static constexpr const char* kTempName = "SoundTempObj";
    static constexpr const char* kTempTag = "TempSounds";

private:
    engine::GameObject* PlayTemp(const engine::AudioClipPtr& clip);
    engine::Coroutine VoiceLoop(std::vector<engine::AudioClipPtr> clips, size_t choices);
    engine::Coroutine RemoveLater(engine::Ref<engine::GameObject> obj, float seconds);
    engine::CoroutineId voice_ = 0;
    // Which line plays next: a stream of its own, so that how long the lines last (nothing at
    // all where no sound is made) never shifts the game's random stream.
    std::minstd_rand voicePick_{20170701u};
};

}  // namespace contrail
