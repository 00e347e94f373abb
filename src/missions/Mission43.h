#pragma once
// Mission 8: a lightning strike on a passenger flight. Twenty calm seconds, then the strike; five
// seconds later the engine is failing and the hull counts down the time left to land. A landing
// at the first airport earns the second star, at the second the third; only the first landing
// of the flight counts. A stop in the zone ends the mission.
#include "engine/core/Coroutine.h"
#include "engine/core/Object.h"
#include "missions/MissionScript.h"
#include "missions/StrikeCountdown.h"

namespace contrail {

class Mission43 : public MissionScript {
public:
    static MissionSpecs* Build(const MissionBuild& b);

    int explosionTime = 20;
    float timeTOReachGround = 200.f;
    engine::Ref<engine::Transform> endPoint1, endPoint2;

    bool firstObjective = false;
    bool secondObjective = false;
    bool thirdObjective = false;
    bool isExploded = false;
    StrikeCountdown countdown;

    void TakeOffPointTriger() override;

protected:
    void MissionEnable() override;
    void MissionStart() override;
    void Track() override;

private:
    engine::Coroutine DamageAfterStrike();
    bool landed_ = false;
    bool told_ = false;
    bool stopping_ = false;
};

}  // namespace contrail
