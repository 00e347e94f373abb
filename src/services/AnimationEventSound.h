#pragma once
// Called by an animation event: plays its clip through the interface sounds while the sound
// switch is on.
#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"

namespace contrail {

class AnimationEventSound : public engine::Behaviour {
public:
    engine::AudioClipPtr _audioClip;
    void SoundPlay();
};

}  // namespace contrail
