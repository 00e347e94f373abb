#pragma once
// An enemy gun round: it flies straight along its muzzle (it keeps its `Target` but does not
// steer at it, so the player can fly out of a burst), lives two seconds and vanishes on any
// collision. The player's aircraft takes 5 health per "EnemyBullet" that strikes it.
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace engine {
class Rigidbody;
}

namespace contrail {

class EnemyBullet : public engine::Behaviour {
public:
    float destroyTime = 2.f;
    engine::Ref<engine::GameObject> Target;
    float speed = 300.f;
    engine::Rigidbody* rb = nullptr;

    void Awake() override;
    void OnEnable() override;
    void FixedUpdate() override;
    void Update() override;
    void OnCollisionEnter(const engine::Collision& collision) override;

private:
    float age_ = 0.f;
    bool spent_ = false;
};

}  // namespace contrail
