#include "missions/Mission31.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "environment/WeatherController.h"
#include "flight/AeroPlaneLights.h"
#include "flight/AeroplaneCustomeController.h"
#include "flightscene/GamePlayManager.h"
#include "flightscene/Hud.h"

namespace contrail {

using namespace engine;

void Mission31::MissionEnable() {
    stars_.kind = StarGoal::Kind::All;
    stars_.total = noOfStars;
    if (GamePlayManager* gpm = m_GamePlayManager.get()) hud::SetText(gpm->infoText, Fan(missionDescription_ch, missionDescription));
}

void Mission31::MissionStart() {
    ShowClock(true);
    SetClock(TimeFormate::secToMinute(0.f));
    if (WeatherController* w = WeatherController::_instance) w->_wetherType = WeatherType::ThunderNightWeather;
    if (m_aeroplane)
        if (auto* lights = m_aeroplane->GetComponentInChildren<AeroPlaneLights>(true)) lights->NightEffectOn();
}

void Mission31::Track() {
    if (startTimer()) missionTimer += Time::deltaTime();
    SetClock(TimeFormate::secToMinute(startTimer() ? missionTimer : 0.f));
    SetClockColour(missionTimer < static_cast<float>(missionTimeforStar) ? safeColor : dangerColor);
    if (_controller && _controller->isInAir && _controller->Altitude() > takeOffHeight) hasTakenOff = true;
    if (!hasTakenOff || !endpoint || !_controller) return;
    if (Vector3::Distance(_controller->transform()->position(), endpoint->position()) < 500.f)
        if (GamePlayManager* gpm = m_GamePlayManager.get()) {
            hud::SetText(gpm->infoText, "Land the Airplane on Carier");
            gpm->infoButton();
        }
}

void Mission31::TakeOffPointTriger() {
    firstObjective = true;
    thirdObjective = missionTimer < static_cast<float>(missionTimeforStar);
    Report(firstObjective, secondObjective, thirdObjective);
}

void Mission31::OnStarTake() {
    if (stars_.Take()) secondObjective = true;
}

}  // namespace contrail
