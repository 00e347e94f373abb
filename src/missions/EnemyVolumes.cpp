#include "missions/EnemyVolumes.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "missions/AeroplaneCustomAIController.h"

namespace contrail {

using namespace engine;

namespace {

bool IsPlayer(const Collider* c) { return c && c->gameObject()->CompareTag("Player"); }

/// The player's aircraft: the owner of the collider's body.
Transform* PlayerOf(Collider* c) {
    if (Rigidbody* b = c->attachedRigidbody()) return b->transform();
    return c->transform();
}

}  // namespace

void EnemyTriggerForEnterPlayer::OnTriggerEnter(Collider* other) {
    if (!IsPlayer(other)) return;
    if (AeroplaneCustomAIController* ai = _AI.get()) ai->m_Target = PlayerOf(other);
}
void EnemyTriggerForEnterPlayer::OnTriggerExit(Collider* other) {
    if (!IsPlayer(other)) return;
    if (AeroplaneCustomAIController* ai = _AI.get()) ai->m_Target = wayPointTarget;
}

void EnemyTriggerForTooClosePlayer::OnTriggerEnter(Collider* other) {
    if (!IsPlayer(other)) return;
    if (AeroplaneCustomAIController* ai = _AI.get()) ai->m_Target = wayPointTarget;
}
void EnemyTriggerForTooClosePlayer::OnTriggerExit(Collider* other) {
    if (!IsPlayer(other)) return;
    if (AeroplaneCustomAIController* ai = _AI.get()) ai->m_Target = PlayerOf(other);
}

void EnemyViewPortForMissile::OnTriggerStay(Collider* other) {
    if (!IsPlayer(other)) return;
    if (AeroplaneCustomAIController* ai = _AI.get()) ai->TryLaunchMissile(*PlayerOf(other)->gameObject());
}

void EnemyViewPortForBullet::OnTriggerStay(Collider* other) {
    if (!IsPlayer(other)) return;
    // The rounds are aimed at the aircraft's body; they fly straight, so a turning player
    // slips out of a burst.
    if (AeroplaneCustomAIController* ai = _AI.get()) ai->TryFireBurst(*PlayerOf(other)->gameObject());
}

}  // namespace contrail
