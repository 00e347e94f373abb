/*
 * Runs a chase against the clock. MissionEnable puts one enemy plane on the first circuit of
 * Enemys and keeps its controller, Track then advances the clock and sets the plane's speed from
 * its health, and OnEnemyDestroy schedules the report. The timer field ties them together,
 * deciding both the failure and the third star.
 */
#include "missions/Mission37.h"

#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "flightscene/GamePlayManager.h"
#include "missions/AeroplaneCustomAIController.h"
#include "missions/Enemys.h"
#include "engine/core/Prefab.h"
#include "engine/core/Transform.h"
#include "flight/AeroplaneCustomeController.h"
#include "flight/WayPointTracker.h"
#include "flight/WayPoints.h"
#include "missions/CombatLayout.h"
#include "missions/CombatTemplates.h"

namespace contrail {

using namespace engine;

float Mission37::SpeedAt(float h) {
    if (h > 60.f && h < 80.f) return 34.f;
    if (h > 30.f && h < 60.f) return 38.f;
    return 40.f;
}

MissionSpecs* Mission37::Build(const MissionBuild& b) {
    auto* s = Add<Mission37>(b);
    b.course.Build(b.missionObject, *s, b.layout, false);
    const CombatLayout& L = CombatLayoutOf(b.layout.slot);
    if (L.timeGoal > 0) s->missionEndTimer = L.timeGoal;
    return s;
}

bool Mission37::PlanFlight(Autopilot& pilot, AeroplaneCustomeController& plane) {
    if (plane.isInAir && PlanCombatFlight(pilot, plane, CombatLayoutOf(missionNumber))) return true;
    return MissionScript::PlanFlight(pilot, plane);
}

void Mission37::MissionEnable() {
    BuildBattlefield(CombatLayoutOf(missionNumber));
    // An enemy already set is kept. With no Enemys, no circuit or an empty one nothing is spawned,
    // and without an enemy ai_ stays empty and Track leaves the speed alone.
    if (!enemy && Enemys::Instance && !Enemys::Instance->wayPoints.empty()) {
        WayPoints* route = Enemys::Instance->wayPoints[0].get();
        Transform* w = route && !route->Waypoints().empty() ? route->Waypoints()[0].get() : nullptr;
        if (w) {
            GameObject* plane = Instantiate(combat::FleeingPlane, w->position(), w->rotation());
            if (auto* tracker = plane->GetComponent<WayPointTracker>()) tracker->circuit = route;
            enemy = plane;
        }
    }
    SetInfo(missionDescription_ch, missionDescription);
    if (GameObject* e = enemy.get()) ai_ = e->GetComponent<AeroplaneCustomAIController>();
    EnsureMinimap();
}

void Mission37::MissionStart() {
    if (Enemys* side = Enemys::Instance) side->setPointer(enemy.get());
    ShowClock(true);
}

void Mission37::Track() {
    timer += Time::deltaTime();
    const float left = static_cast<float>(missionEndTimer) - timer;
    // The cast drops the fraction, so 179.5 seconds left reads 179.
    SetClock(std::to_string(static_cast<int>(left > 0.f ? left : 0.f)));
    // The halving is done on integers: a limit of 180 gives 90, so the danger colour shows from
    // the 90th second.
    SetClockColour(timer < static_cast<float>(missionEndTimer / 2) ? safeColor : dangerColor);
    if (timer > static_cast<float>(missionEndTimer)) {
        MissionFailed();
        return;
    }
    if (AeroplaneCustomAIController* ai = ai_.get()) ai->speed = SpeedAt(ai->HelthBar);
}

void Mission37::OnEnemyDestroy() {
    firstObjective = true;
    // The second lambda reads the flags when it is called, not here, so it can pick up the third
    // one set by the first.
    DelayedReport(0.5f, [this] { thirdObjective = timer < static_cast<float>(missionEndTimer); },
                  [this] { return std::array<bool, 3>{firstObjective, secondObjective, thirdObjective}; });
}

}  // namespace contrail
