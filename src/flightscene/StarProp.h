#pragma once
// A star to fly through: it spins, and the first pass of the aircraft counts it through the hub,
// leaves a burst of sparkles behind and switches the star off.
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace engine {
class Collider;
class Transform;
}

namespace contrail {

class StarProp : public engine::Behaviour {
public:
    /// The sparkle template left where the star was (a registered prefab name).
    std::string starPartical;
    bool isChecked = false;
    int speed = 5;  // degrees per frame
    /// What spins: the star's look, never the trigger itself, so the spin moves nothing the
    /// physics sees and can be left out where nothing is shown.
    engine::Ref<engine::Transform> look;

    void Update() override;
    void OnTriggerEnter(engine::Collider* other) override;
    void Take();
};

}  // namespace contrail
