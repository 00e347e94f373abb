#include "missions/Mission40.h"

#include "engine/core/Prefab.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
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

float Mission40::t = 0.f;

namespace {
void Interactable(GameObject* go, bool on) {
    if (!go) return;
    if (auto* s = go->GetComponent<Selectable>()) s->setInteractable(on);
}
}  // namespace

namespace {

/// The timing beacon's bar: a track, the perfect middle and the swinging pointer.
void BuildBeaconBar(GamePlayManager& gpm) {
    if (gpm.SpecialBarUIObject || !gpm.m_GameUI) return;
    Transform* hud = gpm.m_GameUI->transform();
    // Top centre: the aircraft fills the bottom of the view.
    Image* bar = ui::Card("SpecialBar", hud, {0.5f, 1.f}, {0, -150}, {360, 44}, ui::colours::CardSolid(), 18);
    Image* good = ui::Card("GoodWindow", bar->transform(), {0.5f, 0.5f}, {0, 0}, {66, 36}, Color::FromHex(0xF2C94C, 0.9f), 6);
    (void)good;
    Image* perfect = ui::Card("PerfectWindow", bar->transform(), {0.5f, 0.5f}, {0, 0}, {33, 36}, Color::FromHex(0x34C77B), 6);
    Image* pointer = ui::Card("Pointer", bar->transform(), {0.5f, 0.5f}, {0, 0}, {8, 56}, Color::white(), 3);
    ui::LabelAt("Caption", bar->transform(), {0.5f, 0.f}, {0, -36}, {520, 40}, ui::Tr("在绿色区域弹射！", "Eject in the green!"), 28,
                Color::white(), ui::kCentre, true);
    gpm.SpecialBarUIObject = bar->gameObject();
    gpm.perfectEject = perfect->gameObject();
    gpm.MultiUseLoaderBar = pointer;
    bar->gameObject()->SetActive(false);
}

}  // namespace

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
    if (GamePlayManager* gpm = m_GamePlayManager.get()) {
        BuildBeaconBar(*gpm);
        if (gpm->MultiUseLoaderBar) beaconRectTransform = gpm->MultiUseLoaderBar->GetComponent<RectTransform>();
    }
    beacon_.min = min;
    beacon_.max = max;
    if (GamePlayManager* gpm = m_GamePlayManager.get()) {
        SetInfo(missionDescription_ch, missionDescription);
        hud::Show(gpm->SpecialBarUIObject, true);
    }
    EnsureMinimap();
}

void Mission40::MissionStart() {
    if (Enemys* side = Enemys::Instance) enemy = side->SpawnEnemy(0, 0);
    ShowClock(true);
    if (GamePlayManager* gpm = m_GamePlayManager.get()) {
        // This fight is won with the aircraft itself: the weapons stay locked.
        Interactable(gpm->ShootButton.get(), false);
        Interactable(gpm->MissileSelect.get(), false);
        Interactable(gpm->bulletSelect.get(), false);
        if (Image* bar = gpm->MultiUseLoaderBar.get()) bar->gameObject()->SetActive(true);
    }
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
    GamePlayManager* gpm = m_GamePlayManager.get();
    if (!isEjected && Health() <= 0.f) {
        if (MissionFailedManager* f = MissionFailedManager::_instance) f->isHealthEmpty = true;
        failed_ = true;
        MissionFailed();
        return;
    }
    if (!isEjected) {
        if (isEnemyInView) {
            if (gpm) hud::Show(gpm->perfectEject, true);
            ActionButton(true);
            if (!isPause()) Time::setTimeScale(0.05f);
            beacon_.Tick(t, Time::unscaledDeltaTime());
            if (RectTransform* r = beaconRectTransform.get()) r->anchoredPosition = {BeaconValue(), r->anchoredPosition.y};
        } else {
            ActionButton(false);
            if (!isPause()) Time::setTimeScale(1.f);
            SetBar(1.f);
        }
    }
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
    GamePlayManager* gpm = m_GamePlayManager.get();
    if (gpm)
        if (auto* rig = dynamic_cast<CameraFollow*>(gpm->_cameraFollowScript)) rig->MissionCompleteCamera();
    if (!isPause()) Time::setTimeScale(1.f);
    ActionButton(false);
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
    if (TimingBeacon::Good(p)) {
        thirdObjective = TimingBeacon::Perfect(p);
        StartCoroutine([](Mission40* self) -> Coroutine {
            co_await WaitForSeconds(10.f);
            self->ReportAfterEjection();
        }(this));
    }
}

void Mission40::OnEnemyDestroy() {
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
    if (failed_ || reported_) return;
    isMissionFailed = false;
    Report(firstObjective, secondObjective, thirdObjective);
}

}  // namespace contrail
