#pragma once
// Mission 7: bring the passengers down near the end point, gear down; all stars, and a stop
// inside the stop zone, for the extra stars.
#include "engine/core/Object.h"
#include "missions/MissionScript.h"

namespace contrail {

class Mission9 : public MissionScript {
public:
    /// Builds the script and its course from data/missions/07.json.
    static MissionSpecs* Build(const MissionBuild& b);

    engine::Ref<engine::Transform> endPoint;
    engine::Ref<engine::GameObject> gearTutorial;
    int noOfStars = 0;
    float endPointRange = 200.f;

    bool isFirstObjCompleted = true;
    bool isSecondObjCompleted = false;
    bool isThirdObjCompleted = false;
    bool isCompleting = false;

    unsigned hubEvents() const override { return StarTake | Gear; }

    void TakeOffPointTriger() override;
    void OnStarTake() override;
    void OnGear(bool down) override;

protected:
    void MissionEnable() override;
    void Track() override;

private:
    StarGoal stars_;
};

}  // namespace contrail
