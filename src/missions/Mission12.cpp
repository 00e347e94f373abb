/*
 * Runs the two missions of following a plane, one in clear air and one in fog. BuildFollow sets up
 * either script from its layout, and TrackFollow does the shared work of each frame: measure the
 * distance, show it, spend the allowance and count the follow time. Mission13 reuses all of that
 * and varies it through foggy(), Complete and its own fog steps around the base calls. The
 * allowance in `band` also serves as the record of whether the player ever strayed.
 */
#include "missions/Mission12.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/RenderSettings.h"
#include "engine/ui/Text.h"
#include "environment/WeatherController.h"
#include "flight/AeroplaneCustomeController.h"
#include "flightscene/GamePlayManager.h"
#include "autopilot/Autopilot.h"
#include "missions/AeroplaneCustomAIController.h"
#include "missions/CombatLayout.h"
#include "missions/Enemys.h"
#include "missions/FollowMission.h"
#include "missions/Mission13.h"
#include "flightscene/Hud.h"
#include "missions/Mission13.h"
#include "services/SoundManager.h"

namespace contrail {

namespace {
template <class Script>
MissionSpecs* BuildFollow(const MissionBuild& b) {
    auto* s = MissionScript::Add<Script>(b);
    b.course.Build(b.missionObject, *s, b.layout, false);
    const FollowLayout f = ParseFollowLayout(missiontable::DocumentOf(b.layout.slot));
    // With no follow plane in the layout, `target` stays null, and FlyStep and TrackFollow return
    // without doing anything.
    if (f.found) {
        AeroplaneCustomAIController* plane = BuildFollowPlane(b.missionObject, f);
        s->targetPlane = plane;
        s->target = plane->transform();
        s->band.minDistance = f.minDistance;
        s->band.maxDistance = f.maxDistance;
        s->timeToFollow = f.timeToFollow;
    }
    s->MissionFailTextDisplay = MissionScript::Fan("你跟丢了那架飞机。", "You lost the plane you were following.");
    s->MissionFailHeaderDisplay = MissionScript::Fan("跟丢了", "Lost Contact");
    return s;
}
}  // namespace

MissionSpecs* Mission12::Build(const MissionBuild& b) { return BuildFollow<Mission12>(b); }
MissionSpecs* Mission13::Build(const MissionBuild& b) { return BuildFollow<Mission13>(b); }

void Mission12::FlyStep(Autopilot& pilot) {
    const engine::Transform* lead = target.get();
    if (!lead || isMissionFailed) return;
    const float leadSpeed = targetPlane ? targetPlane->speed : 50.f;
    // The distance aimed for lies a little nearer than the middle of the band: limits of 50 and
    // 200 give 100.
    const float want = (band.minDistance + band.maxDistance) * 0.4f;
    const float d = engine::Vector3::Distance(pilot.transform()->position(), lead->position());
    Autopilot::Waypoint wp;
    // The point moves with the plane and stays 60 ahead of it, so the route is set afresh on each
    // call.
    wp.position = lead->position() + lead->forward() * 60.f;
    wp.radius = 1.f;
    // Throttle follows the distance error: with the plane at 50 and a gap 40 too wide, the speed
    // is 50 + 0.25 * 40 = 60, kept within 30 to 90.
    wp.speed = engine::Mathf::Clamp(leadSpeed + 0.25f * (d - want), 30.f, 90.f);
    pilot.SetRoute({wp});
    if (pilot.phase() == Autopilot::Phase::Approach) pilot.FlyRoute();
}

using namespace engine;

void Mission12::MissionEnable() {
    SetInfo(missionDescription_ch, missionDescription);
    ShowCounter(true);
    ShowClock(true);
    band.timerForMissionFail = 30.f;
}

void Mission12::Track() { TrackFollow(); }

void Mission12::TrackFollow() {
    const Transform* t = target.get();
    if (!t || !_controller) return;
    distance = Vector3::Distance(_controller->transform()->position(), t->position());
    SetCounter(foggy() ? "Dist from Plane" : "Dist. from Plane", std::to_string(static_cast<int>(distance)) + "m");
    const float left = std::max(0.f, timeToFollow - elapsed);
    SetClock(foggy() ? std::to_string(static_cast<int>(left)) : TimeFormate::secToMinute(left));
    const bool inside = band.Inside(distance);
    SetCounterColour(inside ? normal : danger);
    ShowEmergencyTimer(!inside);
    if (!inside) SetEmergencyTimer(Fan("太远了 ", "Too Far ") + std::to_string(static_cast<int>(std::max(0.f, band.timerForMissionFail))));
    SetDanger(!inside);
    // The sound changes only on crossing the band's edge. `wasInside_` begins true, so a flight
    // that starts inside makes no call.
    if (inside != wasInside_ && SoundManager::_Instance) {
        if (inside) SoundManager::_Instance->StopDangerSound();
        else SoundManager::_Instance->PlayDangerSound();
    }
    wasInside_ = inside;
    if (band.Step(distance, Time::deltaTime())) {
        ShowEmergencyTimer(false);
        if (foggy()) MissionFailed();
        else MissionFailed(MissionFailTextDisplay, MissionFailHeaderDisplay);
        return;
    }
    // Follow time also runs outside the band, as long as the allowance lasts.
    elapsed += Time::deltaTime();
    if (elapsed >= timeToFollow) {
        ShowEmergencyTimer(false);
        SetDanger(false);
        // The follow time can run out while the player is outside, and then no crossing is left to
        // stop the sound.
        if (!wasInside_ && SoundManager::_Instance) SoundManager::_Instance->StopDangerSound();
        Complete();
    }
}

void Mission12::Complete() {
    firstObjective = true;
    // An exact comparison works here: the star needs the very 30 that MissionEnable put in, with
    // nothing spent.
    thirdObjective = band.timerForMissionFail == 30.f;
    Report(firstObjective, secondObjective, thirdObjective);
}

void Mission13::MissionEnable() {
    Mission12::MissionEnable();
    if (WeatherController* w = WeatherController::_instance) w->_wetherType = WeatherType::FoggyWeather;
    // Read after the weather is chosen and before MissionStart overwrites the density; Track
    // thickens the fog only if this value is at most 0.009.
    rememberedFog = RenderSettings::fogDensity;
}

void Mission12::MissionStart() { PointAtTarget(); }

void Mission12::PointAtTarget() {
    // The HUD marks the plane to follow as the combat missions mark their enemies, so it can be
    // found again when it is out of sight or lost in the fog.
    AeroplaneCustomAIController* plane = targetPlane.get();
    if (!plane) return;
    BuildBattlefield(CombatLayout{});
    if (Enemys* side = Enemys::Instance) side->setPointer(plane->gameObject());
}

void Mission13::MissionStart() {
    PointAtTarget();
    RenderSettings::fogDensity = 0.000002f;
}

void Mission13::Track() {
    // Each frame closes part of the gap to 0.009: a frame of 0.1 seconds closes 0.91 percent, so
    // the fog gathers quickly at first and then ever more slowly.
    if (rememberedFog <= 0.009f) RenderSettings::fogDensity = Thicken(RenderSettings::fogDensity, Time::deltaTime());
    TrackFollow();
}

void Mission13::Complete() {
    // `elapsed` stays past the goal during the half second of delay, so TrackFollow can call this
    // again; the guard keeps it to one report.
    if (finishing_) return;
    finishing_ = true;
    firstObjective = true;
    thirdObjective = band.timerForMissionFail >= 30.f;
    DelayedReport(0.5f, nullptr, [this] { return std::array<bool, 3>{firstObjective, secondObjective, thirdObjective}; });
}

}  // namespace contrail
