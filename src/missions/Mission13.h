#pragma once
// Mission 20: follow a plane into thickening fog; the same band and allowance as mission 4,
// the clock in whole seconds, and the result half a second after the follow time.
#include <algorithm>

#include "missions/Mission12.h"

namespace contrail {

class Mission13 : public Mission12 {
public:
    /// Builds the script, its stars and the plane to follow from data/missions/20.json.
    static MissionSpecs* Build(const MissionBuild& b);

    float rememberedFog = 0.f;

    /// One frame of the fog's thickening towards 0.009 from `current`.
    static float Thicken(float current, float dt) { return current + (0.009f - current) * std::min(1.f, dt * 0.091f); }

protected:
    void MissionEnable() override;
    void MissionStart() override;
    void Track() override;
    bool foggy() const override { return true; }
    void Complete() override;

private:
    bool finishing_ = false;
};

}  // namespace contrail
