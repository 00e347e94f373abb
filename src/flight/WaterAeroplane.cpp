/*
 * Maps trigger contacts to the aircraft's state by comparing surface tags. The trigger callbacks
 * pass the collider's tag to EnterSurface, StaySurface and ExitSurface, which set isInAir for
 * water; entering ground or runway leads to an explosion or a standstill. An empty waterTagName
 * turns the water reactions off.
 */
#include "flight/WaterAeroplane.h"

#include "engine/physics/Collider.h"
#include "flight/AeroplaneCustomeController.h"
#include "flight/FlightLinks.h"

namespace contrail {

using namespace engine;

AeroplaneCustomeController* WaterAeroplane::Plane() {
    // A failed search is not remembered, so the lookup is repeated on the next call until a parent
    // is found.
    if (!plane_) plane_ = GetComponentInParent<AeroplaneCustomeController>();
    return plane_;
}

void WaterAeroplane::EnterSurface(const std::string& tag) {
    if (!waterTagName.empty() && tag == waterTagName) {
        if (auto* p = Plane()) p->isInAir = false;
        if (GameObject* s = waterSplash.get()) s->SetActive(true);
    } else if (tag == "Ground" || tag == "RunWay") {
        // A crash handler takes precedence; the aircraft is immobilized only when none is found.
        if (auto* crash = GetComponentInParent<ICrashHandler>())
            crash->Explosion();
        else if (auto* p = Plane())
            p->Immobilize(true);
    }
}

void WaterAeroplane::StaySurface(const std::string& tag) {
    if (waterTagName.empty() || tag != waterTagName) return;
    // Leaving one of two overlapping water volumes sets isInAir to true; the stay event of the
    // other sets it back to false.
    if (auto* p = Plane()) p->isInAir = false;
}

void WaterAeroplane::ExitSurface(const std::string& tag) {
    if (waterTagName.empty() || tag != waterTagName) return;
    if (GameObject* s = waterSplash.get()) s->SetActive(false);
    if (auto* p = Plane()) p->isInAir = true;
}

void WaterAeroplane::OnTriggerEnter(Collider* other) {
    if (other) EnterSurface(other->tag());
}
void WaterAeroplane::OnTriggerStay(Collider* other) {
    if (other) StaySurface(other->tag());
}
void WaterAeroplane::OnTriggerExit(Collider* other) {
    if (other) ExitSurface(other->tag());
}

}  // namespace contrail
