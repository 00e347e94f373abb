/*
 * Playback positions are worked out on demand: Settle measures the real time since its last call,
 * and Advance moves the main voice and the one-shots by that time multiplied by the pitch. Setters
 * that change rate, looping or pause settle first, so time already elapsed is counted under the
 * old setting. Starting a sound creates a voice with a fresh id, and Advance drops voices that
 * reach their end. The distance and doppler helpers are plain calculations that touch no playback
 * state.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <atomic>
#include <cmath>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace engine {

namespace audio_detail {
std::vector<AudioSource*>& Sources() {
    static std::vector<AudioSource*> sources;
    return sources;
}
}  // namespace audio_detail

namespace {

constexpr float kMaxPitch = 4.f;
constexpr float kSpeedOfSound = 343.f;
// A sound counts as finished this close to its end, so that float steps adding up to exactly
// the clip's length do not leave it "playing" for one more frame.
constexpr double kEndSlack = 1e-6;

// Counting starts at 1, so the id 0 of a default Voice does not match a started one.
uint64_t NextVoiceId() {
    static std::atomic<uint64_t> next{1};
    return next++;
}

}  // namespace

// Registration lasts from construction to destruction, so the list also holds disabled sources and
// whoever walks it has to check for them.
AudioSource::AudioSource() {
    audio_detail::Sources().push_back(this);
}

AudioSource::~AudioSource() {
    auto& s = audio_detail::Sources();
    s.erase(std::remove(s.begin(), s.end(), this), s.end());
}

double AudioSource::Now() {
    return Time::realtimeSinceStartup();
}

float AudioSource::effectivePitch() const {
    if (!(pitch_ > 0.f)) return 0.f;  // also catches NaN
    return std::min(pitch_, kMaxPitch);
}

bool AudioSource::heldByListenerPause() const {
    return AudioListener::pause() && !ignoreListenerPause_;
}

// Const because queries call it too; the playback fields are mutable for that reason. lastSettle_
// moves even while held, so paused time is discarded and not caught up on release. At pitch 2,
// half a second of real time advances the voices by 1 second.
void AudioSource::Settle() const {
    const double now = Now();
    const double dt = now - lastSettle_;
    lastSettle_ = now;
    // A clock that went backwards belongs to a new engine: nothing to catch up on.
    if (dt <= 0) return;
    if (paused_ || heldByListenerPause()) return;
    Advance(dt * effectivePitch());
}

// A looping 3 s clip at 2.9 s that advances 0.5 s wraps to 0.4 s. A missing or zero-length clip
// has no length to wrap by, so it ends here even when looping.
void AudioSource::Advance(double seconds) const {
    if (mainPlaying_) {
        const double len = main_.clip ? main_.clip->length() : 0.0;
        main_.position += seconds;
        if (loop_ && len > 0) {
            main_.position = std::fmod(main_.position, len);
        } else if (main_.position >= len - kEndSlack) {
            mainPlaying_ = false;
            main_ = Voice{};
        }
    }
    for (Voice& v : oneShots_) v.position += seconds;
    std::erase_if(oneShots_, [](const Voice& v) {
        return v.position >= static_cast<double>(v.clip->length()) - kEndSlack;
    });
}

// Setting the same clip again leaves playback untouched. One-shots hold their own clips and carry
// on through a swap.
void AudioSource::setClip(AudioClipPtr clip) {
    if (clip == clip_) return;
    Settle();
    clip_ = std::move(clip);
    // The editor stops a source whose clip is swapped; the new clip waits for Play.
    mainPlaying_ = false;
    main_ = Voice{};
}

void AudioSource::setLoop(bool on) {
    Settle();
    loop_ = on;
}

void AudioSource::setPitch(float p) {
    if (std::isnan(p)) return;
    Settle();
    pitch_ = p;
}

namespace {
// One entry per bus before Count; a bus added without its own 1 here would start at 0, which is
// silence.
float g_busVolume[static_cast<int>(AudioBus::Count)] = {1.f, 1.f, 1.f};
}

float AudioSource::BusVolume(AudioBus b) {
    const int i = static_cast<int>(b);
    return i >= 0 && i < static_cast<int>(AudioBus::Count) ? g_busVolume[i] : 1.f;
}

void AudioSource::SetBusVolume(AudioBus b, float v) {
    const int i = static_cast<int>(b);
    if (i < 0 || i >= static_cast<int>(AudioBus::Count) || std::isnan(v)) return;
    g_busVolume[i] = std::clamp(v, 0.f, 1.f);
}

// Master is returned alone so that it is not applied twice. With Master at 0.5 and Music at 0.4,
// Music is heard at 0.2.
float AudioSource::BusGain(AudioBus b) {
    const float master = BusVolume(AudioBus::Master);
    return b == AudioBus::Master ? master : master * BusVolume(b);
}

void AudioSource::setVolume(float v) {
    if (std::isnan(v)) return;
    volume_ = std::clamp(v, 0.f, 1.f);
}

void AudioSource::setSpatialBlend(float b) {
    if (!std::isnan(b)) spatialBlend_ = std::clamp(b, 0.f, 1.f);
}

void AudioSource::setMinDistance(float d) {
    if (!std::isnan(d)) minDistance_ = std::max(d, 0.f);
}

void AudioSource::setMaxDistance(float d) {
    if (!std::isnan(d)) maxDistance_ = std::max(d, 0.f);
}

void AudioSource::setDopplerLevel(float d) {
    if (!std::isnan(d)) dopplerLevel_ = std::clamp(d, 0.f, 5.f);
}

void AudioSource::setIgnoreListenerPause(bool on) {
    Settle();
    ignoreListenerPause_ = on;
}

// Settling before the pause is lifted matters for one-shots: otherwise the time spent paused would
// be added to their positions. The new id makes a restart look like a new sound to the output
// side.
void AudioSource::StartMain() {
    Settle();
    paused_ = false;
    mainPlaying_ = true;
    main_ = Voice{NextVoiceId(), clip_, 0.0, 1.f, 0};
}

void AudioSource::Play() {
    if (!clip_ || !isActiveAndEnabled()) return;
    StartMain();
}

// Existing voices are settled first so that the new one, starting at 0, is not charged for time
// before it began. The scale has no upper limit; negative and NaN scales become 0. A paused source
// stays paused, and the new voice waits with it.
void AudioSource::PlayOneShot(AudioClipPtr clip, float volumeScale) {
    if (!clip || clip->samples() == 0 || !isActiveAndEnabled()) return;
    Settle();
    oneShots_.push_back(Voice{NextVoiceId(), std::move(clip), 0.0,
                              std::isnan(volumeScale) ? 0.f : std::max(volumeScale, 0.f), 0});
}

void AudioSource::Stop() {
    mainPlaying_ = false;
    main_ = Voice{};
    oneShots_.clear();
    paused_ = false;
    lastSettle_ = Now();
}

void AudioSource::Pause() {
    Settle();
    paused_ = true;
}

void AudioSource::UnPause() {
    Settle();
    paused_ = false;
}

bool AudioSource::isPlaying() const {
    Settle();
    return !paused_ && (mainPlaying_ || !oneShots_.empty());
}

float AudioSource::time() const {
    Settle();
    return mainPlaying_ ? static_cast<float>(main_.position) : 0.f;
}

// Does nothing unless the main voice is playing. Seeking to 7 s in a 3 s loop lands on 1 s;
// without looping, a seek to the end or beyond finishes the voice. The serial tells the output
// side to jump, since ordinary progress does not change it.
void AudioSource::setTime(float seconds) {
    if (std::isnan(seconds)) return;
    Settle();
    if (!mainPlaying_ || !main_.clip) return;
    const double len = main_.clip->length();
    double t = std::max(0.0, static_cast<double>(seconds));
    if (loop_ && len > 0) t = std::fmod(t, len);
    main_.position = t;
    main_.seekSerial++;
    if (!loop_ && t >= len - kEndSlack) {
        mainPlaying_ = false;
        main_ = Voice{};
    }
}

int AudioSource::oneShotCount() const {
    Settle();
    return static_cast<int>(oneShots_.size());
}

// Restarting the clock keeps the disabled time out of playback, and forgetting the last position
// keeps a move made meanwhile from counting as speed.
void AudioSource::OnEnable() {
    lastSettle_ = Now();
    hasLastPosition_ = false;
    velocity_ = {};
    if (playOnAwake_ && clip_) StartMain();
}

void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::OnDestroy() {
    Stop();
}

void AudioSource::PlayClipAtPoint(AudioClipPtr clip, const Vector3& position, float volume) {
    if (!clip) return;
    GameObject* go = GameObject::Create("One shot audio");
    go->transform()->setPosition(position);
    auto* src = go->AddComponent<AudioSource>();
    src->setClip(clip);
    src->setSpatialBlend(1.f);
    src->setVolume(volume);
    src->Play();
    // Removal runs on game time; stretch it so the whole clip plays in slow motion too.
    const float scale = Time::timeScale();
    // A 2 s clip at time scale 0.5 is removed after 1.1 game seconds, which is 2.2 real seconds.
    Object::Destroy(go, clip->length() * (scale > 0.f ? scale : 1.f) + 0.1f);
}

// With a minimum of 1, a distance of 4 gives 0.25 in logarithmic mode; linear mode with a maximum
// of 11 gives 0.5 at distance 6. The small floor on the minimum keeps the inverse curve from
// collapsing to 0 when it is set to 0.
float AudioSource::DistanceAttenuation(AudioRolloffMode mode, float minDistance, float maxDistance,
                                       float distance) {
    const float minD = std::max(minDistance, 1e-3f);
    const float maxD = std::max(maxDistance, minD);
    if (!(distance > minD)) return 1.f;
    if (mode == AudioRolloffMode::Linear) {
        if (maxD <= minD) return 0.f;
        return std::clamp(1.f - (distance - minD) / (maxD - minD), 0.f, 1.f);
    }
    return minD / std::min(distance, maxD);
}

// Positive speeds point from source towards listener, so an approaching source raises the pitch
// and a retreating listener lowers it. A source closing at 34.3 m/s on a still listener gives 343
// / 308.7, about 1.11. Coinciding positions have no direction and give 1.
float AudioSource::DopplerFactor(const Vector3& sourcePos, const Vector3& sourceVel,
                                 const Vector3& listenerPos, const Vector3& listenerVel,
                                 float dopplerLevel) {
    if (!(dopplerLevel > 0.f)) return 1.f;
    const Vector3 toListener = listenerPos - sourcePos;
    const float dist = toListener.magnitude();
    if (dist < 1e-4f) return 1.f;
    const Vector3 u = toListener / dist;
    // Speeds along the line from source to listener; capped below the speed of sound, where
    // the formula would blow up.
    const float cap = 0.9f * kSpeedOfSound;
    const float vl = std::clamp(Vector3::Dot(listenerVel, u) * dopplerLevel, -cap, cap);
    const float vs = std::clamp(Vector3::Dot(sourceVel, u) * dopplerLevel, -cap, cap);
    return std::clamp((kSpeedOfSound - vl) / (kSpeedOfSound - vs), 0.25f, 4.f);
}

}  // namespace engine
