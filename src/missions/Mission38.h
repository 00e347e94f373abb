#pragma once
// Mission 28: a missile finds the fighter at night. Crippled, the engine dying, the pilot must
// reach a safe zone and eject there on the timing beacon: a release in the beacon's middle fifth
// wins ten seconds later (its middle tenth for the third star); anywhere else the mission is
// lost, and so it is when the clock runs out. Any star for the second star.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Coroutine.h"
#include "engine/core/Object.h"
#include "missions/MissionScript.h"

namespace engine {
class Texture2D;
class RectTransform;
}  // namespace engine

namespace contrail {

class Autopilot;

class Mission38 : public MissionScript {
public:
    static MissionSpecs* Build(const MissionBuild& b);
    /// Over the safe zone the autopilot watches the beacon and ejects in its middle.
    void FlyStep(Autopilot& pilot) override;
    void AircraftLost(engine::GameObject* wreck, bool missionHandlesLoss) override;

    std::string missile = "EnemyMissile";
    engine::Ref<engine::Transform> spawnPoint;
    std::shared_ptr<engine::Texture2D> jumpButton;
    std::string playerWithParachuteObject = "Parachutist";
    std::vector<engine::Ref<engine::Transform>> endPoint;
    engine::Ref<engine::GameObject> stopZone, stopBeacon;
    float timeTOReachGround = 240.f;
    int noOfMissiel = 1;
    float startingVelocity = 20.f;
    float max = 166.f, min = -166.f;

    bool firstObjective = false;
    bool secondObjective = false;
    bool thirdObjective = false;
    bool isEjected = false;
    bool overSafeZone = false;
    /// The beacon's phase, shared by every instance of the class.
    static float t;

    unsigned hubEvents() const override { return StarTake | ActionButtonPress; }
    void OnStarTake() override;
    void OnActionButtonPress() override;
    float BeaconValue() const;

protected:
    void MissionEnable() override;
    void MissionStart() override;
    void Track() override;

private:
    engine::Coroutine MissileRoutine();
    void Launch();
    TimingBeacon beacon_;
    engine::Ref<engine::RectTransform> pointer_;
    engine::Ref<engine::GameObject> parachutist_;
    bool hitTold_ = false;
};

}  // namespace contrail
