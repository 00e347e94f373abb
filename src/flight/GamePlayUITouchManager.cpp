/*
 * Turns a release on the gear or brake widget into a flipped flag, an animator update and an event
 * on the hub. The throttle kind ignores releases. It instead polls the shared explosion flag every
 * frame.
 */
#include "flight/GamePlayUITouchManager.h"

#include "engine/ui/Animator.h"
#include "events/Events.h"

namespace contrail {

bool GamePlayUITouchManager::airplaneExploded = false;

// The animator is looked up on first use and kept; while none is found, the flag is dropped
// silently.
void GamePlayUITouchManager::SetFlag(const char* name, bool value) {
    if (!animator) animator = GetComponent<engine::Animator>();
    if (animator) animator->SetBool(name, value);
}

void GamePlayUITouchManager::OnEnable() {
    if (kind == Kind::Gear) isGearOn = true;
}

void GamePlayUITouchManager::Update() {
    if (kind == Kind::Throttle && airplaneExploded) SetFlag("isExploded", true);
}

void GamePlayUITouchManager::OnPointerUp(engine::PointerEventData&) {
    OnPointerUp();
}

void GamePlayUITouchManager::OnPointerUp() {
    if (kind == Kind::Gear) GearChange();
    if (kind == Kind::Brake) BreakChange();
}

void GamePlayUITouchManager::GearChange() {
    isGearOn = !isGearOn;
    SetFlag("isGearOn", isGearOn);
    if (Events::_Instance) Events::_Instance->_gearDelegate.Raise(isGearOn);
}

void GamePlayUITouchManager::BreakChange() {
    isBrakeOn = !isBrakeOn;
    SetFlag("isBrake", isBrakeOn);
    if (Events::_Instance) Events::_Instance->_breakDelegate.Raise(isBrakeOn);
}

}  // namespace contrail
