/*
 * Runs two versions of a shoot-down mission, the second built on the first by overriding its
 * hooks. MissionStart spawns the enemies, Track advances the clock and fails the mission when
 * health runs out, and OnEnemyDestroy updates the tally and settles the objectives at the last
 * kill. Both versions share that kill handling; the night one changes the enemy kind, the clock
 * display and the health figure.
 */
#include "missions/Mission35.h"

#include <cstdio>

#include "engine/core/Time.h"
#include "flight/AeroplaneCustomeController.h"
#include "engine/ui/Text.h"
#include "flight/AeroPlaneLights.h"
#include "flightscene/GamePlayManager.h"
#include "flightscene/MissionFailedManager.h"
#include "missions/CombatLayout.h"
#include "missions/Enemys.h"

namespace contrail {

using namespace engine;

namespace {
// S must be the final mission class, because Add creates that type and its overrides decide how
// the fight runs.
template <class S>
MissionSpecs* BuildFight(const MissionBuild& b) {
    auto* s = MissionScript::Add<S>(b);
    const CombatLayout& L = CombatLayoutOf(b.layout.slot);
    s->noOfEnemy = L.noOfEnemy;
    // Without a positive time goal the default of 200 stays.
    if (L.timeGoal > 0) s->MissionCompleteTimer = L.timeGoal;
    return s;
}
}  // namespace

MissionSpecs* Mission35::Build(const MissionBuild& b) { return BuildFight<Mission35>(b); }
MissionSpecs* Mission35_II::Build(const MissionBuild& b) { return BuildFight<Mission35_II>(b); }

bool Mission35::PlanFlight(Autopilot& pilot, AeroplaneCustomeController& plane) {
    // The base script plans whatever the combat planner does not take, including the time on the
    // ground.
    if (plane.isInAir && PlanCombatFlight(pilot, plane, CombatLayoutOf(missionNumber))) return true;
    return MissionScript::PlanFlight(pilot, plane);
}

void Mission35::MissionEnable() {
    BuildBattlefield(CombatLayoutOf(missionNumber));
    SetInfo(missionDescription_ch, missionDescription);
    ShowCounter(true);
    SetCounter(Fan("剩余敌机", "Enemies Left"), OverTotal(noOfEnemy, noOfEnemy));
    EnsureMinimap();
}

void Mission35::MissionStart() {
    if (Enemys* side = Enemys::Instance)
        for (int i = 0; i < noOfEnemy; ++i) enemies.emplace_back(side->SpawnEnemy(EnemyKind(), i));
    ShowClock(true);
    ShowHealth();
    UpdatePanel();
}

void Mission35::UpdatePanel() {
    SetCounter(Fan("剩余敌机", "Enemies Left"), OverTotal(noOfEnemy - destroyed, noOfEnemy));
}

void Mission35::ShowClockNow() { SetClock(TimeFormate::secToMinute(timer)); }

void Mission35::Track() {
    // Time counts only while startTimer() holds, though the clock is redrawn on every call.
    if (startTimer()) timer += Time::deltaTime();
    ShowClockNow();
    ShowHealth();
    if (Health() <= 0.f) {
        // Set before MissionFailed(), so the cause is already in place when the failure is
        // handled.
        if (MissionFailedManager* f = MissionFailedManager::_instance) f->isHealthEmpty = true;
        MissionFailed();
    }
}

void Mission35::EndedUpdate() {}

void Mission35::OnEnemyDestroy() {
    ++destroyed;
    // Needs the raised count: after the first of four kills the panel gives 3 left of 4.
    UpdatePanel();
    const int left = noOfEnemy - destroyed;
    Warning("Number of Enemies Left (" + std::to_string(left) + "/" + std::to_string(noOfEnemy) + ")",
            "剩余敌机 (" + std::to_string(left) + "/" + std::to_string(noOfEnemy) + ")");
    if (destroyed != noOfEnemy) return;
    secondObjective = Health() >= 50.f;
    thirdObjective = WithinTimeGoal();
    // The last kill does not save an aircraft whose health has reached zero.
    if (Health() > 0.f) {
        DelayedReport(3.f, nullptr, [this] { return std::array<bool, 3>{firstObjective, secondObjective, thirdObjective}; });
    } else {
        if (MissionFailedManager* f = MissionFailedManager::_instance) f->isHealthEmpty = true;
        MissionFailed();
    }
}

void Mission35_II::MissionStart() {
    Mission35::MissionStart();
    // The night fight counts from zero whatever the base start left in the timer.
    timer = 0.f;
    // The night: the fight is flown by the aircraft's own lights.
    if (GameObject* plane = m_aeroplane.get())
        if (auto* lights = plane->GetComponentInChildren<AeroPlaneLights>(true)) lights->NightEffectOn();
}

void Mission35_II::ShowHealthNow() {
    ShowHealth();
    char buf[32];
    // Rounds to a whole percentage, so 72.4 is shown as 72%.
    std::snprintf(buf, sizeof buf, "%.0f%%", Health());
    SetHealthFigure(buf);
}

void Mission35_II::ShowClockNow() {
    // With a goal of 200 and 50 seconds flown, 150 are left. At zero the display stays at "0" and
    // the fight goes on; only the third star is lost.
    const float left = static_cast<float>(MissionCompleteTimer) - timer;
    SetClock(left > 0.f ? TimeFormate::secToMinute(left) : "0");
}

void Mission35_II::Track() {
    ShowHealthNow();
    if (startTimer()) timer += Time::deltaTime();
    ShowClockNow();
    if (Health() <= 0.f) {
        if (MissionFailedManager* f = MissionFailedManager::_instance) f->isHealthEmpty = true;
        MissionFailed();
    }
}

void Mission35_II::EndedUpdate() { ShowHealthNow(); }

}  // namespace contrail
