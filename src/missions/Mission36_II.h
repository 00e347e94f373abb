#pragma once
// Mission 25: care packages from the loading bay. Each drop zone slows the game for a moment
// and offers the drop; pressing it holds the aircraft, opens the ramp and lets the packages of
// one pass go one after another. After the last pass the mission is won five seconds later.
// All stars for the second star, the hull at half or better for the third.
#include <memory>
#include <string>

#include "engine/core/Object.h"
#include "missions/MissionScript.h"

namespace engine {
class Texture2D;
class Animator;
class Camera;
}  // namespace engine

namespace contrail {

class Autopilot;

class Mission36_II : public MissionScript {
public:
    /// Builds the script, its stars and its drop zones (the data file's checkpoints) from
    /// data/missions/25.json.
    static MissionSpecs* Build(const MissionBuild& b);
    /// The drop is offered with the game slowed: the autopilot reads it, then presses it.
    void FlyStep(Autopilot& pilot) override;

    std::string FoodPackage = "CarePackage";
    std::shared_ptr<engine::Texture2D> dropButton;
    int noOFDrops = 2;
    float dropeTimeDifrance = 0.8f;
    int noOfInGameStar = 0;
    /// Packages let go in each pass.
    int packagesPerPass = 2;

    bool firstObjective = true;
    bool secondObjective = false;
    bool thirdObjective = false;
    int dropsLeft = 0;
    bool isUnloading = false;
    int packagesLeft = 0;
    float intervalClock = 0.f;
    int released = 0;

    unsigned hubEvents() const override { return ActionButtonPress | StarTake; }

    void TankDropeTrigger(engine::GameObject* tank) override;
    void OnActionButtonPress() override;
    void OnStarTake() override;

protected:
    void MissionEnable() override;
    void MissionStart() override;
    void Track() override;

private:
    engine::Transform* Bay(int child) const;
    void FlightCamera(bool on);
    void BayAnimation(const char* state);
    StarGoal stars_;
    engine::Ref<engine::Camera> hiddenCamera_;
    bool reporting_ = false;
    float offerShown_ = 0.f;
};

}  // namespace contrail
