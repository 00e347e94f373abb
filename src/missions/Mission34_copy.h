#pragma once
// Mission 18: the bombing run. Four ground targets, five bombs. Flying into the target area
// brings up the drop hint; the action button releases a bomb, and the camera rides it down while
// the aircraft waits. A bomb counts for the target nearest to where it came into the area. Four
// targets down wins; the second star within the time goal, the third for every star.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Coroutine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "missions/MissionScript.h"

namespace engine {
class Collider;
class Texture2D;
class Text;
}  // namespace engine

namespace contrail {

class Mission34_copy : public MissionScript {
public:
    /// Builds the script and its stars from data/missions/18.json (the targets come when it
    /// starts).
    static MissionSpecs* Build(const MissionBuild& b);
    /// The autopilot's bombing run from the air start.
    bool PlanFlight(Autopilot& pilot, AeroplaneCustomeController& plane) override;

    std::string Bomb = "Bomb";
    engine::Ref<engine::Text> bombText;
    engine::Ref<engine::GameObject> bombTextObject;
    std::shared_ptr<engine::Texture2D> ActionButtonSprite;
    std::vector<engine::Ref<engine::Collider>> _colliders;
    engine::Ref<engine::GameObject> DropeBombObject;
    float timeToCompleteMission = 240.f;
    int noOfGameStar = 0;
    int noOfBomb = 5;
    bool firstObjective = true, secondObjective = true, thirdObjective = false;
    int hits = 0;
    bool isWatchingBomb = false;

    unsigned hubEvents() const override { return ActionButtonPress | StarTake; }
    void OnActionButtonPress() override;
    void OnStarTake() override;

    /// The target area's volume reports the player's aircraft and the bombs here.
    void AreaEnter(engine::Collider* other);
    void AreaExit(engine::Collider* other);
    /// Index in `_colliders` of the target nearest to `p` (strictly nearer wins), or -1.
    int NearestTarget(const engine::Vector3& p) const;

protected:
    void MissionEnable() override;
    void MissionStart() override;
    void Track() override;

private:
    engine::Coroutine WatchBomb(engine::Ref<engine::GameObject> bomb);
    void ShowBombs();
    void ActionButton(bool on);
    StarGoal stars_;
};

/// The target area's trigger volume: passes what enters and leaves to the bombing run.
class BombTargetArea : public engine::Behaviour {
public:
    engine::Ref<Mission34_copy> mission;
    void OnTriggerEnter(engine::Collider* other) override;
    void OnTriggerExit(engine::Collider* other) override;
};

}  // namespace contrail
