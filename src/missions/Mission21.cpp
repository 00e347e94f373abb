/*
 * Counts speed traps against a falling clock and scores the run from the speeds recorded at them.
 * Build sets the trap count, the time and the goal speed; Track drains the time and fails the
 * mission at zero, while OnSpeedTrap collects speeds and reports once the count is reached.
 */
#include "missions/Mission21.h"

#include "engine/core/Time.h"
#include "flight/AeroplaneCustomeController.h"
#include "flightscene/MissionFailedManager.h"
#include "engine/storage/Application.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/Json.h"
#include "missions/CourseMissions.h"

namespace contrail {

using namespace engine;

MissionSpecs* Mission21::Build(const MissionBuild& b) {
    auto* s = Add<Mission21>(b);
    b.course.Build(b.missionObject, *s, b.layout, false);
    auto file = AtomicFile::ReadFile(Application::contentPath() + "/" + missiontable::DataFileOf(b.layout.slot));
    const std::string text = file ? *file : std::string();
    const auto traps = BuildSpeedTraps(b.missionObject, ParseSpeedTraps(text));
    s->noOfSpeedTraps = static_cast<int>(traps.size());
    if (b.layout.timeGoal > 0.f) s->timeToCompleteMission = b.layout.timeGoal;
    // AverageSpeed is passed as the fallback, so a document without the value keeps the default of
    // 100.
    if (std::optional<Json> doc = Json::Parse(text))
        s->AverageSpeed = static_cast<float>((*doc)["layout"]["averageSpeed"].asDouble(s->AverageSpeed));
    return s;
}

float Mission21::Average(const std::vector<float>& s) {
    // An empty list would otherwise divide 0 by 0. Speeds of 90, 110 and 130 give 330 / 3 = 110.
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
    // The check comes before the subtraction, so time that runs out in one call fails the mission
    // in the next.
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
    // With no controller a 0 is stored, which keeps one entry per counted trap but lowers the
    // average.
    speeds.push_back(_controller ? _controller->ForwardSpeed() : 0.f);
    if (passed < noOfSpeedTraps) return;
    average = Average(speeds);
    thirdObjective = AverageSpeed <= average;
    Report(firstObjective, secondObjective, thirdObjective);
}

}  // namespace contrail
