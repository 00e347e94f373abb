#pragma once
// A player missile. Mounted (or fresh on the rail) it is switched off; the fighter slides it off
// and switches it on, which launches it: from then on it turns towards its target by the homing
// law and flies at `speed`, and it explodes on any collision or after `destroyTime`. Like the
// bullet it does no damage itself ("PlayerMissile" on its collider says what it is).
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace engine {
class Rigidbody;
}

namespace contrail {

class Missile : public engine::Behaviour {
public:
    float destroyTime = 10.f;
    engine::Ref<engine::GameObject> Target;
    /// Template of the burst left where it explodes.
    std::string m_BurntMissile = "MissileBurst";
    float speed = 160.f;
    float rotateSpeed = 3.f;
    engine::Rigidbody* rb = nullptr;
    bool isMissileLaunch = false;
    bool isExplosion = false;

    void Awake() override;
    void OnEnable() override;
    void FixedUpdate() override;
    void Update() override;
    void OnCollisionEnter(const engine::Collision& collision) override;

    void Explosion();
    /// Back to how it sits on a rail: off, kinematic, its collider and trail off, no target.
    void Mount();
    float flightTime() const { return age_; }

private:
    float age_ = 0.f;
    bool pendingExplosion_ = false;
};

/// Shows or hides a shot's "Trail" child.
void ShowTrail(engine::GameObject& shot, bool on);

}  // namespace contrail
