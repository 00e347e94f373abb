#pragma once
// The aircraft carrier steaming slowly along its heading: a kinematic body, so an aircraft that
// lands on its deck rolls on a moving surface (the wheels take the deck's own speed into
// account) and, once stopped, travels with the ship.
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
class Rigidbody;
class Transform;
}  // namespace engine

namespace contrail {

class CarrierDeck : public engine::Behaviour {
public:
    /// Knots would be the sailor's unit; metres a second keep it with the flight's. Slow enough
    /// that an aircraft at rest on the deck reads as stopped to the stop zone.
    float speed = 2.5f;
    float deckLength = 480.f;
    float deckWidth = 72.f;
    /// The deck's top above the ship's origin (the waterline).
    float deckHeight = 22.f;

    void Awake() override;
    void FixedUpdate() override;

    /// A point on the deck's centre line, `along` metres from the stern, where it is now.
    engine::Vector3 DeckPoint(float along) const;
    /// The ship's heading as a level unit vector.
    engine::Vector3 heading() const;
    engine::Vector3 velocity() const;

    /// Builds a carrier at `waterline` facing `headingDegrees`: the look, the deck (tag "RunWay"),
    /// the hull and island (tag "Ground"), under `parent`.
    static CarrierDeck* Build(engine::Transform* parent, const engine::Vector3& waterline, float headingDegrees,
                              float speed);

private:
    engine::Rigidbody* body_ = nullptr;
};

}  // namespace contrail
