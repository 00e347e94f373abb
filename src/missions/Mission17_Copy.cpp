/*
 * Runs a race against rivals over a row of points. Build makes the points and rivals,
 * MissionEnable gives the point positions to the standings, and Track starts the rivals and keeps
 * the countdown and the place up to date. The player's passes only move counters and markers, and
 * Track ends the race when AllRacePoint reaches zero. Until then a rival's pass can cost the
 * second star or lose the race.
 */
#include "missions/Mission17_Copy.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Text.h"
#include "flight/AeroplaneCustomeController.h"
#include "flight/AeroplaneRaceAIController.h"
#include "flightscene/EnemyRacePoints.h"
#include "flightscene/GamePlayManager.h"
#include "flightscene/Hud.h"
#include "flightscene/Minimap.h"
#include "flightscene/MissionFailedManager.h"
#include "missions/RaceCourse.h"

namespace contrail {

using namespace engine;

MissionSpecs* Mission17_Copy::Build(const MissionBuild& b) {
    auto* s = Add<Mission17_Copy>(b);
    b.course.Build(b.missionObject, *s, b.layout, false);  // the stars
    RaceLayout race = ReadRaceLayout(19);
    race.enemyPoints = true;
    RaceCourse c = BuildRaceCourse(b.missionObject, *s, race);
    for (EnemyRacePoints* p : c.enemy) s->checkpoints.push_back(p);
    for (AeroplaneRaceAIController* r : c.rivals) s->rivals.push_back(r);
    if (!c.enemy.empty()) s->lastPoint = c.enemy.back();
    s->AllRacePoint = static_cast<int>(c.enemy.size());
    return s;
}

namespace {
void Marker(const std::vector<Ref<EnemyRacePoints>>& points, int index, bool on) {
    // An index off either end is ignored, so passing the last point may ask for the one after it.
    if (index < 0 || index >= static_cast<int>(points.size())) return;
    if (EnemyRacePoints* p = points[static_cast<size_t>(index)].get())
        if (auto* m = p->GetComponent<MinimapMarker>()) m->setEnabled(on);
}
}  // namespace

void Mission17_Copy::MissionEnable() {
    SetInfo(missionDescription_ch, missionDescription);
    ShowCounter(true);
    UpdatePanel();
    ShowRaceCountdown(countdown);
    placeText = racehud::PlaceLine(HudRoot());
    // Cleared first so that a second enable does not list the points twice.
    standings_.points.clear();
    for (const auto& p : checkpoints)
        if (p) standings_.points.push_back(p->transform()->position());
}

void Mission17_Copy::MissionStart() {
    UpdatePanel();
    Marker(checkpoints, 0, true);
}

void Mission17_Copy::UpdatePanel() {
    SetCounter(Fan("剩余检查点 = ", "Checkpoints Left = ") + std::to_string(AllRacePoint), "");
}

int Mission17_Copy::Place() const {
    const Vector3 at = _controller ? _controller->transform()->position() : Vector3{};
    return standings_.Place(passed_, at, rivals);
}

void Mission17_Copy::Track() {
    if (finished || !startTimer()) return;
    if (!raceStarted_) {
        // The flag makes this a single start, on the first frame that startTimer() lets through.
        raceStarted_ = true;
        racehud::StartRivals(rivals);
    }
    countdown.Tick(Time::deltaTime());
    ShowRaceCountdown(countdown);
    // The 1 is the player: three rivals make a field of four.
    racehud::SetPlace(placeText.get(), Place(), static_cast<int>(rivals.size()) + 1);
    if (AllRacePoint <= 0) {
        // Home: the race is over now, the result comes a moment later with the flags as they are.
        finished = true;
        // With finished already set, Track cannot queue this again on the next frame, and a rival
        // crossing during the three seconds no longer costs a star.
        DelayedReport(3.f, nullptr, [this] { return std::array<bool, 3>{firstObjective, secondObjective, thirdObjective}; });
    }
}

void Mission17_Copy::RacePointTrigger(Transform* point) {
    const int index = racehud::IndexOf(checkpoints, point);
    Marker(checkpoints, index, false);
    Marker(checkpoints, index + 1, true);
    // The two counters move together: with 8 points, three passes leave passed_ at 3 and
    // AllRacePoint at 5.
    ++passed_;
    --AllRacePoint;
    UpdatePanel();
}

void Mission17_Copy::EnemyRacePointTrigger(Transform* point, GameObject* racer) {
    if (isMissionFailed || finished) return;
    standings_.RivalPassed(racer, racehud::IndexOf(checkpoints, point), true);
    const EnemyRacePoints* finish = lastPoint.get();
    if (!finish) return;
    // These flags belong to the last point, whichever point the rival has just passed.
    if (finish->_enemyTrigger[1]) secondObjective = false;
    if (finish->_enemyTrigger[2]) {
        MissionFailed(Fan("三名对手都比你先到达终点。", "Three rivals crossed the line before you."),
                      Fan("比赛失败", "Race Lost"));
    }
}

}  // namespace contrail
