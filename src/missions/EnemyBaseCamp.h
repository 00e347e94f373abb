#pragma once
// A ground missile site. While the player's aircraft is inside its volume it launches a missile
// at once and then one every `timeDiffrance` seconds; entering and leaving the volume each pop up
// a message. It shows red on the radar.
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace engine {
class Collider;
class Transform;
}  // namespace engine

namespace contrail {

class EnemyBaseCamp : public engine::Behaviour {
public:
    std::string MissileObject = "EnemyMissile";
    engine::Ref<engine::Transform> missileSpawn;
    float timeDiffrance = 6.f;
    float currentTime = 0.f;

    void Start() override { currentTime = 0.f; }
    void OnTriggerEnter(engine::Collider* other) override;
    void OnTriggerStay(engine::Collider* other) override;
    void OnTriggerExit(engine::Collider* other) override;

    int launched() const { return launched_; }

private:
    void Launch(engine::Collider* other);
    long long lastStayFrame_ = -1;
    int launched_ = 0;
};

}  // namespace contrail
