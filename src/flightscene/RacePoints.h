#pragma once
// A stunt gate: flown in turn (the gate before it first) and only at the right bank, strictly
// between `minRollAngle` and `maxRollAngle` (the aircraft's signed bank, left positive). Out of
// turn or at the wrong bank it refuses with the deny sound and a prompt, and can be tried again.
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace engine {
class Collider;
}

namespace contrail {

class MissionSpecs;

class RacePoints : public engine::Behaviour {
public:
    engine::Ref<RacePoints> preRacePoint;
    bool isChecked = false;
    float minRollAngle = -35.f;
    float maxRollAngle = 35.f;
    engine::Ref<MissionSpecs> mission;

    void OnTriggerEnter(engine::Collider* other) override;
    /// The player's aircraft enters at signed bank `bank`.
    void PlayerEnters(float bank);
    /// The acceptance rule on its own.
    bool Accepts(float bank) const { return minRollAngle < bank && bank < maxRollAngle; }
};

}  // namespace contrail
