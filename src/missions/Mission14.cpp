/*
 * Runs a refuelling flight behind a tanker. Build places the tanker and its refuelling area, and
 * Track reads that area on each frame, adding fuel while it says the aircraft is refuelling. A
 * full tank reports the mission. The clock counts up beside this and running over costs only the
 * third objective, so fuelling can still be finished late.
 */
#include "missions/Mission14.h"

#include "autopilot/Autopilot.h"
#include "flightscene/ReFuelingArea.h"
#include "missions/AeroplaneCustomAIController.h"
#include "missions/FollowMission.h"

#include <cstdio>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "flightscene/GamePlayManager.h"
#include "flightscene/Hud.h"
#include "flightscene/ReFuelingArea.h"
#include "missions/AeroplaneCustomAIController.h"

namespace contrail {

MissionSpecs* Mission14::Build(const MissionBuild& b) {
    auto* s = Add<Mission14>(b);
    b.course.Build(b.missionObject, *s, b.layout, false);
    const FollowLayout f = ParseFollowLayout(missiontable::DocumentOf(b.layout.slot));
    if (f.found) {
        ReFuelingArea* area = nullptr;
        AeroplaneCustomAIController* tanker = BuildTanker(b.missionObject, f, &area);
        s->refuellingPlane = tanker->gameObject();
        s->_reFuelingArea = area;
    }
    if (b.layout.timeGoal > 0.f) s->timer = b.layout.timeGoal;
    return s;
}

void Mission14::FlyStep(Autopilot& pilot) {
    if (!refuellingPlane || isMissionFailed) return;
    const engine::Transform* tanker = refuellingPlane->transform();
    const auto* ai = refuellingPlane->GetComponent<AeroplaneCustomAIController>();
    const float tankerSpeed = ai ? ai->speed : 60.f;
    // The station is worked out in the tanker's own frame, below and behind it, so it follows the
    // tanker's turns and pitch.
    const engine::Vector3 station = tanker->TransformPoint({0.f, -kDrogueBelow, -kDrogueBehind - 8.f});
    const engine::Vector3 rel = station - pilot.transform()->position();
    const float along = engine::Vector3::Dot(rel, tanker->forward());  // metres still to close
    Autopilot::Waypoint wp;
    wp.position = station + tanker->forward() * 80.f;
    // The aim point lies 80 ahead, but keeps the station's height so that a pitching tanker does
    // not lift or lower it.
    wp.position.y = station.y;
    wp.radius = 1.f;
    // Closing speed fades with the distance left: 100 metres adds 12 and 200 adds 25, while an
    // overshoot slows the aircraft to at most 8 below the tanker's speed.
    wp.speed = engine::Mathf::Clamp(tankerSpeed + (along > 150.f ? 25.f : 0.12f * along), tankerSpeed - 8.f,
                                    tankerSpeed + 30.f);
    pilot.SetRoute({wp});
    if (pilot.phase() == Autopilot::Phase::Approach) pilot.FlyRoute();
}

using namespace engine;

void Mission14::MissionEnable() {
    SetInfo(missionDescription_ch, missionDescription);
    ShowCounter(true);
    ShowClock(true);
    if (GameObject* p = refuellingPlane.get()) tanker_ = p->GetComponent<AeroplaneCustomAIController>();
    if (!bigRefuelMeter) bigRefuelMeter = BigFuelGauge();
    if (GameObject* meter = bigRefuelMeter.get()) meter->SetActive(true);
}

void Mission14::MissionStart() {
    SetCounter(Fan("加油机速度", "Speed of Fuel Plane"), "");
    SetFuelGauge(currentFuel, false);
}

void Mission14::Track() {
    if (const AeroplaneCustomAIController* t = tanker_.get()) {
        char buf[32];
        // The display is ten times the flight speed: 60 reads as 600.0km/hr.
        std::snprintf(buf, sizeof buf, "%.1fkm/hr", t->speed * 10.f);
        SetCounter(Fan("加油机速度", "Speed of Fuel Plane"), buf);
    }
    const bool refuelling = _reFuelingArea && _reFuelingArea->isRefueling;
    if (refuelling) currentFuel = Refuel(currentFuel, Time::deltaTime(), refuellingFactor);
    if (currentFuel > 100.f) currentFuel = 100.f;
    // Whole units, rounded down: 99.7 shows as 99, so the gauge does not read 100 before the tank
    // is full.
    SetFuelGauge(static_cast<float>(static_cast<int>(currentFuel)), refuelling);
    // Checked before the clock moves on, so a tank filled on the frame that would run over still
    // counts as in time.
    if (currentFuel >= 100.f && !full) {
        full = true;
        Report(firstObjective, secondObjective, thirdObjective);
        return;
    }
    if (overTime) return;
    elapsed += Time::deltaTime();
    if (elapsed < timer) {
        SetClock(TimeFormate::secToMinute(elapsed));
        SetClockColour(inTimeColor);
    } else {
        overTime = true;
        thirdObjective = false;
        SetClockColour(overTimeColor);
    }
}

}  // namespace contrail
