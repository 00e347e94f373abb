#pragma once
// A stop zone on the ground or the water: the aircraft that comes to rest inside it, still in one
// piece, tells the running mission. The zone re-arms when the aircraft has left it.
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"

namespace engine {
class Collider;
}

namespace contrail {

class MissionSpecs;
class AeroplaneCustomeController;

class StopPoint : public engine::Behaviour {
public:
    engine::Sprite m_ChangeMarkerSprite;
    bool isChecked = false;
    engine::Ref<MissionSpecs> mission;

    void OnTriggerEnter(engine::Collider* other) override;
    void OnTriggerStay(engine::Collider* other) override;
    void OnTriggerExit(engine::Collider* other) override;

    /// One physics step with the aircraft inside, moving at `forwardSpeed` with `health` left:
    /// reports when it is stopped and not broken. True when this step reported.
    bool Test(float forwardSpeed, float health);
    /// The aircraft has left the zone.
    void Leave();

private:
    int inside_ = 0;  // the aircraft's colliders now inside
    double testedAt_ = -1.0;
};

}  // namespace contrail
