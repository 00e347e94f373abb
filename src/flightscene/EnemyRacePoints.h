#pragma once
// The race point of the harder race: the same counting of rivals as a `RaceCheckedPoint`, but
// flying it out of turn loses the race, and a pass swaps its glow for the passed one.
#include <array>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace engine {
class Collider;
}

namespace contrail {

class MissionSpecs;

class EnemyRacePoints : public engine::Behaviour {
public:
    engine::Ref<EnemyRacePoints> preRacePoint;
    bool isChecked = false;
    int NoOfEnemy = 3;
    std::array<bool, 3> _enemyTrigger{false, false, false};
    int lastEnemy = -1;
    float rotatedAngle = 0.f;
    bool isCheckedEnemy = false;
    engine::Ref<engine::GameObject> changePartical;
    engine::Ref<engine::GameObject> currentPartical;
    engine::Ref<MissionSpecs> mission;

    void OnTriggerEnter(engine::Collider* other) override;
    void OnTriggerStay(engine::Collider* other) override;

    void PlayerEnters();
    void RivalEnters(engine::GameObject* racer, int index);
};

}  // namespace contrail
