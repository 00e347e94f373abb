/*
 * Detects the player's aircraft by testing one point against a sphere or box, and turns the result
 * into enter, stay and exit calls. FixedUpdate finds the player's collider, compares the test with
 * inside_ and calls the hooks that the derived volumes override. Those hooks steer the enemy's
 * controller: two of them switch m_Target between player and circuit, the other two ask for a
 * missile or a burst.
 */
#include "missions/EnemyVolumes.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "flight/AeroplaneCustomeController.h"
#include "flightscene/GamePlayManager.h"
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

bool EnemyVolume::Contains(const Vector3& worldPoint) const {
    // The point is brought into the volume's own frame, so the shape turns with the aircraft that
    // carries it. The default box of 10 reaches 5 to each side of the origin, edges included.
    const Vector3 local = transform()->InverseTransformPoint(worldPoint);
    if (radius > 0.f) return local.sqrMagnitude() <= radius * radius;
    return std::fabs(local.x) <= size.x * 0.5f && std::fabs(local.y) <= size.y * 0.5f &&
           std::fabs(local.z) <= size.z * 0.5f;
}

Collider* EnemyVolume::Player() {
    // The collider found last is kept while its object is active; otherwise it is looked up
    // afresh, so a replaced aircraft is picked up.
    if (Collider* c = player.get(); c && c->gameObject()->activeInHierarchy()) return c;
    player.reset();
    GameObject* root = nullptr;
    if (GamePlayManager* gpm = GamePlayManager::_Instance) {
        if (AeroplaneCustomeController* p = gpm->_aeroplaneRef.get()) root = p->gameObject();
    } else {
        // A scene without the flight manager (tests): the aircraft is what is tagged "Player".
        root = GameObject::FindWithTag("Player");
    }
    if (!root) return nullptr;
    // Triggers and untagged parts are passed over, since the hooks ignore any collider not tagged
    // "Player".
    for (Collider* c : root->GetComponentsInChildren<Collider>())
        if (!c->isTrigger() && c->gameObject()->CompareTag("Player")) {
            player = c;
            return c;
        }
    return nullptr;
}

void EnemyVolume::FixedUpdate() {
    Collider* p = Player();
    const bool now = p && Contains(p->transform()->position());
    if (now && !inside_) {
        inside_ = true;
        OnTriggerEnter(p);
    } else if (!now && inside_) {
        inside_ = false;
        // When the player has vanished there is no collider to hand over, so inside_ is cleared
        // without an exit call.
        if (p) OnTriggerExit(p);
    }
    // inside_ is tested again because the enter hook may have disabled this volume, and OnDisable
    // clears it.
    if (now && inside_) OnTriggerStay(p);
}

void EnemyTriggerForEnterPlayer::OnTriggerEnter(Collider* other) {
    if (!IsPlayer(other)) return;
    if (AeroplaneCustomAIController* ai = _AI.get()) ai->m_Target = PlayerOf(other);
}
void EnemyTriggerForEnterPlayer::OnTriggerExit(Collider* other) {
    if (!IsPlayer(other)) return;
    if (AeroplaneCustomAIController* ai = _AI.get()) ai->m_Target = wayPointTarget;
}

// The reverse of the wide volume: entering sets the circuit and leaving sets the player. Both
// write the same m_Target, so the latest crossing decides.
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
