#pragma once
// A dropped tank on its parachute: it plays its fall, then the tank model goes and the open
// parachute stays.
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace engine {
class Animator;
}

namespace contrail {

class ParachuteTank : public engine::Behaviour {
public:
    engine::Ref<engine::Animator> _animation;
    /// The fall's state on `_animation`; while the animator is in it, the fall is playing.
    std::string fallState = "Fall";
    engine::Ref<engine::GameObject> tankModel;
    engine::Ref<engine::GameObject> _parachute;

    void Start() override;
    void Update() override;
    bool landed() const { return landed_; }

private:
    bool landed_ = false;
};

}  // namespace contrail
