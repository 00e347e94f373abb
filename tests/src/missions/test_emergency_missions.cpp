// The emergency, passenger and cargo missions as scripts: what each one counts, when it reports
// and with which stars, and when it fails and why.
#include <gtest/gtest.h>

#include "MissionRig.h"
#include "engine/input/Input.h"
#include "flight/AeroplaneExplossion.h"
#include "missions/Mission15.h"
#include "missions/Mission16.h"
#include "missions/Mission39.h"
#include "missions/Mission36_II.h"
#include "missions/Mission18.h"
#include "missions/Mission38.h"
#include "missions/Mission4.h"
#include "missions/Mission43.h"
#include "missions/StrikeCountdown.h"
#include "flightscene/StopPoint.h"
#include "flightscene/Hud.h"
#include "engine/ui/Text.h"
#include "missions/Mission8.h"
#include "flightscene/Checkpoint.h"

using namespace contrail;
using namespace engine;

namespace {

// Fixture for the emergency, passenger and cargo missions. A test builds a mission, calls Grounded
// so no input steers the aircraft, then sets speed, height or bank by hand and runs frames, 60 to
// the second. The screens inherited from the rig show how the mission ended.
class EmergencyMission : public contrail::testing::MissionRig {
protected:
    /// The aircraft reports `speed` along its nose at `altitude` above the sea, read by one step
    /// of the flight model; nothing else flies it.
    void Report(float speed, float altitude, bool inAir) {
        // Only the height is replaced, so x and z stay where the test last put them. The velocity
        // must be set before Move, because that step is what reads it. isInAir is written last, so
        // the value asked for stands whatever the step did to it.
        Transform* t = plane->transform();
        Vector3 p = t->position();
        p.y = altitude;
        t->setPosition(p);
        plane->GetComponent<Rigidbody>()->setVelocity(t->forward() * speed);
        plane->Move(0.f, 0.f, 0.f, 0.f, false);
        plane->isInAir = inAir;
    }
    void Grounded() {
        // Call this after Build. With the input controller off, a rotation or velocity set by a
        // test stays as it was set while the frames run.
        if (plane) plane->GetComponent<InputController>()->setEnabled(false);
    }
    void ExpectReported(int index, bool s1, bool s2, bool s3) {
        // The two frames let the report reach the complete screen. The expected index is one less
        // than the number given to Build: mission 6 reports 5, mission 28 reports 27.
        Frames(2);
        EXPECT_EQ(complete->missionNumber, index);
        EXPECT_EQ(complete->isStar1, s1);
        EXPECT_EQ(complete->isStar2, s2);
        EXPECT_EQ(complete->isStar3, s3);
    }
    /// Ended without a report, with the failed screen's "No Health" wording or not.
    bool FailedWith(bool healthEmpty) const {
        // isMissionFailed only says that the mission has ended, since it is also true after a
        // reported success. The missing first star is what tells a failure apart here, and
        // isHealthEmpty then picks the wording.
        const MissionSpecs* m = MissionSpecs::Running();
        return m && m->isMissionFailed && !complete->isStar1 && failed->isHealthEmpty == healthEmpty;
    }
};

}  // namespace

TEST_F(EmergencyMission, Mission6LandingsAgainstTheCountdown) {
    // Seconds of the 100-second countdown used before the stop, and what follows.
    struct Case {
        float usedBeforeStop;
        bool completes;
        bool third;
    } cases[] = {
        {10.f, true, true},    // 90 % left
        {69.f, true, true},    // 31 % left
        {71.f, true, false},   // 29 % left: down, but not quick enough for the third star
        {100.5f, false, false}, // the countdown ran out in the air
    };
    for (const Case& c : cases) {
        // SetUp has already run once for the test itself, so each case first takes that scene down
        // and then builds a new one. Without this the stars, the clock and the damage of one case
        // would carry over into the next.
        TearDown();
        SetUp();
        auto* m = Build<Mission4>(6, [&](GameObject& go) {
            auto* s = go.AddComponent<Mission4>();
            s->timerToReachGround = 100.f;
            s->noOfStars = 1;
            s->isInAir = true;
            return s;
        });
        Grounded();
        plane->gameObject()->AddComponent<AeroplaneExplossion>();
        Report(50.f, 60.f, true);
        // The failure comes 20 seconds in. After 600 frames the countdown must still be off, and
        // after 1202 frames, two past the mark, it must be running.
        Frames(10 * 60);
        EXPECT_FALSE(m->countdownRunning);
        Frames(10 * 60 + 2);
        ASSERT_TRUE(m->countdownRunning);
        EXPECT_TRUE(gpm->isExploded) << "the engine dies";
        EXPECT_FLOAT_EQ(plane->HEALTH, 20.f);
        // Frames used before the stop: 10 s is 600, 69 s is 4140 and 71 s is 4260. At 100.5 s,
        // 6030 frames pass against a countdown of 6000, so that case fails without ever touching
        // down.
        Frames(static_cast<int>(c.usedBeforeStop * 60.f));
        if (!c.completes) {
            EXPECT_TRUE(FailedWith(true)) << c.usedBeforeStop;
            continue;
        }
        // A speed of 1 still counts as stopped once isInAir is false; the aircraft need not be at
        // exactly zero.
        Report(1.f, 60.f, false);
        Frames(1);
        // On a completed flight this flag means the mission is over, not that it was lost. The
        // second star stays off in the report because noOfStars is 1 and no star was taken.
        EXPECT_TRUE(m->isMissionFailed);
        ExpectReported(5, true, false, c.third);
    }
}

TEST_F(EmergencyMission, Mission6WaitsForTheFailureAndForTheStopAndCountsEveryStar) {
    auto* m = Build<Mission4>(6, [&](GameObject& go) {
        auto* s = go.AddComponent<Mission4>();
        s->timerToReachGround = 100.f;
        s->noOfStars = 2;
        s->isInAir = true;
        return s;
    });
    Grounded();
    // The second objective needs as many star events as noOfStars, here two. They count although
    // nothing has gone wrong yet.
    Events::_Instance->_starTake.Raise();
    Events::_Instance->_starTake.Raise();
    EXPECT_TRUE(m->secondObjective);
    // Down early, at rest before anything went wrong: the mission waits for the failure and
    // then counts the stop at once.
    Report(0.f, 60.f, false);
    // 19 seconds pass at rest without an ending. The next 62 frames carry the clock to 20 s and
    // two frames, where the failure and the waiting stop are handled together. None of the
    // countdown has been used by then, so the third star is given.
    Frames(19 * 60);
    EXPECT_FALSE(m->isMissionFailed);
    Frames(62);
    EXPECT_TRUE(m->isMissionFailed);
    ExpectReported(5, true, true, true);
}

namespace {

// Fixture for the wing walker: Fly builds mission 9 with its input switched off, and Bank holds
// one roll angle for a length of time.
class WingWalker : public EmergencyMission {
protected:
    Mission15* Fly() {
        auto* m = Build<Mission15>(9, [&](GameObject& go) {
            auto* s = go.AddComponent<Mission15>();
            s->MissionFailTextDisplay = "The wing walker fell off!";
            s->MissionFailHeaderDisplay = "Mission Failed";
            return s;
        });
        Grounded();
        return m;
    }
    void Bank(Mission15* m, float signedDegrees, float seconds) {
        // The roll is set outright and not turned into, so the full angle applies from the first
        // frame. A later call replaces the angle, and the mission's own timer carries over between
        // calls.
        m->m_aeroplane->transform()->setRotation(Quaternion::Euler(0.f, 0.f, signedDegrees));
        Frames(static_cast<int>(seconds * 60.f));
    }
};

}  // namespace

TEST_F(WingWalker, TenSecondsBeyondTwentyFiveDegreesInAllLoseTheWalker) {
    auto* m = Fly();
    // Bank goes through this pointer, so the test has to stop here if the mission never found its
    // aircraft.
    ASSERT_NE(m->m_aeroplane.get(), nullptr);
    Bank(m, 20.f, 30.f);  // between 15 and 25: the bar shows it, the clock does not run
    EXPECT_FLOAT_EQ(m->bankTimer, 0.f);
    // A bank to the other side counts the same, by its size. The tolerance of 0.05 s below allows
    // for about three frames of rounding at the edges.
    Bank(m, -30.f, 6.f);
    Bank(m, 0.f, 5.f);  // level again: the clock keeps what it had
    EXPECT_NEAR(m->bankTimer, 6.f, 0.05f);
    // 6 s and 3.5 s make 9.5 s, still under the limit of ten; another 0.6 s makes 10.1 s and the
    // walker is lost. A timer that restarted when the wings came level would have only 4.1 s here.
    Bank(m, 40.f, 3.5f);
    EXPECT_FALSE(m->isMissionFailed);
    Bank(m, 40.f, 0.6f);
    EXPECT_TRUE(m->isMissionFailed);
    EXPECT_EQ(complete->missionNumber, 0) << "no report after the fall";
}

TEST_F(WingWalker, EveryThirdSwipeOnASideIsARollAndTheStopReportsASecondLater) {
    struct Case {
        int left, right;
        // The sides are counted apart. Two left and two right are four swipes but no roll, three
        // and three give two rolls, and six on one side also give two.
        int rolls;
    } cases[] = {{3, 2, 1}, {2, 2, 0}, {6, 0, 2}, {3, 3, 2}, {0, 0, 0}};
    for (const Case& c : cases) {
        TearDown();
        SetUp();
        auto* m = Fly();
        for (int i = 0; i < c.left; ++i) Events::_Instance->_leftSwipe.Raise();
        for (int i = 0; i < c.right; ++i) Events::_Instance->_rightSwipe.Raise();
        EXPECT_EQ(m->rolls, c.rolls) << c.left << " left, " << c.right << " right";
        Events::_Instance->_starTake.Raise();
        // The objective is set at once but the mission ends later: it is still open after 50
        // frames and over after 65, which brackets the one-second delay of 60 frames.
        m->TakeOffPointTriger();
        EXPECT_TRUE(m->firstObjective);
        Frames(50);
        EXPECT_FALSE(m->isMissionFailed);
        Frames(15);
        // One roll is enough for the third star; the cases with two rolls earn nothing more.
        ExpectReported(8, true, true, c.rolls >= 1);
    }
}

TEST(WingWalkerPointer, FollowsTheFoldedBankTowardsTheLowWing) {
    EXPECT_FLOAT_EQ(Mission15::PointerX(0.f), 0.f);
    EXPECT_FLOAT_EQ(Mission15::PointerX(30.f), -30.f * 2.618f);
    // Angles above 180 are folded to negative ones first: 330 becomes -30, which gives +78.54, the
    // mirror of the -78.54 for 30. Exactly 180 is not folded, so it stays positive and the pointer
    // goes to the negative end.
    EXPECT_FLOAT_EQ(Mission15::PointerX(330.f), 30.f * 2.618f);
    EXPECT_FLOAT_EQ(Mission15::PointerX(180.f), -180.f * 2.618f);
}

namespace {

// Fixture for the missions that judge how gently the load is flown. It banks the aircraft of
// whichever mission is running, so a mission must be built before Bank is called.
class LoadMission : public EmergencyMission {
protected:
    void Bank(float signedDegrees, float seconds) {
        MissionSpecs* m = MissionSpecs::Running();
        m->m_aeroplane->transform()->setRotation(Quaternion::Euler(0.f, 0.f, signedDegrees));
        Frames(static_cast<int>(seconds * 60.f));
    }
    /// Three rings under the mission object, as the course builder makes them.
    std::vector<Checkpoint*> Rings(GameObject& go, MissionSpecs& s) {
        std::vector<Checkpoint*> rings;
        GameObject* group = GameObject::Create("Checkpoints", go.transform());
        for (int i = 0; i < 3; ++i) {
            auto* c = GameObject::Create("Checkpoint", group->transform())->AddComponent<Checkpoint>();
            // Each ring needs its mission so that passing it can be reported there. The order of
            // the returned vector is the order in which the rings have to be flown.
            c->mission = &s;
            rings.push_back(c);
        }
        return rings;
    }
};

}  // namespace

TEST_F(LoadMission, Mission21TimeAndQualityDecideTheStarsAndAWrongRingFails) {
    struct Case {
        float secondsToStop;
        float steepSeconds;  // of a 40-degree bank on the way
        bool second, third;
    } cases[] = {
        {169.f, 0.f, true, true},
        {170.5f, 0.f, false, true},
        {120.f, 60.f, true, false},  // the goods suffered, but nothing fails for it
    };
    for (const Case& c : cases) {
        TearDown();
        SetUp();
        auto* m = Build<Mission8>(21, [&](GameObject& go) {
            auto* s = go.AddComponent<Mission8>();
            for (Checkpoint* r : Rings(go, *s)) s->checkpointScript.push_back(r);
            s->missionTimer = 200.f;
            s->maxTurnAngle = 30;
            return s;
        });
        Grounded();
        // The trigger handler is called directly with the aircraft's collider, so the aircraft
        // need not be moved through the rings. They are entered in script order, as any other
        // order fails the mission.
        for (auto& r : m->checkpointScript) r->OnTriggerEnter(PlaneCollider());
        EXPECT_EQ(m->passed, 3);
        Bank(40.f, c.steepSeconds);
        // The steep part is taken off the level part, so the whole flight lasts secondsToStop: 60
        // s steep and 60 s level make 120. With no steep part the first call runs no frames.
        Bank(0.f, c.secondsToStop - c.steepSeconds);
        EXPECT_FALSE(m->isMissionFailed);
        m->TakeOffPointTriger();
        ExpectReported(20, true, c.second, c.third);
    }
    TearDown();
    SetUp();
    auto* m = Build<Mission8>(21, [&](GameObject& go) {
        auto* s = go.AddComponent<Mission8>();
        for (Checkpoint* r : Rings(go, *s)) s->checkpointScript.push_back(r);
        return s;
    });
    Grounded();
    m->checkpointScript[1]->OnTriggerEnter(PlaneCollider());  // the second ring first
    EXPECT_TRUE(m->isMissionFailed);
    // The number is still 0, so nothing was reported to the complete screen; a report from mission
    // 21 would have left 20.
    EXPECT_EQ(complete->missionNumber, 0);
}

TEST_F(LoadMission, Mission17ComfortBelowHalfCostsTheThirdStarAndNearlyNoneFails) {
    auto* m = Build<Mission16>(17, [&](GameObject& go) {
        auto* s = go.AddComponent<Mission16>();
        s->noOfStars = 1;
        return s;
    });
    Grounded();
    Bank(25.f, 20.f);  // exactly the limit: no loss
    EXPECT_FLOAT_EQ(m->comfort.level, 100.f);
    // Twelve seconds at 35 degrees leave the comfort between 50 and 100, and eight more take it
    // below 50. The third objective starts out true and is withdrawn at that crossing, while the
    // flight itself goes on and can still be completed.
    Bank(-35.f, 12.f);
    EXPECT_LT(m->comfort.level, 100.f);
    EXPECT_GT(m->comfort.level, 50.f);
    EXPECT_TRUE(m->thirdObjective);
    Bank(-35.f, 8.f);
    EXPECT_LT(m->comfort.level, 50.f);
    EXPECT_FALSE(m->thirdObjective);
    EXPECT_FALSE(m->isMissionFailed);
    Events::_Instance->_starTake.Raise();
    m->TakeOffPointTriger();
    ExpectReported(16, true, true, false);

    TearDown();
    SetUp();
    auto* fainting = Build<Mission16>(17, [&](GameObject& go) { return go.AddComponent<Mission16>(); });
    Grounded();
    Bank(60.f, 70.f);  // a minute and more of steep banking at 60 frames a second
    EXPECT_TRUE(fainting->isMissionFailed);
    // The mission ends while a trace of comfort is left, so the check allows up to two hundredths
    // of the bar and does not ask for exactly zero.
    EXPECT_LE(fainting->comfort.fill(), 0.02f);
    EXPECT_EQ(complete->missionNumber, 0);
}

TEST_F(EmergencyMission, Mission23ReversesTheControlsTwelveSecondsInAndTheGreenZoneGivesTheThirdStar) {
    for (bool inGreen : {true, false}) {
        TearDown();
        SetUp();
        // Filled inside the build callback, where the zone has to be created so the script can
        // hold it before the mission runs. Each pass of the loop gets a new zone with its new
        // scene.
        StopPoint* green = nullptr;
        auto* m = Build<Mission39>(23, [&](GameObject& go) {
            auto* s = go.AddComponent<Mission39>();
            GameObject* zones = GameObject::Create("StopZones", go.transform());
            green = GameObject::Create("Green", zones->transform())->AddComponent<StopPoint>();
            green->mission = s;
            s->greenZone = green;
            s->noOfStarInGame = 2;
            return s;
        });
        Grounded();
        InputController* ic = plane->GetComponent<InputController>();
        // The text must exist before the controls reverse, because the warning is written into it
        // at that moment. 660 frames are one second short of the twelve, and 62 more end two
        // frames past it.
        gpm->infoText = GameObject::Create("InfoText")->AddComponent<Text>();
        Frames(11 * 60);
        EXPECT_FLOAT_EQ(ic->rollMultipier, 1.f);
        Frames(62);
        EXPECT_TRUE(m->isReversed);
        EXPECT_FLOAT_EQ(ic->rollMultipier, -1.f);
        EXPECT_FLOAT_EQ(ic->yawMultiplier, -1.f);
        EXPECT_TRUE(ic->isDanger);
        EXPECT_NE(hud::GetText(gpm->infoText.get()).find("reversed"), std::string::npos);
        Events::_Instance->_starTake.Raise();
        EXPECT_FALSE(m->secondObjective);
        Events::_Instance->_starTake.Raise();
        EXPECT_TRUE(m->secondObjective);
        // The flag is set by hand in place of flying into the zone. It is the only difference
        // between the two passes, so it alone decides the third star.
        if (inGreen) green->isChecked = true;
        m->TakeOffPointTriger();
        ExpectReported(22, true, true, inGreen);
    }
}

TEST_F(EmergencyMission, Mission25DropZoneSlowsTheGameForOneAndAHalfRealSeconds) {
    auto* m = Build<Mission36_II>(25, [&](GameObject& go) { return go.AddComponent<Mission36_II>(); });
    Grounded();
    // The slowdown starts here. The checks fall after 1, 84 and 92 frames, or 1.4 s and 1.53 s
    // around the limit of 1.5 s. Measured in game time at a scale of 0.1, 92 frames would be only
    // 0.15 s and the game would still be slow.
    m->TankDropeTrigger(nullptr);
    Frames(1);
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.1f);
    // Real time, not game time: 1.4 s of frames later it is still slowed, 1.5 s and it is over.
    Frames(83);
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.1f);
    Frames(8);
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.f);
}

TEST_F(EmergencyMission, Mission25PassesHoldTheAircraftAndTheLastReportsFiveSecondsLater) {
    for (float health : {80.f, 40.f}) {
        TearDown();
        SetUp();
        auto* m = Build<Mission36_II>(25, [&](GameObject& go) {
            auto* s = go.AddComponent<Mission36_II>();
            s->noOFDrops = 2;
            s->dropeTimeDifrance = 0.5f;
            s->FoodPackage = "";
            return s;
        });
        Grounded();
        plane->HEALTH = health;
        for (int pass = 0; pass < 2; ++pass) {
            // One press opens the ramp and releases two packages half a second apart, so released
            // runs 1, 2 in the first pass and 3, 4 in the second. After 105 frames, 1.75 s, the
            // ramp is shut and the aircraft is free for the next press.
            Events::_Instance->_actionButtonPress.Raise();
            EXPECT_TRUE(m->isUnloading);
            EXPECT_TRUE(plane->Immobilized()) << "the aircraft is held while the ramp is open";
            Frames(35);  // one package after half a second
            EXPECT_EQ(m->released, pass * 2 + 1);
            Frames(70);  // the second half a second later, and the ramp shuts after another
            EXPECT_EQ(m->released, pass * 2 + 2);
            EXPECT_FALSE(m->isUnloading);
            EXPECT_FALSE(plane->Immobilized());
        }
        // No pass left: the button does nothing more.
        Events::_Instance->_actionButtonPress.Raise();
        EXPECT_FALSE(m->isUnloading);
        EXPECT_EQ(m->dropsLeft, 0);
        // The wait starts after the last pass. Four seconds on, the mission is still open, and 62
        // frames later the five seconds are over. Only the hull differs between the runs: 80 keeps
        // the third star, 40 loses it.
        Frames(4 * 60);
        EXPECT_FALSE(m->isMissionFailed);
        Frames(62);
        ExpectReported(24, true, false, health >= 50.f);
    }
}

TEST_F(EmergencyMission, Mission25FailsWhenTheHullIsAllButGone) {
    auto* m = Build<Mission36_II>(25, [&](GameObject& go) { return go.AddComponent<Mission36_II>(); });
    Grounded();
    plane->HEALTH = 2.5f;
    // A hull of 2.5 is still flying and one of 2 is lost, so the mission fails before the health
    // reaches zero.
    Frames(2);
    EXPECT_FALSE(m->isMissionFailed);
    plane->HEALTH = 2.f;
    Frames(2);
    EXPECT_TRUE(m->isMissionFailed);
    EXPECT_TRUE(failed->isHealthEmpty);
    EXPECT_TRUE(gpm->isExploded);
}

TEST(StrikeCountdown, HealthIsHalfTheSecondsLeftFromTheStrikeOn) {
    StrikeCountdown c;
    c.explosionTime = 20;
    c.timeTOReachGround = 200.f;
    float health = 100.f;
    // Calm until the first frame past the strike time; the hull is left alone.
    EXPECT_EQ(c.Tick(20.f, health), StrikeCountdown::Event::None);
    EXPECT_FLOAT_EQ(health, 100.f);
    EXPECT_EQ(c.Tick(0.01f, health), StrikeCountdown::Event::Strike);
    EXPECT_FLOAT_EQ(health, 100.f) << "a countdown of 200 s starts at 100";
    EXPECT_EQ(c.Tick(50.f, health), StrikeCountdown::Event::None);
    // Health is worked out from the time left before this tick is taken off. The 50 s passed here
    // therefore show only in the next call: first 199.99 halved, about 100, then 149.99 halved,
    // about 75.
    EXPECT_NEAR(health, (200.f - 0.01f) * 0.5f, 1e-3f);
    EXPECT_EQ(c.Tick(1.f, health), StrikeCountdown::Event::None);
    EXPECT_NEAR(health, (150.f - 0.01f) * 0.5f, 1e-3f);
    // After the earlier ticks 148.99 s are left, so this one brings the clock to zero, and
    // reaching zero already counts as out of time.
    EXPECT_EQ(c.Tick(148.99f, health), StrikeCountdown::Event::OutOfTime);
}

TEST_F(EmergencyMission, Mission8OnlyTheFirstLandingCountsAndTheStopReportsThreeSecondsLater) {
    GameObject *one = nullptr, *two = nullptr;
    auto* m = Build<Mission43>(8, [&](GameObject& go) {
        auto* s = go.AddComponent<Mission43>();
        one = GameObject::Create("Airport1", go.transform());
        two = GameObject::Create("Airport2", go.transform());
        // The airports lie 5000 units apart, so the aircraft can be down at only one of them at a
        // time. Both are at the height of 60 that Report uses below.
        one->transform()->setPosition({0.f, 60.f, 5000.f});
        two->transform()->setPosition({0.f, 60.f, 0.f});
        s->endPoint1 = one->transform();
        s->endPoint2 = two->transform();
        s->isInAir = true;
        return s;
    });
    Grounded();
    plane->gameObject()->AddComponent<AeroplaneExplossion>();
    Report(0.f, 60.f, true);
    Frames(21 * 60);
    EXPECT_TRUE(m->countdown.struck);
    Frames(6 * 60);
    EXPECT_TRUE(m->isExploded) << "damaged five seconds after the strike";
    EXPECT_TRUE(gpm->isExploded);
    EXPECT_NEAR(plane->HEALTH, m->countdown.timeTOReachGround * 0.5f, 0.5f);
    // Down at the second airport first: the third star only, whatever comes after.
    Report(1.f, 60.f, false);
    Frames(2);
    EXPECT_TRUE(m->thirdObjective);
    // The aircraft is now put at the first airport, still slow and on the ground. The second star
    // must stay off, because the landing before it has already settled which airport counts.
    m->m_aeroplane->transform()->setPosition(one->transform()->position());
    Frames(2);
    EXPECT_FALSE(m->secondObjective);
    m->TakeOffPointTriger();
    // 120 frames after the stop the report is still pending; 62 more pass the three-second mark at
    // 180.
    Frames(2 * 60);
    EXPECT_FALSE(m->isMissionFailed);
    Frames(62);
    ExpectReported(7, true, false, true);
}

TEST_F(EmergencyMission, Mission16AnyStopEndsItAndTheCountdownRunningOutFails) {
    auto* m = Build<Mission18>(16, [&](GameObject& go) {
        auto* s = go.AddComponent<Mission18>();
        s->timeTOReachGround = 60.f;
        s->isInAir = true;
        return s;
    });
    Grounded();
    // The rig's body stands still: make it a moving one so only a real stop ends the flight.
    auto* rb = plane->GetComponent<Rigidbody>();
    rb->setIsKinematic(false);
    rb->setUseGravity(false);
    rb->setVelocity({0.f, 0.f, 30.f});
    Frames(21 * 60);
    ASSERT_TRUE(m->countdown.struck);
    EXPECT_FALSE(m->isMissionFailed);
    // The 21 s before and these 60 s make 81 s. A strike at about 20 s with a 60-second countdown
    // runs out near 80 s, so the flight has to be over by now.
    Frames(60 * 60);
    EXPECT_TRUE(m->isMissionFailed) << "the countdown ran out in the air";
    EXPECT_TRUE(failed->isHealthEmpty);
    EXPECT_EQ(complete->missionNumber, 0);

    TearDown();
    SetUp();
    auto* s = Build<Mission18>(16, [&](GameObject& go) { return go.AddComponent<Mission18>(); });
    Grounded();
    Frames(2);
    // At rest at once (a kinematic rig body does not count as stopped): nothing reported yet.
    EXPECT_FALSE(s->isMissionFailed);
    auto* body = plane->GetComponent<Rigidbody>();
    // Only a body moved by physics can count as stopped. Once it is one, zero velocity ends the
    // mission within two frames, long before any strike, and the first two stars are given.
    body->setIsKinematic(false);
    body->setUseGravity(false);
    body->setVelocity(Vector3::zero());
    Frames(2);
    ExpectReported(15, true, true, false);
}

TEST_F(EmergencyMission, Mission28TheBeaconDecidesTheEjection) {
    struct Case {
        float pointer;
        bool survives, perfect;
    } cases[] = {
        {0.f, true, true},
        {17.f, true, false},  // just outside the middle tenth: good, not perfect
        {-30.f, true, false},
        {34.f, false, false},  // just outside the middle fifth
        {-120.f, false, false},
    };
    for (const Case& c : cases) {
        TearDown();
        SetUp();
        auto* m = Build<Mission38>(28, [&](GameObject& go) {
            auto* s = go.AddComponent<Mission38>();
            s->MissionFailTextDisplay = "The pilot did not survive";
            s->MissionFailHeaderDisplay = "Mission Failed";
            s->noOfMissiel = 0;
            s->isInAir = true;
            return s;
        });
        Grounded();
        Frames(2);
        // The test never sets this: the mission itself starts the flight with a damaged hull.
        EXPECT_FLOAT_EQ(plane->HEALTH, 40.f);
        // Turns the wanted pointer into the 0 to 1 position that BeaconValue spreads over -166 to
        // 166: 0 gives 0.5 and 17 gives about 0.551. The value is static, so it outlives the
        // scene, and no frame may run between this line and the press or the beacon could move on.
        Mission38::t = (c.pointer + 166.f) / 332.f;
        EXPECT_NEAR(m->BeaconValue(), c.pointer, 1e-3f);
        Events::_Instance->_actionButtonPress.Raise();
        EXPECT_TRUE(m->isEjected);
        // A bad ejection fails inside the button press, with no frame needed. A good one is
        // reported ten seconds later: open after 540 frames, over after 602.
        if (!c.survives) {
            EXPECT_TRUE(m->isMissionFailed) << c.pointer;
            continue;
        }
        Frames(9 * 60);
        EXPECT_FALSE(m->isMissionFailed);
        Frames(62);
        ExpectReported(27, true, false, c.perfect);
    }
}

TEST_F(EmergencyMission, Mission28FailsWhenTheClockRunsOut) {
    auto* m = Build<Mission38>(28, [&](GameObject& go) {
        auto* s = go.AddComponent<Mission38>();
        s->timeTOReachGround = 3.f;
        s->noOfMissiel = 0;
        s->isInAir = true;
        return s;
    });
    Grounded();
    // Two of the three seconds pass, then 70 more frames make about 3.17 s. isTimerOver shows that
    // the failed screen was told the time ran out.
    Frames(2 * 60);
    EXPECT_FALSE(m->isMissionFailed);
    Frames(70);
    EXPECT_TRUE(m->isMissionFailed);
    EXPECT_TRUE(failed->isTimerOver);
}

TEST_F(EmergencyMission, Mission28SlowsOverTheSafeZoneAndRunsAtFullSpeedOnceItIsBehind) {
    GameObject* zone = nullptr;
    auto* m = Build<Mission38>(28, [&](GameObject& go) {
        auto* s = go.AddComponent<Mission38>();
        s->noOfMissiel = 0;
        s->isInAir = true;
        zone = GameObject::Create("SafeZone");
        s->endPoint.push_back(zone->transform());
        return s;
    });
    Grounded();
    gpm->ActionButton = GameObject::Create("ActionButton");
    // Hidden beforehand, so that finding it active over the zone proves the mission showed it, and
    // finding it inactive later proves the mission took it away again.
    gpm->ActionButton->SetActive(false);
    zone->transform()->setPosition(plane->transform()->position());
    Frames(2);
    EXPECT_TRUE(m->overSafeZone);
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.2f);
    EXPECT_TRUE(gpm->ActionButton->activeSelf());
    // Flown past without jumping.
    zone->transform()->setPosition(plane->transform()->position() + Vector3{0.f, 0.f, 400.f});
    Frames(2);
    EXPECT_FALSE(m->overSafeZone);
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.f);
    EXPECT_FALSE(gpm->ActionButton->activeSelf()) << "the eject button stays up past the zone";
    EXPECT_FALSE(m->isEjected);
    EXPECT_FALSE(m->isMissionFailed);
}
