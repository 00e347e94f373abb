/*
 * Handles aircraft flying through a race point. The trigger sorts colliders into the player and
 * rivals: the player's pass is checked against the point before it, a rival's goes through
 * RivalPasses, and accepted passes are reported to the mission script. While a rival stays inside,
 * the point can also keep turning it. Points are chained by preRacePoint, so isChecked on one
 * decides whether the next can be passed.
 */
#include "flightscene/RaceCheckedPoint.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "flight/AeroplaneRaceAIController.h"
#include "flightscene/GamePlayManager.h"
#include "flightscene/Minimap.h"
#include "flightscene/MissionSpecs.h"
#include "flightscene/TriggerPoint.h"
#include "services/SoundManager.h"

namespace contrail {

using namespace engine;

bool RivalPasses::Record(int index, int limit) {
    if (index == lastEnemy) return false;
    // Updated even if the pass is then refused for lack of room. With limit 2, rivals 4, 4, 7, 9
    // give true, false, true, false, and lastEnemy ends at 9. An index of -1 equals the starting
    // value and would be refused at first.
    lastEnemy = index;
    // Kept within the three flags: 5 becomes 3, and -1 becomes 0, which counts nobody.
    const int n = limit < 0 ? 0 : (limit > 3 ? 3 : limit);
    for (int k = 0; k < n; ++k)
        if (!flags[static_cast<size_t>(k)]) {
            flags[static_cast<size_t>(k)] = true;
            return true;
        }
    return false;
}

GameObject* RivalOf(const Collider* other, int* enmeyIndex) {
    if (!other || !other->CompareTag("NormalEnemy")) return nullptr;
    Rigidbody* rb = other->attachedRigidbody();
    // The collider may sit on a child part, so the object that owns the rigidbody is searched for
    // the racer's controller.
    GameObject* owner = rb ? rb->gameObject() : other->gameObject();
    const auto* ai = owner ? owner->GetComponent<AeroplaneRaceAIController>() : nullptr;
    if (!ai) return nullptr;
    // Written only on success; callers that don't need the index pass null.
    if (enmeyIndex) *enmeyIndex = ai->EnmeyIndex;
    return owner;
}

void TurnRival(GameObject* racer, float rotatedAngle, float dt) {
    if (!racer || rotatedAngle == 0.f) return;
    Transform* t = racer->transform();
    // rotatedAngle is a rate per second: 90 with a dt of 0.02 makes a step of 1.8.
    t->Rotate(t->forward() * rotatedAngle * dt, Space::Self);
}

void RaceCheckedPoint::Colour(const Color& c) {
    if (MeshRenderer* r = sprite.get()) r->material()->color = c;
}
void RaceCheckedPoint::setGreen() { Colour(greenColor); }
void RaceCheckedPoint::setBlue() { Colour(blueColor); }
void RaceCheckedPoint::setRed() { Colour(redColor); }

void RaceCheckedPoint::OnTriggerEnter(Collider* other) {
    if (triggers::IsPlayer(other)) {
        PlayerEnters();
        return;
    }
    int index = 0;
    if (GameObject* racer = RivalOf(other, &index)) RivalEnters(racer, index);
}

void RaceCheckedPoint::OnTriggerStay(Collider* other) {
    if (isCheckedEnemy) return;
    if (GameObject* racer = RivalOf(other, nullptr)) TurnRival(racer, rotatedAngle, Time::deltaTime());
}

void RaceCheckedPoint::PlayerEnters() {
    if (isChecked) return;
    const RaceCheckedPoint* before = preRacePoint.get();
    // The first point of a chain has no predecessor and can be passed at once. A refusal leaves
    // isChecked false.
    if (before && !before->isChecked) {
        if (SoundManager::_Instance) SoundManager::_Instance->playDenySound();
        if (GamePlayManager::_Instance) GamePlayManager::_Instance->setWrongCheckpointPrompt(2.f);
        return;
    }
    // Set before the mission is told, so the script already sees this point as passed, and
    // entering again reports nothing.
    isChecked = true;
    if (SoundManager::_Instance) SoundManager::_Instance->playCheckpointSound();
    if (MissionSpecs* m = triggers::Receiver(mission)) m->RacePointTrigger(transform());
}

void RaceCheckedPoint::RivalEnters(GameObject* racer, int index) {
    RivalPasses passes{_enemyTrigger, lastEnemy};
    const bool counted = passes.Record(index, NoOfEnemy);
    // Copied back before the early return, because a refused pass can still change lastEnemy.
    _enemyTrigger = passes.flags;
    lastEnemy = passes.lastEnemy;
    if (!counted) return;
    if (MissionSpecs* m = triggers::Receiver(mission)) m->EnemyRacePointTrigger(transform(), racer);
}

}  // namespace contrail
