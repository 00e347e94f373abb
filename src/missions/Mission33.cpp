/*
 * Runs a fight that doubles as a weapons lesson. Build reads the enemy count and star time,
 * MissionEnable prepares the battlefield and hint cards, and MissionStart spawns the enemies with
 * guns and missiles switched off. Track then keeps the clock and opens a lesson when the
 * aircraft's FighterAeroplane reports an enemy found for that weapon; the matching shot event
 * closes it. OnEnemyDestroy counts the kills and starts Finish, which scores the objectives.
 */
#include "missions/Mission33.h"

#include "engine/core/Time.h"
#include "flight/AeroplaneCustomeController.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Text.h"
#include "flightscene/GamePlayManager.h"
#include "missions/AeroplaneCustomAIController.h"
#include "missions/CombatLayout.h"
#include "missions/Enemys.h"
#include "missions/FighterAeroplane.h"

namespace contrail {

using namespace engine;

namespace {
void Flag(Animator* a, bool on) {
    if (a) a->SetBool("isTutorialOn", on);
}
}  // namespace

MissionSpecs* Mission33::Build(const MissionBuild& b) {
    auto* s = Add<Mission33>(b);
    const CombatLayout& L = CombatLayoutOf(b.layout.slot);
    s->noOfEnemy = L.noOfEnemy;
    // A time goal of zero or less keeps the default of 150 seconds.
    if (L.timeGoal > 0) s->missionTimeforStar = L.timeGoal;
    return s;
}

bool Mission33::PlanFlight(Autopilot& pilot, AeroplaneCustomeController& plane) {
    // On the ground, or when the combat planner returns false, the base script plans the flight
    // instead.
    if (plane.isInAir && PlanCombatFlight(pilot, plane, CombatLayoutOf(missionNumber))) return true;
    return MissionScript::PlanFlight(pilot, plane);
}

void Mission33::MissionEnable() {
    BuildBattlefield(CombatLayoutOf(missionNumber));
    // A card that already exists is kept, so enabling again does not stack a second one.
    if (!missileTraningTutorial)
        missileTraningTutorial = AddHintCard("MissileTutorial", {0, 250}, "红圈锁定了敌机：按导弹键（M）发射！",
                                             "The red ring has locked on: press MISSILE (M) to fire!");
    if (!bulletTraningTutorial)
        bulletTraningTutorial = AddHintCard("GunTutorial", {0, 250}, "敌机在准星里：按住机炮键（空格）射击！",
                                            "Enemy in the sights: hold GUN (Space) to fire!");
    SetInfo(missionDescription_ch, missionDescription);
    if (GameObject* plane = m_aeroplane.get()) fighter_ = plane->GetComponent<FighterAeroplane>();
    EnsureMinimap();
}

void Mission33::MissionStart() {
    if (Enemys* side = Enemys::Instance)
        for (int i = 0; i < noOfEnemy; ++i) {
            GameObject* e = side->SpawnEnemy(0, i);
            if (e)
                if (auto* ai = e->GetComponent<AeroplaneCustomAIController>()) {
                    ai->isBulletShoot = false;
                    ai->isMissileShoot = false;
                }
            enemies.emplace_back(e);
        }
    ShowClock(true);
}

void Mission33::Track() {
    // deltaTime shrinks with the time scale: ten real seconds spent reading a hint at 0.05 add
    // only half a second to the mission clock.
    timer += Time::deltaTime();
    SetClock(TimeFormate::secToMinute(timer));
    SetClockColour(timer > static_cast<float>(missionTimeforStar) ? dangerColor : safeColor);
    FighterAeroplane* f = fighter_.get();
    if (!f) return;
    if (!isMissileTutorialDone && f->isEnmeyFoundMissile) {
        Time::setTimeScale(0.05f);
        if (GameObject* hint = missileTraningTutorial.get()) hint->SetActive(true);
        Flag(missileAnimator.get(), true);
        // The slowdown and the hint are applied again on each frame that finds an enemy, but the
        // shown flag lets the warning through once.
        if (!isMissileTutorialShown) Warning("Destroy Enemy Airplane", "摧毁敌机");
        isMissileTutorialShown = true;
    }
    if (!isBulletTutorialDone && f->isEnmeyFoundBullet) {
        Time::setTimeScale(0.05f);
        if (GameObject* hint = bulletTraningTutorial.get()) hint->SetActive(true);
        Flag(bulletAnimator.get(), true);
        isBulletTutorialShown = true;
    }
}

void Mission33::OnShootMissle() {
    // A missile fired before the hint has appeared does not count as the lesson, so the hint can
    // still come later.
    if (isMissileTutorialShown && !isMissileTutorialDone) {
        isMissileTutorialDone = true;
        Time::setTimeScale(1.f);
        Flag(missileAnimator.get(), false);
        if (GameObject* hint = missileTraningTutorial.get()) hint->SetActive(false);
    }
    // The lesson's own missile counts too, so one more after it earns the third star.
    ++missilesFired;
}

void Mission33::OnShootBullet() {
    if (isBulletTutorialShown && !isBulletTutorialDone) {
        isBulletTutorialDone = true;
        Time::setTimeScale(1.f);
        if (GameObject* hint = bulletTraningTutorial.get()) hint->SetActive(false);
        Flag(bulletAnimator.get(), false);
    }
}

void Mission33::OnEnemyDestroy() {
    ++destroyed;
    // The test is for equality, so only the kill that reaches the total starts Finish.
    if (destroyed == noOfEnemy) StartCoroutine(Finish());
}

Coroutine Mission33::Finish() {
    co_await WaitForSeconds(0.5f);
    // The aircraft can be lost during the half second's wait, which turns the last kill into a
    // failure.
    if (m_aeroplane) {
        firstObjective = true;
        thirdObjective = missilesFired > 1;
        secondObjective = timer < static_cast<float>(missionTimeforStar);
        Report(firstObjective, secondObjective, thirdObjective);
    } else {
        MissionFailed(MissionFailTextDisplay, MissionFailHeaderDisplay);
    }
    // Set after a win as well as a loss, so here the flag means that the mission is over.
    isMissionFailed = true;
}

}  // namespace contrail
