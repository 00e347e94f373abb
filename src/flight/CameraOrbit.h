#pragma once
// Drag to orbit, wheel to zoom: the camera of display views (menus, the garage's showroom).
// Pointer movement is read like the editor's mouse axes, a tenth of the pixels moved.
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class Transform;
}

namespace contrail {

class CameraOrbit : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> target;
    float distance = 5.f;
    float xSpeed = 120.f;
    float ySpeed = 120.f;
    float yMinLimit = -20.f;
    float yMaxLimit = 80.f;
    float distanceMin = 0.5f;
    float distanceMax = 15.f;
    float smoothTime = 2.f;

    float rotationYAxis = 0.f;  // heading
    float rotationXAxis = 0.f;  // pitch
    float velocityX = 0.f;
    float velocityY = 0.f;

    void Start() override;
    void LateUpdate() override;

    /// Folds into [-360, 360] and clamps.
    static float ClampAngle(float angle, float min, float max);

private:
    engine::Vector3 lastPointer_{};
    bool hasPointer_ = false;
};

/// The same orbit under the second name the display scenes use.
class CameraOrbitnew : public CameraOrbit {};

}  // namespace contrail
