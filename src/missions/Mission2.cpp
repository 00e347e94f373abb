#include "missions/Mission2.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "flightscene/Checkpoint.h"
#include "flightscene/StopPoint.h"
#include "services/AdShow.h"

namespace contrail {

using namespace engine;

void Mission2::MissionEnable() {
    stars_.kind = StarGoal::Kind::All;
    stars_.total = noOfStars;
    ShowClock(true);
    ShowCounter(true);
    UpdatePanel();
}

void Mission2::UpdatePanel() {
    SetCounter(Fan("检查点", "Checkpoints"), passed, static_cast<int>(checkpointScript.size()));
}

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

void Mission2::CheckPointTriger(Transform*) {
    ++passed;
    if (passed == 1 && !isMinimapTutorialDone) StartCoroutine(MinimapTutorial(2.f));
    const int n = static_cast<int>(checkpointScript.size());
    if (passed < n) {
        if (Checkpoint* next = checkpointScript[static_cast<size_t>(passed)].get()) next->gameObject()->SetActive(true);
    } else if (passed == n) {
        if (StopPoint* stop = stopPoint.get()) stop->gameObject()->SetActive(true);
    }
    UpdatePanel();
}

void Mission2::TakeOffPointTriger() { isStopped = true; }

void Mission2::OnStarTake() {
    if (stars_.Take()) secondObjective = true;
}

Coroutine Mission2::MinimapTutorial(float seconds) {
    co_await WaitForSeconds(seconds);
    if (isMissionFailed) co_return;
    if (GameObject* t = minMapTutorialObject.get(); t && minimap_TutorialObj)
        t->transform()->SetParent(minimap_TutorialObj->transform(), false);
    if (GameObject* panel = miniMapTutorialObject.get()) panel->SetActive(true);
    isMinimapTutorialShowing = true;
    AdShow::AdInGame();
    Time::setTimeScale(0.001f);
}

void Mission2::MinMapTutorialDone() {
    if (GameObject* t = minMapTutorialObject.get(); t && initialMinimapTutorial)
        t->transform()->SetParent(initialMinimapTutorial->transform(), false);
    if (GameObject* panel = miniMapTutorialObject.get()) panel->SetActive(false);
    isMinimapTutorialDone = true;
    isMinimapTutorialShowing = false;
    Time::setTimeScale(1.f);
}

}  // namespace contrail
