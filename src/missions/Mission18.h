#pragma once
// Mission 16: a lightning strike on a night cargo flight through a thunderstorm. After the strike
// the hull counts down the time left to get down; any stop ends the mission, a stop with half
// the hull or more earns the second star, and a stop in the first or second airport's zone
// earns the second or the third.
#include "engine/core/Coroutine.h"
#include "engine/core/Object.h"
#include "missions/MissionScript.h"
#include "missions/StrikeCountdown.h"

namespace contrail {

class StopPoint;

class Mission18 : public MissionScript {
public:
    static MissionSpecs* Build(const MissionBuild& b);

    int explosionTime = 20;
    float timeTOReachGround = 200.f;
    engine::Ref<StopPoint> airport1, airport2;

    bool firstObjective = true;
    bool secondObjective = false;
    bool thirdObjective = false;
    bool isExploded = false;
    StrikeCountdown countdown;

    void TakeOffPointTriger() override;

protected:
    void MissionEnable() override;
    void MissionStart() override;
    void Track() override;
    void EndedUpdate() override;

private:
    engine::Coroutine DamageAfterStrike();
    bool told_ = false;
};

}  // namespace contrail
