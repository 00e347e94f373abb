#pragma once
// A sound emitter on a game object. A source keeps its own playback state (what plays, how far
// in) on the engine's real clock, so every query works the same with a sound card, with the
// silent fallback and in headless runs with no audio system at all; the AudioSystem only
// mirrors that state onto output voices.
#include <cstdint>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

/// The mix a source belongs to. The player's volume of the whole game scales every source;
/// the effects and music volumes scale their own bus on top of it. `Master` is for a source
/// that applies a volume of its own already (it hears the whole game's volume only).
enum class AudioBus { Effects, Music, Master, Count };

enum class AudioRolloffMode {
    /// Inverse distance: full volume inside minDistance, min/d beyond it, and no further
    /// fall-off past maxDistance.
    Logarithmic,
    /// Straight line from full volume at minDistance to silence at maxDistance.
    Linear,
};

class AudioSource : public Component {
public:
    AudioSource();
    ~AudioSource() override;

    // Settings. Changing the clip stops what the main voice was playing.
    const AudioClipPtr& clip() const { return clip_; }
    void setClip(AudioClipPtr clip);
    bool loop() const { return loop_; }
    void setLoop(bool on);
    /// Playback rate; 2 plays an octave up in half the time. Values below 0 play as 0
    /// (held still), above 4 as 4.
    float pitch() const { return pitch_; }
    void setPitch(float p);
    /// 0 to 1 (clamped).
    float volume() const { return volume_; }
    void setVolume(float v);
    /// Which of the player's volumes applies; Effects unless told otherwise.
    AudioBus bus() const { return bus_; }
    void setBus(AudioBus b) { bus_ = b; }
    /// The player's volume of a bus, 0 to 1 (clamped; 1 at start). `Master` is the whole
    /// game's and multiplies the other two.
    static float BusVolume(AudioBus b);
    static void SetBusVolume(AudioBus b, float v);
    /// What a bus is heard at: its own volume times the whole game's.
    static float BusGain(AudioBus b);
    /// Silent but still running: time advances and isPlaying stays true.
    bool mute() const { return mute_; }
    void setMute(bool on) { mute_ = on; }
    /// 0 plays flat in the head (2D), 1 fully positional (3D); in between blends the distance
    /// fall-off.
    float spatialBlend() const { return spatialBlend_; }
    void setSpatialBlend(float b);
    float minDistance() const { return minDistance_; }
    void setMinDistance(float d);
    float maxDistance() const { return maxDistance_; }
    void setMaxDistance(float d);
    AudioRolloffMode rolloffMode() const { return rolloffMode_; }
    void setRolloffMode(AudioRolloffMode m) { rolloffMode_ = m; }
    /// 0 turns the doppler shift off, 1 is physical, up to 5 exaggerates it.
    float dopplerLevel() const { return dopplerLevel_; }
    void setDopplerLevel(float d);
    /// Plays the clip whenever the source becomes enabled and active (as the editor does,
    /// so switching a looping source's object on starts it again).
    bool playOnAwake() const { return playOnAwake_; }
    void setPlayOnAwake(bool on) { playOnAwake_ = on; }
    /// Keeps playing while AudioListener::pause() holds everything else (pause-menu sounds).
    bool ignoreListenerPause() const { return ignoreListenerPause_; }
    void setIgnoreListenerPause(bool on);

    // Playback. A disabled source, or one on an inactive object, is silent: switching it off
    // stops it, and Play or PlayOneShot on it do nothing.
    /// Starts the clip from the beginning (restarts it if it was playing or paused).
    void Play();
    /// Plays `clip` once on top of whatever plays, at volume * volumeScale; it follows the
    /// source's pitch, position and pause, and ends by itself.
    void PlayOneShot(AudioClipPtr clip, float volumeScale = 1.f);
    /// Stops the clip and every one-shot.
    void Stop();
    void Pause();
    void UnPause();
    /// The clip or a one-shot is sounding (true while muted or under the listener's pause,
    /// false while paused with Pause()).
    bool isPlaying() const;
    /// Seconds into the clip of the main voice; 0 when it is not playing.
    float time() const;
    /// Seeks the main voice (wraps for loops, clamps otherwise).
    void setTime(float seconds);
    /// One-shots still sounding.
    int oneShotCount() const;

    /// World velocity derived from the transform's movement between frames (by the audio
    /// system; zero without one). Drives the doppler shift.
    Vector3 velocity() const { return velocity_; }

    /// Plays `clip` once at `position` on a temporary object that removes itself afterwards.
    static void PlayClipAtPoint(AudioClipPtr clip, const Vector3& position, float volume = 1.f);

    /// Fall-off factor (0 to 1) at `distance` from the listener.
    static float DistanceAttenuation(AudioRolloffMode mode, float minDistance, float maxDistance,
                                     float distance);
    /// Pitch factor heard by a listener at `listenerPos` moving at `listenerVel` from a source
    /// at `sourcePos` moving at `sourceVel`, with speed of sound 343 m/s; clamped to [0.25, 4].
    static float DopplerFactor(const Vector3& sourcePos, const Vector3& sourceVel,
                               const Vector3& listenerPos, const Vector3& listenerVel,
                               float dopplerLevel);

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class AudioSystem;
    friend class AudioListener;
    struct Voice {
        uint64_t id = 0;  // new for every Play / PlayOneShot, so the output side tells them apart
        AudioClipPtr clip;
        double position = 0;  // seconds into the clip
        float volumeScale = 1;
        uint32_t seekSerial = 0;
    };
    /// Brings playback up to the engine clock.
    void Settle() const;
    void Advance(double seconds) const;
    float effectivePitch() const;
    bool heldByListenerPause() const;
    void StartMain();
    static double Now();

    AudioClipPtr clip_;
    bool loop_ = false;
    float pitch_ = 1;
    float volume_ = 1;
    AudioBus bus_ = AudioBus::Effects;
    bool mute_ = false;
    float spatialBlend_ = 0;
    float minDistance_ = 1;
    float maxDistance_ = 500;
    AudioRolloffMode rolloffMode_ = AudioRolloffMode::Logarithmic;
    float dopplerLevel_ = 1;
    bool playOnAwake_ = true;
    bool ignoreListenerPause_ = false;

    mutable bool mainPlaying_ = false;
    mutable Voice main_;
    mutable std::vector<Voice> oneShots_;
    bool paused_ = false;
    mutable double lastSettle_ = 0;

    // Motion, sampled by the audio system once a frame.
    Vector3 velocity_{};
    Vector3 lastPosition_{};
    bool hasLastPosition_ = false;
};

}  // namespace engine
