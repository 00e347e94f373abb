/*
 * Stages an engine failure over water and judges the landing. Emergency waits twice, damages the
 * aircraft and starts a countdown, which Track runs down in the air and shows as the health bar.
 * Touching down stops it, coming to rest reports the mission, and reaching zero in the air fails
 * it. FlyStep plans its landing from the first warning on, before the countdown starts.
 */
#include "missions/Mission4.h"

#include "autopilot/Autopilot.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/physics/Rigidbody.h"
#include "flight/AeroplaneCustomeController.h"
#include "flight/AeroplaneExplossion.h"
#include "flightscene/GamePlayManager.h"
#include "flightscene/Hud.h"
#include "flightscene/MissionFailedManager.h"
#include "flight/FlightAxes.h"

namespace contrail {

using namespace engine;

MissionSpecs* Mission4::Build(const MissionBuild& b) {
    auto* s = Add<Mission4>(b);
    MissionCourse c = b.course.Build(b.missionObject, *s, b.layout, false);
    s->noOfStars = static_cast<int>(c.stars.size());
    // A goal of zero or less keeps the default of 90; HealthFraction divides by this value.
    if (b.layout.timeGoal > 0.f) s->timerToReachGround = b.layout.timeGoal;
    return s;
}

void Mission4::MissionEnable() {
    if (!ThrotelUpEmergencyTutorial)
        ThrotelUpEmergencyTutorial = AddWarningCard("EngineOutHint", {0, 250}, "引擎故障！把油门推到底，尽快降落到水面上",
                                                    "Engine failure! Push the throttle up for what power is left and land on the water");
    SetInfo(missionDescription_ch, missionDescription);
    stars_.kind = StarGoal::Kind::All;
    stars_.total = noOfStars;
}

void Mission4::MissionStart() {
    ShowHealth();
    SetBar(1.f);
    StartCoroutine(Emergency());
}

Coroutine Mission4::Emergency() {
    if (!m_aeroplane) co_return;
    co_await WaitForSeconds(10.f);
    if (isMissionFailed) co_return;
    Warning("there is something wrong in Aeroplane", "飞机出了点问题");
    warned_ = true;
    co_await WaitForSeconds(10.f);
    // Checked again after the second wait, since the mission or the aircraft may be gone by then.
    if (isMissionFailed || !m_aeroplane) co_return;
    if (auto* damage = m_aeroplane->GetComponentInChildren<AeroplaneExplossion>(true)) damage->Damage(80);
    Warning("You have to land this aeroplane in Given time", "你必须在规定时间内降落这架飞机");
    isExploded = true;
    SetExploded();
    // Filled before Track is let in: a running countdown of 0 would fail the mission at once.
    countdown = timerToReachGround;
    countdownRunning = true;
    if (GameObject* hint = ThrotelUpEmergencyTutorial.get()) hint->SetActive(true);
    Input::SetAxis(axes::Throttle, 0.f);
}

// Track starts this at the first strong push of the throttle; the card then stays up ten seconds
// longer.
Coroutine Mission4::ThrottleHint() {
    if (GameObject* hint = ThrotelUpEmergencyTutorial.get()) hint->SetActive(true);
    co_await WaitForSeconds(10.f);
    if (GameObject* hint = ThrotelUpEmergencyTutorial.get()) hint->SetActive(false);
}

void Mission4::OnStarTake() {
    if (stars_.Take()) secondObjective = true;
}

void Mission4::Track() {
    if (!countdownRunning || !_controller) return;
    if (!_controller->isInAir) {
        // Down on the water: the countdown stops; at rest, the mission is won.
        const Rigidbody* rb = _controller->m_Rigidbody;
        const float speed = rb ? rb->velocity().magnitude() : _controller->ForwardSpeed();
        if (speed < 2.f && HealthFraction() > 0.f) {
            // With 90 seconds given, 36 left make 0.4 and earn the third star, 18 make 0.2 and do
            // not.
            thirdObjective = HealthFraction() > 0.3f;
            Report(firstObjective, secondObjective, thirdObjective);
        }
        return;
    }
    countdown -= Time::deltaTime();
    const float fraction = HealthFraction();
    SetBar(fraction < 0.f ? 0.f : fraction);
    if (!throttleHintShown_ && Input::GetAxis(axes::Throttle) > 0.8f) {
        throttleHintShown_ = true;
        StartCoroutine(ThrottleHint());
    }
    if (fraction <= 0.f) {
        if (MissionFailedManager* f = MissionFailedManager::_instance) f->isHealthEmpty = true;
        MissionFailed();
    }
}

void Mission4::FlyStep(Autopilot& pilot) {
    // Warned that something is wrong, the pilot does not wait for the engine to go: straight
    // ahead down onto the sea, and a landing on it.
    if (!warned_ || landingPlanned_ || !m_aeroplane) return;
    // Planned once: a second plan would move the landing strip ahead along with the aircraft.
    landingPlanned_ = true;
    Transform* t = m_aeroplane->transform();
    Vector3 ahead = t->forward();
    ahead.y = 0.f;
    // Flattening shortens the vector in a climb or dive; normalizing it makes the 300 below a true
    // horizontal distance.
    ahead = ahead.normalized();
    Autopilot::Runway sea;
    sea.threshold = t->position() + ahead * 300.f;
    // At a height of 120 with an altitude of 84 the sea lies at 36.
    sea.threshold.y = _controller ? t->position().y - _controller->Altitude() : 36.f;
    sea.direction = ahead;
    sea.length = 1500.f;
    sea.finalLength = 350.f;
    sea.touchdown = 150.f;
    sea.glideSlope = 2.f;
    pilot.SetRoute({});
    pilot.LandOn(sea);
}

}  // namespace contrail
