#pragma once
// The physics layers the game sorts its colliders into, so that whole families never test each
// other: shots pass through shots, and the long sensing volumes (weapon views, an enemy's chase
// and firing volumes) never test the terrain or the sea, which cost most to test against.
namespace contrail::layers {

inline constexpr int Default = 0;
/// Rounds, missiles and bombs.
inline constexpr int Shots = 8;
/// Trigger volumes that only look for aircraft.
inline constexpr int Senses = 10;
/// The terrain and the sea.
inline constexpr int Ground = 11;

/// Sets the pairs that never meet. Physics settings are global; every builder that makes such
/// colliders calls this.
void IgnoreUnmetPairs();

}  // namespace contrail::layers
