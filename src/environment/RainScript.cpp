/*
 * Measures the target's velocity from its last two positions, places the emitter ahead by it and
 * passes it to the particles.
 */
#include "environment/RainScript.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"

namespace contrail {

using namespace engine;

void RainScript::Update() {
    Transform* t = target.get();
    if (!t) return;
    const Vector3 p = t->position();
    const float dt = Time::deltaTime();
    Vector3 v{};
    if (hasLast_ && dt > 1e-5f) v = (p - last_) / dt;
    // A jump (a cut to another view) is not motion.
    if (v.magnitude() > 400.f) v = {};
    // Stored even after a jump, so the next frame measures from the new place.
    last_ = p;
    hasLast_ = true;
    // At 100 units per second a lead of 0.45 puts the emitter 45 ahead.
    transform()->setPosition(p + v * lead + Vector3{0.f, height, 0.f});
    if (ParticleSystem* ps = rain.get()) ps->stretchFrameVelocity = v;
}

}  // namespace contrail
