#pragma once
// Jet exhaust: the flames stream faster with the throttle.
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace engine {
class ParticleSystem;
}

namespace contrail {

class AeroplaneCustomeController;

class AeroplaneJetEngine : public engine::Behaviour {
public:
    engine::Ref<engine::ParticleSystem> exhaust1;
    engine::Ref<engine::ParticleSystem> exhaust2;

    void Start() override;
    void Update() override;

private:
    AeroplaneCustomeController* plane_ = nullptr;
};

}  // namespace contrail
