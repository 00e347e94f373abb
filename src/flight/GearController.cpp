/*
 * Listens to the hub's gear event while enabled. The handler stores the new state, passes it to
 * the animator and starts a slide that Update carries on frame by frame. Both ends of the slide
 * derive from the position Start records.
 */
#include "flight/GearController.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Animator.h"
#include "flight/AeroplaneCustomeController.h"
#include "flight/FlightLinks.h"
#include "events/Events.h"

namespace contrail {

using namespace engine;

void GearController::SetGearFlag() {
    if (!animator) animator = GetComponentInChildren<engine::Animator>(true);
    if (animator) animator->SetBool("GearOn", isGearOn);
}

void GearController::OnEnable() {
    SetGearFlag();
    // The flag prevents a second subscription, which would run the handler twice per event.
    if (Events::_Instance && !subscribed) {
        Events::_Instance->_gearDelegate.Subscribe(this, &GearController::GearChanged);
        subscribed = true;
    }
}

void GearController::OnDisable() {
    if (Events::_Instance && subscribed)
        Events::_Instance->_gearDelegate.Unsubscribe(this, &GearController::GearChanged);
    subscribed = false;
}

void GearController::Start() {
    if (!wheelHolder)
        if (Transform* t = transform()->FindDeep("Wheels")) wheelHolder = t->gameObject();
    if (wheelHolder) extendedPosition = wheelHolder->transform()->localPosition();
}

void GearController::GearChanged(bool value) {
    isGearOn = value;
    SetGearFlag();
    isGearChanging = true;
    auto* plane = GetComponentInParent<AeroplaneCustomeController>();
    // Only raising the gear on the ground wrecks; lowering it never does.
    if (!value && plane && !plane->isInAir) {
        if (auto* crash = GetComponentInParent<ICrashHandler>())
            crash->Explosion();
        else
            plane->Immobilize(true);  // no crash handler yet: at least the aircraft is finished
    }
}

void GearController::Update() {
    if (!isGearChanging || !wheelHolder) return;
    Transform* t = wheelHolder->transform();
    const Vector3 target = isGearOn ? extendedPosition : extendedPosition + Vector3::up() * 6.f;
    // Each frame covers a share of the remaining gap: at 0.02 s that is 4 %, so a 6 unit slide
    // begins with 0.24 and slows.
    t->setLocalPosition(Vector3::Lerp(t->localPosition(), target, 2.f * Time::deltaTime()));
    if (Vector3::Distance(t->localPosition(), target) < 0.4f) isGearChanging = false;
}

}  // namespace contrail
