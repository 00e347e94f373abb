#pragma once
// Sound data. Every clip of the game is made in code (see Synth.h) and found by resource
// path through AudioClips, so nothing is loaded from disk.
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class AudioClip;
/// Clips are shared and immutable once made: sources, players and the cache hold these.
using AudioClipPtr = std::shared_ptr<const AudioClip>;

enum class AudioSampleFormat { Int16, Float32 };

/// PCM sound: mono or stereo (interleaved), 16-bit or float, at any sample rate.
class AudioClip {
public:
    /// `samples` holds frames * channels values, interleaved for stereo; floats are in
    /// [-1, 1]. Returns null (and logs) for a channel count other than 1 or 2 or a
    /// non-positive rate; a trailing partial frame is dropped.
    static AudioClipPtr Create(std::string name, std::vector<float> samples, int channels,
                               int frequency);
    static AudioClipPtr Create(std::string name, std::vector<int16_t> samples, int channels,
                               int frequency);

    const std::string& name() const { return name_; }
    int channels() const { return channels_; }
    /// Sample rate in Hz.
    int frequency() const { return frequency_; }
    /// Frames (samples per channel), as the editor counts them.
    int samples() const { return frames_; }
    /// Seconds at pitch 1.
    float length() const { return frequency_ > 0 ? static_cast<float>(frames_) / frequency_ : 0.f; }
    AudioSampleFormat format() const { return format_; }

    /// Raw data in the clip's own format (the other span is empty).
    std::span<const int16_t> int16Data() const { return pcm16_; }
    std::span<const float> floatData() const { return pcmF_; }
    /// One sample as a float in [-1, 1], whatever the storage format.
    float Sample(int frame, int channel = 0) const;

    /// Unique per clip for the life of the process; the output side caches by it.
    uint64_t id() const { return id_; }

private:
    AudioClip() = default;
    std::string name_;
    int channels_ = 1;
    int frequency_ = 44100;
    int frames_ = 0;
    AudioSampleFormat format_ = AudioSampleFormat::Int16;
    std::vector<int16_t> pcm16_;
    std::vector<float> pcmF_;
    uint64_t id_ = 0;
};

/// Resource paths ("Sounds/Button") resolved to clips built by code. A builder runs on the
/// first Load of its path, so start-up pays only for what it plays; the clip is then cached.
struct AudioClips {
    using Builder = std::function<AudioClipPtr()>;

    /// Adds or replaces the builder of `path` (a replaced path forgets its cached clip).
    static void Register(std::string path, Builder builder);
    /// The clip at `path`, built on first use; null for an unknown path or a failed build.
    /// Where nothing is heard (Engine::presenting() off) nothing is built: a clip of no length.
    /// A clip that a prefetch is making just then is waited for.
    static AudioClipPtr Load(std::string_view path);
    /// Starts building `path` on a worker thread, so that a later Load finds it made and the
    /// frames meanwhile do not wait for it (long clips: music, engine loops). Each clip is made
    /// once per process at most; nothing happens where nothing is heard.
    static void Prefetch(std::string_view path);
    /// Returns once every prefetch asked for so far is done (tests, shutdown).
    static void WaitForPrefetches();
    /// Keeps long clips (a second and more) in `folder` between runs, under `buildKey`, so a
    /// later run reads them instead of making them again; an empty folder turns this off.
    /// The key must change whenever the sounds may (the game uses its executable's identity).
    static void SetDiskCache(std::string folder, std::string buildKey);
    static bool Exists(std::string_view path);
    /// Built and cached already.
    static bool IsLoaded(std::string_view path);
    /// Drops the cached clip (sources still playing it keep their copy alive).
    static void Unload(std::string_view path);
    static void UnloadAll();
    /// Forgets every builder and clip (tests start clean).
    static void Clear();
    static std::vector<std::string> Paths();
};

}  // namespace engine
