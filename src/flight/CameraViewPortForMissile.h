#pragma once
// The missile's view volume in front of the camera: enemies entering and leaving it are
// announced on the hub, and the missile launcher locks onto them.
#include "engine/core/Behaviour.h"

namespace engine {
class Collider;
class GameObject;
}  // namespace engine

namespace contrail {

/// The object an enemy collider stands for: the owner of its rigid body, else its own object.
engine::GameObject* EnemyObjectOf(engine::Collider* other);
/// Whether the flight has a player aircraft right now.
bool FlightHasPlayerAircraft();

class CameraViewPortForMissile : public engine::Behaviour {
public:
    void OnTriggerEnter(engine::Collider* other) override;
    void OnTriggerExit(engine::Collider* other) override;
};

}  // namespace contrail
