#pragma once
// Damage and destruction of an enemy aircraft: 5 health per player round, 30 per player missile,
// and any other collision harder than `minimumExplosion` (the ground, another aircraft) is the
// end of it. The end leaves a wreck, raises `_enemyDestroy` once and removes the aircraft.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"

namespace contrail {

class AeroplaneCustomAIController;

class EnemyAeroplaneExplossion : public engine::Behaviour {
public:
    AeroplaneCustomAIController* _AI = nullptr;
    float minimumExplosion = 10.f;
    std::string m_BurntPlane = "EnemyWreck";
    bool isExplode = false;
    bool destroyed = false;

    void Awake() override;
    void FixedUpdate() override { ++step_; }
    void OnCollisionEnter(const engine::Collision& collision) override;
    /// One collision with a collider of tag `otherTag` at `impactSpeed` (the hook calls this).
    void Hit(const std::string& otherTag, float impactSpeed);
    void Explode();

private:
    // A shot touching two of the aircraft's colliders in one step is still one hit.
    std::vector<uint64_t> struckThisStep_;
    long long struckStep_ = -1;
    long long step_ = 0;
};

}  // namespace contrail
