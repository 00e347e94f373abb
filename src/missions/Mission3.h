#pragma once
// Mission 5: take the seaplane to the stop zone on the water; all stars, and inside the time
// goal, for the extra stars.
#include "engine/core/Math.h"
#include "missions/MissionScript.h"

namespace contrail {

class Mission3 : public MissionScript {
public:
    /// Builds the script and its course from data/missions/05.json.
    static MissionSpecs* Build(const MissionBuild& b);

    int noOfStars = 0;
    float timeToCompleteMission = 240.f;
    engine::Color lowTime = engine::Color::FromHex(0x7CFC9A);
    engine::Color normalColor = engine::Color::FromHex(0xE5484D);

    bool firstObjective = true;
    bool secondObjective = false;
    bool thirdObjective = false;
    float timer = 0.f;

    unsigned hubEvents() const override { return StarTake; }

    void TakeOffPointTriger() override;
    void OnStarTake() override;

protected:
    void MissionEnable() override;
    void Track() override;

private:
    StarGoal stars_;
};

}  // namespace contrail
