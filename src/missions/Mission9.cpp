#include "missions/Mission9.h"

#include "engine/core/Transform.h"
#include "flight/AeroplaneCustomeController.h"
#include "flight/InputController.h"
#include "flightscene/GamePlayManager.h"

namespace contrail {

using namespace engine;

void Mission9::MissionEnable() {
    stars_.kind = StarGoal::Kind::All;
    stars_.total = noOfStars;
    // An air start flies with the gear up: the hint stays until the player lowers it.
    const GamePlayManager* gpm = m_GamePlayManager.get();
    const bool gearUp = _inputController && _inputController->isGear && gpm && !gpm->isGearOn;
    if (GameObject* hint = gearTutorial.get()) hint->SetActive(gearUp);
}

void Mission9::Track() {
    if (isCompleting || !_controller || !endPoint) return;
    const bool resting = !_controller->isInAir && _controller->ForwardSpeed() < 3.f;
    if (resting && Vector3::Distance(_controller->transform()->position(), endPoint->position()) <= endPointRange) {
        isCompleting = true;
        // A moment for the stop zone to have its say before the flags are read.
        DelayedReport(0.5f, nullptr, [this] {
            return std::array<bool, 3>{isFirstObjCompleted, isSecondObjCompleted, isThirdObjCompleted};
        });
    }
}

void Mission9::TakeOffPointTriger() { isThirdObjCompleted = true; }

void Mission9::OnStarTake() {
    if (stars_.Take()) isSecondObjCompleted = true;
}

void Mission9::OnGear(bool down) {
    if (down)
        if (GameObject* hint = gearTutorial.get()) hint->SetActive(false);
}

}  // namespace contrail
