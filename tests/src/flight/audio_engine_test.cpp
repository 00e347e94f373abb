// The aircraft's sounds: the engine's rev follower and pitch, the cockpit and briefing
// switches through the hub, the sound setting, and the engine and wind mix of the audio
// manager.
#include <gtest/gtest.h>

#include <cmath>

#include "FlightRigFixture.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "flight/AeroplaneAudioManager.h"
#include "flight/AeroplaneCustomeController.h"
#include "flight/AeroplaneJetSounds.h"
#include "flight/AircraftSystems.h"
#include "flight/CameraFollow.h"
#include "progress/PlayerPrefsHelper.h"

using namespace contrail;
using namespace engine;

namespace {

// At 44100 samples a second, 4410 samples last a tenth of a second, so a source still playing
// after that must be looping. The constant value is enough because the tests read pitch, volume
// and play state, not the sound itself.
AudioClipPtr Tone(const char* name) {
    std::vector<float> samples(4410, 0.1f);
    return AudioClip::Create(name, std::move(samples), 1, 44100);
}

TEST(EngineRevs, PitchFormulaTable) {
    struct Case {
        float rotate, maxRotate, minP, maxP, pitch;
    };
    // The pitch is minP + rotate / maxRotate × (maxP - minP). The third row has a minimum above
    // zero to show that the range is scaled and not the maximum: 0.2 + 0.5 × 1.0 = 0.7, where
    // scaling maxP would give 0.8.
    for (Case c : {Case{200, 2000, 0, 0.5f, 0.05f}, Case{2000, 2000, 0, 0.5f, 0.5f},
                   Case{1000, 2000, 0.2f, 1.2f, 0.7f}, Case{200, 4000, 0, 0.5f, 0.025f}}) {
        SCOPED_TRACE(c.rotate);
        EXPECT_NEAR(AeroplaneEngineSound::PitchFor(c.rotate, c.maxRotate, c.minP, c.maxP), c.pitch,
                    1e-6f);
    }
}

TEST(EngineRevs, RiseSlowlyTowardsTheThrottlesShareAndNeverDropBelowIdle) {
    const float dt = 1.f / 60.f, maxRv = 2000.f;
    float rv = 0.f;
    // With no throttle the target is zero, but the result is held at a tenth of the 2000 maximum.
    rv = AeroplaneEngineSound::FollowRevs(rv, 2000.f, 0.f, dt, maxRv);
    EXPECT_FLOAT_EQ(rv, 200.f) << "idle is the floor";
    rv = AeroplaneEngineSound::FollowRevs(rv, 2000.f, 1.f, dt, maxRv);
    // One step covers dt of the gap to the target: 1800 / 60 = 30, so 200 becomes 230.
    EXPECT_NEAR(rv, 200.f + (2000.f - 200.f) * dt, 1e-3f);
    // Ten seconds shrink the gap by about e^-10, which leaves well under one rev of it.
    for (int i = 0; i < 600; ++i) rv = AeroplaneEngineSound::FollowRevs(rv, 2000.f, 1.f, dt, maxRv);
    EXPECT_GT(rv, 1990.f);
    EXPECT_LE(rv, 2000.f);
    // Half throttle has a target of 1000, so the revs must also come down from the top, not just
    // climb.
    for (int i = 0; i < 1200; ++i)
        rv = AeroplaneEngineSound::FollowRevs(rv, 2000.f, 0.5f, dt, maxRv);
    EXPECT_NEAR(rv, 1000.f, 2.f);
}

class EngineSound : public aircrafttest::FlightRig {
protected:
    void SetUp() override {
        build = [this] {
            PlayerPrefsHelper::setSound(true);
            plane = GameObject::Create("Plane");
            plane->AddComponent<Rigidbody>()->setUseGravity(false);
            model = plane->AddComponent<AeroplaneCustomeController>();
            GameObject* e = GameObject::Create("EngineSound", plane->transform());
            engine = e->AddComponent<AudioSource>();
            engine->setClip(Tone("engine"));
            engine->setLoop(true);
            GameObject* c = GameObject::Create("CockpitSound", plane->transform());
            cabin = c->AddComponent<AudioSource>();
            cabin->setClip(Tone("cabin"));
            cabin->setLoop(true);
            cabin->setPlayOnAwake(false);
            cabin->setEnabled(false);
            // The aircraft is switched off while the sound component is added, so both of its
            // source fields are filled before it becomes active.
            plane->SetActive(false);
            jet = plane->AddComponent<AeroplaneJetSounds>();
            jet->_audioSource = engine;
            jet->_audioSource2 = cabin;
            plane->SetActive(true);
        };
        // The base set-up loads the scene and steps one frame, which runs build. The pointers
        // below are therefore null before this call and filled after it.
        FlightRig::SetUp();
    }
    GameObject* plane = nullptr;
    AeroplaneCustomeController* model = nullptr;
    AudioSource* engine = nullptr;
    AudioSource* cabin = nullptr;
    AeroplaneJetSounds* jet = nullptr;
};

TEST_F(EngineSound, AtZeroThrottleAJetIdlesAtOneTenthOfItsPitchRange) {
    jet->minimumPitch = 0.3f;
    jet->maximumPitch = 1.3f;
    // The expected idle pitch below divides by 2000, so a changed default should fail here first,
    // with a clearer message.
    EXPECT_FLOAT_EQ(jet->maxRotateValue, 2000.f);
    Frames(5);
    EXPECT_NEAR(engine->pitch(), 0.3f + 200.f / 2000.f * 1.f, 1e-5f);
    // The fourth argument is the throttle. Ten seconds at full throttle bring the revs almost to
    // their maximum, and with them the pitch to maximumPitch.
    model->Move(0, 0, 0, 1.f, false);
    Seconds(10.f);
    EXPECT_NEAR(engine->pitch(), 1.3f, 0.01f);
}

// The checks follow each Raise without stepping a frame, so the listeners must act inside the call
// itself.
TEST_F(EngineSound, CockpitViewDropsTheEngineToThirtyPercentAndStartsTheCabinDrone) {
    hub->intriorSoundOn.Raise();
    EXPECT_FLOAT_EQ(engine->volume(), 0.3f);
    EXPECT_TRUE(cabin->enabled());
    EXPECT_TRUE(cabin->isPlaying());
    hub->intriorSoundOFF.Raise();
    EXPECT_FLOAT_EQ(engine->volume(), 1.f);
    EXPECT_FALSE(cabin->enabled());
    EXPECT_FALSE(cabin->isPlaying());
}

TEST_F(EngineSound, BriefingSilencesTheEngineUntilItIsAccepted) {
    // Without this the test could pass on an engine that had not been playing in the first place.
    ASSERT_TRUE(engine->isPlaying());
    hub->aeroplaneSoundOFF.Raise();
    EXPECT_FALSE(engine->enabled());
    EXPECT_FALSE(engine->isPlaying());
    hub->aeroplaneSoundOn.Raise();
    EXPECT_TRUE(engine->enabled());
    EXPECT_TRUE(engine->isPlaying());
}

TEST_F(EngineSound, TheSoundSettingSwitchesTheEnginesObject) {
    // The event carries no value, so the setting has to be stored before it is raised. The
    // listening component sits on the aircraft and not on the engine's object, which is why it can
    // still hear the second event and switch that object back on.
    PlayerPrefsHelper::setSound(false);
    hub->soundStateChange.Raise();
    EXPECT_FALSE(engine->gameObject()->activeSelf());
    EXPECT_TRUE(plane->activeSelf()) << "the aircraft itself stays on";
    PlayerPrefsHelper::setSound(true);
    hub->soundStateChange.Raise();
    EXPECT_TRUE(engine->gameObject()->activeSelf());
    EXPECT_TRUE(engine->isPlaying());
}

// The same event is raised twice, and just the second one may act. That shows both that disabling
// cuts the component off and that enabling connects it again.
TEST_F(EngineSound, ADisabledComponentHearsNoEvents) {
    jet->setEnabled(false);
    hub->aeroplaneSoundOFF.Raise();
    EXPECT_TRUE(engine->enabled());
    jet->setEnabled(true);
    hub->aeroplaneSoundOFF.Raise();
    EXPECT_FALSE(engine->enabled());
}

// Here no sound event is raised by hand: the view buttons of the camera rig must raise them on the
// hub, and the aircraft's sounds must react as they do to a direct Raise.
TEST_F(EngineSound, SwitchingTheCameraIntoTheCockpitChangesTheMix) {
    CameraFollow* rig = BuildCameraRig({});
    GameObject* seat = GameObject::Create("Seat", plane->transform());
    seat->AddComponent<Camera>();
    seat->SetActive(false);
    rig->SetAircraft(plane, seat, model, nullptr, 40.f);
    rig->CameraButtonClick(static_cast<int>(CameraType::Interior));
    EXPECT_FLOAT_EQ(engine->volume(), 0.3f);
    EXPECT_TRUE(cabin->isPlaying());
    rig->CameraButtonClick(static_cast<int>(CameraType::Normal));
    EXPECT_FLOAT_EQ(engine->volume(), 1.f);
    EXPECT_FALSE(cabin->isPlaying());
}

// --- the audio manager ----------------------------------------------------------------------

TEST(AudioMix, EngineAndWindFollowPowerAndSpeed) {
    AeroplaneAudioManager m;  // defaults only
    struct Case {
        float power, maxPower, forward, body;
        float enginePitch, engineVolume, windPitch, windVolume;
    };
    // With r = power / maxPower, engine pitch is 0.4 + 1.6 r + 0.002 × forward speed and engine
    // volume is 2 r, capped at 1. Wind pitch is 0.2 + 0.004 × body speed, and wind volume is body
    // speed / 200, capped at 0.5. The fourth row has r = 0.25, giving 0.8 and 0.5, and its speed
    // of 200 reaches the wind's cap.
    const Case cases[] = {
        {0, 40, 0, 0, 0.4f, 0.f, 0.2f, 0.f},
        {40, 40, 100, 100, 2.f + 0.2f, 1.f, 0.2f + 0.4f, 0.5f},
        {20, 40, 50, 50, 1.2f + 0.1f, 1.f, 0.2f + 0.2f, 0.25f},  // full volume from half power
        {10, 40, 0, 200, 0.8f, 0.5f, 0.2f + 0.8f, 0.5f},
        // Double speed doubles the maximum: the same power now sounds lower and quieter.
        {20, 80, 50, 50, 0.8f + 0.1f, 0.5f, 0.4f, 0.25f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.power / c.maxPower);
        const auto mix = m.Compute(c.power, c.maxPower, c.forward, c.body);
        EXPECT_NEAR(mix.enginePitch, c.enginePitch, 1e-5f);
        EXPECT_NEAR(mix.engineVolume, c.engineVolume, 1e-5f);
        EXPECT_NEAR(mix.windPitch, c.windPitch, 1e-5f);
        EXPECT_NEAR(mix.windVolume, c.windVolume, 1e-5f);
    }
}

class AudioManager : public aircrafttest::FlightRig {
protected:
    void SetUp() override {
        build = [this] {
            plane = GameObject::Create("Plane");
            // The object stays off until the clips and the two play flags are set, so the manager
            // becomes active with its final settings.
            plane->SetActive(false);
            body = plane->AddComponent<Rigidbody>();
            body->setUseGravity(false);
            model = plane->AddComponent<AeroplaneCustomeController>();
            mix = plane->AddComponent<AeroplaneAudioManager>();
            mix->m_EngineSound = Tone("engine");
            mix->m_WindSound = Tone("wind");
            mix->isWindPlay = windPlays;
            mix->isEnginePlay = !engineLeftToEngineSound;
            plane->SetActive(true);
        };
        FlightRig::SetUp();
    }
    // Both flags are read when build runs, so a derived fixture must change them before it calls
    // this SetUp.
    bool windPlays = true;
    bool engineLeftToEngineSound = false;
    GameObject* plane = nullptr;
    Rigidbody* body = nullptr;
    AeroplaneCustomeController* model = nullptr;
    AeroplaneAudioManager* mix = nullptr;
};

TEST_F(AudioManager, AddsTwoPositionalLoopsAndStartsThem) {
    AudioSource* e = mix->m_EngineSoundSource.get();
    AudioSource* w = mix->m_WindSoundSource.get();
    ASSERT_NE(e, nullptr);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(plane->GetComponents<AudioSource>().size(), 2u);
    EXPECT_TRUE(e->loop());
    EXPECT_TRUE(w->loop());
    EXPECT_FLOAT_EQ(e->minDistance(), 50.f);
    EXPECT_FLOAT_EQ(e->maxDistance(), 1000.f);
    EXPECT_FLOAT_EQ(w->minDistance(), 10.f);
    EXPECT_FLOAT_EQ(w->maxDistance(), 100.f);
    EXPECT_FLOAT_EQ(e->spatialBlend(), 1.f);
    EXPECT_TRUE(e->isPlaying());
    EXPECT_TRUE(w->isPlaying());
    // These are the values for zero power and no speed, the first row of the mix table.
    EXPECT_FLOAT_EQ(e->pitch(), 0.4f) << "set before the first sample";
    EXPECT_FLOAT_EQ(e->volume(), 0.f);
}

TEST_F(AudioManager, FollowsTheFlightEveryFrame) {
    model->Move(0, 0, 0, 0.25f, false);  // power 10 of 40
    body->setVelocity({0, 0, 60});
    Frames(1);
    // The expected mix is computed from the aircraft's state after the frame, since the step
    // itself may alter power and speed.
    const auto want = mix->Compute(model->EnginePower(), model->MaxEnginePower(),
                                   model->ForwardSpeed(), body->velocity().magnitude());
    EXPECT_NEAR(mix->m_EngineSoundSource->pitch(), want.enginePitch, 1e-4f);
    EXPECT_NEAR(mix->m_EngineSoundSource->volume(), want.engineVolume, 1e-4f);
    EXPECT_NEAR(mix->m_WindSoundSource->pitch(), want.windPitch, 1e-4f);
    EXPECT_NEAR(mix->m_WindSoundSource->volume(), want.windVolume, 1e-4f);
    // Guards against a comparison in which both sides are merely zero.
    EXPECT_GT(mix->m_WindSoundSource->volume(), 0.f);
}

class AudioManagerWithoutWind : public AudioManager {
protected:
    void SetUp() override {
        windPlays = false;
        AudioManager::SetUp();
    }
};

TEST_F(AudioManagerWithoutWind, LeavesTheWindSilent) {
    EXPECT_TRUE(mix->m_EngineSoundSource->isPlaying());
    EXPECT_FALSE(mix->m_WindSoundSource->isPlaying());
}

class AudioManagerWindOnly : public AudioManager {
protected:
    void SetUp() override {
        engineLeftToEngineSound = true;
        AudioManager::SetUp();
    }
};

TEST_F(AudioManagerWindOnly, MakesNoEngineOfItsOwnAndTheWindComesBackAfterTheObjectWasOff) {
    EXPECT_EQ(mix->m_EngineSoundSource.get(), nullptr);
    ASSERT_EQ(plane->GetComponents<AudioSource>().size(), 1u);
    AudioSource* w = mix->m_WindSoundSource.get();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->isPlaying());
    // A speed of 50 gives a wind volume of 50 / 200 = 0.25.
    body->setVelocity({0, 0, 50});
    Frames(1);
    EXPECT_NEAR(w->volume(), 0.25f, 1e-4f) << "the wind still follows the speed";
    // Switching the object off stops the source, so the wind has to be started on every
    // activation. Starting it just once would leave it silent from here on.
    plane->SetActive(false);
    EXPECT_FALSE(w->isPlaying());
    plane->SetActive(true);
    EXPECT_TRUE(w->isPlaying());
}

}  // namespace

