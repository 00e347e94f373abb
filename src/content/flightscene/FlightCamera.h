#pragma once
// The flight scene's chase camera until the full camera rig flies: it follows the aircraft from
// behind and above, and takes the slow end shots of a won or lost mission.
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "flightscene/FlightSceneLinks.h"

namespace contrail {

class FlightCamera : public engine::Behaviour, public ICameraRig {
public:
    float distance = 9.f, height = 2.2f, angle = 8.f, minDistance = 4.f;
    float stiffness = 5.f;  // per second
    engine::Ref<engine::Transform> target;
    bool isMissionComplete = false, isAeroplaneDestroy = false, isLevelStartEffect = false;

    void SetFraming(float distance, float height, bool isFighter, float angle,
                    float minDistance) override;
    void SetAircraft(engine::GameObject* target, engine::GameObject* interiorCamera,
                     AeroplaneCustomeController* controller, InputController* input,
                     float maxEnginePower) override;
    void SetLevelStartEffect(bool done) override { isLevelStartEffect = done; }
    void MissionCompleteCamera() override { isMissionComplete = true; }
    void AeroplaneDestroyCamera(engine::GameObject* target) override;

    void CameraButtonClick(int type) override;
    int view = 1;

    void LateUpdate() override;

private:
    bool placed_ = false;
};

}  // namespace contrail
