/*
 * Plays single clips for whoever reaches it through _instance, which the manager that woke last
 * takes over; a null clip or missing source is silently skipped.
 */
#include "services/UISoundManager.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"

namespace contrail {

using namespace engine;

UISoundManager* UISoundManager::_instance = nullptr;

void UISoundManager::Awake() {
    _instance = this;
    if (!_SoundFx) _SoundFx = GetComponent<AudioSource>();
}

void UISoundManager::OnDestroy() {
    if (_instance == this) _instance = nullptr;
}

void UISoundManager::PlaySoundWithClip(const AudioClipPtr& clip) {
    if (_SoundFx && clip) _SoundFx->PlayOneShot(clip);
}

}  // namespace contrail
