#pragma once
// Tells the native side, one second into the flight scene, that a flight is under way.
#include "engine/core/Behaviour.h"

namespace contrail {

class GameScene : public engine::Behaviour {
public:
    void Start() override;
};

}  // namespace contrail
