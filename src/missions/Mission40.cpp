/*
 * Runs a duel that the player settles by leaving the aircraft and letting it fly at the enemy.
 * While the enemy is in view Track slows the game and swings the beacon; OnActionButtonPress then
 * ends that phase through isEjected, scores the release and hands the aircraft to an AI controller
 * aimed at the enemy. The report comes from two delayed coroutines, one started by a good release
 * and one by the enemy's destruction, and both end in ReportAfterEjection.
 */
#include "missions/Mission40.h"

#include "engine/core/Prefab.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "events/Events.h"
#include "flight/AeroplaneCustomeController.h"
#include "flight/AeroplaneExplossion.h"
#include "flight/CameraFollow.h"
#include "flight/InputController.h"
#include "flightscene/GamePlayManager.h"
#include "flightscene/Hud.h"
#include "flightscene/MissionFailedManager.h"
#include "missions/AeroplaneCustomAIController.h"
#include "missions/Enemys.h"
#include "missions/CombatLayout.h"
#include "missions/CombatTemplates.h"
#include "panels/UiKit.h"
#include "missions/FighterAeroplane.h"

namespace contrail {

using namespace engine;

// One phase for the class: the pointer drawn in Track and the release judged later both come from
// it.
float Mission40::t = 0.f;

MissionSpecs* Mission40::Build(const MissionBuild& b) {
    auto* s = Add<Mission40>(b);
    const CombatLayout& L = CombatLayoutOf(b.layout.slot);
    if (L.timeGoal > 0) s->MissionCompletTime = static_cast<float>(L.timeGoal);
    s->prefectEjectTimer = L.prefectEjectTimer;
    s->playerWithParachuteObject = combat::Parachutist;
    return s;
}

bool Mission40::PlanFlight(Autopilot& pilot, AeroplaneCustomeController& plane) {
    if (plane.isInAir && PlanCombatFlight(pilot, plane, CombatLayoutOf(missionNumber))) return true;
    return MissionScript::PlanFlight(pilot, plane);
}

void Mission40::MissionEnable() {
    BuildBattlefield(CombatLayoutOf(missionNumber));
    if (m_GamePlayManager) beaconRectTransform = AddEjectionBar();
    beacon_.min = min;
    beacon_.max = max;
    if (m_GamePlayManager) {
        SetInfo(missionDescription_ch, missionDescription);
        ShowSpecialBar(true);
    }
    EnsureMinimap();
}

void Mission40::MissionStart() {
    if (Enemys* side = Enemys::Instance) enemy = side->SpawnEnemy(0, 0);
    ShowClock(true);
    // This fight is won with the aircraft itself: the weapons stay locked.
    LockWeapons();
    if (RectTransform* pointer = beaconRectTransform.get()) pointer->gameObject()->SetActive(true);
    ShowHealth();
}

float Mission40::BeaconValue() const { return beacon_.Position(t); }

void Mission40::ActionButton(bool on) {
    if (Events* hub = Events::_Instance) {
        if (on) hub->_actionButtonOn.Raise(ActionButtonSprite);
        else hub->_actionButtonOff.Raise(ActionButtonSprite);
    }
}

void Mission40::Track() {
    // Counts only until the ejection; afterwards empty health no longer fails the mission here.
    // failed_ also bars a later report.
    if (!isEjected && Health() <= 0.f) {
        if (MissionFailedManager* f = MissionFailedManager::_instance) f->isHealthEmpty = true;
        failed_ = true;
        MissionFailed();
        return;
    }
    if (!isEjected) {
        if (isEnemyInView) {
            ShowPerfectMark(true);
            ActionButton(true);
            if (!isPause()) Time::setTimeScale(0.05f);
            // Real time drives the beacon, which would otherwise crawl at a twentieth of its
            // speed.
            beacon_.Tick(t, Time::unscaledDeltaTime());
            if (RectTransform* r = beaconRectTransform.get()) r->anchoredPosition = {BeaconValue(), r->anchoredPosition.y};
        } else {
            ActionButton(false);
            if (!isPause()) Time::setTimeScale(1.f);
            SetBar(1.f);
        }
    }
    // Running out does not fail the mission; it only withholds the third star that OnEnemyDestroy
    // gives. In slow motion a real second takes just 0.05 off.
    if (MissionCompletTime > 0.f) {
        SetClock(TimeFormate::secToMinute(MissionCompletTime));
        MissionCompletTime -= Time::deltaTime();
    } else {
        SetClock("00:00");
    }
}

void Mission40::OnEnemyFound(GameObject*) { isEnemyInView = true; }
void Mission40::OnEnemyGone(GameObject*) { isEnemyInView = false; }

void Mission40::OnActionButtonPress() {
    if (isEjected || isMissionFailed) return;
    GameObject* plane = m_aeroplane.get();
    if (!plane) return;
    isEjected = true;
    const float p = BeaconValue();
    if (auto* rig = dynamic_cast<CameraFollow*>(CameraRig())) rig->MissionCompleteCamera();
    if (!isPause()) Time::setTimeScale(1.f);
    ActionButton(false);
    // The pilot's scripts go off before the AI controller is added, so that the two do not steer
    // against each other.
    if (auto* ic = plane->GetComponent<InputController>()) ic->setEnabled(false);
    if (_controller) _controller->setEnabled(false);
    if (auto* f = plane->GetComponent<FighterAeroplane>()) f->setEnabled(false);
    if (auto* boom = plane->GetComponentInChildren<AeroplaneExplossion>(true)) boom->isJanKiBaji = true;
    auto* ai = plane->AddComponent<AeroplaneCustomAIController>();
    if (GameObject* e = enemy.get()) ai->m_Target = e->transform();
    ai->speed = 40.f;
    ai->rotationSpeed = 50.f;
    if (auto* rb = plane->GetComponent<Rigidbody>()) rb->setUseGravity(false);
    if (Prefabs::Exists(playerWithParachuteObject))
        Instantiate(playerWithParachuteObject, plane->transform()->position() + Vector3{0.f, 4.f, 0.f},
                    Quaternion::LookRotation(Vector3{plane->transform()->forward().x, 0.f, plane->transform()->forward().z}));
    // A poor release starts no report here; the mission can then still be reported through
    // OnEnemyDestroy.
    if (TimingBeacon::Good(p)) {
        thirdObjective = TimingBeacon::Perfect(p);
        // The pointer is passed as an argument because a coroutine keeps its parameters in its
        // frame, while the captures of a temporary lambda would be gone when it resumes.
        StartCoroutine([](Mission40* self) -> Coroutine {
            co_await WaitForSeconds(10.f);
            self->ReportAfterEjection();
        }(this));
    }
}

void Mission40::OnEnemyDestroy() {
    // The enemy has to fall after the ejection, so an earlier kill loses the mission.
    if (!isEjected) {
        failed_ = true;
        MissionFailed();
        return;
    }
    if (MissionCompletTime > 0.f) thirdObjective = true;
    if (prefectEjectTimer >= 50.f) secondObjective = true;
    StartCoroutine([](Mission40* self) -> Coroutine {
        co_await WaitForSeconds(3.f);
        self->ReportAfterEjection();
    }(this));
}

void Mission40::ReportAfterEjection() {
    // Both delayed calls can arrive: a good ejection at 0 and a kill at 4 seconds make them due at
    // 10 and 7 seconds.
    if (failed_ || reported_) return;
    // A failure marked elsewhere since the ejection is cleared, so it does not stand when Report
    // runs.
    isMissionFailed = false;
    Report(firstObjective, secondObjective, thirdObjective);
}

}  // namespace contrail
