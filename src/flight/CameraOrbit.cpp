/*
 * Orbits a camera around a target by mouse drag and zooms it by wheel. Start seeds the two angles
 * from the current rotation; LateUpdate then turns drag into velocity, velocity into angles, and
 * angles plus distance into a pose. The velocity fades instead of stopping, so the orbit glides on
 * after the button is released.
 */
#include "flight/CameraOrbit.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"

namespace contrail {

using namespace engine;

// Folds by one turn at most before clamping: with limits -20 and 80, -370 becomes -10 and passes,
// while 100 is cut to 80.
float CameraOrbit::ClampAngle(float angle, float min, float max) {
    if (angle < -360.f) angle += 360.f;
    if (angle > 360.f) angle -= 360.f;
    return Mathf::Clamp(angle, min, max);
}

void CameraOrbit::Start() {
    const Vector3 e = transform()->eulerAngles();
    rotationYAxis = e.y;
    rotationXAxis = e.x;
    if (auto* body = GetComponent<Rigidbody>()) body->setFreezeRotation(true);
}

void CameraOrbit::LateUpdate() {
    Transform* aim = target.get();
    const Vector3 pointer = Input::mousePosition();
    // The first frame has no earlier pointer position, so its delta is zero; otherwise the view
    // would jump. The position is recorded even without a target, which keeps the delta to one
    // frame when a target appears.
    const Vector3 delta = hasPointer_ ? (pointer - lastPointer_) * 0.1f : Vector3{};
    lastPointer_ = pointer;
    hasPointer_ = true;
    if (!aim) return;

    if (Input::GetMouseButton(0)) {
        velocityX += xSpeed * delta.x * distance * 0.02f;
        velocityY += ySpeed * delta.y * 0.02f;
    }
    rotationYAxis += velocityX;
    rotationXAxis = ClampAngle(rotationXAxis - velocityY, yMinLimit, yMaxLimit);
    const Quaternion rotation = Quaternion::Euler(rotationXAxis, rotationYAxis, 0.f);

    distance = Mathf::Clamp(distance - Input::mouseScrollDelta().y * 5.f, distanceMin, distanceMax);
    RaycastHit hit;
    if (Physics::Linecast(aim->position(), transform()->position(), hit,
                          Physics::DefaultRaycastLayers, QueryTriggerInteraction::Ignore)) {
        // Something stands between the target and the camera: come in front of it. The
        // target's own shape does not count, nor may the camera pass through the target.
        const bool own = hit.transform && (hit.transform == aim || hit.transform->IsChildOf(aim));
        if (!own) distance = Mathf::Max(distanceMin, distance - hit.distance);
    }
    transform()->SetPositionAndRotation(rotation * Vector3{0.f, 0.f, -distance} + aim->position(),
                                        rotation);

    const float dt = Time::deltaTime();
    // With smoothTime 2 and a 0.02 s frame, 4% of the velocity goes.
    velocityX = Mathf::Lerp(velocityX, 0.f, dt * smoothTime);
    velocityY = Mathf::Lerp(velocityY, 0.f, dt * smoothTime);
}

}  // namespace contrail
