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

namespace art {
class Text3D;
}

class FreeModeSpeedTrapPoint : public engine::Behaviour {
public:
    bool isChecked = false;
    engine::Sprite m_ChangeMarkerSprite;
    float minimumSpeed = 200.f;  // km/h
    /// The sign over the trap that says its speed.
    engine::Ref<art::Text3D> _text3D;

    void Start() override;
    /// Puts a speed sign `above` units over the trap's centre, its letters `height` tall.
    void AddSign(float above, float height);

    void OnTriggerEnter(engine::Collider* other) override;
    /// A pass at `speedKmh`; true when it counted.
    bool Pass(float speedKmh);
};

}  // namespace contrail
