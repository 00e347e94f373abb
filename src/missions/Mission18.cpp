/*
 * Runs a night flight that is struck by lightning and must then get down in time. MissionEnable
 * copies the two times into the countdown, and Track ticks it and writes the hull back. The strike
 * starts DamageAfterStrike, whose isExploded flag lets Track send the pilot to an airport. Running
 * out of time fails the mission, while a standstill or TakeOffPointTriger reports the stars.
 */
#include "missions/Mission18.h"

#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "environment/WeatherController.h"
#include "flight/AeroPlaneLights.h"
#include "flight/AeroplaneCustomeController.h"
#include "flight/AeroplaneExplossion.h"
#include "flightscene/GamePlayManager.h"
#include "flightscene/Hud.h"
#include "flightscene/MissionFailedManager.h"
#include "flightscene/StopPoint.h"

namespace contrail {

using namespace engine;

namespace {

// Relies on the layout's zones and the built zones sharing one order: the name is found in the
// first list and the zone taken from the same index of the second. Gives null when no name
// matches.
StopPoint* ZoneNamed(const MissionLayout& L, const MissionCourse& c, const std::string& name) {
    for (size_t i = 0; i < L.zones.size() && i < c.zones.size(); ++i)
        if (L.zones[i].name == name) return c.zones[i];
    return nullptr;
}

}  // namespace

MissionSpecs* Mission18::Build(const MissionBuild& b) {
    auto* s = Add<Mission18>(b);
    MissionCourse c = b.course.Build(b.missionObject, *s, b.layout, false);
    s->airport1 = ZoneNamed(b.layout, c, "Airport1");
    s->airport2 = ZoneNamed(b.layout, c, "Airport2");
    // A zero or negative layout value keeps the defaults of 200 and 20. MissionEnable copies both
    // fields into the countdown, so they have to be settled before it runs.
    if (b.layout.timeGoal > 0.f) s->timeTOReachGround = b.layout.timeGoal;
    if (b.layout.safeTimer > 0) s->explosionTime = b.layout.safeTimer;
    return s;
}

void Mission18::MissionEnable() {
    if (m_aeroplane)
        if (auto* d = m_aeroplane->GetComponentInChildren<AeroplaneExplossion>(true)) d->isMissileHitMission = false;
    SetInfo(missionDescription_ch, missionDescription);
    ShowHealth();
    countdown.explosionTime = explosionTime;
    countdown.timeTOReachGround = timeTOReachGround;
}

void Mission18::MissionStart() {
    if (WeatherController* w = WeatherController::_instance) w->_wetherType = WeatherType::ThunderNightWeather;
    if (m_aeroplane) {
        if (auto* lights = m_aeroplane->GetComponentInChildren<AeroPlaneLights>(true)) lights->NightEffectOn();
        if (auto* d = m_aeroplane->GetComponentInChildren<AeroplaneExplossion>(true))
            if (GameObject* smoke = d->damagePartical.get()) smoke->SetActive(false);
    }
    SetHealth(100.f);
}

Coroutine Mission18::DamageAfterStrike() {
    co_await WaitForSeconds(5.f);
    // Five seconds on, the mission may be lost or the aircraft gone, so both are tested again.
    if (isMissionFailed || !m_aeroplane) co_return;
    if (auto* d = m_aeroplane->GetComponentInChildren<AeroplaneExplossion>(true)) {
        d->Damage(50);
        if (GameObject* smoke = d->damagePartical.get()) smoke->SetActive(true);
    }
    isExploded = true;
    SetExploded();
}

void Mission18::EndedUpdate() {
    // The hull stays on the bar after the end too.
    SetBar(Health() / 100.f);
}

void Mission18::Track() {
    EndedUpdate();
    if (!_controller) return;
    float health = _controller->HEALTH;
    const StrikeCountdown::Event e = countdown.Tick(Time::deltaTime(), health);
    // Tick is given a local copy of the hull, which goes back to the controller only once the
    // strike has happened; before that Track leaves HEALTH alone.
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
    if (isExploded && !told_) {
        // Keeps the warning to a single showing.
        told_ = true;
        Warning("Reach the Closest Airport", "到达最近的机场");
    }
    // Stopped anywhere: the flight is over.
    const Rigidbody* rb = _controller->m_Rigidbody;
    // A kinematic body is left out, so an aircraft that physics is not moving does not count as
    // landed.
    if (rb && !rb->isKinematic() && rb->velocity().magnitude() < 0.1f) {
        if (Health() >= 50.f) secondObjective = true;
        Report(firstObjective, secondObjective, thirdObjective);
    }
}

void Mission18::TakeOffPointTriger() {
    // A zone that is missing or not checked leaves its star as it was.
    if (StopPoint* a = airport1.get(); a && a->isChecked) secondObjective = true;
    if (StopPoint* a = airport2.get(); a && a->isChecked) thirdObjective = true;
    Report(firstObjective, secondObjective, thirdObjective);
}

}  // namespace contrail
