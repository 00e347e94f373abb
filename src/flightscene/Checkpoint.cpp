/*
 * Turns the player's first contact into a single pass, then reports it to the mission through its
 * transform. Pass repeats the isChecked test because it can also be called without the trigger.
 */
#include "flightscene/Checkpoint.h"

#include "flightscene/Minimap.h"
#include "flightscene/MissionSpecs.h"
#include "flightscene/TriggerPoint.h"
#include "services/SoundManager.h"

namespace contrail {

using namespace engine;

void Checkpoint::OnTriggerEnter(Collider* other) {
    if (!triggers::IsPlayer(other) || isChecked) return;
    Pass();
}

void Checkpoint::Pass() {
    if (isChecked) return;
    MinimapMarker::ChangePicture(gameObject(), m_ChangeMarkerSprite);
    // Set before the mission is told, so a nested call to Pass stops at the guard.
    isChecked = true;
    if (GameObject* fx = currentPartical.get()) fx->SetActive(false);
    if (GameObject* fx = checkedPartical.get()) fx->SetActive(true);
    if (SoundManager::_Instance) SoundManager::_Instance->playCheckpointSound();
    if (MissionSpecs* m = triggers::Receiver(mission)) m->CheckPointTriger(transform());
}

}  // namespace contrail
