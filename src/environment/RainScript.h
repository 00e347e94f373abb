#pragma once
// Keeps the rain falling where the camera is about to be, and slants its streaks by the
// camera's own motion, so flying fast through a storm drives the rain at the windscreen.
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class ParticleSystem;
class Transform;
}  // namespace engine

namespace contrail {

class RainScript : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> target;
    engine::Ref<engine::ParticleSystem> rain;
    /// Seconds of the target's travel the emitter leads it by.
    float lead = 0.45f;
    /// Height of the emitter above the target.
    float height = 14.f;

    void Update() override;

private:
    engine::Vector3 last_{};
    bool hasLast_ = false;
};

}  // namespace contrail
