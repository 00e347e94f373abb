/*
 * Turns parts of the aircraft's look to match the controls. Start records the resting rotation of
 * the parts, Deflection converts control values into an offset from it, and Update eases the part
 * towards the result. Working from the resting rotation keeps errors from piling up.
 */
#include "flight/AeroplaneSurfaceAnimator.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "flight/AeroplaneCustomeController.h"

namespace contrail {

using namespace engine;

Vector3 AeroplaneSurfaceAnimator::Deflection(SurfaceType type, float amount, float roll,
                                             float pitch, float yaw) {
    switch (type) {
        case SurfaceType::Aileron:
            return {amount * roll, 0.f, 0.f};
        case SurfaceType::Elevator:
            return {amount * -pitch, 0.f, 0.f};
        case SurfaceType::Rudder:
            return {0.f, amount * yaw, 0.f};
        case SurfaceType::RuddervatorNegative:
            // The two tail halves share yaw and oppose each other in pitch: amount 20, yaw 0.5 and
            // pitch 0.25 give 5 here and 15 on the other half.
            return {0.f, 0.f, amount * (yaw - pitch)};
        case SurfaceType::RuddervatorPositive:
            return {0.f, 0.f, amount * (yaw + pitch)};
    }
    return {};
}

void AeroplaneSurfaceAnimator::Start() {
    plane_ = GetComponentInParent<AeroplaneCustomeController>();
    for (ControlSurface& s : m_Surfaces)
        if (Transform* t = s.transform.get()) s.originalLocalRotation = t->localRotation();
}

void AeroplaneSurfaceAnimator::Update() {
    // The surfaces are the look's; the forces come from the stick, not from these parts.
    if (!plane_ || !Engine::presenting()) return;
    // At 60 fps the default of 5 closes a twelfth of the gap per frame.
    const float k = m_Smoothing * Time::deltaTime();
    for (ControlSurface& s : m_Surfaces) {
        Transform* t = s.transform.get();
        if (!t) continue;
        const Vector3 e = Deflection(s.type, s.amount, plane_->RollInput(), plane_->PitchInput(),
                                     plane_->YawInput());
        const Quaternion wanted = s.originalLocalRotation * Quaternion::Euler(e);
        t->setLocalRotation(Quaternion::Slerp(t->localRotation(), wanted, k));
    }
}

}  // namespace contrail
