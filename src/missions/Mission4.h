#pragma once
// Mission 6: something goes wrong with the seaplane. Ten seconds in the pilot is warned, ten
// more and the engine is gone; the hull's countdown then runs and the aircraft must be brought
// down onto the water and stopped before it runs out. All stars for the second star, a landing
// with more than thirty per cent of the countdown left for the third.
#include "engine/core/Coroutine.h"
#include "engine/core/Object.h"
#include "missions/MissionScript.h"

namespace contrail {

class Autopilot;

class Mission4 : public MissionScript {
public:
    /// Builds the script and its stars from data/missions/06.json.
    static MissionSpecs* Build(const MissionBuild& b);
    /// Warned that something is wrong, the autopilot lands straight ahead on the sea.
    void FlyStep(Autopilot& pilot) override;

    int noOfStars = 0;
    float timerToReachGround = 90.f;
    engine::Ref<engine::GameObject> ThrotelUpEmergencyTutorial;

    bool firstObjective = true;
    bool secondObjective = false;
    bool thirdObjective = false;
    /// The countdown after the engine failure; it runs while `countdownRunning`.
    float countdown = 0.f;
    bool countdownRunning = false;
    bool isExploded = false;

    unsigned hubEvents() const override { return StarTake; }
    void OnStarTake() override;

    /// The health fraction the bar shows: what is left of the countdown.
    float HealthFraction() const { return timerToReachGround > 0.f ? countdown / timerToReachGround : 0.f; }

protected:
    void MissionEnable() override;
    void MissionStart() override;
    void Track() override;

private:
    engine::Coroutine Emergency();
    engine::Coroutine ThrottleHint();
    StarGoal stars_;
    bool throttleHintShown_ = false;
    bool warned_ = false;
    bool landingPlanned_ = false;
};

}  // namespace contrail
