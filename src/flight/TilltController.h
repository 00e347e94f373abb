#pragma once
// Tilting the phone as a stick: the device's angle about one axis, measured from the
// calibrated attitude, gives full deflection at `fullTiltAngle` degrees.
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/input/Input.h"

namespace contrail {

class TilltController : public engine::Behaviour {
public:
    enum class AxisOption { ForwardAxis = 0, SidewaysAxis = 1 };
    enum class MappingType {
        NamedAxis = 0,
        MousePositionX = 1,
        MousePositionY = 2,
        MousePositionZ = 3
    };
    struct AxisMapping {
        MappingType type = MappingType::NamedAxis;
        std::string axisName;
    };

    AxisMapping mapping;
    AxisOption tiltAroundAxis = AxisOption::ForwardAxis;
    float fullTiltAngle = 25.f;
    float centreAngleOffset = 0.f;
    float changeOffsetAngle = 0.f;
    float angleC = 0.f;
    /// Set once the sideways axis has been calibrated.
    bool sidewaysCalibrated = false;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    /// Makes the device's present attitude the neutral one, for the rest of this scene.
    void changeOffset();

    /// The device's raw angle (degrees) about `axis` for an acceleration; 0 for no reading.
    static float DeviceAngle(const engine::Vector3& acceleration, AxisOption axis);
    /// Stick value in [-1, 1] for an angle in degrees.
    float ValueForAngle(float angle) const;
    /// Measures the device and returns the stick value (also stored in `angleC`).
    float Measure(const engine::Vector3& acceleration);

private:
    /// The mapping's axis, made again whenever its name is changed.
    engine::InputAxis axis_{""};
};

}  // namespace contrail
