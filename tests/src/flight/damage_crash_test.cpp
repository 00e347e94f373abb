// Damage, crash and water contact: impacts by tag and speed, missile and bullet damage, the one
// explosion with its wreck and failed screen, forbidden surfaces, the danger state, hit marks,
// the sea spray and the sinking boat.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "FlightRigFixture.h"
#include "services/GameSounds.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Prefab.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/ScreenEffects.h"
#include "flight/AeroplaneCustomeController.h"
#include "flight/AeroplaneExplossion.h"
#include "flight/AircraftSystems.h"
#include "flight/BoatDrowning.h"
#include "flight/CameraFollow.h"
#include "flight/CameraShaker.h"
#include "flight/GroundAeroplane.h"
#include "flight/HelthDameImageEffect.h"
#include "flight/InputController.h"
#include "flight/WaterAeroplane.h"
#include "flight/WaterSet.h"
#include "flight/WaterSplash.h"
#include "flightscene/MissionFailedManager.h"
#include "progress/PlayerPrefsHelper.h"

using namespace contrail;
using namespace engine;

namespace {

/// A small aircraft as the templates build it: body, controls, ground sensor, and the aircraft
/// systems; created over a sea at height 36.
void RegisterTestPlane() {
    Prefabs::Register("Test/DamagePlane", [](GameObject& root) {
        root.setName("Aeroplane");
        root.setTag("Player");
        auto* body = root.AddComponent<Rigidbody>();
        body->setUseGravity(false);
        body->setInertiaTensor({2.5f, 3.5f, 1.5f});
        GameObject* hull = GameObject::Create("Fuselage", root.transform());
        hull->setTag("Player");
        hull->AddComponent<BoxCollider>()->setSize({1.4f, 1.4f, 6.f});
        GameObject* s = GameObject::Create("GroundSensor", root.transform());
        // The sensor box spans 1.0 to 1.4 below the root and the hull ends at 0.7, so a descending
        // aircraft brings the trigger to a surface before the solid hull touches it. As a trigger
        // it reports the surface without holding the aircraft up.
        s->transform()->setLocalPosition({0, -1.2f, 0});
        auto* box = s->AddComponent<BoxCollider>();
        box->setSize({2, 0.4f, 3});
        box->setIsTrigger(true);
        s->AddComponent<GroundAeroplane>();
        root.AddComponent<AeroplaneCustomeController>();
        root.AddComponent<InputController>();
        AddAircraftSystems(root);
    });
}

// The scene is described in `build`, which the base SetUp runs; the pointers below get their
// objects there. They are plain pointers: once the aircraft has exploded and the frame has ended,
// plane, model, crash, controls and sensor must not be read. Tests that look past that moment use
// a Ref, the camera rig, the wreck or stored results.
class Damage : public aircrafttest::FlightRig {
protected:
    void SetUp() override {
        // Sounds and the prefab have to be registered before FlightRig::SetUp, because build
        // instantiates the aircraft by its prefab name.
        RegisterGameSounds();
        RegisterTestPlane();
        build = [this] {
            GameObject* sea = GameObject::Create("Water");
            sea->setTag("Water");
            sea->transform()->setPosition({0, 36, 0});
            rig = BuildCameraRig({});
            rig->setIsLevelStartEffect(true);
            GameObject* failedObj = GameObject::Create("MissionFailedManager");
            // The manager is switched off while m_cameraFollow is filled in, so it first becomes
            // active with its camera already set.
            failedObj->SetActive(false);
            failed = failedObj->AddComponent<MissionFailedManager>();
            failed->m_cameraFollow = rig;
            failedObj->SetActive(true);
            plane = Instantiate("Test/DamagePlane", {0, 136, 0});
            model = plane->GetComponent<AeroplaneCustomeController>();
            crash = plane->GetComponent<AeroplaneExplossion>();
            controls = plane->GetComponent<InputController>();
            sensor = plane->GetComponentInChildren<GroundAeroplane>();
            rig->SetAircraft(plane, model->InteriorCamera.get(), model, controls, 40.f);
            hub->_planeDestroyed.Subscribe(this, "count", [this] { ++destroyedEvents; });
        };
        FlightRig::SetUp();
        // Starting from 1 makes a later 0 evidence that the failed screen was opened during the
        // test. It is written after the base SetUp so that nothing done there can replace it.
        PlayerPrefs::SetInt("CONTINUE_MISSION_COMPLETE", 1);
    }
    bool FailedScreenOpened() const {
        return PlayerPrefs::GetInt("CONTINUE_MISSION_COMPLETE") == 0;
    }

    CameraFollow* rig = nullptr;
    MissionFailedManager* failed = nullptr;
    GameObject* plane = nullptr;
    AeroplaneCustomeController* model = nullptr;
    AeroplaneExplossion* crash = nullptr;
    InputController* controls = nullptr;
    GroundAeroplane* sensor = nullptr;
    int destroyedEvents = 0;
};

TEST_F(Damage, ImpactsAreJudgedByTagAndRelativeSpeed) {
    using I = AeroplaneExplossion::Impact;
    struct Case {
        const char* tag;
        float speed;
        I impact;
    };
    // For surfaces the limit of 10 is itself still harmless: 10.00 gives None and 10.01 a crash,
    // and an untagged object at 11 crashes too. An enemy bullet counts even at speed 0, so it is
    // judged by its tag alone. The player's own weapons give None at speeds far above 10.
    const Case cases[] = {
        {"RunWay", 10.f, I::None},
        {"RunWay", 10.01f, I::Crash},
        {"Ground", 3.f, I::None},
        {"Ground", 70.f, I::Crash},
        {"Water", 12.f, I::Crash},
        {"Untagged", 11.f, I::Crash},
        {"EnemyBullet", 90.f, I::Bullet},
        {"EnemyBullet", 0.f, I::Bullet},
        {"EnemyMissile", 300.f, I::Missile},
        {"PlayerBullet", 80.f, I::None},
        {"PlayerMissile", 200.f, I::None},
        {"PlayerBomb", 40.f, I::None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.tag) + " at " + std::to_string(c.speed));
        EXPECT_EQ(crash->Classify(c.tag, c.speed), c.impact);
    }
}

TEST_F(Damage, TwoMissilesWithinTwoSecondsCostThirtyNotSixty) {
    // The first hit takes health from 100 to 70 and opens a two-second window in which the second
    // is ignored.
    crash->Hit("EnemyMissile", 200.f);
    Seconds(1.f);
    crash->Hit("EnemyMissile", 200.f);
    EXPECT_FLOAT_EQ(model->HEALTH, 70.f);
    EXPECT_TRUE(crash->isMissileCollide);
    // This reaches 2.1 s after the first hit but only 1.1 s after the second, so the window is
    // counted from the first and an ignored hit does not extend it. The third hit then costs 30
    // again, from 70 to 40.
    Seconds(1.1f);
    EXPECT_FALSE(crash->isMissileCollide);
    crash->Hit("EnemyMissile", 200.f);
    EXPECT_FLOAT_EQ(model->HEALTH, 40.f);
}

TEST_F(Damage, FourteenBulletsLeaveThirtyAndBadDamageAndTheTwentiethDestroys) {
    CameraShaker* shaker = rig->_cameraShake.get();
    for (int i = 0; i < 13; ++i) crash->Hit("EnemyBullet", 50.f);
    EXPECT_FLOAT_EQ(model->HEALTH, 35.f);
    EXPECT_FALSE(crash->isMissileHitMission);
    EXPECT_FALSE(crash->damagePartical->activeSelf());
    // A bullet costs 5, so 13 hits left 35 and this one brings health to exactly 30, which already
    // counts as badly damaged. Both auto-level strengths drop to 0, so the aircraft gets no more
    // help in levelling itself.
    crash->Hit("EnemyBullet", 50.f);
    EXPECT_FLOAT_EQ(model->HEALTH, 30.f);
    EXPECT_TRUE(crash->isMissileHitMission);
    EXPECT_TRUE(crash->damagePartical->activeSelf());
    EXPECT_TRUE(shaker->isCameraSHake);
    EXPECT_FLOAT_EQ(model->m_AutoPitchLevel, 0.f);
    EXPECT_FLOAT_EQ(model->m_AutoRollLevel, 0.f);
    // Five more make 19 hits and leave 5 health; the one after them reaches 0 and explodes the
    // aircraft.
    for (int i = 0; i < 5; ++i) crash->Hit("EnemyBullet", 50.f);
    EXPECT_FALSE(crash->isExplode);
    crash->Hit("EnemyBullet", 50.f);
    EXPECT_TRUE(crash->isExplode);
}

TEST_F(Damage, ExplosionHappensOnceFreezesLeavesAWreckAndRemovesTheAircraft) {
    plane->transform()->SetPositionAndRotation({5, 140, 7}, Quaternion::Euler(0, 30, 0));
    crash->Explosion();
    EXPECT_TRUE(model->Immobilized());
    GameObject* wreck = crash->wreck();
    ASSERT_NE(wreck, nullptr);
    EXPECT_EQ(wreck->name(), "BurntPlane");
    EXPECT_LT(Vector3::Distance(wreck->transform()->position(), {5, 140, 7}), 1e-3f);
    EXPECT_LT(Quaternion::Angle(wreck->transform()->rotation(), Quaternion::Euler(0, 30, 0)),
              1e-2f);
    // Both calls come in the same frame as the explosion, while the aircraft still exists. They
    // must have no effect, or the loss would be reported twice and the count would pass 1.
    crash->Explosion();
    crash->Damage(50);
    EXPECT_EQ(destroyedEvents, 1);
    EXPECT_TRUE(FailedScreenOpened());
    EXPECT_TRUE(rig->isAeroplaneDestroy);
    EXPECT_EQ(rig->targetObj.get(), wreck);
    // A Ref reads as null once its object is destroyed. That happens at the end of the frame, so
    // the reference is taken now and checked one frame later; the wreck is a separate object and
    // stays.
    Ref<GameObject> gone = plane;
    Frames(1);
    EXPECT_FALSE(gone);
    // The wreck smokes and burns for real.
    Frames(10);
    int burning = 0;
    for (ParticleSystem* p : wreck->GetComponentsInChildren<ParticleSystem>())
        if (p->particleCount() > 0) ++burning;
    EXPECT_GE(burning, 2);
}

TEST_F(Damage, FailedScreenFreezesTheGameFiveSecondsLater) {
    crash->Explosion();
    Seconds(4.9f);
    EXPECT_GT(Time::timeScale(), 0.f);
    Seconds(0.2f);
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.f);
}

TEST_F(Damage, TheWreckIsSilentWhenSoundIsOffAndHeardWhenOn) {
    PlayerPrefsHelper::setSound(false);
    crash->Explosion();
    for (AudioSource* s : crash->wreck()->GetComponentsInChildren<AudioSource>(true)) {
        EXPECT_FALSE(s->enabled());
        EXPECT_FALSE(s->isPlaying());
    }
    // This wreck is made straight from its prefab, with the sound setting still off, and it plays
    // all the same. So the silence checked above is brought about by the explosion and is not a
    // property of the wreck itself.
    GameObject* loud = Instantiate("Aircraft/BurntPlane", {0, 50, 0});
    auto* boom = loud->GetComponent<AudioSource>();
    ASSERT_NE(boom, nullptr);
    EXPECT_TRUE(boom->isPlaying()) << "a wreck plays its explosion on its own";
}

TEST_F(Damage, AMissionThatHandlesTheLossGetsNoFailedScreenButTheAircraftStillGoes) {
    // The flag has to be set before the explosion. It holds back the failed screen and the
    // camera's isAeroplaneDestroy, while the freeze, the event and the removal of the aircraft go
    // on as usual.
    crash->isJanKiBaji = true;
    crash->Explosion();
    EXPECT_FALSE(FailedScreenOpened());
    EXPECT_TRUE(model->Immobilized());
    EXPECT_EQ(destroyedEvents, 1);
    Ref<GameObject> gone = plane;
    Frames(1);
    EXPECT_FALSE(gone);
    EXPECT_FALSE(rig->isAeroplaneDestroy);
}

TEST_F(Damage, DangerAlarmInTheAirCalmsOnTheGround) {
    CameraShaker* shaker = rig->_cameraShake.get();
    // 15 hits take 75 and leave 25: under the limit of 30, so badly damaged, yet not destroyed.
    for (int i = 0; i < 15; ++i) crash->Hit("EnemyBullet", 50.f);
    model->isInAir = true;
    Frames(1);
    EXPECT_TRUE(controls->isDanger);
    model->isInAir = false;
    Frames(1);
    EXPECT_FALSE(controls->isDanger);
    EXPECT_FALSE(shaker->isCameraSHake);
}

TEST_F(Damage, HealthyAircraftRaisesNoAlarm) {
    model->isInAir = true;
    Frames(3);
    EXPECT_FALSE(controls->isDanger);
}

// --- collisions through the physics world ---------------------------------------------------

class Touchdown : public Damage {
protected:
    /// Drops the aircraft onto a runway slab at `speed` m/s and lets it meet it.
    void DropOnto(const char* tag, float speed) { MeetAt(tag, {0, -speed, 0}, 101.5f); }
    /// Sets the aircraft at `height` over the slab (whose top is at 100) moving at `velocity`.
    void MeetAt(const char* tag, Vector3 velocity, float height) {
        GameObject* slab = GameObject::Create(tag);
        slab->setTag(tag);
        // A slab 1 thick centred at 99.5 has its top at 100. It reaches 30 either way and the
        // aircraft starts at z = -20, so even at 40 m/s, about 13 units in 20 frames of 1/60 s, it
        // is still over the slab at the end.
        slab->transform()->setPosition({0, 99.5f, 0});
        slab->AddComponent<BoxCollider>()->setSize({60, 1, 60});
        plane->transform()->setPosition({0, height, -20.f});
        model->GetComponent<Rigidbody>()->setVelocity(velocity);
        // A wreck removes the aircraft at the end of the frame it hits in, so a watcher reads
        // the parts in LateUpdate, before that, through references that read null afterwards.
        struct Watcher : Behaviour {
            Ref<AeroplaneExplossion> crash;
            Ref<GroundAeroplane> sensor;
            bool exploded = false, onGround = false, onRunway = false;
            void LateUpdate() override {
                // The result is latched, because the reference turns null once the aircraft is
                // gone. The sensor's flags are overwritten each frame instead, so they keep the
                // last values read before that.
                if (crash) exploded = exploded || crash->isExplode;
                if (sensor) {
                    onGround = sensor->LandOnGround;
                    onRunway = sensor->LandOnRunway;
                }
            }
        };
        auto* w = GameObject::Create("Watcher")->AddComponent<Watcher>();
        w->crash = crash;
        w->sensor = sensor;
        Frames(20);
        exploded = w->exploded;
        onGround = w->onGround;
        onRunway = w->onRunway;
        // The fixture's plain pointers do not notice the destruction, so these two are cleared by
        // asking the watcher's references, and a test can check crash for null. plane and model
        // are left as they were, so they may be used only while crash is still set.
        if (!w->crash) crash = nullptr;
        if (!w->sensor) sensor = nullptr;
    }
    bool exploded = false, onGround = false, onRunway = false;
};

TEST_F(Touchdown, AtTenMetresASecondOnlyLandsTheAircraft) {
    DropOnto("RunWay", 9.5f);
    ASSERT_NE(crash, nullptr) << "a gentle touch-down keeps the aircraft";
    EXPECT_FALSE(exploded);
    EXPECT_FALSE(model->isInAir);
    EXPECT_TRUE(onRunway);
}

TEST_F(Touchdown, FasterThanTenMetresASecondWrecksIt) {
    DropOnto("RunWay", 16.f);
    EXPECT_TRUE(exploded);
    EXPECT_TRUE(FailedScreenOpened());
}

// The airframe brushing the surface while it rolls or skims (a tail dragging on the take-off
// roll) slides along it at its whole ground speed; only the speed into the surface wrecks it.
TEST_F(Touchdown, OnlyTheSpeedIntoTheSurfaceCounts) {
    struct Case {
        const char* tag;
        Vector3 velocity;
        bool wrecks;
    };
    // In the first three rows the whole speed is 25 to 31 m/s, far beyond 10, but the part into
    // the slab is 0.4 or 8, so nothing breaks. In the last two rows that part is 16 and 14.
    const Case cases[] = {
        {"RunWay", {0, -0.4f, 25.f}, false},  // the hull resting on the runway at take-off speed
        {"Ground", {0, -0.4f, 25.f}, false},
        {"RunWay", {0, -8.f, 30.f}, false},   // a firm, flat arrival
        {"RunWay", {0, -16.f, 30.f}, true},   // a shallow dive still hits at 16 m/s
        {"Ground", {0, -14.f, 40.f}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.tag) + " down " + std::to_string(-c.velocity.y));
        // A wrecked aircraft cannot be used again, so each row rebuilds the scene. TearDown closes
        // the SetUp that gtest ran, and the last SetUp here is left for gtest's own TearDown, so
        // the calls stay paired.
        TearDown();
        SetUp();
        // Just clear of the slab (the hull's half-height is 0.7), so the first contact comes
        // within a frame or two at every speed in the table.
        MeetAt(c.tag, c.velocity, 100.71f - c.velocity.y / 60.f);
        EXPECT_EQ(exploded, c.wrecks);
    }
}

TEST_F(Touchdown, AHardHitOnTheGroundTellsTheSensorSoTheScreenCanSayCrashed) {
    DropOnto("Ground", 30.f);
    EXPECT_TRUE(exploded);
    EXPECT_TRUE(onGround);
    EXPECT_FALSE(onRunway);
}

// --- forbidden surfaces ---------------------------------------------------------------------

TEST_F(Damage, GroundBesideTheRunwayWrecksTheAircraftOnlyInTheFirstMission) {
    // The same surface gives different results by the stored MISSION_NO: in mission 3 the sensor
    // only records the ground, in mission 1 the aircraft explodes.
    PlayerPrefs::SetInt("MISSION_NO", 3);
    sensor->EnterSurface("Ground", 7);
    EXPECT_FALSE(crash->isExplode);
    EXPECT_TRUE(sensor->LandOnGround);
    sensor->ExitSurface("Ground", 7);
    PlayerPrefs::SetInt("MISSION_NO", 1);
    sensor->EnterSurface("Ground", 7);
    EXPECT_TRUE(crash->isExplode);
}

TEST_F(Damage, ALandPlaneOnTheSeaExplodes) {
    sensor->EnterSurface("Water", 9);
    EXPECT_TRUE(crash->isExplode);
}

TEST_F(Damage, ASeaplaneFloatsOnTheSeaAndBreaksOnLand) {
    GameObject* hullSpray = GameObject::Create("Spray");
    hullSpray->SetActive(false);
    // Adding WaterAeroplane beside the ground sensor is what makes this a seaplane. Its surface
    // methods are called directly, so the sea object needs no collider.
    auto* water = sensor->gameObject()->AddComponent<WaterAeroplane>();
    water->waterSplash = hullSpray;
    // The flag is forced to true before Enter, and again before Stay, so that a false afterwards
    // can only come from the call just made.
    model->isInAir = true;
    water->EnterSurface("Water");
    EXPECT_FALSE(model->isInAir);
    EXPECT_TRUE(hullSpray->activeSelf());
    model->isInAir = true;
    water->StaySurface("Water");
    EXPECT_FALSE(model->isInAir);
    water->ExitSurface("Water");
    EXPECT_TRUE(model->isInAir);
    EXPECT_FALSE(hullSpray->activeSelf());
    EXPECT_FALSE(crash->isExplode);
    water->EnterSurface("RunWay");
    EXPECT_TRUE(crash->isExplode);
}

// --- hit marks ------------------------------------------------------------------------------

TEST_F(Damage, EachBulletHitMarksTheMiddleOfTheScreenForTwoSecondsAndJoltsTheCamera) {
    HelthDameImageEffect* marks = HelthDameImageEffect::_instance;
    ASSERT_NE(marks, nullptr);
    GameObject* mark = marks->hitMark.get();
    CameraShaker* shaker = rig->_cameraShake.get();
    const float w = static_cast<float>(Camera::screenWidth()),
                h = static_cast<float>(Camera::screenHeight());
    for (int i = 0; i < 20; ++i) {
        marks->bulletShootEffect();
        EXPECT_GE(marks->lastHitPoint.x, 0.3f * w - 1e-3f);
        EXPECT_LE(marks->lastHitPoint.x, 0.7f * w + 1e-3f);
        EXPECT_GE(marks->lastHitPoint.y, 0.3f * h - 1e-3f);
        EXPECT_LE(marks->lastHitPoint.y, 0.7f * h + 1e-3f);
    }
    EXPECT_TRUE(mark->activeSelf());
    EXPECT_EQ(shaker->timedShakes(), 20);
    Seconds(2.1f);
    EXPECT_FALSE(mark->activeSelf());
    EXPECT_EQ(marks->marksShowing(), 0);
}

TEST_F(Damage, AnEarlierHitsRunEndsItsMarkEvenWhileALaterOneRuns) {
    HelthDameImageEffect* marks = HelthDameImageEffect::_instance;
    crash->Hit("EnemyBullet", 50.f);
    Seconds(1.f);
    crash->Hit("EnemyBullet", 50.f);
    EXPECT_EQ(marks->marksShowing(), 2);
    // At 2.05 s the first hit's two seconds are over and hide the one shared mark, although the
    // second hit, made at 1 s, runs until 3 s. The count therefore still reads 1 while the mark is
    // already off.
    Seconds(1.05f);
    EXPECT_FALSE(marks->hitMark->activeSelf());
    EXPECT_EQ(marks->marksShowing(), 1);
}

// --- the sea --------------------------------------------------------------------------------

class Sea : public Damage {
protected:
    void SetUp() override {
        Damage::SetUp();
        GameObject* fx = BuildWaterEffects();
        splash = fx->GetComponent<WaterSplash>();
        spray = splash->spray.get();
        drops = rig->ExteriorCamera()->GetComponent<WaterDropEffect>();
        model->isInAir = true;
        Frames(1);
    }
    void At(float heightAboveSea) {
        plane->transform()->setPosition({0, 36.f + heightAboveSea, 0});
    }
    WaterSplash* splash = nullptr;
    ParticleSystem* spray = nullptr;
    WaterDropEffect* drops = nullptr;
};

TEST_F(Sea, SprayRisesBelowFiveMetresAndStopsAboveSixWithAGapBetween) {
    At(3.f);
    Frames(2);
    EXPECT_TRUE(spray->isEmitting());
    EXPECT_GE(spray->startSize, 1.f);
    EXPECT_LE(spray->startSize, 2.6f);
    EXPECT_GE(spray->gravityModifier, -0.2f);
    EXPECT_LE(spray->gravityModifier, 0.2f);
    const float d1 = drops->Distortion;
    EXPECT_GT(d1, 0.f);
    Frames(60);
    EXPECT_GT(drops->Distortion, d1);
    At(5.5f);  // between the two thresholds nothing changes
    // Taken before the frames run, so equality after 10 of them shows that between 5 and 6 the
    // drops neither grow nor fade. The gap keeps the spray from flickering on and off when the
    // aircraft flies near one height.
    const float d2 = drops->Distortion;
    Frames(10);
    EXPECT_TRUE(spray->isEmitting());
    EXPECT_FLOAT_EQ(drops->Distortion, d2);
    At(7.f);
    Frames(1);
    EXPECT_FALSE(spray->isEmitting());
    EXPECT_LT(drops->Distortion, d2);
}

TEST_F(Sea, SprayAndDropsStopAtOnceOnTheGround) {
    At(2.f);
    Frames(30);
    ASSERT_GT(drops->Distortion, 0.f);
    model->isInAir = false;
    Frames(1);
    EXPECT_FALSE(spray->isEmitting());
    EXPECT_FLOAT_EQ(drops->Distortion, 0.f);
}

TEST_F(Sea, SprayHoldsToTheSurfaceAndFollowsTheWaterEffectPoint) {
    At(3.f);
    Frames(120);
    const Vector3 p = splash->transform()->position();
    Frames(1);
    const Vector3 point = plane->transform()->Find("WaterEffectPoint")->position();
    EXPECT_NEAR(Vector3::Distance({p.x, 0, p.z}, {point.x, 0, point.z}), 0.f, 2.f);
    // Update is called by hand so that the height is read straight after it; 35.99 is 0.01 under
    // the sea's 36.
    splash->Update();
    EXPECT_FLOAT_EQ(splash->transform()->position().y, 35.99f);
}

TEST_F(Sea, TheSpraysPhaseMovesOnThreeTimesAFrameAndWraps) {
    splash->phase = 0.f;
    // The step is 0.8 times dt, so 0.1 s gives 0.08. From 0.99 the same step passes 1, and the
    // phase restarts at 0 without carrying the extra 0.07 over.
    EXPECT_NEAR(splash->Phase(0.1f), 0.08f, 1e-6f);
    splash->phase = 0.99f;
    EXPECT_FLOAT_EQ(splash->Phase(0.1f), 0.f);
    splash->phase = 0.f;
    At(2.f);
    Frames(1);
    // One frame moves the phase by three such steps: with a dt of 1/60 s that would be 0.04.
    EXPECT_NEAR(splash->phase, 3.f * 0.8f * kDt, 1e-5f);
}

TEST_F(Sea, ACrashIntoTheSeaSendsUpASplashForTwoSeconds) {
    At(2.f);
    Frames(2);
    ParticleSystem* crashFx = splash->waterCrashParticle.get();
    crash->Explosion();
    EXPECT_TRUE(crashFx->isEmitting());
    EXPECT_FALSE(spray->isEmitting());
    Frames(2);
    EXPECT_GT(crashFx->particleCount(), 0);
    EXPECT_NEAR(crashFx->transform()->position().y, 34.63f, 1e-3f);
    Seconds(2.1f);
    EXPECT_FALSE(crashFx->isEmitting()) << "the splash ends even with the aircraft gone";
}

TEST_F(Sea, ALossHighAboveTheSeaLeavesItCalm) {
    At(300.f);
    Frames(2);
    crash->Explosion();
    EXPECT_FALSE(splash->waterCrashParticle->isEmitting());
}

TEST_F(Damage, WaterLayersDriftApartAndTheTopOneIsVeiledWhileTheCameraIsLow) {
    GameObject* a = GameObject::Create("Water1");
    auto* ra = a->AddComponent<MeshRenderer>();
    ra->setSharedMaterial(Material::Create());
    GameObject* b = GameObject::Create("Water2");
    auto* rb = b->AddComponent<MeshRenderer>();
    rb->setSharedMaterial(Material::Create());
    auto* set = GameObject::Create("WaterSet")->AddComponent<WaterSet>();
    set->waterPlane1 = ra;
    set->waterPlane2 = rb;
    set->scrollSpeed = 0.5f;
    set->minHeight = 60.f;
    rig->CameraButtonClick(static_cast<int>(CameraType::Static));  // the rig holds still
    // 40 is under minHeight, 60, so the top layer is veiled; 400, set further down, is over it and
    // the layer's alpha goes to 0.
    rig->transform()->setPosition({0, 40, 0});
    Frames(1);
    const float t = Time::time();
    EXPECT_NEAR(ra->GetMaterial(0)->mainTextureOffset.x, t * 0.5f, 1e-4f);
    EXPECT_NEAR(rb->GetMaterial(0)->mainTextureOffset.x, -t * 0.5f, 1e-4f);
    EXPECT_NEAR(ra->GetMaterial(0)->color.a, 122.f / 255.f, 1e-4f);
    EXPECT_NEAR(ra->GetMaterial(0)->color.r, 103.f / 255.f, 1e-4f);
    rig->transform()->setPosition({0, 400, 0});
    Frames(1);
    EXPECT_FLOAT_EQ(ra->GetMaterial(0)->color.a, 0.f);
}

TEST_F(Damage, ABoatSinksInAStraightLineAndThenCountsAsDrowned) {
    GameObject* boat = GameObject::Create("Boat");
    boat->transform()->setLocalPosition({10, 36, 0});
    auto* sink = boat->AddComponent<BoatDrowning>();
    sink->DrownPostion = {10, 26, 4};
    sink->drownTime = 4.f;
    Frames(1);  // starts
    Seconds(2.f);
    const Vector3 half = boat->transform()->localPosition();
    // The expected point uses the boat's own elapsed time, because the starting frame can add to
    // the 2 s. At exactly half way k is 0.5, which gives y = 31 and z = 2.
    const float k = sink->elapsed() / 4.f;
    EXPECT_NEAR(half.y, 36.f - 10.f * k, 1e-3f);
    EXPECT_NEAR(half.z, 4.f * k, 1e-3f);
    EXPECT_FALSE(sink->isDrowned);
    // 4.5 s is past the drownTime of 4, so the move has to end at DrownPostion. The further 2 s
    // below show that the fraction does not run past 1 and take the boat deeper.
    Seconds(2.5f);
    EXPECT_TRUE(sink->isDrowned);
    const Vector3 end = boat->transform()->localPosition();
    EXPECT_NEAR(end.y, 26.f, 1e-4f);
    Seconds(2.f);
    EXPECT_NEAR(boat->transform()->localPosition().y, 26.f, 1e-4f) << "it rests where it sank";
}

}  // namespace
