#pragma once
// Sound output on OpenAL Soft. Sources keep their own state (AudioSource.h); this system
// mirrors the audible ones onto a small pool of output voices every frame. Without a device
// (none present, ALSOFT_DRIVERS=null refused, any error on the way) it runs silent and the
// game cannot tell the difference except by ear.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"

namespace engine {

class AudioSource;

class AudioSystem final : public EngineSystem {
public:
    struct Config {
        /// False keeps it silent on purpose (headless runs, tests of the bookkeeping).
        bool openDevice = true;
        /// Output voices to pool at most; phones mix few at once. The loudest sounds get them.
        int maxVoices = 32;
    };

    AudioSystem();
    explicit AudioSystem(Config config);
    ~AudioSystem() override;
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    void EndFrame() override;

    /// True when sound actually goes out to a device.
    bool hasDevice() const;
    std::string deviceName() const;
    /// Output voices in the pool (0 when silent).
    int poolSize() const;

    /// What the last frame mixed, one entry per sounding clip or one-shot.
    struct VoiceInfo {
        const AudioSource* source = nullptr;
        bool oneShot = false;
        /// Volume after mute, the player's bus volumes, distance fall-off and spatial blend,
        /// before the listener's volume.
        float gain = 0;
        /// Pitch including the doppler shift.
        float pitch = 1;
        /// Holds an output voice this frame (always false when silent).
        bool output = false;
    };
    const std::vector<VoiceInfo>& voices() const;
    /// Voices that held an output voice this frame.
    int outputVoices() const;

    /// The system of the current engine, if it has one.
    static AudioSystem* current();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
