/*
 * Checks the sound switch and that UISoundManager exists first, so an event without either plays
 * nothing.
 */
#include "services/AnimationEventSound.h"

#include "progress/PlayerPrefsHelper.h"
#include "services/UISoundManager.h"

namespace contrail {

void AnimationEventSound::SoundPlay() {
    if (PlayerPrefsHelper::getSound() && UISoundManager::_instance)
        UISoundManager::_instance->PlaySoundWithClip(_audioClip);
}

}  // namespace contrail
