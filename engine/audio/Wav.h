#pragma once
// WAV files, for listening to what the synthesiser makes (the game itself never reads them).
#include <string>

#include "engine/audio/AudioClip.h"

namespace engine {

/// Writes a 16-bit PCM WAV file; false if the file cannot be written.
bool WriteWav(const AudioClip& clip, const std::string& path);
/// Reads a 16-bit PCM WAV file as written above; null on any other format or error.
AudioClipPtr ReadWav(const std::string& path);

}  // namespace engine
