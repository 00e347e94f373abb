// The daily tasks' counters in a flight: every statistic comes from what the aircraft and the
// scene really report (the flight model's landings, the hub's crash and downed-enemy events,
// the body's own turning), never from a shortcut.
#include <gtest/gtest.h>

#include <cmath>

#include "FlightRigFixture.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "flight/AeroplaneCustomeController.h"
#include "flight/ShortTaskImplement.h"
#include "progress/PlayerPrefManager.h"

using namespace engine;
using contrail::AeroplaneCustomeController;
using contrail::PlayerPrefManager;
using contrail::ShortTaskImplement;

namespace {

/// Holds the body's turn rate about its nose in every physics step, as a held roll would, and
/// when asked flies the model at a held speed.
struct Spinner : Behaviour {
    float rate = 0.f;    // radians per second about the nose
    float speed = -1.f;  // m/s along the nose; below 0 the model is left alone
    void FixedUpdate() override {
        auto* rb = GetComponent<Rigidbody>();
        if (!rb) return;
        rb->setAngularVelocity(transform()->forward() * rate);
        if (speed >= 0.f) {
            rb->setVelocity(transform()->forward() * speed);
            if (auto* m = GetComponent<AeroplaneCustomeController>()) m->Move(0, 0, 0, 0, false);
        }
    }
};

class TaskCounters : public contrail::aircrafttest::FlightRig {
protected:
    void SetUp() override {
        build = [this] {
            GameObject* sea = GameObject::Create("Sea");
            sea->setTag("Water");
            sea->transform()->setPosition({0, 36, 0});
            plane = GameObject::Create("Plane");
            plane->transform()->setPosition({0, 136, 0});
            body = plane->AddComponent<Rigidbody>();
            body->setUseGravity(false);
            body->setAngularDrag(0.f);
            model = plane->AddComponent<AeroplaneCustomeController>();
            spinner = plane->AddComponent<Spinner>();
            counter = GameObject::Create("ShortTaskImplement")->AddComponent<ShortTaskImplement>();
            counter->m_aeroplane = model;
        };
        FlightRig::SetUp();
        ASSERT_NE(counter, nullptr);
    }

    /// One flight of the model from the air to a stop on the ground: the landing it reports.
    void LandOnce() {
        auto step = [&](bool inAir, float speed) {
            model->isInAir = inAir;
            body->setVelocity({0, 0, speed});
            model->Move(0, 0, 0, 0, false);
        };
        step(true, 30.f);
        step(false, 4.f);
        step(false, 0.f);
    }

    GameObject* plane = nullptr;
    Rigidbody* body = nullptr;
    AeroplaneCustomeController* model = nullptr;
    Spinner* spinner = nullptr;
    ShortTaskImplement* counter = nullptr;
};

}  // namespace

TEST_F(TaskCounters, LandingsInARowAreBrokenByACrashAndTheWreckCountsOnce) {
    for (int i = 0; i < 9; ++i) LandOnce();
    EXPECT_EQ(PlayerPrefManager::getContinueLanding(), 9);
    hub->_planeDestroyed.Raise();
    hub->_planeDestroyed.Raise();  // the water splash and the explosion both tell of one wreck
    EXPECT_EQ(PlayerPrefManager::getMaxCrash(), 1);
    EXPECT_EQ(PlayerPrefManager::getContinueLanding(), 0) << "the streak is over";
    LandOnce();
    EXPECT_EQ(PlayerPrefManager::getContinueLanding(), 0) << "a wreck does not land";

    // The next flight (a new aircraft) starts a new streak: ten new landings reach task 9.
    GameObject* next = GameObject::Create("Next");
    auto* rb = next->AddComponent<Rigidbody>();
    rb->setUseGravity(false);
    model = next->AddComponent<AeroplaneCustomeController>();
    body = rb;
    counter->m_aeroplane = model;
    Frames(1);
    for (int i = 0; i < 10; ++i) LandOnce();
    EXPECT_EQ(PlayerPrefManager::getContinueLanding(), 10);
    hub->_planeDestroyed.Raise();
    EXPECT_EQ(PlayerPrefManager::getMaxCrash(), 2);
}

TEST_F(TaskCounters, AnotherAircraftsLandingIsNotThePlayers) {
    GameObject* other = GameObject::Create("Rival");
    other->AddComponent<Rigidbody>()->setUseGravity(false);
    auto* rival = other->AddComponent<AeroplaneCustomeController>();
    Frames(1);
    ShortTaskImplement::Landing(rival);
    EXPECT_EQ(PlayerPrefManager::getContinueLanding(), 0);
    ShortTaskImplement::Landing(model);
    EXPECT_EQ(PlayerPrefManager::getContinueLanding(), 1);
}

TEST_F(TaskCounters, ARollIsOneFullTurnAboutTheNoseCountedOnce) {
    model->isInAir = true;
    spinner->rate = 3.14159265f;  // half a turn a second
    Seconds(1.5f);
    EXPECT_EQ(PlayerPrefManager::getFlipCount(), 0) << "three quarters of a roll";
    Seconds(0.7f);
    EXPECT_EQ(PlayerPrefManager::getFlipCount(), 1) << "one full turn";
    Seconds(1.5f);  // 1.85 turns, still holding the roll
    EXPECT_EQ(PlayerPrefManager::getFlipCount(), 1) << "the same roll is not counted again";
    EXPECT_EQ(counter->rollsThisFlight(), 1);
}

TEST_F(TaskCounters, RockingTheWingsOrRollingOnTheGroundIsNoRoll) {
    model->isInAir = true;
    for (int i = 0; i < 6; ++i) {
        spinner->rate = i % 2 ? -3.f : 3.f;  // well past a quarter turn each way, six times
        Seconds(1.f);
    }
    EXPECT_EQ(PlayerPrefManager::getFlipCount(), 0);
    model->isInAir = false;
    spinner->rate = 6.3f;
    Seconds(2.f);
    EXPECT_EQ(PlayerPrefManager::getFlipCount(), 0) << "a turn on the ground is a tumble";
}

TEST_F(TaskCounters, DistanceStartsFromTheFirstSampleAndHeightIsTheAltimetersReading) {
    PlayerPrefManager::setMaxFlyDistance(100);
    spinner->speed = 30.f;
    // Whatever the first sample finds, it only notes where the aircraft is.
    Frames(ShortTaskImplement::kSampleFrames);
    const int first = PlayerPrefManager::getMaxFlyDistance();
    EXPECT_EQ(first, 100);
    Seconds(10.f);
    const int flown = PlayerPrefManager::getMaxFlyDistance() - 100;
    EXPECT_NEAR(flown, 300, 25) << "10 s at 30 m/s, up to one sample behind";
    EXPECT_NEAR(counter->FlyingDistance, static_cast<float>(flown), 1.f);
    // The altimeter reads ten to the metre above the sea; the highest reading is kept.
    EXPECT_NEAR(PlayerPrefManager::getMaxFlyHeight(), 1000, 10);
    plane->transform()->setPosition({0, 46, plane->transform()->position().z});
    Seconds(2.f);
    EXPECT_NEAR(PlayerPrefManager::getMaxFlyHeight(), 1000, 10) << "the highest reading stays";
}

TEST_F(TaskCounters, TwoMinutesAboveTwentyMetresASecondSetTheSpeedTaskOnce) {
    spinner->speed = 25.f;
    Seconds(100.f);
    spinner->speed = 15.f;  // one slow moment restarts the two minutes
    Frames(2);
    spinner->speed = 25.f;
    Seconds(100.f);
    EXPECT_FALSE(PlayerPrefManager::get200km2Min());
    Seconds(21.f);
    EXPECT_TRUE(PlayerPrefManager::get200km2Min());
    EXPECT_TRUE(counter->isTimer200km);
}

TEST_F(TaskCounters, DownedEnemiesAreCounted) {
    for (int i = 0; i < 5; ++i) hub->_enemyDestroy.Raise();
    EXPECT_EQ(PlayerPrefManager::getEnemyDestroyCounter(), 5);
    counter->gameObject()->SetActive(false);  // a counter switched off has left the hub
    hub->_enemyDestroy.Raise();
    EXPECT_EQ(PlayerPrefManager::getEnemyDestroyCounter(), 5);
}

TEST_F(TaskCounters, AMissionWonWhileRollingOutToItsStopCountsTheLanding) {
    auto roll = [&](bool inAir, float speed) {
        model->isInAir = inAir;
        body->setVelocity({0, 0, speed});
        model->Move(0, 0, 0, 0, false);
    };
    roll(true, 30.f);
    roll(false, 12.f);
    counter->MissionWon();  // still racing down the runway: no landing yet
    EXPECT_EQ(PlayerPrefManager::getContinueLanding(), 0);
    roll(false, 2.5f);
    counter->MissionWon();  // the stop zone ends the mission at a walking pace
    counter->MissionWon();
    EXPECT_EQ(PlayerPrefManager::getContinueLanding(), 1);
    roll(false, 0.f);  // the aircraft then comes to rest: the same landing
    EXPECT_EQ(PlayerPrefManager::getContinueLanding(), 1);
    roll(false, 2.f);
    counter->MissionWon();  // taxiing is no flight
    EXPECT_EQ(PlayerPrefManager::getContinueLanding(), 1);
}
