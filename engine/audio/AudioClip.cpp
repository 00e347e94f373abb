#include "engine/audio/AudioClip.h"

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <thread>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {

namespace {

// Ids start at 1, so the 0 a clip holds before creation finishes is never handed out.
uint64_t NextClipId() {
    static std::atomic<uint64_t> next{1};
    return next++;
}

// Must pass before any arithmetic on the channel count, because the callers divide by it. An empty
// sample list is accepted and gives a clip of zero frames.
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
    // Cuts a trailing partial frame: 7 stereo values become 7 - 7 % 2 = 6, which is 3 frames.
    samples.resize(samples.size() - samples.size() % static_cast<size_t>(channels));
    // The constructor is private, so make_shared cannot reach it and the clip is created with new
    // here.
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

// Same steps as the float version, but the data stays 16-bit and is converted only when a sample
// is read.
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
    // Interleaved layout: in a stereo clip, frame 3 of channel 1 is at 3 * 2 + 1 = 7.
    size_t i =
        static_cast<size_t>(frame) * static_cast<size_t>(channels_) + static_cast<size_t>(channel);
    if (format_ == AudioSampleFormat::Float32) return pcmF_[i];
    return static_cast<float>(pcm16_[i]) / 32767.f;
}

// ---------------------------------------------------------------------------------------------
// The registry. One worker thread may build clips ahead of their first use (Prefetch); the lock
// guards the map, never a build, so the main thread waits only for a clip it asks for while the
// worker is still making that very one.

namespace {

struct Entry {
    AudioClips::Builder builder;
    AudioClipPtr clip;
    AudioClipPtr silent;  // stands in where nothing is heard
    bool warned = false;
    bool building = false;  // a build of it runs (on either thread)
    uint64_t generation = 0;  // bumped by Register, so a stale build is dropped
};

struct Registry {
    std::mutex lock;
    std::condition_variable built;
    // std::less<> lets string_view look-ups go without building a string.
    std::map<std::string, Entry, std::less<>> entries;
};

Registry& Reg() {
    static Registry registry;
    return registry;
}

// Long clips kept on disk between runs: raw 16-bit samples behind a small header, under the
// folder and the build key the game gives (a new build never reads an old one's sounds).
struct DiskCache {
    std::mutex lock;
    std::string folder, key;
} g_disk;

constexpr char kPcmMagic[8] = {'C', 'T', 'R', 'L', 'P', 'C', 'M', '1'};
constexpr size_t kCachedMinSamples = 44100;  // a second of mono: shorter clips are quick to make

std::string CacheFile(std::string_view path) {
    std::lock_guard<std::mutex> g(g_disk.lock);
    if (g_disk.folder.empty()) return {};
    std::string name;
    for (char c : path) name += (std::isalnum(static_cast<unsigned char>(c)) || c == '-') ? c : '_';
    return g_disk.folder + "/" + name + "." + g_disk.key + ".pcm";
}

AudioClipPtr ReadCached(const std::string& file, std::string_view path) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return nullptr;
    char magic[8];
    int32_t channels = 0, frequency = 0;
    uint64_t count = 0;
    in.read(magic, 8);
    in.read(reinterpret_cast<char*>(&channels), sizeof channels);
    in.read(reinterpret_cast<char*>(&frequency), sizeof frequency);
    in.read(reinterpret_cast<char*>(&count), sizeof count);
    if (!in || std::memcmp(magic, kPcmMagic, 8) != 0 || count > (1ull << 28)) return nullptr;
    std::vector<int16_t> pcm(static_cast<size_t>(count));
    in.read(reinterpret_cast<char*>(pcm.data()), static_cast<std::streamsize>(count * sizeof(int16_t)));
    if (!in || in.peek() != std::char_traits<char>::eof()) return nullptr;  // short or overlong: made anew
    return AudioClip::Create(std::string(path), std::move(pcm), channels, frequency);
}

void WriteCached(const std::string& file, const AudioClip& clip) {
    const auto pcm = clip.int16Data();
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(file).parent_path(), ec);
    // Whole or not at all: a cut-short write leaves only a temporary file behind.
    const std::string temp = file + ".tmp-" + std::to_string(::getpid());
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        const int32_t channels = clip.channels(), frequency = clip.frequency();
        const uint64_t count = pcm.size();
        out.write(kPcmMagic, 8);
        out.write(reinterpret_cast<const char*>(&channels), sizeof channels);
        out.write(reinterpret_cast<const char*>(&frequency), sizeof frequency);
        out.write(reinterpret_cast<const char*>(&count), sizeof count);
        out.write(reinterpret_cast<const char*>(pcm.data()), static_cast<std::streamsize>(count * sizeof(int16_t)));
        if (!out) {
            out.close();
            std::filesystem::remove(temp, ec);
            return;
        }
    }
    std::filesystem::rename(temp, file, ec);
    if (ec) {
        std::filesystem::remove(temp, ec);
        return;
    }
    // The same sound kept by earlier builds is of no more use.
    const std::filesystem::path made(file);
    const std::string stem = made.filename().string().substr(0, made.filename().string().find('.') + 1);
    for (const auto& e : std::filesystem::directory_iterator(made.parent_path(), ec)) {
        const std::string other = e.path().filename().string();
        if (other != made.filename().string() && other.rfind(stem, 0) == 0 &&
            other.find(".tmp-") == std::string::npos)
            std::filesystem::remove(e.path(), ec);
    }
}

// Runs a builder, through the disk cache when one is set.
AudioClipPtr Make(const AudioClips::Builder& builder, std::string_view path) {
    const std::string file = CacheFile(path);
    if (!file.empty())
        if (AudioClipPtr cached = ReadCached(file, path)) return cached;
    AudioClipPtr clip = builder();
    if (clip && !file.empty() && clip->format() == AudioSampleFormat::Int16 &&
        clip->int16Data().size() >= kCachedMinSamples)
        WriteCached(file, *clip);
    return clip;
}

// Builds `path` unless it is built or being built. Called and returns with the lock held; the
// builder itself runs unlocked (it may load other paths).
AudioClipPtr BuildLocked(std::unique_lock<std::mutex>& held, std::string_view path) {
    Registry& r = Reg();
    auto it = r.entries.find(path);
    if (it == r.entries.end()) return nullptr;
    while (it->second.building) {
        r.built.wait(held);
        it = r.entries.find(path);
        if (it == r.entries.end()) return nullptr;
    }
    if (it->second.clip || !it->second.builder) return it->second.clip;
    // Copy the builder so a re-registration from inside cannot pull it out from under us.
    AudioClips::Builder builder = it->second.builder;
    const uint64_t generation = it->second.generation;
    it->second.building = true;
    held.unlock();
    AudioClipPtr clip = Make(builder, path);
    held.lock();
    it = r.entries.find(path);
    if (it == r.entries.end()) {
        r.built.notify_all();
        return clip;
    }
    Entry& e = it->second;
    e.building = false;
    r.built.notify_all();
    if (e.generation != generation) return clip;  // registered anew meanwhile
    if (!clip) {
        if (!e.warned) Log::Warning("sound '" + std::string(path) + "' failed to build");
        e.warned = true;
        return nullptr;
    }
    e.clip = clip;
    return clip;
}

// Builds prefetched paths one after another, off the main thread.
class Worker {
public:
    ~Worker() {
        {
            std::lock_guard<std::mutex> g(mutex_);
            stop_ = true;
        }
        wake_.notify_all();
        if (thread_.joinable()) thread_.join();
    }
    void Add(std::string path) {
        {
            std::lock_guard<std::mutex> g(mutex_);
            queue_.push_back(std::move(path));
            ++pending_;
            if (!thread_.joinable()) thread_ = std::thread([this] { Run(); });
        }
        wake_.notify_all();
    }
    void WaitIdle() {
        std::unique_lock<std::mutex> g(mutex_);
        idle_.wait(g, [this] { return pending_ == 0; });
    }

private:
    void Run() {
        std::unique_lock<std::mutex> g(mutex_);
        while (true) {
            wake_.wait(g, [this] { return stop_ || !queue_.empty(); });
            if (stop_) return;
            std::string path = std::move(queue_.front());
            queue_.pop_front();
            g.unlock();
            {
                std::unique_lock<std::mutex> held(Reg().lock);
                BuildLocked(held, path);
            }
            g.lock();
            if (--pending_ == 0) idle_.notify_all();
        }
    }
    std::mutex mutex_;
    std::condition_variable wake_, idle_;
    std::deque<std::string> queue_;
    int pending_ = 0;
    bool stop_ = false;
    std::thread thread_;
};

Worker& TheWorker() {
    Reg();  // the registry outlives the worker that builds into it
    static Worker worker;
    return worker;
}

}  // namespace

void AudioClips::Register(std::string path, Builder builder) {
    Registry& r = Reg();
    std::lock_guard<std::mutex> g(r.lock);
    Entry& e = r.entries[std::move(path)];
    e.builder = std::move(builder);
    e.clip.reset();
    e.silent.reset();
    e.warned = false;
    ++e.generation;
}

AudioClipPtr AudioClips::Load(std::string_view path) {
    Registry& r = Reg();
    std::unique_lock<std::mutex> held(r.lock);
    auto it = r.entries.find(path);
    if (it == r.entries.end()) {
        held.unlock();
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
    return BuildLocked(held, path);
}

void AudioClips::Prefetch(std::string_view path) {
    if (!Engine::presenting()) return;
    {
        Registry& r = Reg();
        std::lock_guard<std::mutex> g(r.lock);
        auto it = r.entries.find(path);
        if (it == r.entries.end() || it->second.clip || it->second.building || !it->second.builder) return;
    }
    TheWorker().Add(std::string(path));
}

void AudioClips::WaitForPrefetches() { TheWorker().WaitIdle(); }

void AudioClips::SetDiskCache(std::string folder, std::string buildKey) {
    std::lock_guard<std::mutex> g(g_disk.lock);
    g_disk.folder = std::move(folder);
    g_disk.key = buildKey.empty() ? std::string("0") : std::move(buildKey);
}

bool AudioClips::Exists(std::string_view path) {
    Registry& r = Reg();
    std::lock_guard<std::mutex> g(r.lock);
    return r.entries.contains(path);
}

bool AudioClips::IsLoaded(std::string_view path) {
    Registry& r = Reg();
    std::lock_guard<std::mutex> g(r.lock);
    auto it = r.entries.find(path);
    return it != r.entries.end() && it->second.clip != nullptr;
}

void AudioClips::Unload(std::string_view path) {
    Registry& r = Reg();
    std::lock_guard<std::mutex> g(r.lock);
    auto it = r.entries.find(path);
    if (it != r.entries.end()) it->second.clip.reset();
}

void AudioClips::UnloadAll() {
    Registry& r = Reg();
    std::lock_guard<std::mutex> g(r.lock);
    for (auto& [path, e] : r.entries) e.clip.reset();
}

void AudioClips::Clear() {
    Registry& r = Reg();
    std::unique_lock<std::mutex> held(r.lock);
    // A build under way finishes into nothing: its entry is gone when it returns.
    r.entries.clear();
}

std::vector<std::string> AudioClips::Paths() {
    Registry& r = Reg();
    std::lock_guard<std::mutex> g(r.lock);
    std::vector<std::string> out;
    for (auto& [path, e] : r.entries) out.push_back(path);
    return out;
}

}  // namespace engine
