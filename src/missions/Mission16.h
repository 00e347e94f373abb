#pragma once
// Mission 17: passengers through a night thunderstorm. Banking past 25 degrees costs them
// comfort, which the bar shows; when it is all but gone they faint and the mission is lost. All
// stars for the second star, the comfort kept above half for the third.
#include "missions/BankGauge.h"
#include "missions/MissionScript.h"

namespace contrail {

class Autopilot;

class Mission16 : public MissionScript {
public:
    /// Builds the script and its stars from data/missions/17.json.
    static MissionSpecs* Build(const MissionBuild& b);
    /// The autopilot's own moments of the passenger flight.
    void FlyStep(Autopilot& pilot) override;

    int noOfStars = 0;
    int maxTurnAngle = 25;
    float goodsHealth = 100.f;  // the comfort level
    float maximum = 1.f;

    bool firstObjective = true;
    bool secondObjective = false;
    bool thirdObjective = true;
    BankGauge comfort;

    unsigned hubEvents() const override { return StarTake; }

    void TakeOffPointTriger() override;
    void OnStarTake() override;

protected:
    void MissionEnable() override;
    void MissionStart() override;
    void Track() override;

private:
    StarGoal stars_;
    bool planned_ = false;
};

}  // namespace contrail
