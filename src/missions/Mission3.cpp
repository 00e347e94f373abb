/*
 * Times the flight and reports as soon as the stop zone calls in, unless the mission has failed.
 * Track advances the timer and its display; TakeOffPointTriger judges the goal by that same timer.
 */
#include "missions/Mission3.h"

#include "engine/core/Time.h"
#include "flightscene/GamePlayManager.h"
#include "flightscene/Hud.h"

namespace contrail {

using namespace engine;

void Mission3::MissionEnable() {
    if (GamePlayManager* gpm = m_GamePlayManager.get()) hud::SetText(gpm->infoText, Fan(missionDescription_ch, missionDescription));
    stars_.kind = StarGoal::Kind::All;
    stars_.total = noOfStars;
    ShowClock(true);
}

void Mission3::Track() {
    // The clock counts up once the opening sweep is over, and reads 0 before.
    if (startTimer()) timer += Time::deltaTime();
    else timer = 0.f;
    SetClock(TimeFormate::secToMinute(timer));
    // lowTime colours the clock inside the goal and normalColor after it. With a goal of 240, the
    // colour changes at 240 s exactly, where the third objective is lost too.
    SetClockColour(timer < timeToCompleteMission ? lowTime : normalColor);
    SetDanger(timer >= timeToCompleteMission);
}

void Mission3::TakeOffPointTriger() {
    if (isMissionFailed) return;
    thirdObjective = timer < timeToCompleteMission;
    Report(firstObjective, secondObjective, thirdObjective);
}

void Mission3::OnStarTake() {
    if (stars_.Take()) secondObjective = true;
}

}  // namespace contrail
