#pragma once
// Mission 4: follow a plane, within a distance band, for the follow time. Out of the band the
// clock of the allowance runs (30 seconds for the whole flight); when it is spent the mission
// fails. A star on the way is the second star; never leaving the band is the third.
#include "engine/core/Object.h"
#include "missions/FollowMission.h"
#include "missions/MissionScript.h"

namespace contrail {

class AeroplaneCustomAIController;

class Mission12 : public MissionScript {
public:
    /// Builds the script, its stars and the plane to follow from data/missions/04.json.
    static MissionSpecs* Build(const MissionBuild& b);
    /// Station-keeping behind the plane: the autopilot chases a point just ahead of it and holds
    /// the distance with the throttle.
    void FlyStep(Autopilot& pilot) override;

    engine::Ref<engine::Transform> target;
    engine::Ref<AeroplaneCustomAIController> targetPlane;
    FollowBand band;
    engine::Color normal = engine::Color::white();
    engine::Color danger = engine::Color::FromHex(0xE5484D);
    float timeToFollow = 100.f;

    bool firstObjective = false;
    bool secondObjective = false;
    bool thirdObjective = false;
    float elapsed = 0.f;
    float distance = 0.f;

    unsigned hubEvents() const override { return StarTake; }
    void OnStarTake() override { secondObjective = true; }

protected:
    void MissionEnable() override;
    void MissionStart() override;
    void Track() override;
    /// Puts the HUD's objective pointer on the plane to follow.
    void PointAtTarget();
    /// The follow mission of the fog says "Dist from Plane" and counts whole seconds.
    virtual bool foggy() const { return false; }
    virtual void Complete();
    void TrackFollow();
    bool wasInside_ = true;
};

}  // namespace contrail
