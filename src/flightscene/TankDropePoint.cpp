/*
 * Passes the aircraft's entry on to the mission that triggers::Receiver picks.
 */
#include "flightscene/TankDropePoint.h"

#include "engine/core/GameObject.h"
#include "flightscene/MissionSpecs.h"
#include "flightscene/TriggerPoint.h"

namespace contrail {

using namespace engine;

void TankDropePoint::OnTriggerEnter(Collider* other) {
    // Once the zone is off, a further collider of the aircraft gets no second report.
    if (!triggers::IsPlayer(other) || !gameObject()->activeInHierarchy()) return;
    if (MissionSpecs* m = triggers::Receiver(_mission)) m->TankDropeTrigger(gameObject());
    gameObject()->SetActive(false);
}

}  // namespace contrail
