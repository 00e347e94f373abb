#pragma once
// Missions 24 and 30: shoot down every enemy. The second star for health at 50 or more at the
// end, the third within the time goal. Mission 30 (`Mission35_II`) is the same fight at night
// against the night fighters, with a clock that counts down.
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "missions/MissionScript.h"

namespace contrail {

class Mission35 : public MissionScript {
public:
    /// Builds the script from data/missions/24.json (the fight; its enemies come when it starts).
    static MissionSpecs* Build(const MissionBuild& b);
    /// The autopilot fights from the air start.
    bool PlanFlight(Autopilot& pilot, AeroplaneCustomeController& plane) override;

    int noOfEnemy = 4;
    int MissionCompleteTimer = 200;
    bool firstObjective = true, secondObjective = false, thirdObjective = false;
    float timer = 0.f;
    int destroyed = 0;
    std::vector<engine::Ref<engine::GameObject>> enemies;

    unsigned hubEvents() const override { return EnemyDestroy; }
    void OnEnemyDestroy() override;

protected:
    void MissionEnable() override;
    void MissionStart() override;
    void Track() override;
    void EndedUpdate() override;

    virtual int EnemyKind() const { return 0; }
    virtual bool WithinTimeGoal() const { return static_cast<float>(MissionCompleteTimer) > timer; }
    virtual void ShowClockNow();
    void UpdatePanel();
};

class Mission35_II : public Mission35 {
public:
    /// Builds the script from data/missions/30.json.
    static MissionSpecs* Build(const MissionBuild& b);


protected:
    void MissionStart() override;
    void Track() override;
    void EndedUpdate() override;
    int EnemyKind() const override { return 2; }
    bool WithinTimeGoal() const override { return timer < static_cast<float>(MissionCompleteTimer); }
    void ShowClockNow() override;
    void ShowHealthNow();
};

}  // namespace contrail
