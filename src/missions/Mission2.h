#pragma once
// Mission 2: fly the checkpoints in turn, then stop in the stop zone; all stars for the second
// star, a stop before the safe time for the third. The radar is explained on the first ring.
#include "engine/core/Coroutine.h"
#include "engine/core/Math.h"
#include "missions/MissionScript.h"

namespace contrail {

class StopPoint;

class Mission2 : public MissionScript {
public:
    /// Builds the script and its course from data/missions/02.json.
    static MissionSpecs* Build(const MissionBuild& b);

    CheckpointChain chain;
    engine::Ref<StopPoint> stopPoint;
    int noOfStars = 0;
    int safeTimer = 150;
    engine::Color safeZoneTimer = engine::Color::FromHex(0x7CFC9A);
    engine::Color dangerTimer = engine::Color::FromHex(0xE5484D);
    engine::Ref<engine::GameObject> miniMapTutorialObject;

    bool firstObjective = true;
    bool secondObjective = false;
    bool thirdObjective = false;
    float timer = 0.f;
    bool isStopped = false;
    bool isMinimapTutorialDone = false;
    bool isMinimapTutorialShowing = false;

    unsigned hubEvents() const override { return StarTake; }

    void CheckPointTriger(engine::Transform* point) override;
    void TakeOffPointTriger() override;
    void OnStarTake() override;
    /// The tutorial's button.
    void MinMapTutorialDone();

protected:
    void MissionEnable() override;
    void Track() override;

private:
    engine::Coroutine MinimapTutorial(float seconds);
    void UpdatePanel();
    StarGoal stars_;
};

}  // namespace contrail
