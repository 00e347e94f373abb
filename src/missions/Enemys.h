#pragma once
// The enemy side of a flight: it spawns enemy aircraft by kind on numbered circuits and gives
// each (and any scripted aircraft a mission wants found) an objective pointer with a health bar.
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace contrail {

class WayPoints;

class Enemys : public engine::Behaviour {
public:
    static Enemys* Instance;

    /// Enemy templates by kind.
    std::vector<std::string> allEnemyType;
    std::vector<engine::Ref<WayPoints>> wayPoints;
    /// The objective-pointer template (inactive); copies go under its parent. `pointerPrefab`
    /// builds a copy's contents.
    engine::Ref<engine::GameObject> pointer;
    std::string pointerPrefab = "EnemyPointer";
    std::string EnemyCarrier;

    Enemys();
    ~Enemys() override;

    /// A new enemy of kind `EnemyType` at the first waypoint of circuit `wayPointIndex`, flying
    /// it; null when there is no such kind.
    engine::GameObject* SpawnEnemy(int EnemyType, int wayPointIndex);
    /// An objective pointer and health bar for `EnemyObject` (which carries an
    /// AeroplaneCustomAIController).
    void setPointer(engine::GameObject* EnemyObject);

    /// Every enemy spawned here that is still flying.
    std::vector<engine::GameObject*> Alive() const;

private:
    std::vector<engine::Ref<engine::GameObject>> spawned_;
    int serial_ = 0;
};

}  // namespace contrail
