#pragma once
// The cloud layer seen above 100 m: denser with height, streaming faster with speed.
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace engine {
class ParticleSystem;
}

namespace contrail {

class CloudScript : public engine::Behaviour {
public:
    /// The clouds; this object's own particle system when left empty.
    engine::Ref<engine::ParticleSystem> cloudParticle;

    void Awake() override;
    /// Alpha = height × 0.001, simulation speed = speed × 0.04.
    void ChangeSpeedEffect(float speed, float height);
};

}  // namespace contrail
