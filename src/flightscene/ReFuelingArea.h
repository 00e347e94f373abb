#pragma once
// The volume behind the tanker: while the aircraft is inside it is refuelling. The first second
// inside plays in slow motion so that the player sees the contact; the timer is never refilled.
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace engine {
class Collider;
}

namespace contrail {

class ReFuelingArea : public engine::Behaviour {
public:
    bool isRefueling = false;
    engine::Ref<engine::GameObject> pipeLastPoint;
    float timer = 1.f;

    void OnTriggerStay(engine::Collider* other) override;
    void OnTriggerExit(engine::Collider* other) override;

    /// One physics step of `dt` seconds with the aircraft inside.
    void Inside(float dt);
    void Leave();

private:
    double steppedAt_ = -1.0;
    int inside_ = 0;
};

}  // namespace contrail
