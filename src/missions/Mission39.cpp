/*
 * Turns the controls round in the middle of a stormy night flight. MissionStart sets the weather
 * and starts ElectronicFailure, which waits, reverses the input and warns the pilot; the autopilot
 * learns of it only by reading that warning. Stars and the stop in the green zone set the flags
 * that TakeOffPointTriger reports.
 */
#include "missions/Mission39.h"

#include "autopilot/Autopilot.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "environment/WeatherController.h"
#include "flight/AeroPlaneLights.h"
#include "flight/InputController.h"
#include "flight/SpeedMode.h"
#include "flightscene/GamePlayManager.h"
#include "flightscene/Hud.h"
#include "flightscene/StopPoint.h"
#include "missions/ReversedControls.h"

namespace contrail {

MissionSpecs* Mission39::Build(const MissionBuild& b) {
    auto* s = Add<Mission39>(b);
    MissionCourse c = b.course.Build(b.missionObject, *s, b.layout, false);
    s->noOfStarInGame = static_cast<int>(c.stars.size());
    s->greenZone = c.ZoneOfKind(b.layout, "green");
    return s;
}

using namespace engine;

void Mission39::MissionEnable() {
    SetInfo(missionDescription_ch, missionDescription);
    stars_.kind = StarGoal::Kind::All;
    stars_.total = noOfStarInGame;
}

void Mission39::MissionStart() {
    if (WeatherController* w = WeatherController::_instance) {
        w->_wetherType = WeatherType::ThunderNightWeather;
        w->LightningFall(12.f);
    }
    if (m_aeroplane)
        if (auto* lights = m_aeroplane->GetComponentInChildren<AeroPlaneLights>(true)) lights->NightEffectOn();
    StartCoroutine(ElectronicFailure());
}

Coroutine Mission39::ElectronicFailure() {
    co_await WaitForSeconds(12.f);
    // The mission may have been lost during the wait, so this is checked before the controls are
    // touched.
    if (isMissionFailed || !_inputController) co_return;
    if (SpeedMode* fast = _inputController->speedMode.get()) fast->set2xOn(false);
    reversed::Apply(*_inputController);
    isReversed = true;
    // FlyStep looks for "reversed" or "反向" in this text; a new wording must keep them or the
    // autopilot flies on uncorrected.
    Warning(kFailureText, "电子系统故障，操纵反向了");
}

void Mission39::Track() {
}

void Mission39::TakeOffPointTriger() {
    // Without a green zone the flag keeps its starting false.
    if (StopPoint* green = greenZone.get()) thirdObjective = green->isChecked;
    Report(firstObjective, secondObjective, thirdObjective);
}

void Mission39::OnStarTake() {
    if (stars_.Take()) secondObjective = true;
}

void Mission39::FlyStep(Autopilot& pilot) {
    // The pilot learns of the failure from the message on the screen and from then on pushes
    // the stick the other way.
    if (!_inputController || pilot.horizontalSign < 0.f) return;
    // Once horizontalSign is negative the early return above ends this search.
    const std::string shown = InfoLine();
    if (shown.find("reversed") != std::string::npos || shown.find("反向") != std::string::npos)
        pilot.horizontalSign = reversed::Compensate(1.f, *_inputController);
}

}  // namespace contrail
