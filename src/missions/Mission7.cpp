/*
 * Reports the landing when a stop zone calls in, with the third objective read from the green
 * zone's flag.
 */
#include "missions/Mission7.h"

#include "flightscene/StopPoint.h"

namespace contrail {

void Mission7::MissionEnable() {
    stars_.kind = StarGoal::Kind::All;
    stars_.total = noOfStarInGame;
}

void Mission7::TakeOffPointTriger() {
    if (isMissionFailed) return;
    const StopPoint* green = greenZone.get();
    // StopPoint sets isChecked before it calls the mission, so the flag is already up here.
    thirdObjective = green && green->isChecked;
    Report(firstObjective, secondObjective, thirdObjective);
}

void Mission7::OnStarTake() {
    if (stars_.Take()) secondObjective = true;
}

}  // namespace contrail
