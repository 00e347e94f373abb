#pragma once
// What the jet and the propeller engine sounds share: a pitch that rises slowly towards the
// throttle's share of full revs and never drops below idle, a cockpit mix for the inside view,
// and the switches of the flight scene (briefing, pause, the sound setting).
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace engine {
class AudioSource;
}

namespace contrail {

class AeroplaneCustomeController;

class AeroplaneEngineSound : public engine::Behaviour {
public:
    float m_MaxRpm = 2000.f;
    float minimumPitch = 0.f;
    float maximumPitch = 0.5f;
    /// The engine, heard from outside.
    engine::Ref<engine::AudioSource> _audioSource;
    /// The cabin drone of the cockpit view (optional).
    engine::Ref<engine::AudioSource> _audioSource2;
    float rotateValue = 0.f;
    float maxRotateValue = 0.f;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    // Hub handlers.
    void intriorSoundOn();
    void intriorSoundOFF();
    void aeroplaneSoundOn();
    void aeroplaneSoundOFF();
    void soundStateChange();

    /// Revs the sound is idling at, out of m_MaxRpm.
    static constexpr float kIdleRpm = 200.f;
    /// One frame of the rev follower: returns the new rotateValue.
    static float FollowRevs(float rotateValue, float maxRpm, float throttle, float dt,
                            float maxRotateValue);
    static float PitchFor(float rotateValue, float maxRotateValue, float minimumPitch,
                          float maximumPitch);

protected:
    AeroplaneCustomeController* plane_ = nullptr;

private:
    void Subscribe();
    void Unsubscribe();
    bool subscribed_ = false;
};

}  // namespace contrail
