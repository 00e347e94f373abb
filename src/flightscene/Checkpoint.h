#pragma once
// A checkpoint ring: the first pass of the player's aircraft marks it, swaps its effects and its
// radar picture, plays the checkpoint sound and tells the running mission.
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"

namespace engine {
class Collider;
}

namespace contrail {

class MissionSpecs;

class Checkpoint : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> currentPartical;
    engine::Ref<engine::GameObject> checkedPartical;
    /// The radar picture once passed.
    engine::Sprite m_ChangeMarkerSprite;
    bool isChecked = false;
    /// The mission this point belongs to (its mission object's script).
    engine::Ref<MissionSpecs> mission;

    void OnTriggerEnter(engine::Collider* other) override;
    /// The pass itself, as the trigger does it.
    void Pass();
};

}  // namespace contrail
