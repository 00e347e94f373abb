#pragma once
// Mission 13: combat training against enemies that do not fire back. Each weapon is taught the
// first time an enemy comes into its view: the game slows and a hint shows the button until it is
// pressed. All enemies down wins; the second star within the star time, the third for more than
// one missile fired.
#include <vector>

#include "engine/core/Coroutine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "missions/MissionScript.h"

namespace engine {
class Animator;
}

namespace contrail {

class FighterAeroplane;

class Mission33 : public MissionScript {
public:
    /// Builds the script from data/missions/13.json (the fight; its enemies come when it starts).
    static MissionSpecs* Build(const MissionBuild& b);
    /// The autopilot fights from the air start.
    bool PlanFlight(Autopilot& pilot, AeroplaneCustomeController& plane) override;

    int noOfEnemy = 3;
    int missionTimeforStar = 150;
    engine::Ref<engine::GameObject> missileTraningTutorial, bulletTraningTutorial;
    engine::Ref<engine::Animator> missileAnimator, bulletAnimator;
    engine::Color safeColor = engine::Color::FromHex(0x7CFC9A);
    engine::Color dangerColor = engine::Color::FromHex(0xE5484D);

    bool firstObjective = false, secondObjective = false, thirdObjective = false;
    float timer = 0.f;
    int destroyed = 0;
    int missilesFired = 0;
    bool isMissileTutorialShown = false, isMissileTutorialDone = false;
    bool isBulletTutorialShown = false, isBulletTutorialDone = false;
    std::vector<engine::Ref<engine::GameObject>> enemies;

    unsigned hubEvents() const override { return EnemyDestroy | ShootMissle | ShootBullet; }

    void OnEnemyDestroy() override;
    void OnShootMissle() override;
    void OnShootBullet() override;

protected:
    void MissionEnable() override;
    void MissionStart() override;
    void Track() override;

private:
    engine::Coroutine Finish();
    engine::Ref<FighterAeroplane> fighter_;
};

}  // namespace contrail
