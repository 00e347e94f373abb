/*
 * Decides who may set off a trigger point and which mission hears of it.
 */
#include "flightscene/TriggerPoint.h"

#include "engine/physics/Collider.h"
#include "flightscene/MissionSpecs.h"

namespace contrail::triggers {

bool IsPlayer(const engine::Collider* other) { return other && other->CompareTag("Player"); }

MissionSpecs* Receiver(const engine::Ref<MissionSpecs>& own) {
    MissionSpecs* running = MissionSpecs::Running();
    if (!running) return nullptr;
    // An own Ref that yields null falls through to the running mission.
    if (MissionSpecs* mine = own.get()) return mine == running ? mine : nullptr;
    return running;
}

}  // namespace contrail::triggers
