#pragma once
// What every trigger point of a mission shares: it only ever reacts to the player's aircraft,
// and it only ever talks to the mission script it was built for, and only while that script is
// the one running. A point left over from another mission object stays silent.
#include "engine/core/Object.h"

namespace engine {
class Collider;
}

namespace contrail {

class MissionSpecs;

namespace triggers {

/// True for a collider tagged "Player" (the aircraft and its parts carry the tag).
bool IsPlayer(const engine::Collider* other);

/// The script a point may report to: its own mission when that one is running, the running
/// mission when the point was built without one, else null.
MissionSpecs* Receiver(const engine::Ref<MissionSpecs>& own);

}  // namespace triggers
}  // namespace contrail
