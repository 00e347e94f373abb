#pragma once
// Mission 3: race three rivals over the race points. The race is lost only when all three are
// home before the player; a star on the way is the second star, and never using double speed
// the third. The HUD shows the points left and the player's place.
#include <vector>

#include "engine/core/Object.h"
#include "missions/MissionScript.h"
#include "missions/RaceCountdown.h"
#include "missions/RaceHud.h"

namespace engine {
class Text;
}

namespace contrail {

class RaceCheckedPoint;
class AeroplaneRaceAIController;

class Mission10 : public MissionScript {
public:
    /// Builds the script, its race and its stars from data/missions/03.json.
    static MissionSpecs* Build(const MissionBuild& b);
    /// The autopilot waits on the line for "GO".
    void FlyStep(Autopilot& pilot) override { racehud::HoldForGo(pilot, countdown, startBrake_); }

    std::vector<engine::Ref<RaceCheckedPoint>> m_Checkpoints;
    std::vector<engine::Ref<AeroplaneRaceAIController>> m_Enemys;
    engine::Ref<RaceCheckedPoint> lastPoint;
    float AllRacePoint = 0.f;
    RaceCountdown countdown;  // `timer` of the countdown, 4 at construction

    bool firstObjective = true;
    bool secondObjective = false;
    bool thirdObjective = true;
    int passed = 0;
    bool finished = false;
    /// The place line under the counter.
    engine::Ref<engine::Text> placeText;

    unsigned hubEvents() const override { return StarTake | Speed2x | EnemyDestroy; }

    void RacePointTrigger(engine::Transform* point) override;
    void EnemyRacePointTrigger(engine::Transform* point, engine::GameObject* racer) override;
    void OnStarTake() override;
    void OnSpeed2x() override { thirdObjective = false; }

    /// The player's place now (1 is the lead).
    int Place() const;

protected:
    void MissionEnable() override;
    void MissionStart() override;
    void Track() override;

private:
    void UpdatePanel();
    void Marker(int index, bool on);
    racehud::Standings standings_;
    bool raceStarted_ = false;
    bool startBrake_ = false;
};

}  // namespace contrail
