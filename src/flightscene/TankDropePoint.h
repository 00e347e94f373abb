#pragma once
// The care-package drop zone: the first entry of the aircraft tells its mission, then the zone
// switches itself off.
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace engine {
class Collider;
}

namespace contrail {

class MissionSpecs;

class TankDropePoint : public engine::Behaviour {
public:
    engine::Ref<MissionSpecs> _mission;

    void OnTriggerEnter(engine::Collider* other) override;
};

}  // namespace contrail
