#pragma once
// The volumes around an enemy aircraft that make it a threat: a wide one in which it chases the
// player, a narrow one in which it breaks off (so it does not ram), and two views ahead of its
// nose in which it fires missiles and the gun. Each reacts to the player's aircraft (colliders
// tagged "Player") entering, staying in and leaving it.
//
// They sense by shape, not by physics: a volume a kilometre wide would otherwise be tested
// against every collider it spans (the terrain most of all) in every step, for the sake of one
// aircraft. Each step a volume tests where the player's aircraft is against its sphere or box
// and calls its trigger hooks as a trigger collider would.
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class Collider;
class Transform;
}  // namespace engine

namespace contrail {

class AeroplaneCustomAIController;

class EnemyVolume : public engine::Behaviour {
public:
    /// A sphere of `radius` about the volume's origin, or (radius 0) a box of `size` about it,
    /// in the volume's own frame.
    float radius = 0.f;
    engine::Vector3 size{10.f, 10.f, 10.f};
    /// Who it senses; the flight's aircraft when unset.
    engine::Ref<engine::Collider> player;

    bool Contains(const engine::Vector3& worldPoint) const;
    bool playerInside() const { return inside_; }

    void FixedUpdate() override;
    void OnDisable() override { inside_ = false; }

private:
    engine::Collider* Player();
    bool inside_ = false;
};

/// The wide detection volume: the player inside it becomes the target; leaving it sends the
/// aircraft back to its circuit.
class EnemyTriggerForEnterPlayer : public EnemyVolume {
public:
    engine::Ref<AeroplaneCustomAIController> _AI;
    engine::Ref<engine::Transform> wayPointTarget;
    void OnTriggerEnter(engine::Collider* other) override;
    void OnTriggerExit(engine::Collider* other) override;
};

/// The narrow volume: too close, break off to the circuit; out of it again, back on the player.
class EnemyTriggerForTooClosePlayer : public EnemyVolume {
public:
    engine::Ref<AeroplaneCustomAIController> _AI;
    engine::Ref<engine::Transform> wayPointTarget;
    void OnTriggerEnter(engine::Collider* other) override;
    void OnTriggerExit(engine::Collider* other) override;
};

class EnemyViewPortForMissile : public EnemyVolume {
public:
    engine::Ref<AeroplaneCustomAIController> _AI;
    void OnTriggerStay(engine::Collider* other) override;
};

class EnemyViewPortForBullet : public EnemyVolume {
public:
    engine::Ref<AeroplaneCustomAIController> _AI;
    void OnTriggerStay(engine::Collider* other) override;
};

}  // namespace contrail
