#include "autopilot/MissionAutopilot.h"

#include "autopilot/Autopilot.h"
#include "flightscene/WorldLayout.h"
#include <cstdio>
#include <cstdlib>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/Time.h"
#include "engine/ui/Toggle.h"
#include "flight/AeroplaneCustomeController.h"
#include "flight/InputController.h"
#include "flightscene/GamePlayManager.h"
#include "flightscene/MissionSpecs.h"
#include "missions/Mission2.h"
#include "missions/Mission31.h"
#include "missions/Mission12.h"
#include "missions/Mission10.h"
#include "missions/Mission17_Copy.h"
#include "missions/Mission11.h"
#include "flightscene/RacePoints.h"
#include "events/Events.h"
#include "missions/Mission32_copy.h"
#include "flightscene/Checkpoint.h"
#include "engine/ui/UI.h"
#include "engine/input/Input.h"
#include "missions/MissionScript.h"
#include "missions/Mission14.h"
#include "missions/FollowMission.h"
#include "missions/AeroplaneCustomAIController.h"
#include "flightscene/CarrierDeck.h"
#include "missions/MissionLayout.h"

namespace contrail {

using namespace engine;

bool MissionAutopilot::Configure(Autopilot& pilot, const AeroplaneCustomeController& plane, int missionNo) {
    const MissionLayout& L = LayoutOf(missionNo);
    const world::Layout& w = world::Get();
    return Configure(pilot, plane, L, L.cruiseSpeed > 0.f ? L.cruiseSpeed : w.cruiseSpeed, w.approachSpeed);
}

bool MissionAutopilot::Configure(Autopilot& pilot, const AeroplaneCustomeController& plane, const MissionLayout& L,
                                 float cruiseSpeed, float approachSpeed) {
    if (!L.found || !L.landing.set) return false;
    std::vector<Autopilot::Waypoint> route;
    for (const Vector3& p : L.route) {
        Autopilot::Waypoint wp;
        wp.position = p;
        wp.speed = cruiseSpeed;
        // Close enough to fly through a ring or a star, not so close that a small miss
        // sends the aircraft round again.
        wp.radius = 45.f;
        route.push_back(wp);
    }
    Autopilot::Runway landing;
    landing.threshold = L.landing.threshold;
    landing.direction = L.landing.direction;
    landing.length = L.landing.length;
    landing.finalLength = L.landing.finalLength;
    landing.approachSpeed = approachSpeed;
    pilot.SetRoute(route);
    pilot.LandOn(landing);
    pilot.stopAt = L.landing.stopAt;
    pilot.rolloutDeceleration = 6.f;
    if (plane.isInAir) {
        pilot.FlyRoute();
    } else {
        // The take-off runs along the aircraft's own heading from where it stands.
        Autopilot::Runway departure;
        departure.direction = plane.transform()->forward();
        departure.threshold = plane.transform()->position() - departure.direction * 60.f;
        departure.threshold.y = plane.transform()->position().y - 1.f;
        if (const world::Airport* a = world::Get().FindAirport(L.frame)) {
            departure.threshold = a->threshold();
            departure.direction = a->direction();
            departure.length = a->length;
        }
        pilot.TakeOff(departure);
    }
    return true;
}

void MissionAutopilot::Update() {
    Autopilot* ap = pilot.get();
    GamePlayManager* gpm = GamePlayManager::_Instance;
    if (!ap || !gpm) return;
    // A trace of the flight for tuning courses: CONTRAIL_TRACE_MISSION=1.
    if (std::getenv("CONTRAIL_TRACE_MISSION")) Log::SetMinimumLevel(LogLevel::Info);
    if (std::getenv("CONTRAIL_TRACE_MISSION") && Time::frameCount() % (Time::time() > 94.f && Time::time() < 100.f ? 10 : 150) == 0) {
        const Vector3 p = ap->transform()->position();
        char buf[200];
        std::snprintf(buf, sizeof buf, "t=%.1f phase=%d wp=%d pos=%.0f,%.0f,%.0f v=%.1f gear=%d pause=%d thr=%.2f",
                      Time::time(), static_cast<int>(ap->phase()), ap->waypointIndex(), p.x, p.y, p.z,
                      ap->GetComponent<AeroplaneCustomeController>()->ForwardSpeed(), gpm->isGearOn ? 1 : 0, gpm->isPause ? 1 : 0, ap->GetComponent<AeroplaneCustomeController>()->Throttle());
        Log::Warning(buf);
    }
    // The radar lesson of mission 2 waits for its button; read it, then tap it.
    if (auto* m2 = dynamic_cast<Mission2*>(MissionSpecs::Running()); m2 && m2->isMinimapTutorialShowing) {
        hintShown_ += Time::unscaledDeltaTime();
        if (hintShown_ > hintReadTime) {
            m2->MinMapTutorialDone();
            hintShown_ = 0.f;
        }
    }
    // A race starts on "GO": until then the engine idles with the brakes on, as a racer waits.
    {
        const RaceCountdown* countdown = nullptr;
        if (auto* r3 = dynamic_cast<Mission10*>(MissionSpecs::Running())) countdown = &r3->countdown;
        if (auto* r19 = dynamic_cast<Mission17_Copy*>(MissionSpecs::Running())) countdown = &r19->countdown;
        if (countdown) {
            const bool waiting = countdown->timer >= 1.f;
            if (waiting) {
                Input::SetAxis("Throttle", 0.f);
                if (!raceBrake_ && Events::_Instance) Events::_Instance->_breakDelegate.Raise(true);
                raceBrake_ = true;
            } else if (raceBrake_) {
                if (Events::_Instance) Events::_Instance->_breakDelegate.Raise(false);
                raceBrake_ = false;
            }
            if (ap->enabled() == waiting) ap->setEnabled(!waiting);
        }
    }
    // The carrier's deck moves: land on where it is now, and fly it as a deck is flown, onto the
    // wires with no float, braking at once.
    if (auto* m11 = dynamic_cast<Mission31*>(MissionSpecs::Running()); m11 && m11->carrier) {
        const CarrierDeck& ship = *m11->carrier;
        Autopilot::Runway deck;
        deck.threshold = ship.DeckPoint(0.f);
        deck.direction = ship.heading();
        deck.length = ship.deckLength;
        deck.touchdown = 60.f;
        deck.glideSlope = 3.5f;
        deck.finalLength = 1800.f;
        deck.approachSpeed = 52.f;
        ap->LandOn(deck);
        ap->flareHeight = 1.f;
        ap->flareSinkRate = 2.f;
        ap->brakeDelay = 0.2f;
        ap->rolloutNoseUp = 0.f;
        ap->stopAt = 300.f;
        ap->rolloutDeceleration = 7.f;
    }
    // Station-keeping behind a plane: chase a point just ahead of it, and hold the distance with
    // the throttle.
    if (auto* follow = dynamic_cast<Mission12*>(MissionSpecs::Running()); follow && follow->target && !follow->isMissionFailed) {
        const Transform* lead = follow->target.get();
        const float leadSpeed = follow->targetPlane ? follow->targetPlane->speed : 50.f;
        const float want = (follow->band.minDistance + follow->band.maxDistance) * 0.4f;
        const float d = Vector3::Distance(ap->transform()->position(), lead->position());
        Autopilot::Waypoint wp;
        wp.position = lead->position() + lead->forward() * 60.f;
        wp.radius = 1.f;
        wp.speed = Mathf::Clamp(leadSpeed + 0.25f * (d - want), 30.f, 90.f);
        ap->SetRoute({wp});
        if (ap->phase() == Autopilot::Phase::Approach) ap->FlyRoute();
    }
    // The tanker join-up: come up behind the drogue, then hold the refuelling area by matching
    // the tanker's speed and closing the last metres slowly.
    if (auto* m12 = dynamic_cast<Mission14*>(MissionSpecs::Running()); m12 && m12->refuellingPlane && !m12->isMissionFailed) {
        const Transform* tanker = m12->refuellingPlane->transform();
        const auto* ai = m12->refuellingPlane->GetComponent<AeroplaneCustomAIController>();
        const float tankerSpeed = ai ? ai->speed : 60.f;
        const Vector3 station = tanker->TransformPoint({0.f, -kDrogueBelow, -kDrogueBehind - 8.f});
        const Vector3 rel = station - ap->transform()->position();
        const float along = Vector3::Dot(rel, tanker->forward());  // metres still to close
        Autopilot::Waypoint wp;
        wp.position = station + tanker->forward() * 80.f;
        wp.position.y = station.y;
        wp.radius = 1.f;
        wp.speed = Mathf::Clamp(tankerSpeed + (along > 150.f ? 25.f : 0.12f * along), tankerSpeed - 8.f, tankerSpeed + 30.f);
        ap->SetRoute({wp});
        if (ap->phase() == Autopilot::Phase::Approach) ap->FlyRoute();
    }
    // The air show: the smoke for the next ring, with the buttons on the screen; a hint that
    // asks for a button is read, then answered with it.
    if (auto* show = dynamic_cast<Mission32_copy*>(MissionSpecs::Running()); show && !show->isMissionFailed && !show->finished) {
        auto button = [gpm](const char* name) -> GameObject* {
            Transform* t = gpm->m_GameUI ? gpm->m_GameUI->transform()->FindDeep(name) : nullptr;
            return t ? t->gameObject() : nullptr;
        };
        // A tap on a button that shows, through the button's own handler (headless there is no
        // screen to find it on).
        auto press = [](GameObject* b) {
            if (!b || !b->activeInHierarchy()) return;
            if (auto* btn = b->GetComponent<Button>(); btn && btn->IsInteractable()) btn->onClick.Invoke();
        };
        const bool blue = show->AirShowTutorialBlue && show->AirShowTutorialBlue->activeSelf();
        const bool red = show->AirShowTutorialRed && show->AirShowTutorialRed->activeSelf();
        if (blue || red) {
            hintShown_ += Time::unscaledDeltaTime();
            if (hintShown_ > hintReadTime) {
                press(button(blue ? "GreenSmoke" : "RedSmoke"));
                hintShown_ = 0.f;
            }
        } else if (show->passed < static_cast<int>(show->checkpoints.size())) {
            const Checkpoint* next = show->checkpoints[static_cast<size_t>(show->passed)].get();
            const bool wantGreen = next && show->IsGreenRing(next->transform());
            if (wantGreen && !show->isGreen) press(button("GreenSmoke"));
            if (!wantGreen && show->isGreen) press(button("RedSmoke"));
        }
    }
    // The stunt course: swipe onto a wing just before a wing-down gate and back to level after
    // it, and answer the swipe lessons with the swipe they ask for.
    if (auto* stunt = dynamic_cast<Mission11*>(MissionSpecs::Running()); stunt && !stunt->isMissionFailed && !stunt->finished) {
        swipeCooldown_ -= Time::deltaTime();
        const RacePoints* next = nullptr;
        for (const auto& g : stunt->gates)
            if (g && !g->isChecked) {
                next = g.get();
                break;
            }
        const float bank = bank::Signed(bank::ZAngle(ap->transform()));
        const int now = bank > 60.f ? 1 : (bank < -60.f ? -1 : 0);
        int want = 0;
        if (next) {
            const float d = Vector3::Distance(ap->transform()->position(), next->transform()->position());
            if (d < 95.f && next->minRollAngle >= 45.f) want = 1;
            if (d < 95.f && next->maxRollAngle <= -45.f) want = -1;
        }
        if (stunt->leftHintShowing()) want = 1;
        if (stunt->rightHintShowing()) want = -1;
        const bool lesson = stunt->leftHintShowing() || stunt->rightHintShowing();
        if (lesson) hintShown_ += Time::unscaledDeltaTime();
        if (want != now && swipeCooldown_ <= 0.f && (!lesson || hintShown_ > hintReadTime) && Events::_Instance) {
            // A swipe turns the aircraft a quarter: left is +90, right -90.
            if (want > now) Events::_Instance->_leftSwipe.Raise();
            else Events::_Instance->_rightSwipe.Raise();
            swipeCooldown_ = 1.2f;
            hintShown_ = 0.f;
        }
    }
    // Gear down for the approach, with the same toggle a player uses.
    if (ap->phase() == Autopilot::Phase::Approach || ap->phase() == Autopilot::Phase::Flare) {
        const InputController* ic = ap->GetComponent<InputController>();
        if (ic && ic->isGear && !gpm->isGearOn && gpm->GearButton) gpm->GearButton->setIsOn(true);
    }
}

}  // namespace contrail
