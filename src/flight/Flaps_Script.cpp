/*
 * Slows a fast aircraft under negative throttle by scaling its velocity each frame. Start finds
 * the body and its controller; without both, Update does nothing.
 */
#include "flight/Flaps_Script.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"
#include "flight/AeroplaneCustomeController.h"

namespace contrail {

using namespace engine;

float Flaps_Script::BleedFactor(float throttle) {
    if (throttle >= 0.f) return 1.f;
    const float m = std::fabs(throttle);
    if (m < 0.2f) return 0.999f;
    if (m < 0.5f) return 0.997f;
    if (m < 0.7f) return 0.995f;
    return 0.994f;
}

void Flaps_Script::Start() {
    if (!airplanerb) airplanerb = GetComponentInParent<Rigidbody>();
    plane_ = airplanerb ? airplanerb->gameObject()->GetComponent<AeroplaneCustomeController>()
                        : GetComponentInParent<AeroplaneCustomeController>();
}

void Flaps_Script::Update() {
    if (!plane_ || !airplanerb) return;
    // Stored before the early exits, so the field follows the throttle even when no speed is bled.
    decelerationMultiplier = plane_->ThrottleInput();
    if (decelerationMultiplier >= 0.f || airplanerb->isKinematic()) return;
    Vector3 v = airplanerb->velocity();
    if (v.magnitude() <= 120.f) return;
    const float f = BleedFactor(decelerationMultiplier);
    // Each world axis is tested separately and y is left alone: at throttle -0.6, velocity (50, 0,
    // 130) keeps its x while z drops to 129.35.
    if (std::fabs(v.z) > 90.f) v.z *= f;
    if (std::fabs(v.x) > 90.f) v.x *= f;
    airplanerb->setVelocity(v);
}

}  // namespace contrail
