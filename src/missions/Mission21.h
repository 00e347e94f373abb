#pragma once
// Mission 27: pass every speed trap before the clock runs out. Double speed costs the second
// star; the third needs the average of the speeds at the traps to reach the goal.
#include <vector>

#include "missions/MissionScript.h"

namespace contrail {

class Mission21 : public MissionScript {
public:
    /// Builds the script, its speed traps and its stars from data/missions/27.json.
    static MissionSpecs* Build(const MissionBuild& b);

    int noOfSpeedTraps = 0;
    float timeToCompleteMission = 200.f;
    /// The goal for the average speed at the traps, in the flight model's forward speed (m/s).
    float AverageSpeed = 100.f;

    bool firstObjective = true;
    bool secondObjective = true;
    bool thirdObjective = false;
    int passed = 0;
    std::vector<float> speeds;
    float average = 0.f;

    unsigned hubEvents() const override { return SpeedTrap | Speed2x; }

    void OnSpeedTrap(engine::Transform* trap) override;
    void OnSpeed2x() override { secondObjective = false; }

    /// The mean of the speeds, 0 for none.
    static float Average(const std::vector<float>& speeds);

protected:
    void MissionEnable() override;
    void MissionStart() override { speeds.clear(); }
    void Track() override;

private:
    void UpdatePanel();
};

}  // namespace contrail
