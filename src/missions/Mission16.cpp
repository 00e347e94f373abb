/*
 * Scores a passenger flight by how steeply it banks. MissionEnable loads the gauge and the star
 * goal from the mission's fields, and Track feeds the gauge the folded bank and copies its level
 * back. TakeOffPointTriger reports the flags that Track and OnStarTake leave.
 */
#include "missions/Mission16.h"

#include <algorithm>

#include "autopilot/Autopilot.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "environment/WeatherController.h"
#include "flight/AeroPlaneLights.h"
#include "flightscene/GamePlayManager.h"
#include "flightscene/Hud.h"

namespace contrail {

using namespace engine;

MissionSpecs* Mission16::Build(const MissionBuild& b) {
    auto* s = Add<Mission16>(b);
    MissionCourse c = b.course.Build(b.missionObject, *s, b.layout, false);
    s->noOfStars = static_cast<int>(c.stars.size());
    return s;
}

void Mission16::MissionEnable() {
    CaptionHealthBar(Fan("乘客舒适度", "PASSENGER COMFORT LEVEL"));
    stars_.kind = StarGoal::Kind::All;
    // The goal takes a copy, so Build must have counted the stars before this runs.
    stars_.total = noOfStars;
    comfort.maxTurnAngle = maxTurnAngle;
    comfort.level = goodsHealth;
}

void Mission16::MissionStart() {
    if (WeatherController* w = WeatherController::_instance) w->_wetherType = WeatherType::ThunderNightWeather;
    if (m_aeroplane)
        if (auto* lights = m_aeroplane->GetComponentInChildren<AeroPlaneLights>(true)) lights->NightEffectOn();
    ShowHealth();
    SetBar(1.f);
}

void Mission16::Track() {
    const float folded = m_aeroplane ? bank::Folded(bank::ZAngle(m_aeroplane->transform())) : 0.f;
    const BankGauge::Step s = comfort.Tick(folded, Time::deltaTime());
    goodsHealth = comfort.level;
    if (!s.banked) return;
    if (s.warning) Warning("Return Plane to Normal Position", "将飞机返回正常位置");
    // The cast drops the fraction: a level of 49.9 reads 49%, in step with the third star, which
    // is kept at exactly 50 and lost below it.
    SetBar(comfort.fill(), std::to_string(static_cast<int>(comfort.level)) + "%");
    if (comfort.level < 50.f) thirdObjective = false;
    if (comfort.fill() <= 0.02f)
        MissionFailed(Fan("飞行员！乘客们因为不舒服晕倒了", "Pilot! The Passengers fainted due to Discomfort"),
                      Fan("任务失败", "Mission Failed"));
}

void Mission16::TakeOffPointTriger() { Report(firstObjective, secondObjective, thirdObjective); }

void Mission16::OnStarTake() {
    if (stars_.Take()) secondObjective = true;
}

void Mission16::FlyStep(Autopilot& pilot) {
    // Passengers aboard: gentle turns only.
    if (planned_) return;
    planned_ = true;
    // The limit of 25 gives the pilot 18, a margin of 7. The floor of 8 matters for small limits:
    // 12 would give 5 and is raised to 8.
    pilot.maxBank = std::max(8.f, static_cast<float>(maxTurnAngle) - 7.f);
}

}  // namespace contrail
