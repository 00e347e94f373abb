#pragma once
// A star to fly through: it spins, and the first pass of the aircraft counts it through the hub,
// leaves a burst of sparkles behind and switches the star off.
#include <string>

#include "engine/core/Behaviour.h"

namespace engine {
class Collider;
}

namespace contrail {

class StarProp : public engine::Behaviour {
public:
    /// The sparkle template left where the star was (a registered prefab name).
    std::string starPartical;
    bool isChecked = false;
    int speed = 5;  // degrees per frame

    void Update() override;
    void OnTriggerEnter(engine::Collider* other) override;
    void Take();
};

}  // namespace contrail
