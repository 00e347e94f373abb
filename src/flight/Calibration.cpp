/*
 * Turns the two tilt readings into a needle's rotation and a marker's height on every frame, and
 * hides the panel after a delay.
 */
#include "flight/Calibration.h"

#include "engine/core/Transform.h"
#include "flight/TilltController.h"

namespace contrail {

using namespace engine;

void Calibration::Update() {
    if (verticalIndicator && pitchTilt)
        verticalIndicator->setLocalEulerAngles({0.f, 0.f, pitchTilt->angleC * 1.2f});
    if (horizontalIndicator && rollTilt) {
        Vector3 p = horizontalIndicator->localPosition();
        // A reading of 10 puts the marker at local y 12; its x and z are kept.
        p.y = rollTilt->angleC * 1.2f;
        horizontalIndicator->setLocalPosition(p);
    }
}

void Calibration::ChangeCalibration() {
    Invoke(
        [this] {
            if (calibrationPanel) calibrationPanel->SetActive(false);
        },
        1.f);
}

}  // namespace contrail
