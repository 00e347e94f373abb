/*
 * Judges a landing by whether every star was taken and whether the green zone was the one checked
 * at the stop.
 */
#include "missions/Mission7.h"

#include "flightscene/StopPoint.h"

namespace contrail {

MissionSpecs* Mission7::Build(const MissionBuild& b) {
    auto* s = Add<Mission7>(b);
    MissionCourse c = b.course.Build(b.missionObject, *s, b.layout, false);
    s->noOfStarInGame = static_cast<int>(c.stars.size());
    s->greenZone = c.ZoneOfKind(b.layout, "green");
    return s;
}

void Mission7::MissionEnable() {
    stars_.kind = StarGoal::Kind::All;
    stars_.total = noOfStarInGame;
}

void Mission7::TakeOffPointTriger() {
    if (isMissionFailed) return;
    const StopPoint* green = greenZone.get();
    // The zone must be marked before this trigger runs; with no green zone the objective stays
    // false.
    thirdObjective = green && green->isChecked;
    Report(firstObjective, secondObjective, thirdObjective);
}

void Mission7::OnStarTake() {
    if (stars_.Take()) secondObjective = true;
}

}  // namespace contrail
