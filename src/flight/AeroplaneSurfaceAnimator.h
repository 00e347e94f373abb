#pragma once
// Moves the control surfaces with the flight model's control values: ailerons with roll,
// elevator with pitch, rudder with yaw, and the two halves of a V-tail with both.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class Transform;
}

namespace contrail {

class AeroplaneCustomeController;

class AeroplaneSurfaceAnimator : public engine::Behaviour {
public:
    enum class SurfaceType {
        Aileron = 0,
        Elevator = 1,
        Rudder = 2,
        RuddervatorNegative = 3,
        RuddervatorPositive = 4
    };
    struct ControlSurface {
        engine::Ref<engine::Transform> transform;
        /// Degrees at full input.
        float amount = 0.f;
        SurfaceType type = SurfaceType::Aileron;
        engine::Quaternion originalLocalRotation{};
    };

    float m_Smoothing = 5.f;
    std::vector<ControlSurface> m_Surfaces;

    void Start() override;
    void Update() override;

    /// The extra rotation (Euler degrees) of a surface for the given control values.
    static engine::Vector3 Deflection(SurfaceType type, float amount, float roll, float pitch,
                                      float yaw);

private:
    AeroplaneCustomeController* plane_ = nullptr;
};

}  // namespace contrail
