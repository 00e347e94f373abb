#pragma once
// Mission 9: the checkpoints with a wing walker on top of the wing. The walker keeps its balance
// while the bank stays gentle; beyond 25 degrees the clock of the top bar runs, and ten seconds
// of steep bank in all lose the walker and the mission. Any star for the second star, a roll
// made by swiping for the third.
#include <vector>

#include "engine/core/Object.h"
#include "missions/MissionScript.h"

namespace engine {
class Animator;
}

namespace contrail {

class Autopilot;
class StopPoint;

class Mission15 : public MissionScript {
public:
    /// Builds the script, its rings and its stop zone from data/missions/09.json.
    static MissionSpecs* Build(const MissionBuild& b);
    /// The autopilot's own moments of the wing walker's flight.
    void FlyStep(Autopilot& pilot) override;

    std::vector<engine::Ref<Checkpoint>> Checkpoints;
    engine::Ref<engine::GameObject> WingWalker;
    engine::Ref<engine::Transform> m_BalancePointer;
    engine::Ref<engine::Animator> m_AnimatorController;
    engine::Ref<StopPoint> stopPoint;

    bool firstObjective = false;
    bool secondObjective = false;
    bool thirdObjective = false;
    /// Seconds beyond 25 degrees of bank, over the whole flight.
    float bankTimer = 0.f;
    int checkpointsLeft = 0;
    int leftSwipes = 0, rightSwipes = 0, rolls = 0;

    unsigned hubEvents() const override { return StarTake | LeftSwipe | RightSwipe; }

    void CheckPointTriger(engine::Transform* point) override;
    void TakeOffPointTriger() override;
    void OnStarTake() override;
    void OnLeftSwipe() override;
    void OnRightSwipe() override;

    /// The balance pointer's x for the z Euler angle `a`: the folded bank, towards the low wing.
    static float PointerX(float a);

protected:
    void MissionEnable() override;
    void MissionStart() override;
    void Track() override;

private:
    void UpdatePanel();
    bool pickArmed_ = true;
    bool stopping_ = false;
    bool flightPlanned_ = false;
    float nextSwipe_ = 0.f;
    int autopilotSwipes_ = 0;
};

}  // namespace contrail
