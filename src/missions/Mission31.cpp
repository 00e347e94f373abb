/*
 * Scores a landing on a ship and gives the autopilot that ship's deck as its runway. Build places
 * the carrier and keeps its transform as endpoint, which Track measures the distance to. Track
 * also runs the timer and remembers the take-off; the score is worked out in TakeOffPointTriger
 * from that timer and the stars taken so far.
 */
#include "missions/Mission31.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "environment/WeatherController.h"
#include "flight/AeroPlaneLights.h"
#include "flight/AeroplaneCustomeController.h"
#include "flightscene/GamePlayManager.h"
#include "flightscene/Hud.h"
#include "autopilot/Autopilot.h"
#include "engine/storage/Application.h"
#include "engine/storage/AtomicFile.h"
#include "flightscene/CarrierDeck.h"
#include "flightscene/StopPoint.h"
#include "missions/CourseMissions.h"

namespace contrail {

MissionSpecs* Mission31::Build(const MissionBuild& b) {
    auto* s = Add<Mission31>(b);
    MissionCourse c = b.course.Build(b.missionObject, *s, b.layout, false);
    s->noOfStars = static_cast<int>(c.stars.size());
    auto file = engine::AtomicFile::ReadFile(engine::Application::contentPath() + "/" +
                                             missiontable::DataFileOf(b.layout.slot));
    StopPoint* zone = nullptr;
    s->carrier = BuildCarrierCourse(b.missionObject, *s, file ? *file : std::string(), &zone);
    if (s->carrier) s->endpoint = s->carrier->transform();
    // The goal is kept in whole seconds, so 240.9 becomes 240; a layout without a positive goal
    // leaves the default.
    if (b.layout.timeGoal > 0.f) s->missionTimeforStar = static_cast<int>(b.layout.timeGoal);
    return s;
}

// The runway is built afresh from the carrier's present position and heading on each call, since
// one kept from an earlier call would trail behind the ship. Without a carrier the pilot gets no
// orders here.
void Mission31::FlyStep(Autopilot& pilot) {
    const CarrierDeck* ship = carrier.get();
    if (!ship) return;
    Autopilot::Runway deck;
    deck.threshold = ship->DeckPoint(0.f);
    deck.direction = ship->heading();
    deck.length = ship->deckLength;
    deck.touchdown = 60.f;
    deck.glideSlope = 3.5f;
    deck.finalLength = 1800.f;
    deck.approachSpeed = 52.f;
    pilot.LandOn(deck);
    pilot.flareHeight = 1.f;
    pilot.flareSinkRate = 2.f;
    pilot.brakeDelay = 0.2f;
    pilot.rolloutNoseUp = 0.f;
    pilot.stopAt = 300.f;
    pilot.rolloutDeceleration = 7.f;
}

using namespace engine;

void Mission31::MissionEnable() {
    stars_.kind = StarGoal::Kind::All;
    stars_.total = noOfStars;
    SetInfo(missionDescription_ch, missionDescription);
}

void Mission31::MissionStart() {
    ShowClock(true);
    SetClock(TimeFormate::secToMinute(0.f));
    if (WeatherController* w = WeatherController::_instance) w->_wetherType = WeatherType::ThunderNightWeather;
    if (m_aeroplane)
        if (auto* lights = m_aeroplane->GetComponentInChildren<AeroPlaneLights>(true)) lights->NightEffectOn();
}

void Mission31::Track() {
    if (startTimer()) missionTimer += Time::deltaTime();
    // When startTimer() is false the display reads 0, but missionTimer itself keeps its value, and
    // the colour and the score use that value.
    SetClock(TimeFormate::secToMinute(startTimer() ? missionTimer : 0.f));
    SetClockColour(missionTimer < static_cast<float>(missionTimeforStar) ? safeColor : dangerColor);
    // Once set, this stays set. It keeps the landing prompt from appearing before the aircraft has
    // climbed past takeOffHeight, even if it starts within 500 of the ship.
    if (_controller && _controller->isInAir && _controller->Altitude() > takeOffHeight) hasTakenOff = true;
    if (!hasTakenOff || !endpoint || !_controller) return;
    if (Vector3::Distance(_controller->transform()->position(), endpoint->position()) < 500.f)
        if (m_GamePlayManager) {
            SetInfo("将飞机降落在航母上", "Land the Airplane on Carier");
            OpenInfo();
        }
}

void Mission31::TakeOffPointTriger() {
    firstObjective = true;
    thirdObjective = missionTimer < static_cast<float>(missionTimeforStar);
    Report(firstObjective, secondObjective, thirdObjective);
}

void Mission31::OnStarTake() {
    if (stars_.Take()) secondObjective = true;
}

}  // namespace contrail
