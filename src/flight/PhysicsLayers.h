#pragma once
// The physics layers the game sorts its colliders into, so that whole families never test each
// other: shots pass through shots, and the long sensing volumes (weapon views, an enemy's chase
// and firing volumes) never test the terrain or the sea, which cost most to test against. The
// player's weapon views, kilometre-long boxes that always hold the player's own aircraft and
// sweep over runways, decks and course markers, meet the enemy aircraft alone, which are all
// they look for.
namespace contrail::layers {

inline constexpr int Default = 0;
/// Rounds, missiles and bombs.
inline constexpr int Shots = 8;
/// Trigger volumes that only look for aircraft.
inline constexpr int Senses = 10;
/// The terrain and the sea.
inline constexpr int Ground = 11;
/// The aircraft the player hunts: every collider tagged "Enemy". They meet everything that
/// aircraft on the default layer meet.
inline constexpr int Enemies = 12;
/// The player's weapon views, which look for enemy aircraft and nothing else.
inline constexpr int WeaponViews = 13;

/// Sets the pairs that never meet. Physics settings are global; every builder that makes such
/// colliders calls this.
void IgnoreUnmetPairs();

}  // namespace contrail::layers
