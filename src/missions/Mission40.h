#pragma once
// Mission 22: eject and let the aircraft strike the enemy. The guns are locked; once the enemy is
// in the missile view the game slows and the timing beacon swings: eject in its middle and the
// empty aircraft, flown by the scripted controller, turns into the enemy. A good release wins
// after ten seconds (perfect: the third star); the enemy struck after an ejection wins too.
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "missions/MissionScript.h"

namespace engine {
class RectTransform;
class Texture2D;
}  // namespace engine

namespace contrail {

class Mission40 : public MissionScript {
public:
    /// Builds the script from data/missions/22.json (the fight comes when it starts).
    static MissionSpecs* Build(const MissionBuild& b);
    /// The autopilot fights from the air start.
    bool PlanFlight(Autopilot& pilot, AeroplaneCustomeController& plane) override;

    std::shared_ptr<engine::Texture2D> ActionButtonSprite;
    std::string playerWithParachuteObject = "Parachutist";
    float MissionCompletTime = 120.f;
    engine::Ref<engine::RectTransform> beaconRectTransform;
    float prefectEjectTimer = 1.f;
    float max = 166.f, min = -166.f;
    bool firstObjective = true, secondObjective = false, thirdObjective = false;
    bool isEjected = false;
    bool isEnemyInView = false;
    engine::Ref<engine::GameObject> enemy;
    /// The beacon's phase, shared by every instance of the class.
    static float t;

    unsigned hubEvents() const override { return ActionButtonPress | EnemyFound | EnemyGone | EnemyDestroy; }
    void OnActionButtonPress() override;
    void OnEnemyFound(engine::GameObject* e) override;
    void OnEnemyGone(engine::GameObject* e) override;
    void OnEnemyDestroy() override;

    /// The beacon's pointer position now.
    float BeaconValue() const;

protected:
    void MissionEnable() override;
    void MissionStart() override;
    void Track() override;

private:
    void ActionButton(bool on);
    /// After the ejection the empty aircraft's crash is the plan, not a failure: the report
    /// still goes through.
    void ReportAfterEjection();
    TimingBeacon beacon_;
    bool failed_ = false;
};

}  // namespace contrail
