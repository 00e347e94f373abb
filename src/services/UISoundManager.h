#pragma once
// Plays the clips of interface animations (a star landing, a panel sliding in).
#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace engine {
class AudioSource;
}

namespace contrail {

class UISoundManager : public engine::Behaviour {
public:
    static UISoundManager* _instance;

    /// The source; the one on the same object when left empty.
    engine::Ref<engine::AudioSource> _SoundFx;

    void PlaySoundWithClip(const engine::AudioClipPtr& clip);

    void Awake() override;
    void OnDestroy() override;
};

}  // namespace contrail
