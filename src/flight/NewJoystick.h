#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

namespace contrail {

/// The yoke picture beside the on-screen stick: it leans with "Pitch" and "Horizontal".
class NewJoystick : public engine::Behaviour {
public:
    void Update() override;
    /// Local Euler angles (degrees) of the yoke for the two axis values.
    static engine::Vector3 YokeAngles(float horizontal, float pitch);
};

}  // namespace contrail
