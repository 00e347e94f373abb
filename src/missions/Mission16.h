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
    int noOfStars = 0;
    int maxTurnAngle = 25;
    float goodsHealth = 100.f;  // the comfort level
    float maximum = 1.f;

    bool firstObjective = true;
    bool secondObjective = false;
    bool thirdObjective = true;
    BankGauge comfort;

    int missionIndex() const override { return 16; }
    unsigned hubEvents() const override { return StarTake; }

    void TakeOffPointTriger() override;
    void OnStarTake() override;

protected:
    void MissionEnable() override;
    void MissionStart() override;
    void Track() override;

private:
    void FlyStep(Autopilot& pilot);
    StarGoal stars_;
    bool planned_ = false;
};

}  // namespace contrail
