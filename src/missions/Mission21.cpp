#include "missions/Mission21.h"

#include "engine/core/Time.h"
#include "flight/AeroplaneCustomeController.h"
#include "flightscene/MissionFailedManager.h"

namespace contrail {

using namespace engine;

float Mission21::Average(const std::vector<float>& s) {
    if (s.empty()) return 0.f;
    float sum = 0.f;
    for (float v : s) sum += v;
    return sum / static_cast<float>(s.size());
}

void Mission21::MissionEnable() {
    ShowCounter(true);
    ShowClock(true);
    UpdatePanel();
    SetClock(TimeFormate::secToMinute(timeToCompleteMission));
}

void Mission21::UpdatePanel() { SetCounter(Fan("测速点", "Speed Traps"), OverTotal(passed, noOfSpeedTraps)); }

void Mission21::Track() {
    if (timeToCompleteMission <= 0.f) {
        if (MissionFailedManager::_instance) MissionFailedManager::_instance->isTimerOver = true;
        MissionFailed();
        return;
    }
    SetClock(TimeFormate::secToMinute(timeToCompleteMission));
    if (startTimer()) timeToCompleteMission -= Time::deltaTime();
}

void Mission21::OnSpeedTrap(Transform*) {
    if (isMissionFailed) return;
    ++passed;
    UpdatePanel();
    speeds.push_back(_controller ? _controller->ForwardSpeed() : 0.f);
    if (passed < noOfSpeedTraps) return;
    average = Average(speeds);
    thirdObjective = AverageSpeed <= average;
    Report(firstObjective, secondObjective, thirdObjective);
}

}  // namespace contrail
