#pragma once
// The autopilot in the flight scene: it takes the player's seat for headless runs, tests and
// demonstrations and plays as a person would. It reads and accepts the briefing, flies what the
// running mission plans for it (the mission frame flies a layout: the take-off, the checkpoints
// and stars in order, the approach and the stop), lowers the gear for the approach and taps a
// tutorial card's button away once it has read it. It acts only through the stick, the
// throttle, the brake and the on-screen buttons.
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace contrail {

class Autopilot;
class AeroplaneCustomeController;
class GamePlayManager;
class FlightControls;
class MissionSpecs;
class InputController;

/// A mission's side of the autopilot, offered by the running mission's script.
class AutopilotPlan {
public:
    virtual ~AutopilotPlan() = default;
    /// Sets `pilot` up to fly the mission from where `plane` stands. False when there is nothing
    /// to fly: the autopilot then flies the airfield's circuit.
    virtual bool PlanFlight(Autopilot& pilot, AeroplaneCustomeController& plane) = 0;
    /// Every frame while the autopilot flies: the mission's own moments (a manoeuvre, a button to
    /// press). Only through `pilot` and the on-screen buttons.
    virtual void FlyStep(Autopilot& pilot) { (void)pilot; }
    /// A mission flown by a pilot of its own (the training's pupil, who follows the instructor)
    /// adds it to `autopilotObject` here, for every mode, and returns true; the autopilot then
    /// only reads the briefing.
    virtual bool TakeControls(const std::string& mode, engine::GameObject& autopilotObject) {
        (void)mode;
        (void)autopilotObject;
        return false;
    }
};

class MissionAutopilot : public engine::Behaviour {
public:
    /// "crash" climbs away from the airfield and dives into the ground; "circuit" flies the
    /// airfield's circuit with steep turns, lands, stops and ends the run; anything else flies
    /// the running mission, or the circuit when it has nothing to fly.
    std::string mode;
    engine::Ref<GamePlayManager> manager;
    /// Real seconds before the autopilot accepts the briefing.
    float briefingTime = 1.f;
    /// Real seconds a tutorial card stays up before the autopilot taps its button.
    float readTime = 1.5f;

    void Update() override;

    /// The autopilot flying the player's aircraft, once it has taken the controls.
    Autopilot* pilot() const { return pilot_.get(); }

private:
    void Attach(AeroplaneCustomeController& plane);
    void ReadAndAnswer(GamePlayManager& gpm);
    void KeepFlyingPastTheOffer();

    engine::Ref<Autopilot> pilot_;
    /// The running mission's plan, and the mission it belongs to: the plan is flown only while
    /// that mission is alive and still the running one.
    AutopilotPlan* plan_ = nullptr;
    engine::Ref<MissionSpecs> planMission_;
    /// The controls of the aircraft the autopilot flies (whether it has gear); found once.
    engine::Ref<InputController> controls_;
    bool planned_ = false;
    bool handedOver_ = false;
    bool diving_ = false;
    float briefing_ = 0.f;
    float hintShown_ = 0.f;
    float offerShown_ = 0.f;
    float swipeCooldown_ = 0.f;
    bool raceBrake_ = false;
};

}  // namespace contrail
