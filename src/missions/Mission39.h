#pragma once
// Mission 23: an electronic failure in a night thunderstorm. Twelve seconds into the lightning
// the controls go reversed: the stick's left banks right and its right banks left. All stars for
// the second star, a stop inside the green zone for the third.
#include "engine/core/Coroutine.h"
#include "engine/core/Object.h"
#include "missions/MissionScript.h"

namespace contrail {

class Autopilot;
class StopPoint;

class Mission39 : public MissionScript {
public:
    /// Builds the script, its stars and its zones from data/missions/23.json.
    static MissionSpecs* Build(const MissionBuild& b);
    /// The autopilot's own moments of the flight.
    void FlyStep(Autopilot& pilot) override;

    engine::Ref<StopPoint> greenZone;
    int noOfStarInGame = 0;

    bool firstObjective = true;
    bool secondObjective = false;
    bool thirdObjective = false;
    bool isReversed = false;

    unsigned hubEvents() const override { return StarTake; }

    void TakeOffPointTriger() override;
    void OnStarTake() override;

    /// The message that tells the pilot what has happened.
    static constexpr const char* kFailureText = "There is an Electronic Failure Controls are reversed";

protected:
    void MissionEnable() override;
    void MissionStart() override;
    void Track() override;

private:
    engine::Coroutine ElectronicFailure();
    StarGoal stars_;
};

}  // namespace contrail
