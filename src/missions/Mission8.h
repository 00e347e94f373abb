#pragma once
// Mission 21: fragile goods through the rings in their order, against a time budget. Banking
// past the goods' limit flashes the danger screen and costs quality, which the bar shows; a
// ring flown out of order fails the mission. Thirty seconds to spare for the second star, more
// than half the quality delivered for the third.
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "missions/BankGauge.h"
#include "missions/MissionScript.h"

namespace engine {
class Image;
}

namespace contrail {

class Autopilot;

class Mission8 : public MissionScript {
public:
    /// Builds the script and its rings from data/missions/21.json.
    static MissionSpecs* Build(const MissionBuild& b);
    /// The autopilot's own moments of the cargo flight.
    void FlyStep(Autopilot& pilot) override;

    std::vector<engine::Ref<Checkpoint>> checkpointScript;
    engine::Ref<engine::Image> dangerScreen;
    float dangerScreenBlinkFactor = 4.f;
    int maxTurnAngle = 30;
    float missionTimer = 240.f;
    engine::Color starColor = engine::Color::FromHex(0x7CFC9A);
    engine::Color normalColor = engine::Color::FromHex(0xE5484D);
    float maximum = 1.f, minimum = 0.f;

    bool isFirstObjCompleted = true;
    bool isSecondObjCompleted = false;
    bool isThirdObjCompleted = false;
    float elapsed = 0.f;
    int passed = 0;
    BankGauge goods;

    /// The blink's phase, shared by every instance of the script.
    static float blinkT;


    void CheckPointTriger(engine::Transform* point) override;
    void TakeOffPointTriger() override;

protected:
    void MissionEnable() override;
    void MissionStart() override;
    void Track() override;

private:
    void UpdatePanel();
    bool planned_ = false;
};

}  // namespace contrail
