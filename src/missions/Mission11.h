#pragma once
// Mission 26: the stunt course against the clock. Every gate wants its bank (level, or on a
// wing); swipes roll the aircraft onto a wing and back, and the course teaches them on the way.
// Every star for the second star, home with time left for the third.
#include <vector>

#include "engine/core/Coroutine.h"
#include "engine/core/Object.h"
#include "missions/MissionScript.h"

namespace contrail {

class RacePoints;

class Mission11 : public MissionScript {
public:
    /// Builds the script, its stars and its stunt gates from data/missions/26.json.
    static MissionSpecs* Build(const MissionBuild& b);
    /// The autopilot swipes onto a wing just before a wing-down gate and back to level after it,
    /// and answers the swipe lessons with the swipe they ask for.
    void FlyStep(Autopilot& pilot) override;

    std::vector<engine::Ref<RacePoints>> gates;
    int noOfInGameStar = 0;
    float MissionCompletTime = 280.f;
    engine::Ref<engine::GameObject> leftSwipeTutorial, rightSwipeTutorial, cameraButtonObject;

    bool firstObjective = true;
    bool secondObjective = false;
    bool thirdObjective = false;
    int gatesLeft = 0;
    bool rollTutorial = true;  // true: no swipe lesson running
    bool finished = false;

    unsigned hubEvents() const override { return StarTake | LeftSwipe | RightSwipe; }

    void CheckPointTriger(engine::Transform* point) override;
    void OnStarTake() override;
    void OnLeftSwipe() override;
    void OnRightSwipe() override;

    bool leftHintShowing() const { return leftSwipeTutorial && leftSwipeTutorial->activeSelf(); }
    bool rightHintShowing() const { return rightSwipeTutorial && rightSwipeTutorial->activeSelf(); }

protected:
    void MissionEnable() override;
    void MissionStart() override;
    void Track() override;

private:
    float swipeCooldown_ = 0.f, lessonRead_ = 0.f;  // the autopilot's timing
    engine::Coroutine ShowLater(engine::Ref<engine::GameObject> hint, float seconds);
    void UpdatePanel();
    StarGoal stars_;
    bool leftStarted_ = false, rightStarted_ = false, leftDone_ = false;
};

}  // namespace contrail
