#pragma once
// Internal to the audio module: the live sources and listeners, in the order they appeared.
// One thread runs the engine, so plain vectors do.
#include <vector>

namespace engine {

class AudioSource;
class AudioListener;

namespace audio_detail {
std::vector<AudioSource*>& Sources();
/// Listeners between OnEnable and OnDisable, oldest first.
std::vector<AudioListener*>& EnabledListeners();
}  // namespace audio_detail

}  // namespace engine
