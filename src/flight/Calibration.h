#pragma once
// The tilt calibration panel: two live indicators of the device's pitch and roll readings.
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace contrail {

class TilltController;

class Calibration : public engine::Behaviour {
public:
    engine::Ref<TilltController> pitchTilt;
    engine::Ref<TilltController> rollTilt;
    engine::Ref<engine::Transform> verticalIndicator;
    engine::Ref<engine::Transform> horizontalIndicator;
    engine::Ref<engine::GameObject> calibrationPanel;

    void Update() override;
    /// The calibration button: the panel closes a second later.
    void ChangeCalibration();
};

}  // namespace contrail
