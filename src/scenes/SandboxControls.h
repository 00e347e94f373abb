#pragma once
// Small helpers of the sandbox scene: the circuit's summary for headless runs, and a camera
// for scenes without the camera rig. A player's keys are the desktop controls'.
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace contrail {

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
