/*
 * Runs a race against rivals through an ordered row of checkpoints. Build wires the course into
 * the script, MissionStart lights the first point, and each RacePointTrigger moves the light on by
 * one and counts up `passed`. Track, once the flight has begun, releases the rivals, redraws the
 * player's place and reports the result when the count reaches AllRacePoint. `finished` joins the
 * two sides: once it is set, a rival's arrival can no longer fail the mission.
 */
#include "missions/Mission10.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Text.h"
#include "flight/AeroplaneCustomeController.h"
#include "flight/AeroplaneRaceAIController.h"
#include "flightscene/GamePlayManager.h"
#include "flightscene/Hud.h"
#include "flightscene/MissionFailedManager.h"
#include "flightscene/Minimap.h"
#include "flightscene/RaceCheckedPoint.h"
#include "missions/RaceCourse.h"
#include "missions/RaceHud.h"

namespace contrail {

using namespace engine;

MissionSpecs* Mission10::Build(const MissionBuild& b) {
    auto* s = Add<Mission10>(b);
    b.course.Build(b.missionObject, *s, b.layout, false);  // the stars
    RaceLayout race = ReadRaceLayout(3);
    race.enemyPoints = false;
    RaceCourse c = BuildRaceCourse(b.missionObject, *s, race);
    for (RaceCheckedPoint* p : c.checked) s->m_Checkpoints.push_back(p);
    for (AeroplaneRaceAIController* r : c.rivals) s->m_Enemys.push_back(r);
    if (!c.checked.empty()) s->lastPoint = c.checked.back();
    s->AllRacePoint = static_cast<float>(c.checked.size());
    return s;
}

void Mission10::MissionEnable() {
    SetInfo(missionDescription_ch, missionDescription);
    ShowCounter(true);
    UpdatePanel();
    ShowRaceCountdown(countdown);
    placeText = racehud::PlaceLine(HudRoot());
    // Emptied before refilling, so that enabling the mission again does not list the points twice.
    standings_.points.clear();
    for (const auto& p : m_Checkpoints)
        if (p) standings_.points.push_back(p->transform()->position());
}

void Mission10::MissionStart() {
    UpdatePanel();
    if (!m_Checkpoints.empty())
        if (RaceCheckedPoint* first = m_Checkpoints.front().get()) first->setGreen();
    Marker(0, true);
}

void Mission10::Marker(int index, bool on) {
    // Out-of-range indices are ignored, which lets callers pass 0 on an empty course or an index
    // past the last point.
    if (index < 0 || index >= static_cast<int>(m_Checkpoints.size())) return;
    if (RaceCheckedPoint* p = m_Checkpoints[static_cast<size_t>(index)].get())
        if (auto* m = p->GetComponent<MinimapMarker>()) m->setEnabled(on);
}

void Mission10::UpdatePanel() {
    const int points = static_cast<int>(m_Checkpoints.size());
    SetCounter(Fan("剩余检查点", "Checkpoints Left"), OverTotal(points - passed, points));
}

int Mission10::Place() const {
    const Vector3 at = _controller ? _controller->transform()->position() : Vector3{};
    return standings_.Place(passed, at, m_Enemys);
}

void Mission10::Track() {
    // The start waits for the flight to begin (the briefing read, the camera's swing over);
    // from then the rivals count down their own start delays.
    if (!startTimer()) return;
    // The flag releases the rivals once, on the first tracked frame of the flight, in step with
    // the countdown's first tick.
    if (!raceStarted_) {
        raceStarted_ = true;
        racehud::StartRivals(m_Enemys);
    }
    countdown.Tick(Time::deltaTime());
    ShowRaceCountdown(countdown);
    // The field is the rivals plus the player: three rivals make a race of four.
    racehud::SetPlace(placeText.get(), Place(), static_cast<int>(m_Enemys.size()) + 1);
    if (!finished && static_cast<float>(passed) >= AllRacePoint) {
        finished = true;
        // The lambda reads the objectives when it is called, not here, so a flag changed before
        // then still shows in the result.
        DelayedReport(1.f, nullptr, [this] { return std::array<bool, 3>{firstObjective, secondObjective, thirdObjective}; });
    }
}

void Mission10::RacePointTrigger(Transform*) {
    // The point handed in is ignored: the current point is whichever `passed` counts to. With
    // `passed` at 2, the third point turns blue and the fourth turns green.
    const int index = passed;
    if (index < static_cast<int>(m_Checkpoints.size()))
        if (RaceCheckedPoint* p = m_Checkpoints[static_cast<size_t>(index)].get()) p->setBlue();
    Marker(index, false);
    ++passed;
    if (passed < static_cast<int>(m_Checkpoints.size())) {
        Marker(passed, true);
        if (RaceCheckedPoint* next = m_Checkpoints[static_cast<size_t>(passed)].get()) next->setGreen();
    }
    UpdatePanel();
}

void Mission10::EnemyRacePointTrigger(Transform* point, GameObject* racer) {
    if (isMissionFailed) return;
    standings_.RivalPassed(racer, racehud::IndexOf(m_Checkpoints, point), !finished);
    // All three rivals home before the player loses the race. Once the player is home the
    // race is decided, so rivals arriving during the closing second change nothing.
    const RaceCheckedPoint* finish = lastPoint.get();
    if (!finished && finish && finish->_enemyTrigger[2]) {
        // The failed screen would read the crash state and call this a crash; say what happened.
        MissionFailed(Fan("三名对手都比你先到达终点。", "All three rivals crossed the line before you."),
                      Fan("比赛失败", "Race Lost"));
    }
}

void Mission10::OnStarTake() { secondObjective = true; }

}  // namespace contrail
