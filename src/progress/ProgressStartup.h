#pragma once
// Start-up of the progress subsystem, called once by the game's boot code after the engine and
// the data folder are set up.
namespace contrail::progress {

/// Creates the object that holds the two catalogue containers for the whole run (unless it
/// exists already) and runs their start-up checks in the order that matters: the aircraft
/// file first (rebuilt while "Game Version" is still below 10), then the mission catalogue
/// (created or loaded, then upgraded, which writes "Game Version" 10). Also makes the engine's
/// shutdown flush the store. False when no engine is running to hold them.
bool RunStartupChecks();

}  // namespace contrail::progress
