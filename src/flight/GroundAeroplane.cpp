/*
 * Turns trigger contacts tagged as ground, runway or water into the aircraft's airborne flag, the
 * brake widget and the landing flags. Entering a surface records its id, staying on it renews the
 * grounded state, and leaving lifts that state once no recorded id remains. Water wrecks the
 * aircraft, and so does plain ground while the current mission is number 1.
 */
#include "flight/GroundAeroplane.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/storage/PlayerPrefs.h"
#include "flight/AeroplaneCustomeController.h"
#include "flight/FlightLinks.h"
#include "progress/PlayerPrefsHelper.h"

namespace contrail {

using namespace engine;

void GroundAeroplane::Start() {
    Plane();
    brakeWidget = FindLink<IBrakeWidget>();
}

bool GroundAeroplane::RunwayOnly() const {
    // The first mission is flown on the runway alone.
    return PlayerPrefsHelper::getCurrentMission() == 1;
}

AeroplaneCustomeController* GroundAeroplane::Plane() {
    // The lookup is repeated for as long as it finds nothing, so callers must still check for
    // null.
    if (!plane) plane = GetComponentInParent<AeroplaneCustomeController>();
    return plane;
}

void GroundAeroplane::Explode() {
    exploded = true;
    if (auto* crash = GetComponentInParent<ICrashHandler>()) {
        crash->Explosion();
    } else if (auto* p = Plane()) {
        p->Immobilize(true);  // no crash handler on this aircraft: at least it stops here
    }
}

void GroundAeroplane::EnterSurface(const std::string& tag, uint64_t surfaceId) {
    // The id is recorded before a possible wreck below, so the matching exit still finds it.
    if (tag == "Ground" || tag == "RunWay") touching.push_back(surfaceId);
    if (tag == "Ground") {
        if (RunwayOnly()) {
            Explode();
            return;
        }
        LandOnGround = true;
        LandOnRunway = false;
    } else if (tag == "RunWay") {
        LandOnRunway = true;
        LandOnGround = false;
    } else if (!waterTagName.empty() && tag == waterTagName) {
        Explode();
    }
}

void GroundAeroplane::StaySurface(const std::string& tag) {
    if (tag != "Ground" && tag != "RunWay") return;
    if (auto* p = Plane()) p->isInAir = false;
    if (brakeWidget) brakeWidget->showBrakeWidget(true);
    // Plain ground never rewrites the landing flags here, so while both surfaces are touched the
    // runway wins.
    if (tag == "RunWay") {
        LandOnRunway = true;
        LandOnGround = false;
    }
}

void GroundAeroplane::ExitSurface(const std::string& tag, uint64_t surfaceId) {
    if (tag != "Ground" && tag != "RunWay") return;
    auto it = std::find(touching.begin(), touching.end(), surfaceId);
    // Erases one entry per exit. With runway 7 and grass 9 recorded, leaving 7 keeps {9}, so the
    // aircraft stays grounded.
    if (it != touching.end()) touching.erase(it);
    if (!touching.empty()) return;  // still on another surface
    if (auto* p = Plane()) p->isInAir = true;
    if (brakeWidget) brakeWidget->showBrakeWidget(false);
}

void GroundAeroplane::OnTriggerEnter(Collider* other) {
    if (!other) return;
    const std::string tag = other->tag();
    EnterSurface(tag, other->GetInstanceID());
    // Touching down sets the flag at once, not a step later.
    if (!exploded) StaySurface(tag);
}

void GroundAeroplane::OnTriggerStay(Collider* other) {
    if (other) StaySurface(other->tag());
}

void GroundAeroplane::OnTriggerExit(Collider* other) {
    if (other) ExitSurface(other->tag(), other->GetInstanceID());
}

}  // namespace contrail
