#pragma once
// Small helpers of the sandbox scene: a chase camera until the real camera rig exists, arrow
// keys for a player at a desktop, and the circuit's summary for headless runs.
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace contrail {

/// Follows a target from behind and above, smoothly.
class ChaseCamera : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> target;
    float distance = 16.f;
    float height = 4.f;
    float stiffness = 4.f;  // per second
    void LateUpdate() override;
};

/// Arrow keys bank and pitch, W and S move the throttle, B toggles the brake.
class SandboxKeyboard : public engine::Behaviour {
public:
    void Update() override;

private:
    bool brake_ = false;
};

/// Reports the circuit flown by the aircraft's autopilot and ends the run once it has stopped.
class CircuitReport : public engine::Behaviour {
public:
    void Start() override;
    void Update() override;
    bool finished() const { return finished_; }

private:
    void Publish(bool done);
    bool finished_ = false;
};

/// Gives the camera object its renderer-side camera.
void AttachSandboxCamera(engine::GameObject& cameraObject);

}  // namespace contrail
