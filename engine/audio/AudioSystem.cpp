/*
 * Once per frame, EndFrame settles the enabled sources and turns their sounding voices into
 * candidates with a final gain, pitch and listener-relative position. Mirror then gives the
 * loudest candidates a place in a fixed pool of OpenAL sources, matching them to last frame's
 * outputs by voice id and sending starts, seeks and pauses to the device. Clip data is uploaded
 * when a voice first needs it and kept until the clip is gone. Without a device the candidates and
 * the voice list are still built, but nothing is sent out.
 */
#include "engine/audio/AudioSystem.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioRegistry.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

#ifndef ALC_CONNECTED
#define ALC_CONNECTED 0x313
#endif

namespace engine {

namespace {

// Only one system may own the OpenAL context; a second one runs silent.
bool g_contextTaken = false;

// Faster than this between two frames is a teleport (respawn, scene load), not a flight.
constexpr float kTeleportSpeed = 3000.f;
// Voices below this gain are not worth an output voice.
constexpr float kAudibleGain = 1e-4f;

Vector3 ToAl(const Vector3& v) {
    return {v.x, v.y, -v.z};
}  // left-handed to OpenAL's right

// Moving 0.5 m in a sixtieth of a second gives 30 m/s; a 100 m jump in the same time would give
// 6000 m/s and counts as zero. When game time stands still the previous velocity is kept, because
// there is no interval to divide by, but the position is still recorded.
void SampleMotion(const Vector3& pos, Vector3& last, bool& hasLast, Vector3& velocity) {
    const float dt = Time::deltaTime();
    if (hasLast && dt > 0.f) {
        velocity = (pos - last) / dt;
        if (velocity.magnitude() > kTeleportSpeed) velocity = {};
    } else if (dt > 0.f || !hasLast) {
        velocity = {};
    }
    last = pos;
    hasLast = true;
}

}  // namespace

// An OpenAL source in use belongs to one entry of outputs, and otherwise waits in freeSources;
// allSources keeps the full list for deletion.
struct AudioSystem::Impl {
    Config config;
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    // Set once the context is current and the process-wide flag is taken. Close relies on it to
    // decide whether OpenAL calls are possible and whether the flag is its to give back.
    bool ownsContext = false;
    bool canCheckConnection = false;
    std::string deviceName;
    int pool = 0;
    std::vector<ALuint> allSources;
    std::vector<ALuint> freeSources;

    // What the device was last told, compared with the candidate each frame so that seeks and
    // pauses are sent when they change.
    struct Output {
        ALuint source = 0;
        uint32_t seekSerial = 0;
        bool held = false;
    };
    std::unordered_map<uint64_t, Output> outputs;  // by voice id

    // The weak reference lets a clip die while its buffer is cached; its expiry is the signal to
    // delete the buffer.
    struct Buffer {
        std::weak_ptr<const AudioClip> clip;
        ALuint buffer = 0;
    };
    std::unordered_map<uint64_t, Buffer> buffers;  // by clip id

    // Rebuilt each frame. clipRef keeps the clip alive while the raw pointer beside it is in use,
    // and info is an index because infos may reallocate as it grows.
    struct Candidate {
        uint64_t voiceId;
        const AudioClip* clip;
        AudioClipPtr clipRef;
        float gain;
        float pitch;
        bool loop;
        double position;
        uint32_t seekSerial;
        bool held;
        Vector3 alPosition;
        size_t info;
        float priority;
    };
    std::vector<Candidate> candidates;
    std::vector<VoiceInfo> infos;
    int outputCount = 0;
    long long frames = 0;

    bool Open();
    void Close();
    ALuint BufferFor(const AudioClipPtr& clip);
    void Release(uint64_t voiceId);
    void Mirror();
    void PurgeBuffers();
};

// Each failure path returns false with nothing left open, and the system then carries on silently.
bool AudioSystem::Impl::Open() {
    if (g_contextTaken) {
        Log::Warning("a second audio system runs silent; the first one owns the device");
        return false;
    }
    device = alcOpenDevice(nullptr);
    if (!device) {
        Log::Info("no audio device: sound runs silent");
        return false;
    }
    context = alcCreateContext(device, nullptr);
    // ownsContext is still false here, so Close frees the device and any context without making
    // OpenAL calls on a context that is not current.
    if (!context || alcMakeContextCurrent(context) != ALC_TRUE) {
        Log::Warning("audio device refused a context: sound runs silent");
        Close();
        return false;
    }
    ownsContext = true;
    g_contextTaken = true;
    if (const ALCchar* n = alcGetString(device, ALC_DEVICE_SPECIFIER)) deviceName = n;
    canCheckConnection = alcIsExtensionPresent(device, "ALC_EXT_disconnect") == ALC_TRUE;

    // Distance fall-off and doppler are computed per source by us, so that a source with no
    // device behaves exactly as one with; OpenAL only pans and mixes.
    alDistanceModel(AL_NONE);
    alDopplerFactor(0.f);
    alListener3f(AL_POSITION, 0, 0, 0);
    alListener3f(AL_VELOCITY, 0, 0, 0);
    const ALfloat orientation[6] = {0, 0, -1, 0, 1, 0};
    alListenerfv(AL_ORIENTATION, orientation);
    // OpenAL keeps an error until it is read, so leftovers from the setup are cleared before the
    // loop below tests its own calls.
    alGetError();

    // A device may have fewer sources than requested; the first failure ends the loop and the pool
    // is whatever was obtained.
    for (int i = 0; i < config.maxVoices; ++i) {
        ALuint s = 0;
        alGenSources(1, &s);
        if (alGetError() != AL_NO_ERROR) break;
        // Positions are relative to a listener fixed at the origin, which is why EndFrame moves
        // them into the listener's space first.
        alSourcei(s, AL_SOURCE_RELATIVE, AL_TRUE);
        alSourcef(s, AL_ROLLOFF_FACTOR, 0.f);
        allSources.push_back(s);
    }
    if (allSources.empty()) {
        Log::Warning("audio device gave no voices: sound runs silent");
        Close();
        return false;
    }
    freeSources = allSources;
    pool = static_cast<int>(allSources.size());
    Log::Info("audio on '" + deviceName + "' with " + std::to_string(pool) + " voices");
    return true;
}

// Sources go before buffers, because OpenAL refuses to delete a buffer that is still attached.
// Fields are reset at the end, so the destructor can call this again after a disconnect has
// already closed the device.
void AudioSystem::Impl::Close() {
    if (context && ownsContext) {
        for (ALuint s : allSources) {
            alSourceStop(s);
            alSourcei(s, AL_BUFFER, 0);
        }
        if (!allSources.empty())
            alDeleteSources(static_cast<ALsizei>(allSources.size()), allSources.data());
        for (auto& [id, b] : buffers) alDeleteBuffers(1, &b.buffer);
        alGetError();
        alcMakeContextCurrent(nullptr);
    }
    if (context) alcDestroyContext(context);
    if (device) alcCloseDevice(device);
    if (ownsContext) g_contextTaken = false;
    context = nullptr;
    device = nullptr;
    ownsContext = false;
    allSources.clear();
    freeSources.clear();
    outputs.clear();
    buffers.clear();
    pool = 0;
}

// Returns 0 on failure without caching anything, so the upload is tried again the next time the
// voice asks for an output.
ALuint AudioSystem::Impl::BufferFor(const AudioClipPtr& clip) {
    auto it = buffers.find(clip->id());
    if (it != buffers.end()) return it->second.buffer;
    ALuint buf = 0;
    alGenBuffers(1, &buf);
    if (alGetError() != AL_NO_ERROR) return 0;
    const ALenum format = clip->channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
    std::vector<int16_t> converted;
    const int16_t* data = clip->int16Data().data();
    size_t count = clip->int16Data().size();
    // Float clips are converted because core OpenAL takes integer samples. A value of 0.5 becomes
    // 16384, and values outside the range are clamped first so they cannot wrap around.
    if (clip->format() == AudioSampleFormat::Float32) {
        auto f = clip->floatData();
        converted.resize(f.size());
        for (size_t i = 0; i < f.size(); ++i)
            converted[i] = static_cast<int16_t>(std::lround(std::clamp(f[i], -1.f, 1.f) * 32767.f));
        data = converted.data();
        count = converted.size();
    }
    // OpenAL copies the samples during this call, so the temporary vector may go afterwards.
    alBufferData(buf, format, data, static_cast<ALsizei>(count * sizeof(int16_t)),
                 clip->frequency());
    if (alGetError() != AL_NO_ERROR) {
        alDeleteBuffers(1, &buf);
        alGetError();
        return 0;
    }
    buffers.emplace(clip->id(), Buffer{clip, buf});
    return buf;
}

// The buffer is detached as well as stopped, so that PurgeBuffers can delete it later. An unknown
// id is ignored.
void AudioSystem::Impl::Release(uint64_t voiceId) {
    auto it = outputs.find(voiceId);
    if (it == outputs.end()) return;
    alSourceStop(it->second.source);
    alSourcei(it->second.source, AL_BUFFER, 0);
    freeSources.push_back(it->second.source);
    outputs.erase(it);
}

void AudioSystem::Impl::PurgeBuffers() {
    for (auto it = buffers.begin(); it != buffers.end();) {
        if (it->second.clip.expired()) {
            alDeleteBuffers(1, &it->second.buffer);
            it = buffers.erase(it);
        } else {
            ++it;
        }
    }
    alGetError();
}

// Works in three steps: rank the candidates, release outputs that are no longer wanted, then
// update or start the rest. Releasing has to come first, since new voices take the sources it
// frees. With the bonus, a voice already out at gain 0.5 ranks as 0.75, so a newcomer has to be
// louder than that to displace it.
void AudioSystem::Impl::Mirror() {
    // The loudest voices get the pool; a voice already out gets a bonus so that two sounds of
    // about the same level do not trade the voice back and forth every frame.
    for (Candidate& c : candidates)
        c.priority = c.gain * (outputs.contains(c.voiceId) ? 1.5f : 1.f);
    std::vector<Candidate*> order;
    order.reserve(candidates.size());
    for (Candidate& c : candidates)
        if (c.gain > kAudibleGain && c.clip->samples() > 0) order.push_back(&c);
    std::sort(order.begin(), order.end(),
              [](const Candidate* a, const Candidate* b) { return a->priority > b->priority; });
    if (order.size() > static_cast<size_t>(pool)) order.resize(static_cast<size_t>(pool));

    // Voices that lost their place, ended, or whose source is gone.
    std::vector<uint64_t> keep;
    keep.reserve(order.size());
    for (Candidate* c : order) keep.push_back(c->voiceId);
    // Ids are collected first because Release erases from outputs, which would invalidate the
    // iterator of this loop.
    std::vector<uint64_t> drop;
    for (auto& [id, out] : outputs)
        if (std::find(keep.begin(), keep.end(), id) == keep.end()) drop.push_back(id);
    for (uint64_t id : drop) Release(id);

    outputCount = 0;
    for (Candidate* c : order) {
        auto it = outputs.find(c->voiceId);
        const bool fresh = it == outputs.end();
        if (fresh) {
            if (freeSources.empty()) continue;
            // A voice whose buffer fails stays silent this frame and is tried again on the next if
            // it still ranks.
            ALuint buf = BufferFor(c->clipRef);
            if (!buf) continue;
            ALuint s = freeSources.back();
            freeSources.pop_back();
            alSourcei(s, AL_BUFFER, static_cast<ALint>(buf));
            it = outputs.emplace(c->voiceId, Output{s, c->seekSerial, c->held}).first;
        }
        const ALuint s = it->second.source;
        alSourcef(s, AL_GAIN, c->gain);
        alSourcef(s, AL_PITCH, std::max(c->pitch, 1e-3f));
        alSourcei(s, AL_LOOPING, c->loop ? AL_TRUE : AL_FALSE);
        alSource3f(s, AL_POSITION, c->alPosition.x, c->alPosition.y, c->alPosition.z);
        // OpenAL needs a pitch above zero, so a source standing still is paused on the device and
        // the tiny floor above is not heard.
        const bool held = c->held || c->pitch <= 1e-3f;
        if (fresh || it->second.seekSerial != c->seekSerial) {
            // Start where the source's own clock says the sound is, so a voice that gets an
            // output late (or after a seek) stays in step.
            alSourcef(s, AL_SEC_OFFSET, static_cast<float>(c->position));
            it->second.seekSerial = c->seekSerial;
            // A new voice that is held gets its offset but is not started; the change of held on a
            // later frame starts it.
            if (!held) alSourcePlay(s);
            if (!fresh && held) alSourcePause(s);
        } else if (held != it->second.held) {
            if (held) {
                alSourcePause(s);
            } else {
                // Back in step with the source's clock: the device may have run a one-shot to
                // its end meanwhile, and a plain play would start it over.
                alSourcef(s, AL_SEC_OFFSET, static_cast<float>(c->position));
                alSourcePlay(s);
            }
        }
        it->second.held = held;
        // Giving the source back on an error makes the voice count as new next frame, so it starts
        // again at its current position.
        if (alGetError() != AL_NO_ERROR) {
            Release(c->voiceId);
            continue;
        }
        infos[c->info].output = true;
        ++outputCount;
    }
}

// ---------------------------------------------------------------------------------------------

AudioSystem::AudioSystem() : AudioSystem(Config{}) {}

// The pool request is kept between 1 and 256. Failing to open a device is an accepted state, so
// the result is not checked.
AudioSystem::AudioSystem(Config config) : impl_(std::make_unique<Impl>()) {
    impl_->config = config;
    impl_->config.maxVoices = std::clamp(config.maxVoices, 1, 256);
    if (config.openDevice) impl_->Open();
}

AudioSystem::~AudioSystem() {
    impl_->Close();
}

// Turns false after a disconnect too, because Close clears the context.
bool AudioSystem::hasDevice() const {
    return impl_->context != nullptr;
}
std::string AudioSystem::deviceName() const {
    return impl_->deviceName;
}
int AudioSystem::poolSize() const {
    return impl_->pool;
}
// The list is rebuilt by EndFrame, so its contents hold until the next frame ends.
const std::vector<AudioSystem::VoiceInfo>& AudioSystem::voices() const {
    return impl_->infos;
}
int AudioSystem::outputVoices() const {
    return impl_->outputCount;
}

AudioSystem* AudioSystem::current() {
    Engine* e = Engine::current();
    return e ? e->GetSystem<AudioSystem>() : nullptr;
}

// The listener is sampled before the sources because their doppler needs its velocity for this
// frame.
void AudioSystem::EndFrame() {
    Impl& m = *impl_;
    m.frames++;
    m.candidates.clear();
    m.infos.clear();
    m.outputCount = 0;

    Vector3 lp{};
    Quaternion lr{};
    Vector3 lv{};
    if (AudioListener* l = AudioListener::current()) {
        lp = l->transform()->position();
        lr = l->transform()->rotation();
        SampleMotion(lp, l->lastPosition_, l->hasLastPosition_, l->velocity_);
        lv = l->velocity_;
    }
    const Quaternion toListener = Quaternion::Inverse(lr);

    for (AudioSource* s : audio_detail::Sources()) {
        if (!s->isActiveAndEnabled()) continue;
        const Vector3 pos = s->transform()->position();
        SampleMotion(pos, s->lastPosition_, s->hasLastPosition_, s->velocity_);
        // Settling comes before the test below, so a voice that ended during this frame is not
        // mirrored again.
        s->Settle();
        if (!s->mainPlaying_ && s->oneShots_.empty()) continue;

        const float blend = s->spatialBlend_;
        const float att = AudioSource::DistanceAttenuation(
            s->rolloffMode_, s->minDistance_, s->maxDistance_, Vector3::Distance(pos, lp));
        // With volume 0.8, bus gain 0.5, attenuation 0.25 and blend 0.5, the blended fall-off is
        // 0.625 and the gain 0.25.
        const float gain =
            s->mute_ ? 0.f : s->volume_ * AudioSource::BusGain(s->bus_) * Mathf::Lerp(1.f, att, blend);
        // The doppler level is scaled by the blend, so a half-positional source at level 1 is
        // shifted as if at level 0.5.
        const float doppler = blend > 0.f ? AudioSource::DopplerFactor(pos, s->velocity_, lp, lv,
                                                                       s->dopplerLevel_ * blend)
                                          : 1.f;
        const float pitch = s->effectivePitch() * doppler;
        const bool held = s->paused_ || s->heldByListenerPause();
        // Mostly-2D sources sit in the middle of the head; the rest are panned by direction.
        const Vector3 alPos = blend >= 0.5f ? ToAl(toListener * (pos - lp)) : Vector3{};

        // Shared by the main voice and the one-shots, which differ in looping and in their own
        // volume scale. The info entry goes in first, so its index is the last one.
        auto add = [&](const AudioSource::Voice& v, bool oneShot, bool loop) {
            m.infos.push_back(VoiceInfo{s, oneShot, gain * v.volumeScale, pitch, false});
            m.candidates.push_back(Impl::Candidate{v.id, v.clip.get(), v.clip, gain * v.volumeScale,
                                                   pitch, loop, v.position, v.seekSerial, held,
                                                   alPos, m.infos.size() - 1, 0.f});
        };
        if (s->mainPlaying_) add(s->main_, false, s->loop_);
        for (const AudioSource::Voice& v : s->oneShots_) add(v, true, false);
    }

    // The voice list is complete by now, so voices() gives the same answers without a device,
    // except that no entry is marked as output.
    if (!m.context) return;
    // Checked on every 60th frame, about once a second at 60 frames per second.
    if (m.canCheckConnection && m.frames % 60 == 0) {
        ALCint connected = 1;
        alcGetIntegerv(m.device, ALC_CONNECTED, 1, &connected);
        if (!connected) {
            Log::Warning("audio device disconnected: sound runs silent");
            m.Close();
            return;
        }
    }
    // The master volume is applied by the device's listener, so it affects neither the ranking of
    // voices nor the audibility threshold.
    alListenerf(AL_GAIN, AudioListener::volume());
    m.Mirror();
    // Runs after Mirror, when ended voices have already been detached from their buffers.
    if (m.frames % 300 == 0) m.PurgeBuffers();
}

}  // namespace engine
