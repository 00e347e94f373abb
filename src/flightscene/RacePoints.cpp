/*
 * Turns a trigger contact into a signed bank, tests gate order before bank, and on success latches
 * the gate, hides it and passes its transform to the mission.
 */
#include "flightscene/RacePoints.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "flightscene/GamePlayManager.h"
#include "flightscene/MissionSpecs.h"
#include "flightscene/TriggerPoint.h"
#include "services/SoundManager.h"

namespace contrail {

using namespace engine;

void RacePoints::OnTriggerEnter(Collider* other) {
    if (!triggers::IsPlayer(other) || isChecked) return;
    const Rigidbody* rb = other->attachedRigidbody();
    const Transform* plane = rb ? rb->transform() : other->transform();
    const float z = plane->eulerAngles().z;
    // Folds an angle above 180 into a negative bank: 340 becomes -20, which the default limits of
    // -35 and 35 accept, whereas 340 itself would be refused.
    PlayerEnters(z <= 180.f ? z : z - 360.f);
}

void RacePoints::PlayerEnters(float bank) {
    if (isChecked) return;
    GamePlayManager* gpm = GamePlayManager::_Instance;
    // A gate with no predecessor skips this test; a refusal leaves isChecked false, so a later
    // entry is judged afresh.
    if (const RacePoints* before = preRacePoint.get(); before && !before->isChecked) {
        if (SoundManager::_Instance) SoundManager::_Instance->playDenySound();
        if (gpm) gpm->setWrongCheckpointPrompt(2.f);
        return;
    }
    if (!Accepts(bank)) {
        if (SoundManager::_Instance) SoundManager::_Instance->playDenySound();
        if (gpm) gpm->setWrongAngleCheckpointPrompt(2.f);
        return;
    }
    isChecked = true;
    if (SoundManager::_Instance) SoundManager::_Instance->playCheckpointSound();
    gameObject()->SetActive(false);
    if (MissionSpecs* m = triggers::Receiver(mission)) m->CheckPointTriger(transform());
}

}  // namespace contrail
