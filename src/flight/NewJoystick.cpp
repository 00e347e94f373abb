/*
 * Leans the yoke each frame by setting its local angles from the two stick axes.
 */
#include "flight/NewJoystick.h"

#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "flight/FlightAxes.h"

namespace contrail {

using namespace engine;

Vector3 NewJoystick::YokeAngles(float horizontal, float pitch) {
    // Horizontal 0.5 with pitch 1 gives (-30, 0, -20).
    return {pitch * -30.f, 0.f, horizontal * -40.f};
}

void NewJoystick::Update() {
    transform()->setLocalEulerAngles(
        YokeAngles(Input::GetAxis(axes::Horizontal), Input::GetAxis(axes::Pitch)));
}

}  // namespace contrail
