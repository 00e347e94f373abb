#pragma once
// The cockpit yoke (or stick) follows the raw stick axes.
#include "engine/core/Behaviour.h"

namespace contrail {

class InteriorSteering : public engine::Behaviour {
public:
    enum class SteeringType { Stick = 0, JoyStick = 1 };
    SteeringType _steeringType = SteeringType::Stick;
    float maxX = 20.f;
    float maxZ = 30.f;

    void Update() override;
};

}  // namespace contrail
