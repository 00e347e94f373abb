#pragma once
// Spins a propeller at a fixed rate per frame, whatever the engine does (display aircraft).
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace contrail {

class PropellerRotator : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> propeller;
    /// Degrees per frame.
    int speed = 20;

    void Update() override;
};

}  // namespace contrail
