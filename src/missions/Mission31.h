#pragma once
// Mission 11: find the carrier at night in a thunderstorm and land on it; every star for the
// second star, down and stopped on the deck within the star time for the third.
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "missions/MissionScript.h"

namespace contrail {

class CarrierDeck;

class Mission31 : public MissionScript {
public:
    /// Builds the script, its stars and the carrier with its deck zone from data/missions/11.json.
    static MissionSpecs* Build(const MissionBuild& b);
    /// The deck moves: the autopilot lands on where it is now, as a deck is flown, onto the
    /// wires with no float, braking at once.
    void FlyStep(Autopilot& pilot) override;

    engine::Ref<engine::Transform> endpoint;
    float takeOffHeight = 10.f;
    int missionTimeforStar = 240;
    int noOfStars = 0;
    engine::Color safeColor = engine::Color::FromHex(0x7CFC9A);
    engine::Color dangerColor = engine::Color::FromHex(0xE5484D);
    /// The ship itself, for the autopilot's approach to its moving deck.
    engine::Ref<CarrierDeck> carrier;

    bool firstObjective = false;
    bool secondObjective = false;
    bool thirdObjective = false;
    float missionTimer = 0.f;
    bool hasTakenOff = false;

    unsigned hubEvents() const override { return StarTake; }

    void TakeOffPointTriger() override;
    void OnStarTake() override;

protected:
    void MissionEnable() override;
    void MissionStart() override;
    void Track() override;

private:
    StarGoal stars_;
};

}  // namespace contrail
