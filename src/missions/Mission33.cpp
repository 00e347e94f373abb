#include "missions/Mission33.h"

#include "engine/core/Time.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Text.h"
#include "flightscene/GamePlayManager.h"
#include "missions/AeroplaneCustomAIController.h"
#include "missions/Enemys.h"
#include "missions/FighterAeroplane.h"

namespace contrail {

using namespace engine;

namespace {
void Flag(Animator* a, bool on) {
    if (a) a->SetBool("isTutorialOn", on);
}
}  // namespace

void Mission33::MissionEnable() {
    if (GamePlayManager* gpm = m_GamePlayManager.get())
        if (Text* t = gpm->infoText.get()) t->text = Fan(missionDescription_ch, missionDescription);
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
    timer += Time::deltaTime();
    SetClock(TimeFormate::secToMinute(timer));
    SetClockColour(timer > static_cast<float>(missionTimeforStar) ? dangerColor : safeColor);
    FighterAeroplane* f = fighter_.get();
    if (!f) return;
    if (!isMissileTutorialDone && f->isEnmeyFoundMissile) {
        Time::setTimeScale(0.05f);
        if (GameObject* hint = missileTraningTutorial.get()) hint->SetActive(true);
        Flag(missileAnimator.get(), true);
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
    if (isMissileTutorialShown && !isMissileTutorialDone) {
        isMissileTutorialDone = true;
        Time::setTimeScale(1.f);
        Flag(missileAnimator.get(), false);
        if (GameObject* hint = missileTraningTutorial.get()) hint->SetActive(false);
    }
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
    if (destroyed == noOfEnemy) StartCoroutine(Finish());
}

Coroutine Mission33::Finish() {
    co_await WaitForSeconds(0.5f);
    if (m_aeroplane) {
        firstObjective = true;
        thirdObjective = missilesFired > 1;
        secondObjective = timer < static_cast<float>(missionTimeforStar);
        Report(firstObjective, secondObjective, thirdObjective);
    } else {
        MissionFailed(MissionFailTextDisplay, MissionFailHeaderDisplay);
    }
    isMissionFailed = true;
}

}  // namespace contrail
