#include "missions/Mission9.h"

#include "engine/core/Transform.h"
#include "flight/AeroplaneCustomeController.h"
#include "flight/InputController.h"

namespace contrail {

using namespace engine;

MissionSpecs* Mission9::Build(const MissionBuild& b) {
    auto* s = Add<Mission9>(b);
    MissionCourse c = b.course.Build(b.missionObject, *s, b.layout, false);
    s->noOfStars = static_cast<int>(c.stars.size());
    s->endPoint = c.endPoint;
    return s;
}

void Mission9::MissionEnable() {
    stars_.kind = StarGoal::Kind::All;
    stars_.total = noOfStars;
    if (!gearTutorial)
        gearTutorial = AddHintCard("GearTutorial", {0, 260}, "放下起落架再着陆！", "Lower the gear before you land!");
    // An air start flies with the gear up: the hint stays until the player lowers it.
    const bool gearUp = _inputController && _inputController->isGear && m_GamePlayManager && !GearDown();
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
