#pragma once
// An enemy missile, from an enemy fighter or a ground site. Launched, it homes on the player's
// aircraft by the same law as the player's missiles, lights the HUD's lock warning and its own
// radar marker, and explodes on any collision or after `destroyTime`. The player's aircraft
// takes 30 health per hit, with two seconds' grace after each.
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace engine {
class Rigidbody;
}

namespace contrail {

class EnemyMissile : public engine::Behaviour {
public:
    float destroyTime = 10.f;
    engine::Ref<engine::GameObject> Target;
    std::string m_BurntMissile = "MissileBurst";
    float speed = 95.f;
    float rotateSpeed = 1.2f;
    engine::Rigidbody* rb = nullptr;
    bool isMissileLaunch = false;
    bool isExplosion = false;

    void Awake() override;
    void OnEnable() override;
    void FixedUpdate() override;
    void Update() override;
    void OnCollisionEnter(const engine::Collision& collision) override;
    void OnDestroy() override;
    void Explosion();

    /// Enemy missiles in flight now.
    static int inFlight();

private:
    void Gone();
    float age_ = 0.f;
    bool pending_ = false;
};

}  // namespace contrail
