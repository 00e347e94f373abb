#pragma once
// A player gun round. It homes on the enemy that was in the gun view when it was fired (turning
// to face it exactly every step) or flies straight, lives two seconds and vanishes on any
// collision. It does no damage itself: the enemy it strikes reads its "PlayerBullet" tag.
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace engine {
class Rigidbody;
}

namespace contrail {

class Bullet : public engine::Behaviour {
public:
    float destroyTime = 2.f;
    engine::Ref<engine::GameObject> Target;
    float speed = 420.f;
    engine::Rigidbody* rb = nullptr;

    void Awake() override;
    void OnEnable() override;
    void FixedUpdate() override;
    void Update() override;
    void OnCollisionEnter(const engine::Collision& collision) override;

    /// Seconds flown since it was fired.
    float age() const { return age_; }

private:
    void Spend();
    float age_ = 0.f;
    bool spent_ = false;
};

}  // namespace contrail
