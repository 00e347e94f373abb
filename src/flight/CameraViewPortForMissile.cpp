/*
 * Turns trigger contacts with colliders tagged "Enemy" into found and gone events for missiles,
 * and defines the two helpers the gun's volume shares. Without a player aircraft or an event hub,
 * nothing is raised.
 */
#include "flight/CameraViewPortForMissile.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "flight/AeroplaneCustomeController.h"
#include "events/Events.h"
#include "flight/FlightLinks.h"

namespace contrail {

using namespace engine;

// Colliders attached to one rigid body all give the same object, so entering and leaving report
// the same enemy whichever part touched.
GameObject* EnemyObjectOf(Collider* other) {
    if (!other) return nullptr;
    if (Rigidbody* body = other->attachedRigidbody()) return body->gameObject();
    return other->gameObject();
}

bool FlightHasPlayerAircraft() {
    if (IFlightScene* scene = IFlightScene::current) return scene->playerAircraft() != nullptr;
    // A scene without the flight manager (tests, bare scenes): any live player aircraft counts.
    return GameObject::FindWithTag("Player") != nullptr;
}

void CameraViewPortForMissile::OnTriggerEnter(Collider* other) {
    if (!other || !other->CompareTag("Enemy") || !FlightHasPlayerAircraft()) return;
    if (Events* hub = Events::_Instance) hub->_enemyFound.Raise(EnemyObjectOf(other));
}

void CameraViewPortForMissile::OnTriggerExit(Collider* other) {
    if (!other || !other->CompareTag("Enemy") || !FlightHasPlayerAircraft()) return;
    if (Events* hub = Events::_Instance) hub->_enemyGone.Raise(EnemyObjectOf(other));
}

}  // namespace contrail
