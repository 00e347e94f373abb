/*
 * Runs a checkpoint chain that ends in a stop zone and scores it against a rising clock. Build
 * fills the chain, the stop zone and the star count, which MissionEnable then hands to the star
 * goal, so Build has to come first. Passed rings go through CheckPointTriger, while the stop only
 * raises isStopped and leaves the scoring to Track.
 */
#include "missions/Mission2.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "flightscene/Checkpoint.h"
#include "flightscene/StopPoint.h"
#include "services/AdShow.h"

namespace contrail {

using namespace engine;

MissionSpecs* Mission2::Build(const MissionBuild& b) {
    auto* s = Add<Mission2>(b);
    MissionCourse c = b.course.Build(b.missionObject, *s, b.layout, true);
    for (Checkpoint* cp : c.checkpoints) s->chain.points.push_back(cp);
    s->stopPoint = c.ZoneOfKind(b.layout, "stop");
    s->noOfStars = static_cast<int>(c.stars.size());
    if (b.layout.safeTimer > 0) s->safeTimer = b.layout.safeTimer;
    return s;
}

void Mission2::MissionEnable() {
    stars_.kind = StarGoal::Kind::All;
    stars_.total = noOfStars;
    if (!miniMapTutorialObject)
        miniMapTutorialObject = AddHintCard("MiniMapTutorial", {-120, 120}, "这是雷达：橙色圆点是下一个检查点，朝它飞去。",
                                            "This is your radar: the orange dot is the next checkpoint. Fly towards it.",
                                            "知道了", "GOT IT", [this] { MinMapTutorialDone(); });
    ShowClock(true);
    ShowCounter(true);
    UpdatePanel();
}

void Mission2::UpdatePanel() { SetCounter(Fan("检查点", "Checkpoints"), chain.passed, chain.total()); }

// The clock is held at 0 until startTimer() is true. The limit is strict: with safeTimer at 150, a
// stop at 149.9 earns the third objective and one at 150 doesn't.
void Mission2::Track() {
    if (startTimer()) timer += Time::deltaTime();
    else timer = 0.f;
    SetClock(TimeFormate::secToMinute(timer));
    const bool safe = timer < static_cast<float>(safeTimer);
    SetClockColour(safe ? safeZoneTimer : dangerTimer);
    SetDanger(!safe);
    if (isStopped) {
        thirdObjective = timer < static_cast<float>(safeTimer);
        Report(firstObjective, secondObjective, thirdObjective);
    }
}

// A call that Pass() refuses changes nothing. Otherwise the next ring is activated or, after the
// last one, the stop zone is switched on.
void Mission2::CheckPointTriger(Transform*) {
    if (!chain.Pass()) return;
    if (chain.passed == 1 && !isMinimapTutorialDone) StartCoroutine(MinimapTutorial(2.f));
    if (!chain.done()) chain.Activate(chain.passed);
    else if (StopPoint* stop = stopPoint.get()) stop->gameObject()->SetActive(true);
    UpdatePanel();
}

void Mission2::TakeOffPointTriger() { isStopped = true; }

void Mission2::OnStarTake() {
    if (stars_.Take()) secondObjective = true;
}

Coroutine Mission2::MinimapTutorial(float seconds) {
    co_await WaitForSeconds(seconds);
    // The mission can fail during the wait, so this is tested after it.
    if (isMissionFailed) co_return;
    HighlightRadar(true);
    isMinimapTutorialShowing = true;
    AdShow::AdInGame();
    ShowHint(miniMapTutorialObject.get(), 0.001f);
}

void Mission2::MinMapTutorialDone() {
    HighlightRadar(false);
    HideHint(miniMapTutorialObject.get());
    isMinimapTutorialDone = true;
    isMinimapTutorialShowing = false;
}

}  // namespace contrail
