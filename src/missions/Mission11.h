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

    int missionIndex() const override { return 25; }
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
    engine::Coroutine ShowLater(engine::Ref<engine::GameObject> hint, float seconds);
    void UpdatePanel();
    StarGoal stars_;
    bool leftStarted_ = false, rightStarted_ = false, leftDone_ = false;
};

}  // namespace contrail
