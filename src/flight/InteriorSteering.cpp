/*
 * Tilts the cockpit control each frame from the horizontal and pitch axes, keeping its current
 * local y angle.
 */
#include "flight/InteriorSteering.h"

#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "flight/FlightAxes.h"

namespace contrail {

using namespace engine;

void InteriorSteering::Update() {
    const float roll = Input::GetAxis(axes::Horizontal);
    const float pitch = Input::GetAxis(axes::Pitch);
    const float y = transform()->localEulerAngles().y;
    // Stick puts pitch on x and negated roll on z; otherwise the axes trade places, so roll 1
    // gives x = 20 by default.
    if (_steeringType == SteeringType::Stick)
        transform()->setLocalEulerAngles({pitch * maxX, y, -roll * maxZ});
    else
        transform()->setLocalEulerAngles({roll * maxX, y, pitch * maxZ});
}

}  // namespace contrail
