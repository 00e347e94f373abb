#include "autopilot/MissionAutopilot.h"

#include <cmath>
#include <vector>

#include "autopilot/Autopilot.h"
#include "autopilot/CircuitReport.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/ui/Toggle.h"
#include "flight/AeroplaneCustomeController.h"
#include "flight/InputController.h"
#include "flightscene/FlightHud.h"
#include "flightscene/GamePlayManager.h"
#include "flightscene/HintCard.h"
#include "flightscene/MissionSpecs.h"
#include "flightscene/WorldLayout.h"
#include "flight/FlightAxes.h"

namespace contrail {

using namespace engine;

namespace {

/// The airfield's circuit from the world's layout, flown from the start airport.
void PlanCircuit(Autopilot& pilot, const AeroplaneCustomeController& plane, const world::Layout& w,
                 const world::Airport& a, const std::vector<Vector3>& points, float turnBank = 0.f) {
    Autopilot::Runway rw;
    rw.threshold = a.threshold();
    rw.direction = a.direction();
    rw.length = a.length;
    rw.approachSpeed = w.approachSpeed;
    const Vector3 right = Vector3::Cross(Vector3::up(), a.direction());
    std::vector<Autopilot::Waypoint> route;
    for (const Vector3& p : points) {
        Autopilot::Waypoint wp;
        wp.position = a.surfaceCentre() + right * p.x + a.direction() * p.z;
        wp.position.y = w.seaLevel + p.y;
        wp.speed = w.cruiseSpeed;
        wp.turnBank = turnBank;
        route.push_back(wp);
    }
    if (!plane.isInAir) pilot.TakeOff(rw);
    pilot.SetRoute(route);
    pilot.LandOn(rw);
}

/// Out past the airfield and up, from where the dive starts.
void PlanCrash(Autopilot& pilot, const world::Layout& w, const world::Airport& a) {
    Autopilot::Runway rw;
    rw.threshold = a.threshold();
    rw.direction = a.direction();
    rw.length = a.length;
    rw.approachSpeed = w.approachSpeed;
    const float b = w.crashBearing * 3.14159265f / 180.f;
    Autopilot::Waypoint wp;
    wp.position = a.surfaceCentre() + Vector3{std::sin(b), 0.f, std::cos(b)} * w.crashAwayFrom;
    wp.position.y = w.seaLevel + w.crashClimbTo;
    wp.speed = w.cruiseSpeed;
    pilot.TakeOff(rw);
    pilot.SetRoute({wp});
}

}  // namespace

void MissionAutopilot::Attach(AeroplaneCustomeController& plane) {
    const world::Layout& w = world::Get();
    const world::Airport* a = w.FindAirport(w.startAirport);
    if (!a) return;
    MissionSpecs* running = MissionSpecs::Running();
    plan_ = dynamic_cast<AutopilotPlan*>(running);
    planMission_ = running;
    if (plan_ && plan_->TakeControls(mode, *gameObject())) {
        handedOver_ = true;
        plan_ = nullptr;
        return;
    }
    Autopilot* p = plane.gameObject()->AddComponent<Autopilot>();
    p->rotateSpeed = w.rotateSpeed;
    p->keysOnly = mode == "keys";
    pilot_ = p;
    if (mode == "crash") {
        plan_ = nullptr;
        PlanCrash(*p, w, *a);
        return;
    }
    if (mode == "circuit") {
        // The airfield's circuit alone, whatever the flight offers on the way, and the run
        // ends once the aircraft has stopped on the runway.
        plan_ = nullptr;
        PlanCircuit(*p, plane, w, *a, w.circuitRoute.empty() ? w.route : w.circuitRoute, w.circuitBank);
        plane.gameObject()->AddComponent<CircuitReport>();
        return;
    }
    // A mission with a flight of its own is flown as it plans; the others fly the circuit. The
    // mission's own moments (FlyStep) come either way.
    if (plan_ && plan_->PlanFlight(*p, plane)) return;
    PlanCircuit(*p, plane, w, *a, w.route);
}

void MissionAutopilot::ReadAndAnswer(GamePlayManager& gpm) {
    // The briefing: read it for a second (the flight waits, frozen, while it reads), then press
    // its button.
    briefing_ += Time::unscaledDeltaTime();
    if (gpm.descriptionPrompt && gpm.descriptionPrompt->activeSelf() && briefing_ > briefingTime) {
        GameObject* accept = nullptr;
        if (Transform* t = gpm.descriptionPrompt->transform()->FindDeep("Accept")) accept = t->gameObject();
        if (accept) KeyFinger::Tap(accept);
    }
    // A tutorial card that waits for its button: read it, then tap it.
    GameObject* waiting = nullptr;
    for (HintCard* card : HintCard::Shown())
        if (card->button && card->button->activeInHierarchy()) waiting = card->button.get();
    if (!waiting) {
        hintShown_ = 0.f;
        return;
    }
    hintShown_ += Time::unscaledDeltaTime();
    if (hintShown_ > readTime && KeyFinger::Tap(waiting)) hintShown_ = 0.f;
}

void MissionAutopilot::KeepFlyingPastTheOffer() {
    // Nearly at rest on the runway, the free flight's airport offers its side missions. The
    // circuit is all this flight wants: read the offer, then decline it as a player would, and
    // roll to a stop.
    GameObject* offer = GameObject::Find("FreeModemissionAcceptPrompt");
    if (!offer || !offer->activeInHierarchy()) {
        offerShown_ = 0.f;
        return;
    }
    offerShown_ += Time::unscaledDeltaTime();
    if (offerShown_ <= readTime) return;
    if (Transform* deny = offer->transform()->FindDeep("Deny"); deny && KeyFinger::Tap(deny->gameObject()))
        offerShown_ = 0.f;
}

void MissionAutopilot::Update() {
    GamePlayManager* gpm = manager.get();
    if (!gpm) gpm = manager = GamePlayManager::_Instance;
    if (!gpm) return;
    ReadAndAnswer(*gpm);
    AeroplaneCustomeController* plane = gpm->_aeroplaneRef.get();
    if (!plane) return;
    if (!planned_) {
        planned_ = true;
        Attach(*plane);
    }
    Autopilot* ap = pilot_.get();
    if (!ap) return;
    if (mode == "crash") {
        if (!diving_) {
            const Vector3 p = plane->transform()->position();
            const world::Layout& w = world::Get();
            const world::Airport* a = w.FindAirport(w.startAirport);
            const Vector2 c = a ? a->centre : Vector2{};
            if (Vector2::Distance({p.x, p.z}, c) > w.crashAwayFrom * 0.8f &&
                plane->Altitude() > w.crashClimbTo * 0.6f) {
                diving_ = true;
                ap->setEnabled(false);
            }
        }
        if (diving_) {
            // Stick forward and full power: straight into the hillside.
            Input::SetAxis(axes::Horizontal, 0.f);
            Input::SetAxis(axes::Pitch, 1.f);
            Input::SetAxis(axes::Throttle, 1.f);
        }
        return;
    }
    // An engine that has died gives nothing more, whatever the lever says.
    if (gpm->isExploded) ap->engineOut = true;
    if (mode == "circuit") KeepFlyingPastTheOffer();
    if (plan_ && planMission_ && MissionSpecs::Running() == planMission_.get()) plan_->FlyStep(*ap);
    // Gear down for the approach, with the same toggle a player uses.
    if (ap->phase() == Autopilot::Phase::Approach || ap->phase() == Autopilot::Phase::Flare) {
        if (!controls_ || controls_->gameObject() != ap->gameObject()) controls_ = ap->GetComponent<InputController>();
        const InputController* ic = controls_.get();
        if (ic && ic->isGear && !gpm->isGearOn && gpm->GearButton) gpm->GearButton->setIsOn(true);
    }
}

}  // namespace contrail
