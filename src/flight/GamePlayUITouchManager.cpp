#include "flight/GamePlayUITouchManager.h"

#include "flightscene/Events.h"

namespace contrail {

bool GamePlayUITouchManager::airplaneExploded = false;

void GamePlayUITouchManager::OnEnable() {
    if (kind == Kind::Gear) isGearOn = true;
}

void GamePlayUITouchManager::Update() {
    if (kind == Kind::Throttle && airplaneExploded && setAnimatorBool)
        setAnimatorBool("isExploded", true);
}

void GamePlayUITouchManager::OnPointerUp() {
    if (kind == Kind::Gear) GearChange();
    if (kind == Kind::Brake) BreakChange();
}

void GamePlayUITouchManager::GearChange() {
    isGearOn = !isGearOn;
    if (setAnimatorBool) setAnimatorBool("isGearOn", isGearOn);
    if (Events::_Instance) Events::_Instance->_gearDelegate.Raise(isGearOn);
}

void GamePlayUITouchManager::BreakChange() {
    isBrakeOn = !isBrakeOn;
    if (setAnimatorBool) setAnimatorBool("isBrake", isBrakeOn);
    if (Events::_Instance) Events::_Instance->_breakDelegate.Raise(isBrakeOn);
}

}  // namespace contrail
