#pragma once
// The names of the combat side's templates: the scene builders make them, the combat missions
// put them in the world by name.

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

}  // namespace contrail
