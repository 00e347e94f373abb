/*
 * Drives a night flight in which a missile cripples the aircraft and the pilot has to eject over a
 * safe zone. Build records the zones, MissionStart sends the missile off through a coroutine, and
 * Track turns the hit, the distance to the zones and the time left into throttle, slow motion,
 * eject button and clock. Pressing the button sets isEjected, which stops the zone checks and the
 * clock, and judges the release by the beacon. The phase in t feeds both the pointer on the bar
 * and that judgement.
 */
#include "missions/Mission38.h"

#include <cmath>

#include "autopilot/Autopilot.h"
#include "engine/core/Core.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "environment/WeatherController.h"
#include "events/Events.h"
#include "flight/AeroPlaneLights.h"
#include "flight/AeroplaneCustomeController.h"
#include "flight/AeroplaneExplossion.h"
#include "flight/CameraFollow.h"
#include "flightscene/FlightHud.h"
#include "flightscene/GamePlayManager.h"
#include "flightscene/Hud.h"
#include "flightscene/MissionFailedManager.h"
#include "flightscene/StopPoint.h"
#include "missions/CombatTemplates.h"
#include "missions/EnemyMissile.h"
#include "flight/FlightAxes.h"

namespace contrail {

using namespace engine;

// Static, so a new instance begins with the phase the last one left.
float Mission38::t = 0.f;

MissionSpecs* Mission38::Build(const MissionBuild& b) {
    auto* s = Add<Mission38>(b);
    MissionCourse c = b.course.Build(b.missionObject, *s, b.layout, false);
    for (StopPoint* z : c.zones)
        if (z) {
            // Every zone's transform is kept for the distance check in Track, but only the first
            // zone's object becomes stopZone.
            s->endPoint.push_back(z->transform());
            // The zones mark where to eject; they are not places to stop.
            z->setEnabled(false);
            if (!s->stopZone) s->stopZone = z->gameObject();
        }
    if (b.layout.timeGoal > 0.f) s->timeTOReachGround = b.layout.timeGoal;
    s->missile = combat::EnemyMissile;
    s->playerWithParachuteObject = combat::Parachutist;
    // The missile comes from behind and below the start.
    GameObject* spawn = GameObject::Create("MissileSpawn", b.missionObject.transform());
    s->spawnPoint = spawn->transform();
    return s;
}

void Mission38::MissionEnable() {
    // Track takes this flag as the sign of a hit, so it must be down before the missile flies.
    if (m_aeroplane)
        if (auto* d = m_aeroplane->GetComponentInChildren<AeroplaneExplossion>(true)) d->isMissileHitMission = false;
    SetInfo(missionDescription_ch, missionDescription);
    AddSpecialBar();
    ShowSpecialBar(true);
    if (Transform* p = SpecialBarPointer()) pointer_ = RectTransform::Of(p->gameObject());
    beacon_.min = min;
    beacon_.max = max;
    ShowClock(true);
}

void Mission38::MissionStart() {
    ShowHealth();
    if (WeatherController* w = WeatherController::_instance) w->_wetherType = WeatherType::NightWeather;
    if (m_aeroplane)
        if (auto* lights = m_aeroplane->GetComponentInChildren<AeroPlaneLights>(true)) lights->NightEffectOn();
    if (GameObject* z = stopZone.get()) z->SetActive(false);
    SetHealth(40.f);
    if (Transform* s = spawnPoint.get(); s && m_aeroplane) {
        Transform* p = m_aeroplane->transform();
        // With the aircraft at (0, 300, 0) facing +z the missile starts at (0, 240, -500).
        s->SetPositionAndRotation(p->position() - p->forward() * 500.f - Vector3{0.f, 60.f, 0.f}, p->rotation());
    }
    StartCoroutine(MissileRoutine());
}

Coroutine Mission38::MissileRoutine() {
    // The first missile goes at once; with the default count of 1 the loop ends after the
    // two-second wait. The count drops even when Launch finds nothing to launch.
    while (noOfMissiel > 0 && !isMissionFailed) {
        Launch();
        --noOfMissiel;
        co_await WaitForSeconds(2.f);
    }
}

void Mission38::Launch() {
    Transform* s = spawnPoint.get();
    if (!s || !m_aeroplane || !Prefabs::Exists(missile)) return;
    GameObject* m = Instantiate(missile, s->position(), s->rotation());
    if (!m) return;
    if (Transform* trail = m->transform()->FindDeep("Trail")) trail->gameObject()->SetActive(true);
    auto* em = m->GetComponent<EnemyMissile>();
    if (!em) return;
    // The target is set before the component is enabled below, so it does not start without one.
    em->Target = m_aeroplane.get();
    m->transform()->SetParent(nullptr, true);
    em->setEnabled(true);
    em->destroyTime = 2147483648.f;
    em->rotateSpeed *= 2.f;
    if (em->rb) em->rb->setVelocity(m->transform()->forward() * startingVelocity);
}

float Mission38::BeaconValue() const { return beacon_.Position(t); }

void Mission38::OnStarTake() { secondObjective = true; }

void Mission38::Track() {
    const float health = Health();
    SetBar(health / 100.f, health < 0.f ? "0" : std::to_string(static_cast<int>(health)) + "%");
    AeroplaneExplossion* damage =
        m_aeroplane ? m_aeroplane->GetComponentInChildren<AeroplaneExplossion>(true) : nullptr;
    if (damage && damage->isMissileHitMission && !isEjected) {
        // The engine dies after the hit.
        const float thr = Input::GetAxis(axes::Throttle);
        // Each frame pulls the throttle toward -1 by a share of the gap: at 0.02 seconds a frame
        // the share is 0.03, and a throttle of 1 becomes 0.94.
        Input::SetAxis(axes::Throttle, Mathf::Lerp(thr, -1.f, Time::deltaTime() * 1.5f));
        if (!hitTold_) {
            hitTold_ = true;
            Warning("Reach a Safe Zone for Ejection", "到达喷射安全区");
        }
    }
    if (!isEjected && m_aeroplane) {
        // The previous state is kept to catch the one frame in which the aircraft leaves the
        // zones.
        const bool wasOver = overSafeZone;
        overSafeZone = false;
        for (const Ref<Transform>& z : endPoint)
            if (z && Vector3::Distance(m_aeroplane->transform()->position(), z->position()) < 100.f) overSafeZone = true;
        if (wasOver && !overSafeZone) {
            // Flown past the zone without jumping: the world runs at full speed again and the
            // eject button goes until the next zone.
            if (!isPause()) Time::setTimeScale(1.f);
            if (Events* hub = Events::_Instance) hub->_actionButtonOff.Raise(jumpButton);
            ShowPerfectMark(false);
        }
        if (overSafeZone) {
            // The first zone's object is shown whichever zone the aircraft has reached.
            if (GameObject* zone = stopZone.get()) zone->SetActive(true);
            ShowPerfectMark(true);
            if (Events* hub = Events::_Instance) hub->_actionButtonOn.Raise(jumpButton);
            if (!isPause()) Time::setTimeScale(0.2f);
            // Unscaled time keeps the beacon swinging at full speed while the game runs at a fifth
            // of it.
            beacon_.Tick(t, Time::unscaledDeltaTime());
            if (RectTransform* p = pointer_.get()) p->anchoredPosition = {BeaconValue(), p->anchoredPosition.y};
        }
    }
    if (!isEjected) {
        // The clock runs on game time, so a real second in slow motion over a zone costs only 0.2
        // seconds. It stops for good at the ejection.
        if (timeTOReachGround <= 0.f) {
            if (MissionFailedManager* f = MissionFailedManager::_instance) f->isTimerOver = true;
            MissionFailed();
            return;
        }
        SetClock(TimeFormate::secToMinute(timeTOReachGround));
        timeTOReachGround -= Time::deltaTime();
    }
    // After the ejection the camera watches the aircraft go.
    if (isEjected && m_aeroplane)
        if (Camera* cam = Camera::main()) cam->transform()->LookAt(m_aeroplane->transform()->position());
}

void Mission38::OnActionButtonPress() {
    if (isEjected || isMissionFailed || !m_aeroplane) return;
    // Set first, so a second press is ignored and Track no longer slows the game or moves the
    // beacon.
    isEjected = true;
    if (!isPause()) Time::setTimeScale(1.f);
    if (Events* hub = Events::_Instance) hub->_actionButtonOff.Raise(jumpButton);
    if (auto* d = m_aeroplane->GetComponentInChildren<AeroplaneExplossion>(true)) d->isJanKiBaji = true;
    auto* rig = dynamic_cast<CameraFollow*>(CameraRig());
    if (rig) rig->ShakeStart(true);
    Transform* p = m_aeroplane->transform();
    if (Prefabs::Exists(playerWithParachuteObject)) {
        // The forward direction is flattened so that the canopy stands upright however the
        // aircraft is pitched.
        GameObject* chute = Instantiate(playerWithParachuteObject, p->position() + Vector3{0.f, 4.f, 0.f},
                                        Quaternion::LookRotation(Vector3{p->forward().x, 0.f, p->forward().z}));
        parachutist_ = chute;
        // The camera follows the pilot down under the canopy.
        if (rig && chute) rig->SetAircraft(chute, nullptr, nullptr, nullptr, 0.f);
    }
    // The phase has stood still since Track last drew the pointer, so this is the value the player
    // saw.
    const float v = BeaconValue();
    if (TimingBeacon::Good(v)) {
        firstObjective = true;
        thirdObjective = TimingBeacon::Perfect(v);
        DelayedReport(10.f, nullptr, [this] { return std::array<bool, 3>{firstObjective, secondObjective, thirdObjective}; });
    } else {
        MissionFailed(MissionFailTextDisplay, MissionFailHeaderDisplay);
    }
}

void Mission38::AircraftLost(GameObject* wreck, bool missionHandlesLoss) {
    // The empty aircraft goes down once the pilot is out: that is the ejection, not a loss, and
    // the report still comes when the pilot lands.
    if (isEjected && missionHandlesLoss) return;
    // Before the ejection, or when missionHandlesLoss is false, the loss goes on to the base
    // class.
    MissionScript::AircraftLost(wreck, missionHandlesLoss);
}

void Mission38::FlyStep(Autopilot& pilot) {
    // After the hit the engine is gone for the pilot as for a player.
    if (AeroplaneExplossion* d = m_aeroplane ? m_aeroplane->GetComponentInChildren<AeroplaneExplossion>(true) : nullptr;
        d && d->isMissileHitMission)
        pilot.engineOut = true;
    // Over the zone the game slows and the beacon swings: press in its middle.
    if (isEjected || !overSafeZone) return;
    GameObject* button = ShownActionButton();
    if (!button) return;
    // With the default range of -166 to 166 this is a window 20 units wide out of 332.
    if (std::fabs(BeaconValue()) < 10.f) KeyFinger::Tap(button);
}

}  // namespace contrail
