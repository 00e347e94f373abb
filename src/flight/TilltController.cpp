/*
 * Reads the accelerometer as a stick. Update has Measure turn the acceleration into a calibrated
 * angle and then a value from -1 to 1, which goes to a named input axis or to one coordinate of
 * the virtual mouse. The named axis is registered while the component is enabled.
 */
#include "flight/TilltController.h"

#include <cmath>

#include "engine/input/Input.h"

namespace contrail {

using namespace engine;

float TilltController::DeviceAngle(const Vector3& a, AxisOption axis) {
    if (a == Vector3::zero()) return 0.f;  // no sensor: neutral
    // A sideways reading of 0, -1, 0 gives 0 degrees; a forward reading with x at 0.5 gives about
    // 26.6.
    float rad = axis == AxisOption::ForwardAxis ? std::atan2(a.x, 1.f) : std::atan2(a.z, -a.y);
    return rad * Mathf::Rad2Deg;
}

float TilltController::ValueForAngle(float angle) const {
    // With full tilt at 25, an angle of 12.5 lies 0.75 along the range and gives 0.5.
    return 2.f * Mathf::InverseLerp(-fullTiltAngle, fullTiltAngle, angle) - 1.f;
}

float TilltController::Measure(const Vector3& acceleration) {
    float angle = 0.f;
    // Without a reading the offsets are skipped too, or a calibrated stick would sit deflected.
    if (acceleration != Vector3::zero())
        angle = DeviceAngle(acceleration, tiltAroundAxis) + centreAngleOffset - changeOffsetAngle;
    angleC = angle;
    return ValueForAngle(angle);
}

void TilltController::OnEnable() {
    if (mapping.type == MappingType::NamedAxis && !mapping.axisName.empty())
        Input::RegisterAxis(mapping.axisName);  // replaces an axis of the same name
}

void TilltController::OnDisable() {
    if (mapping.type == MappingType::NamedAxis && !mapping.axisName.empty())
        Input::UnregisterAxis(mapping.axisName);
}

void TilltController::Update() {
    const float value = Measure(Input::acceleration());
    const float w = static_cast<float>(Input::screenWidth());
    // Starts from the present position so that the two unmapped coordinates are kept.
    Vector3 p = Input::virtualMousePosition();
    switch (mapping.type) {
        case MappingType::NamedAxis:
            if (axis_.name() != mapping.axisName) axis_ = InputAxis(mapping.axisName);
            Input::SetAxis(axis_, value);
            return;
        case MappingType::MousePositionX:
            p.x = value * w;
            break;
        case MappingType::MousePositionY:
            p.y = value * w;
            break;
        case MappingType::MousePositionZ:
            p.z = value * w;
            break;
    }
    Input::SetVirtualMousePosition(p);
}

void TilltController::changeOffset() {
    // Includes the centre offset, which then cancels in Measure: calibrated at a raw 10 with
    // offset 5 this stores 15, and a raw 10 reads 0 again.
    changeOffsetAngle = DeviceAngle(Input::acceleration(), tiltAroundAxis) + centreAngleOffset;
    if (tiltAroundAxis == AxisOption::SidewaysAxis) sidewaysCalibrated = true;
}

}  // namespace contrail
