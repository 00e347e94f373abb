#pragma once
// Every sound of the game is synthesised in code and found by resource path, like the panels
// and prefabs. RegisterGameSounds only records the recipes; a clip is made the first time
// something loads its path, so start-up pays for nothing it does not play.
namespace contrail {

/// Registers all game sounds with engine::AudioClips. Safe to call again (it re-registers).
void RegisterGameSounds();

/// The resource paths, for code that would rather not spell them out.
namespace SoundPaths {
// Interface.
inline constexpr const char* Button = "Sounds/Button";  // every panel button
inline constexpr const char* FDBtn = "Sounds/FDBtn";    // the operation-event panels
inline constexpr const char* Deny = "Sounds/Deny";      // not allowed / not enough coins
inline constexpr const char* Win = "Sounds/Win";        // mission complete
inline constexpr const char* Lost = "Sounds/Lost";      // mission failed
inline constexpr const char* Splash = "Sounds/Splash";  // the splash's title card
// Flight effects.
inline constexpr const char* Checkpoint = "Sounds/Checkpoint";
inline constexpr const char* Star = "Sounds/Star";
inline constexpr const char* MissileLaunch = "Sounds/MissileLaunch";
inline constexpr const char* Gun = "Sounds/Gun";  // loop
inline constexpr const char* BulletHit = "Sounds/BulletHit";
inline constexpr const char* Alarm = "Sounds/Alarm";  // loop: danger warning
inline constexpr const char* Explosion = "Sounds/Explosion";
inline constexpr const char* Thunder = "Sounds/Thunder";
// Aircraft, all loops. Made to sound right at pitch 1 for cruise power: idle sits near 0.3,
// full power with the speed bonus near 2.
inline constexpr const char* PropellerEngine = "Sounds/PropellerEngine";
inline constexpr const char* JetEngine = "Sounds/JetEngine";
inline constexpr const char* Cockpit = "Sounds/Cockpit";  // muffled cabin drone
inline constexpr const char* Wind = "Sounds/Wind";
// Music, a seamless loop.
inline constexpr const char* Music = "Sounds/Music";
}  // namespace SoundPaths

}  // namespace contrail
