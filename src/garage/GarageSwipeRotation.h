#pragma once
// The garage's orbit camera: the camera rides an orbit target placed on the shown aircraft,
// and a swipe (finger or mouse drag), the arrow keys or a gamepad's stick turn the target round
// the aircraft and tilt it, easing in and dying away.
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class Camera;
class Transform;
}  // namespace engine

namespace contrail {

struct AeroplaneObject;

class GarageSwipeRotation : public engine::Behaviour {
public:
    float speed = 5.f;
    /// Where the target sits relative to the model (its middle, not its wheels).
    float xAxis = 0.f, yAxis = 1.2f, zAxis = 0.f;
    /// The tilt stays between these (degrees; positive looks down on the aircraft).
    float minX = -5.f, maxX = 50.f;

    /// The object the camera rides: this component's own transform unless set.
    engine::Ref<engine::Transform> target;
    engine::Ref<engine::Camera> cam;

    /// Frames since the last reset; the first one places the target.
    int frameCounter = 0;

    /// Puts the target on `model`'s place on the turntable (`home`: where it rests, also while
    /// it still glides in) and the camera at the aircraft's garage placement.
    void Focus(engine::Transform* model, engine::Vector3 home, const AeroplaneObject& aircraft);
    /// Starts over on the next frame (a new aircraft was chosen).
    void ResetRotation() { frameCounter = 0; }

    /// A drag of the touch area: pixels moved since the last frame; `touch` for a finger (the
    /// mouse turns faster per pixel, as its deltas are smaller).
    void Drag(engine::Vector2 delta, bool touch);
    /// Held keys or a stick: -1..1 for turning right/left and tilting down/up.
    void Steer(float yawAxis, float pitchAxis);

    void Update() override;

    /// The turn and tilt applied so far about the aircraft (degrees).
    float yaw() const { return yawTotal_; }
    float pitch() const { return pitchTotal_; }
    float yawRequest() const { return yawRequest_; }

private:
    void Place();
    void Follow();
    engine::Vector3 cameraLocalPosition_;
    engine::Quaternion cameraLocalRotation_;
    engine::Ref<engine::Transform> model_;
    engine::Vector3 home_;
    const AeroplaneObject* aircraft_ = nullptr;
    float yawRequest_ = 0.f, pitchRequest_ = 0.f;
    float yawApplied_ = 0.f, pitchApplied_ = 0.f;
    float yawTotal_ = 0.f, pitchTotal_ = 0.f;
};

}  // namespace contrail
