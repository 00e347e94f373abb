#pragma once
// Engine and wind loops driven by engine power and speed, on two positional sources that it
// adds to the object it sits on. It may sit on a child of the aircraft (the engine sound's
// object, so that the sound switch silences the wind with the engine); it finds the flight
// model and the body above it.
#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace engine {
class AudioSource;
class Rigidbody;
}  // namespace engine

namespace contrail {

class AeroplaneCustomeController;

class AeroplaneAudioManager : public engine::Behaviour {
public:
    struct AdvancedSetttings {
        float engineMinDistance = 50.f;
        float engineMaxDistance = 1000.f;
        float engineDopplerLevel = 1.f;
        float engineMasterVolume = 0.5f;
        float windMinDistance = 10.f;
        float windMaxDistance = 100.f;
        float windDopplerLevel = 1.f;
        float windMasterVolume = 0.5f;
    };

    engine::AudioClipPtr m_EngineSound;
    engine::AudioClipPtr m_WindSound;
    float m_EngineMinThrottlePitch = 0.4f;
    float m_EngineMaxThrottlePitch = 2.f;
    float m_EngineFwdSpeedMultiplier = 0.002f;
    float m_WindBasePitch = 0.2f;
    float m_WindSpeedPitchFactor = 0.004f;
    float m_WindMaxSpeedVolume = 100.f;
    bool isWindPlay = true;
    /// Play an engine loop of its own. An aircraft whose jet or propeller sound already plays
    /// the engine switches this off and keeps only the wind from here: never two engines.
    /// Read when the component wakes; with it off no engine source is made at all.
    bool isEnginePlay = true;
    AdvancedSetttings m_AdvancedSetttings;

    engine::Ref<engine::AudioSource> m_EngineSoundSource;
    engine::Ref<engine::AudioSource> m_WindSoundSource;

    void Awake() override;
    void Start() override;
    void Update() override;

    struct Mix {
        float enginePitch, engineVolume, windPitch, windVolume;
    };
    /// The four values for a flight state.
    Mix Compute(float enginePower, float maxEnginePower, float forwardSpeed, float bodySpeed) const;

private:
    AeroplaneCustomeController* plane_ = nullptr;
    engine::Rigidbody* body_ = nullptr;
};

}  // namespace contrail
