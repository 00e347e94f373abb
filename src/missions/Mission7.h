#pragma once
// Mission 15: land the freighter and stop; all stars, and stopping in the green zone rather
// than a red one, for the extra stars.
#include "engine/core/Object.h"
#include "missions/MissionScript.h"

namespace contrail {

class StopPoint;

class Mission7 : public MissionScript {
public:
    /// Builds the script and its course from data/missions/15.json.
    static MissionSpecs* Build(const MissionBuild& b);

    engine::Ref<StopPoint> greenZone;
    int noOfStarInGame = 0;

    bool firstObjective = true;
    bool secondObjective = false;
    bool thirdObjective = false;

    unsigned hubEvents() const override { return StarTake; }

    void TakeOffPointTriger() override;
    void OnStarTake() override;

protected:
    void MissionEnable() override;

private:
    StarGoal stars_;
};

}  // namespace contrail
