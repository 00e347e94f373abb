#pragma once
// The templates of the combat side, made in code: player rounds, missiles and bombs, the enemy
// aircraft of each kind with their volumes, enemy rounds and missiles, the missile site, the
// bursts and wrecks, the objective pointer; and the weapons a fighter carries.
#include <string>

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace contrail {

/// Template names.
namespace combat {
inline constexpr const char* PlayerBullet = "PlayerBullet";
inline constexpr const char* PlayerMissile = "PlayerMissile";
inline constexpr const char* PlayerBomb = "Bomb";
inline constexpr const char* EnemyBullet = "EnemyBullet";
inline constexpr const char* EnemyMissile = "EnemyMissile";
inline constexpr const char* MissileSite = "EnemyBaseCamp";
inline constexpr const char* Pointer = "EnemyPointer";
/// The plane of the chase mission: an enemy that runs instead of fighting.
inline constexpr const char* FleeingPlane = "FleeingPlane";
/// The pilot under the canopy after an ejection.
inline constexpr const char* Parachutist = "Parachutist";
/// Enemy kinds: 0 the day fighter, 1 the slow target drone, 2 the night fighter.
inline constexpr const char* EnemyKinds[] = {"Enemy0", "Enemy1", "Enemy2"};
}  // namespace combat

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
