#pragma once
// The volumes around an enemy aircraft that make it a threat: a wide one in which it chases the
// player, a narrow one in which it breaks off (so it does not ram), and two views ahead of its
// nose in which it fires missiles and the gun. Each reacts to colliders tagged "Player".
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace engine {
class Collider;
class Transform;
}  // namespace engine

namespace contrail {

class AeroplaneCustomAIController;

/// The wide detection volume: the player inside it becomes the target; leaving it sends the
/// aircraft back to its circuit.
class EnemyTriggerForEnterPlayer : public engine::Behaviour {
public:
    engine::Ref<AeroplaneCustomAIController> _AI;
    engine::Ref<engine::Transform> wayPointTarget;
    void OnTriggerEnter(engine::Collider* other) override;
    void OnTriggerExit(engine::Collider* other) override;
};

/// The narrow volume: too close, break off to the circuit; out of it again, back on the player.
class EnemyTriggerForTooClosePlayer : public engine::Behaviour {
public:
    engine::Ref<AeroplaneCustomAIController> _AI;
    engine::Ref<engine::Transform> wayPointTarget;
    void OnTriggerEnter(engine::Collider* other) override;
    void OnTriggerExit(engine::Collider* other) override;
};

class EnemyViewPortForMissile : public engine::Behaviour {
public:
    engine::Ref<AeroplaneCustomAIController> _AI;
    void OnTriggerStay(engine::Collider* other) override;
};

class EnemyViewPortForBullet : public engine::Behaviour {
public:
    engine::Ref<AeroplaneCustomAIController> _AI;
    void OnTriggerStay(engine::Collider* other) override;
};

}  // namespace contrail
