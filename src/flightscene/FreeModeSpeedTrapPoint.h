#pragma once
// A speed trap: the first pass of the player's aircraft at or above `minimumSpeed` (km/h, the
// rigid body's speed times the aircraft's read-out factor) marks it, swaps its radar picture,
// plays the checkpoint sound, switches it off and raises the hub's speed-trap event with its
// transform. A slower pass does nothing and leaves the trap waiting.
#include "engine/core/Behaviour.h"
#include "engine/ui/Image.h"

namespace engine {
class Collider;
}

namespace contrail {

class FreeModeSpeedTrapPoint : public engine::Behaviour {
public:
    bool isChecked = false;
    engine::Sprite m_ChangeMarkerSprite;
    float minimumSpeed = 200.f;  // km/h

    void OnTriggerEnter(engine::Collider* other) override;
    /// A pass at `speedKmh`; true when it counted.
    bool Pass(float speedKmh);
};

}  // namespace contrail
