#include "flightscene/StopPoint.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "flight/AeroplaneCustomeController.h"
#include "flightscene/Minimap.h"
#include "flightscene/MissionSpecs.h"
#include "flightscene/TriggerPoint.h"

namespace contrail {

using namespace engine;

namespace {
AeroplaneCustomeController* PlaneOf(Collider* c) {
    return c ? c->gameObject()->GetComponentInParent<AeroplaneCustomeController>() : nullptr;
}
}  // namespace

bool StopPoint::Test(float forwardSpeed, float health) {
    if (isChecked) return false;
    if (forwardSpeed <= 3.f && health > 1.f) {
        MinimapMarker::ChangePicture(gameObject(), m_ChangeMarkerSprite);
        isChecked = true;
        if (MissionSpecs* m = triggers::Receiver(mission)) m->TakeOffPointTriger();
        return true;
    }
    return false;
}

void StopPoint::Leave() {
    if (isChecked) isChecked = false;
}

void StopPoint::OnTriggerEnter(Collider* other) {
    if (triggers::IsPlayer(other)) ++inside_;
}

void StopPoint::OnTriggerStay(Collider* other) {
    if (!triggers::IsPlayer(other)) return;
    // The aircraft has several colliders; test once per physics step.
    const double now = Time::fixedTime();
    if (now == testedAt_) return;
    testedAt_ = now;
    if (AeroplaneCustomeController* plane = PlaneOf(other)) Test(plane->ForwardSpeed(), plane->HEALTH);
}

void StopPoint::OnTriggerExit(Collider* other) {
    if (!triggers::IsPlayer(other)) return;
    // Only when the last of its colliders is out has the aircraft really left: a wing tip
    // leaving first must not re-arm a zone it is still standing in.
    if (inside_ > 0) --inside_;
    if (inside_ == 0) Leave();
}

}  // namespace contrail
