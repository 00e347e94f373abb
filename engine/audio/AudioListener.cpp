/*
 * Keeps the list of enabled listeners together with the master volume and global pause that all of
 * them share. Enabling puts a listener at the end of the list, disabling or destroying takes it
 * out, and the current one is found by searching from the end. Changing the pause first settles
 * every registered source, since their positions depend on it.
 */
#include "engine/audio/AudioListener.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioRegistry.h"
#include "engine/audio/AudioSource.h"

namespace engine {

namespace audio_detail {
std::vector<AudioListener*>& EnabledListeners() {
    static std::vector<AudioListener*> listeners;
    return listeners;
}
}  // namespace audio_detail

namespace {
float g_volume = 1.f;
bool g_pause = false;

void Forget(AudioListener* l) {
    auto& v = audio_detail::EnabledListeners();
    v.erase(std::remove(v.begin(), v.end(), l), v.end());
}
}  // namespace

AudioListener::~AudioListener() {
    Forget(this);
}

float AudioListener::volume() {
    return g_volume;
}

void AudioListener::setVolume(float v) {
    // NaN is ignored because clamp would let it through.
    if (!std::isnan(v)) g_volume = std::clamp(v, 0.f, 1.f);
}

bool AudioListener::pause() {
    return g_pause;
}

void AudioListener::setPause(bool paused) {
    if (paused == g_pause) return;
    // Everything catches up to now under the old rule before the new one holds.
    for (AudioSource* s : audio_detail::Sources()) s->Settle();
    g_pause = paused;
}

AudioListener* AudioListener::current() {
    auto& v = audio_detail::EnabledListeners();
    // Newest first, skipping listeners that are in the list but not active.
    for (auto it = v.rbegin(); it != v.rend(); ++it)
        if ((*it)->isActiveAndEnabled()) return *it;
    return nullptr;
}

void AudioListener::OnEnable() {
    // Removing first keeps a listener from appearing twice and moves a re-enabled one to the
    // newest place.
    Forget(this);
    audio_detail::EnabledListeners().push_back(this);
    hasLastPosition_ = false;
    velocity_ = {};
}

void AudioListener::OnDisable() {
    Forget(this);
}

}  // namespace engine
