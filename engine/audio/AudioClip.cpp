#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <atomic>
#include <map>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {

namespace {

uint64_t NextClipId() {
    static std::atomic<uint64_t> next{1};
    return next++;
}

bool ValidShape(const std::string& name, size_t count, int channels, int frequency) {
    if (channels != 1 && channels != 2) {
        Log::Warning("audio clip '" + name + "': " + std::to_string(channels) +
                     " channels; only mono and stereo are supported");
        return false;
    }
    if (frequency <= 0) {
        Log::Warning("audio clip '" + name + "': sample rate must be positive");
        return false;
    }
    (void)count;
    return true;
}

}  // namespace

AudioClipPtr AudioClip::Create(std::string name, std::vector<float> samples, int channels,
                               int frequency) {
    if (!ValidShape(name, samples.size(), channels, frequency)) return nullptr;
    samples.resize(samples.size() - samples.size() % static_cast<size_t>(channels));
    auto clip = std::shared_ptr<AudioClip>(new AudioClip());
    clip->name_ = std::move(name);
    clip->channels_ = channels;
    clip->frequency_ = frequency;
    clip->frames_ = static_cast<int>(samples.size() / static_cast<size_t>(channels));
    clip->format_ = AudioSampleFormat::Float32;
    clip->pcmF_ = std::move(samples);
    clip->id_ = NextClipId();
    return clip;
}

AudioClipPtr AudioClip::Create(std::string name, std::vector<int16_t> samples, int channels,
                               int frequency) {
    if (!ValidShape(name, samples.size(), channels, frequency)) return nullptr;
    samples.resize(samples.size() - samples.size() % static_cast<size_t>(channels));
    auto clip = std::shared_ptr<AudioClip>(new AudioClip());
    clip->name_ = std::move(name);
    clip->channels_ = channels;
    clip->frequency_ = frequency;
    clip->frames_ = static_cast<int>(samples.size() / static_cast<size_t>(channels));
    clip->format_ = AudioSampleFormat::Int16;
    clip->pcm16_ = std::move(samples);
    clip->id_ = NextClipId();
    return clip;
}

float AudioClip::Sample(int frame, int channel) const {
    if (frame < 0 || frame >= frames_ || channel < 0 || channel >= channels_) return 0.f;
    size_t i =
        static_cast<size_t>(frame) * static_cast<size_t>(channels_) + static_cast<size_t>(channel);
    if (format_ == AudioSampleFormat::Float32) return pcmF_[i];
    return static_cast<float>(pcm16_[i]) / 32767.f;
}

// ---------------------------------------------------------------------------------------------

namespace {

struct Entry {
    AudioClips::Builder builder;
    AudioClipPtr clip;
    AudioClipPtr silent;  // stands in where nothing is heard
    bool warned = false;
};

// std::less<> lets string_view look-ups go without building a string.
std::map<std::string, Entry, std::less<>>& Registry() {
    static std::map<std::string, Entry, std::less<>> registry;
    return registry;
}

}  // namespace

void AudioClips::Register(std::string path, Builder builder) {
    Entry& e = Registry()[std::move(path)];
    e.builder = std::move(builder);
    e.clip.reset();
    e.silent.reset();
    e.warned = false;
}

AudioClipPtr AudioClips::Load(std::string_view path) {
    auto& reg = Registry();
    auto it = reg.find(path);
    if (it == reg.end()) {
        Log::Warning("no sound registered at '" + std::string(path) + "'");
        return nullptr;
    }
    Entry& e = it->second;
    if (e.clip) return e.clip;
    if (!e.builder) return nullptr;
    if (!Engine::presenting()) {
        // Nobody listens: a clip of no length under the same name, and no synthesis at all.
        if (!e.silent) e.silent = AudioClip::Create(std::string(path), std::vector<int16_t>{}, 1, 44100);
        return e.silent;
    }
    // A builder may load other paths (a cockpit loop made from the engine loop); copy it so a
    // re-registration from inside cannot pull it out from under us.
    Builder builder = e.builder;
    AudioClipPtr clip = builder();
    it = reg.find(path);
    if (it == reg.end()) return clip;
    if (!clip) {
        if (!it->second.warned) Log::Warning("sound '" + std::string(path) + "' failed to build");
        it->second.warned = true;
        return nullptr;
    }
    it->second.clip = clip;
    return clip;
}

bool AudioClips::Exists(std::string_view path) {
    return Registry().contains(path);
}

bool AudioClips::IsLoaded(std::string_view path) {
    auto it = Registry().find(path);
    return it != Registry().end() && it->second.clip != nullptr;
}

void AudioClips::Unload(std::string_view path) {
    auto it = Registry().find(path);
    if (it != Registry().end()) it->second.clip.reset();
}

void AudioClips::UnloadAll() {
    for (auto& [path, e] : Registry()) e.clip.reset();
}

void AudioClips::Clear() {
    Registry().clear();
}

std::vector<std::string> AudioClips::Paths() {
    std::vector<std::string> out;
    for (auto& [path, e] : Registry()) out.push_back(path);
    return out;
}

}  // namespace engine
