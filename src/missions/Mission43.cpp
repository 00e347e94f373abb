/*
 * Runs a flight in which a strike, some way in, turns the hull reading into a countdown to
 * landing. Build finds the two airport zones, MissionEnable loads the countdown and Track ticks
 * it; the strike event starts a coroutine that applies the damage five seconds later. Landing and
 * stopping are judged apart: Track records at which airport the aircraft first comes to rest, and
 * the stop trigger sends the report after a delay.
 */
#include "missions/Mission43.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "environment/WeatherController.h"
#include "flight/AeroplaneCustomeController.h"
#include "flight/AeroplaneExplossion.h"
#include "flight/CameraFollow.h"
#include "flight/GamePlayUITouchManager.h"
#include "flightscene/GamePlayManager.h"
#include "flightscene/Hud.h"
#include "flightscene/MissionFailedManager.h"
#include "flightscene/StopPoint.h"

namespace contrail {

using namespace engine;

namespace {

// Pairs each layout zone with the course zone at the same index, so both lists must keep the same
// order. A missing name or an empty zone gives null, and Track then skips that airport.
Transform* ZoneNamed(const MissionLayout& L, const MissionCourse& c, const std::string& name) {
    for (size_t i = 0; i < L.zones.size() && i < c.zones.size(); ++i)
        if (L.zones[i].name == name && c.zones[i]) return c.zones[i]->transform();
    return nullptr;
}

}  // namespace

MissionSpecs* Mission43::Build(const MissionBuild& b) {
    auto* s = Add<Mission43>(b);
    MissionCourse c = b.course.Build(b.missionObject, *s, b.layout, false);
    s->endPoint1 = ZoneNamed(b.layout, c, "Airport1");
    s->endPoint2 = ZoneNamed(b.layout, c, "Airport2");
    if (b.layout.timeGoal > 0.f) s->timeTOReachGround = b.layout.timeGoal;
    if (b.layout.safeTimer > 0) s->explosionTime = b.layout.safeTimer;
    return s;
}

void Mission43::MissionEnable() {
    if (m_aeroplane)
        if (auto* d = m_aeroplane->GetComponentInChildren<AeroplaneExplossion>(true)) d->isMissileHitMission = false;
    if (m_GamePlayManager) {
        SetInfo(missionDescription_ch, missionDescription);
        HideClockPanel();
    }
    // The layout's overrides from Build reach the countdown only here.
    countdown.explosionTime = explosionTime;
    countdown.timeTOReachGround = timeTOReachGround;
}

void Mission43::MissionStart() {
    if (m_aeroplane)
        if (auto* d = m_aeroplane->GetComponentInChildren<AeroplaneExplossion>(true))
            if (GameObject* smoke = d->damagePartical.get()) smoke->SetActive(false);
    SetHealth(100.f);
    ShowHealth();
}

Coroutine Mission43::DamageAfterStrike() {
    co_await WaitForSeconds(5.f);
    // The mission may have failed or the aircraft gone during the wait, so both are checked again.
    if (isMissionFailed || !m_aeroplane) co_return;
    if (auto* d = m_aeroplane->GetComponentInChildren<AeroplaneExplossion>(true)) {
        d->Damage(60);
        if (GameObject* smoke = d->damagePartical.get()) smoke->SetActive(true);
    }
    isExploded = true;
    SetExploded();
    if (auto* rig = dynamic_cast<CameraFollow*>(CameraRig())) rig->setActiveMotionBlur(2.f);
    GamePlayUITouchManager::airplaneExploded = true;
}

void Mission43::Track() {
    if (!_controller) return;
    float health = _controller->HEALTH;
    const StrikeCountdown::Event e = countdown.Tick(Time::deltaTime(), health);
    // Written back only once struck; until then the controller's own health stands.
    if (countdown.struck) _controller->HEALTH = health;
    if (e == StrikeCountdown::Event::Strike) {
        if (WeatherController* w = WeatherController::_instance) w->LightningFall(6.f);
        StartCoroutine(DamageAfterStrike());
    }
    if (e == StrikeCountdown::Event::OutOfTime) {
        if (MissionFailedManager* f = MissionFailedManager::_instance) f->isHealthEmpty = true;
        MissionFailed();
        return;
    }
    // The coroutine sets isExploded, so this message waits for the damage, and told_ keeps it to
    // one showing.
    if (isExploded && !told_) {
        told_ = true;
        Warning("Reach the Closest Airport", "到达最近的机场");
    }
    // Once struck, 150 left gives 150 / 200 = 0.75 and the text "75%"; before that the bar is
    // full.
    const float fill = countdown.struck ? countdown.timeTOReachGround / 200.f : 1.f;
    SetBar(fill, std::to_string(static_cast<int>(fill * 100.f)) + "%");
    // The first landing of the flight says where it ended.
    if (!landed_ && !_controller->isInAir && _controller->ForwardSpeed() < 2.f) {
        const Vector3 p = _controller->transform()->position();
        if (endPoint1 && Vector3::Distance(p, endPoint1->position()) < 150.f) {
            landed_ = true;
            secondObjective = true;
        } else if (endPoint2 && Vector3::Distance(p, endPoint2->position()) < 150.f) {
            landed_ = true;
            thirdObjective = true;
        }
    }
}

void Mission43::TakeOffPointTriger() {
    if (stopping_ || isMissionFailed) return;
    stopping_ = true;
    if (auto* rig = dynamic_cast<CameraFollow*>(CameraRig())) rig->ShakeStart(false);
    firstObjective = true;
    // The lambda reads the flags when it is called, so a landing that Track records before then
    // still counts.
    DelayedReport(3.f, nullptr, [this] { return std::array<bool, 3>{firstObjective, secondObjective, thirdObjective}; });
}

}  // namespace contrail
