#pragma once
// The start scene's starter: the game runs at normal speed again, and the start panel's
// loading bar leads to the main menu.
#include "engine/core/Behaviour.h"

namespace contrail {

class StartScene : public engine::Behaviour {
public:
    void Start() override;
};

}  // namespace contrail
