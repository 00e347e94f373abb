/*
 * Raises the gun's found and gone events as colliders tagged "Enemy" enter and leave the trigger,
 * but only while a player aircraft exists, using the two helpers defined with the missile's view
 * volume.
 */
#include "flight/CameraViewPortForBullet.h"

#include "engine/physics/Collider.h"
#include "flight/CameraViewPortForMissile.h"
#include "events/Events.h"

namespace contrail {

using namespace engine;

void CameraViewPortForBullet::OnTriggerEnter(Collider* other) {
    if (!other || !other->CompareTag("Enemy") || !FlightHasPlayerAircraft()) return;
    if (Events* hub = Events::_Instance) hub->_enemyFoundForBullet.Raise(EnemyObjectOf(other));
}

void CameraViewPortForBullet::OnTriggerExit(Collider* other) {
    if (!other || !other->CompareTag("Enemy") || !FlightHasPlayerAircraft()) return;
    if (Events* hub = Events::_Instance) hub->_enemyGoneForBullet.Raise(EnemyObjectOf(other));
}

}  // namespace contrail
