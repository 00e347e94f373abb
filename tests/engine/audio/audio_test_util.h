#pragma once
// Small helpers shared by the audio tests.
#include <cstddef>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace audio_test {

/// A clip of exactly `seconds` of quiet tone at 1 kHz sample rate: long enough to time, cheap.
inline engine::AudioClipPtr ClipOf(float seconds, const char* name = "test") {
    const size_t frames = static_cast<size_t>(seconds * 1000.f + 0.5f);
    return engine::AudioClip::Create(name, std::vector<float>(frames, 0.25f), 1, 1000);
}

}  // namespace audio_test
