#pragma once
// The templates of the combat side, made in code: player rounds, missiles and bombs, the enemy
// aircraft of each kind with their volumes, enemy rounds and missiles, the missile site, the
// bursts and wrecks, the objective pointer; and the weapons a fighter carries.
#include <string>

#include "missions/CombatTemplates.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace contrail {


void RegisterCombatPrefabs();

struct FighterArms {
    /// Missiles on the wings; 0: unlimited missiles from one rail.
    int mountedMissiles = 4;
    float restHeight = 0.f;
    /// Seconds between gun bursts.
    float burstInterval = 0.5f;
};
/// Puts muzzles, flashes, missiles and `FighterAeroplane` on a fighter's root.
void ArmFighter(engine::GameObject& root, const FighterArms& arms);

/// The enemy side of a flight scene: the spawner with its kinds and the pointer template under
/// `hud` (circuits are the mission's).
void BuildEnemySide(engine::Transform* hud);

}  // namespace contrail
