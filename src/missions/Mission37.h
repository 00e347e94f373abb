#pragma once
// Mission 14: one plane flees along its circuit and must be shot down before the clock runs out.
// It flies slower the more it is hit, as a damaged aircraft would. Any star for the second star,
// the shoot-down within the time limit for the third.
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "missions/MissionScript.h"

namespace contrail {

class AeroplaneCustomAIController;

class Mission37 : public MissionScript {
public:
    /// Builds the script and its stars from data/missions/14.json (the chase; the enemy comes
    /// when it starts).
    static MissionSpecs* Build(const MissionBuild& b);
    /// The autopilot chases from the air start.
    bool PlanFlight(Autopilot& pilot, AeroplaneCustomeController& plane) override;

    engine::Ref<engine::GameObject> enemy;
    int missionEndTimer = 180;
    engine::Color safeColor = engine::Color::FromHex(0x7CFC9A);
    engine::Color dangerColor = engine::Color::FromHex(0xE5484D);
    bool firstObjective = false, secondObjective = false, thirdObjective = false;
    float timer = 0.f;

    unsigned hubEvents() const override { return StarTake | EnemyDestroy; }
    void OnStarTake() override {
        if (stars_.Take()) secondObjective = true;
    }
    void OnEnemyDestroy() override;

    /// The fleeing plane's speed at health `h`.
    static float SpeedAt(float h);

protected:
    void MissionEnable() override;
    void MissionStart() override;
    void Track() override;

private:
    engine::Ref<AeroplaneCustomAIController> ai_;
    StarGoal stars_{StarGoal::Kind::Any};
};

}  // namespace contrail
