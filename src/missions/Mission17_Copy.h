#pragma once
// Mission 19: the harder race over the race points. A point flown out of turn loses it, and so
// does a third rival home first; a second rival home first costs the second star, and double
// speed the third.
#include <vector>

#include "engine/core/Object.h"
#include "missions/MissionScript.h"
#include "missions/RaceCountdown.h"
#include "missions/RaceHud.h"

namespace engine {
class Text;
}

namespace contrail {

class EnemyRacePoints;
class AeroplaneRaceAIController;

class Mission17_Copy : public MissionScript {
public:
    /// Builds the script, its race and its stars from data/missions/19.json.
    static MissionSpecs* Build(const MissionBuild& b);
    /// The autopilot waits on the line for "GO".
    void FlyStep(Autopilot& pilot) override { racehud::HoldForGo(pilot, countdown, startBrake_); }

    std::vector<engine::Ref<EnemyRacePoints>> checkpoints;
    std::vector<engine::Ref<AeroplaneRaceAIController>> rivals;
    engine::Ref<EnemyRacePoints> lastPoint;
    int AllRacePoint = 0;
    RaceCountdown countdown;

    bool firstObjective = true;
    bool secondObjective = true;
    bool thirdObjective = true;
    /// The player is home: from now nothing in the race changes the result.
    bool finished = false;
    engine::Ref<engine::Text> placeText;

    unsigned hubEvents() const override { return Speed2x | EnemyDestroy; }

    void RacePointTrigger(engine::Transform* point) override;
    void EnemyRacePointTrigger(engine::Transform* point, engine::GameObject* racer) override;
    void OnSpeed2x() override { thirdObjective = false; }

    int Place() const;

protected:
    void MissionEnable() override;
    void MissionStart() override;
    void Track() override;

private:
    void UpdatePanel();
    int passed_ = 0;
    racehud::Standings standings_;
    bool raceStarted_ = false;
    bool startBrake_ = false;
};

}  // namespace contrail
