/*
 * Times a flight to a stop zone and scores it when the stop is signalled. Track moves the clock,
 * OnStarTake settles the star objective on its own, and TakeOffPointTriger brings both together in
 * the report.
 */
#include "missions/Mission3.h"

#include "engine/core/Time.h"

namespace contrail {

using namespace engine;

MissionSpecs* Mission3::Build(const MissionBuild& b) {
    auto* s = Add<Mission3>(b);
    MissionCourse c = b.course.Build(b.missionObject, *s, b.layout, false);
    s->noOfStars = static_cast<int>(c.stars.size());
    if (b.layout.timeGoal > 0.f) s->timeToCompleteMission = b.layout.timeGoal;
    return s;
}

void Mission3::MissionEnable() {
    SetInfo(missionDescription_ch, missionDescription);
    stars_.kind = StarGoal::Kind::All;
    stars_.total = noOfStars;
    ShowClock(true);
}

void Mission3::Track() {
    // The clock counts up once the opening sweep is over, and reads 0 before.
    if (startTimer()) timer += Time::deltaTime();
    else timer = 0.f;
    SetClock(TimeFormate::secToMinute(timer));
    SetClockColour(timer < timeToCompleteMission ? lowTime : normalColor);
    SetDanger(timer >= timeToCompleteMission);
}

void Mission3::TakeOffPointTriger() {
    if (isMissionFailed) return;
    // Strictly less: with a goal of 240, a time of 239.9 wins this objective and 240 doesn't, the
    // same limit at which Track changes the clock's colour.
    thirdObjective = timer < timeToCompleteMission;
    Report(firstObjective, secondObjective, thirdObjective);
}

void Mission3::OnStarTake() {
    if (stars_.Take()) secondObjective = true;
}

}  // namespace contrail
