#pragma once
// Mission 12: join the tanker and take on fuel until the gauge reads full. Fuel flows only
// while the aircraft is in the refuelling area behind the tanker, and leaving it never loses
// fuel. A star for the second star, full before the time goal for the third.
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "missions/MissionScript.h"

namespace contrail {

class AeroplaneCustomAIController;
class ReFuelingArea;

class Mission14 : public MissionScript {
public:
    /// Builds the script, its stars and the tanker from data/missions/12.json.
    static MissionSpecs* Build(const MissionBuild& b);
    /// The tanker join-up: the autopilot comes up behind the drogue, then holds the refuelling
    /// area by matching the tanker's speed and closing the last metres slowly.
    void FlyStep(Autopilot& pilot) override;

    engine::Ref<engine::GameObject> refuellingPlane;
    engine::Ref<ReFuelingArea> _reFuelingArea;
    float refuellingFactor = 1.f;
    float timer = 150.f;
    engine::Ref<engine::GameObject> bigRefuelMeter;
    engine::Color inTimeColor = engine::Color::FromHex(0x7CFC9A);
    engine::Color overTimeColor = engine::Color::FromHex(0xE5484D);
    float currentFuel = 30.f;

    bool firstObjective = true;
    bool secondObjective = false;
    bool thirdObjective = true;
    float elapsed = 0.f;
    bool overTime = false;
    bool full = false;

    unsigned hubEvents() const override { return StarTake; }
    void OnStarTake() override { secondObjective = true; }

    /// Fuel after `dt` seconds in the area.
    static float Refuel(float fuel, float dt, float factor) { return fuel + dt * 15.f * factor; }

protected:
    void MissionEnable() override;
    void MissionStart() override;
    void Track() override;

private:
    engine::Ref<AeroplaneCustomAIController> tanker_;
};

}  // namespace contrail
