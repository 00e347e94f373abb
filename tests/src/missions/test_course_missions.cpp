// The navigation missions with courses of their own, as scripts: the speed traps of mission 27
// (the pass speed, the average over every trap, the clock) and the carrier of mission 11.
#include <gtest/gtest.h>

#include "MissionRig.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "events/Events.h"
#include "flightscene/FreeModeSpeedTrapPoint.h"
#include "missions/CourseMissions.h"
#include "missions/Mission21.h"
#include "missions/Mission31.h"
#include "missions/Mission5.h"
#include "missions/Mission12.h"
#include "missions/Mission11.h"
#include "flightscene/RacePoints.h"
#include "missions/Mission32_copy.h"
#include "missions/MissionLayout.h"
#include "scenes/MissionCourse.h"
#include "flightscene/Checkpoint.h"
#include "missions/Mission14.h"
#include "flightscene/ReFuelingArea.h"
#include "missions/Mission13.h"
#include "missions/FollowMission.h"
#include "art/Text3D.h"
#include "missions/AeroplaneCustomAIController.h"
#include "flight/BoatDrowning.h"
#include "flightscene/CarrierDeck.h"
#include "flightscene/StopPoint.h"

using namespace contrail;
using namespace engine;

namespace {

// Plays single missions as scripts, without flying them: a test builds a mission and its course
// through the rig's Build, feeds it events by hand (a trap or ring entered, a star taken, a button
// pressed), steps frames and reads the outcome. Success is read from the complete screen through
// Reported, failure from isMissionFailed. Time is counted in frames, 60 to the second, so waits
// are chosen to land just before or after a limit. The number in a class name is not the mission's
// number: Mission31 plays mission 11 here, and Mission11 plays mission 26. Tests that loop over
// cases rebuild the rig for each case.
class CourseMission : public contrail::testing::MissionRig {
protected:
    // Checks the result shown for a completed mission. The index counts from zero, one below the
    // number given to Build, so mission 27 is expected as 26.
    void Reported(int index, bool s1, bool s2, bool s3) {
        EXPECT_EQ(complete->missionNumber, index);
        EXPECT_EQ(complete->isStar1, s1);
        EXPECT_EQ(complete->isStar2, s2);
        EXPECT_EQ(complete->isStar3, s3);
    }
    // Lays `traps` gates in a row 1000 m apart at a height of 150, each asking for 300 km/h. The
    // goal is an average in m/s, the unit of Pass, while the traps themselves judge in km/h.
    Mission21* BuildMission27(int traps, float goal) {
        return Build<Mission21>(27, [&](GameObject& go) {
            auto* s = go.AddComponent<Mission21>();
            std::vector<SpeedTrapLayout> layout;
            for (int i = 0; i < traps; ++i) layout.push_back({{0.f, 150.f, 1000.f * static_cast<float>(i + 1)}, 0.f, 300.f});
            // The parameter hides the member of the same name, hence `this->`. Pass indexes the
            // member, so a test must build the mission before it calls Pass.
            this->traps = BuildSpeedTraps(go, layout);
            s->noOfSpeedTraps = traps;
            s->AverageSpeed = goal;
            // The clock is the same for every mission 27 test; the test that lets it run out waits
            // 99 s and then two more.
            s->timeToCompleteMission = 100.f;
            return s;
        });
    }
    /// The aircraft through trap `i` at `speed` m/s (its forward speed and its body's speed).
    void Pass(int i, float speed) {
        auto* rb = plane->GetComponent<Rigidbody>();
        // The body has to be non-kinematic to move by its velocity, and gravity is off so that the
        // frame below does not bend the speed under test.
        rb->setIsKinematic(false);
        rb->setUseGravity(false);
        rb->setVelocity(plane->transform()->forward() * speed);
        // One frame passes between setting the velocity and entering the trap, so values worked
        // out per frame from the motion are up to date. The trigger is then called directly, so
        // where the aircraft is does not matter.
        Frames(1);
        traps[static_cast<size_t>(i)]->OnTriggerEnter(PlaneCollider());
    }
    // Belongs to the mission built last; after a TearDown the entries are stale until
    // BuildMission27 fills the list again.
    std::vector<FreeModeSpeedTrapPoint*> traps;
};

}  // namespace

TEST(SpeedTrapAverage, TheMeanOfEveryTrapIncludingTheSlowest) {
    // With no traps passed the mean is 0, not a division by zero.
    EXPECT_FLOAT_EQ(Mission21::Average({}), 0.f);
    EXPECT_FLOAT_EQ(Mission21::Average({100.f, 110.f, 90.f}), 100.f);
    // (120 + 120 + 120 + 40) / 4 = 100. Leaving out the slowest would give 120, so this case tells
    // the two rules apart.
    EXPECT_FLOAT_EQ(Mission21::Average({120.f, 120.f, 120.f, 40.f}), 100.f);
}

TEST_F(CourseMission, ASpeedTrapCountsOnlyAtItsSpeedAndOnlyOnce) {
    BuildMission27(2, 80.f);
    int raised = 0;
    // The callback writes to a local by reference, so it must be unsubscribed before the test
    // returns. The checks in between are EXPECTs, which do not leave the function early.
    Events::_Instance->freeModespeedTrapPoint.Subscribe(this, "count", [&raised](Transform*) { ++raised; });
    FreeModeSpeedTrapPoint* t = traps[0];
    // The order matters because all four passes go to the same trap: two too slow leave it armed,
    // exactly 300 counts, and 400 is refused only because the trap has already counted.
    const struct {
        float kmh;
        bool counts;
    } cases[] = {{290.f, false}, {299.9f, false}, {300.f, true}, {400.f, false}};
    for (const auto& c : cases) EXPECT_EQ(t->Pass(c.kmh), c.counts) << c.kmh;
    EXPECT_EQ(raised, 1);
    EXPECT_FALSE(t->gameObject()->activeSelf()) << "a counted trap switches off";
    Events::_Instance->freeModespeedTrapPoint.Unsubscribe(this, "count");
}

TEST_F(CourseMission, ASpeedTrapsSignSaysItsSpeed) {
    BuildMission27(2, 80.f);
    Frames(1);
    for (FreeModeSpeedTrapPoint* t : traps) {
        art::Text3D* sign = t->_text3D.get();
        // ASSERT rather than EXPECT, since the lines below read through the pointer.
        ASSERT_NE(sign, nullptr);
        EXPECT_EQ(sign->text, "300 KM/H");
        EXPECT_GT(sign->transform()->localPosition().y, 60.f) << "over the gate, not in its way";
    }
}

TEST_F(CourseMission, Mission27TheAverageOverAllTrapsDecidesTheThirdStar) {
    // Every speed here clears the 300 km/h of the traps, so only the average changes between
    // cases. Even 84 m/s is 302.4 km/h, yet (110 + 105 + 84) / 3 = 99.67 falls short of the goal
    // of 100.
    const struct {
        const char* what;
        std::vector<float> speeds;  // m/s
        bool third;
    } cases[] = {
        {"fast at every trap", {110.f, 110.f, 110.f}, true},
        {"just over the goal", {101.f, 101.f, 101.f}, true},
        {"the slowest pulls it under", {110.f, 105.f, 84.f}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // gtest has already run SetUp once before the body and runs TearDown after it. Tearing
        // down first and setting up second keeps the calls paired and gives each case a fresh rig.
        TearDown();
        SetUp();
        auto* m = BuildMission27(3, 100.f);
        gpm->startTimer = true;
        for (int i = 0; i < 3; ++i) Pass(i, c.speeds[static_cast<size_t>(i)]);
        EXPECT_EQ(m->passed, 3);
        // The tolerance of 0.5 m/s allows for the frame between setting the speed and passing the
        // trap; it is smaller than the 1 m/s margin of the case just over the goal.
        EXPECT_NEAR(m->average, Mission21::Average(c.speeds), 0.5f);
        Frames(2);
        Reported(26, true, true, c.third);
    }
}

TEST_F(CourseMission, Mission27DoubleSpeedCostsTheSecondStar) {
    auto* m = BuildMission27(1, 50.f);
    gpm->startTimer = true;
    // 110 m/s is 396 km/h, well over the trap's speed and the goal of 50, so double speed is the
    // only thing that can cost a star here.
    m->OnSpeed2x();
    Pass(0, 110.f);
    Frames(2);
    Reported(26, true, false, true);
}

TEST_F(CourseMission, Mission27MissingATrapLeavesItUnfinishedUntilTheClockRunsOut) {
    auto* m = BuildMission27(2, 50.f);
    gpm->startTimer = true;
    Pass(0, 110.f);
    Pass(1, 60.f);  // 216 km/h: under the trap's 300
    EXPECT_EQ(m->passed, 1);
    EXPECT_FALSE(m->isMissionFailed);
    // 99 s of the 100 s clock, plus the two frames spent in Pass: still running. The 120 frames
    // that follow carry it to about 101 s.
    Frames(60 * 99);
    EXPECT_FALSE(m->isMissionFailed);
    Frames(120);
    EXPECT_TRUE(m->isMissionFailed);
    EXPECT_TRUE(failed->isTimerOver);
    EXPECT_FALSE(complete->isStar1);
}

// --- mission 11 -------------------------------------------------------------------------------

namespace {

// The ship heads along +z at 2.5 m/s. The tests below rely on that speed, both for the distance
// sailed and for what counts as standing still on the deck.
const char* kCarrierDoc = R"({"layout": {"frame": "Main", "carrier": {"at": [-3000.0, 0.0], "heading": 0.0, "speed": 2.5,
                                "stopFrom": 160.0, "stopTo": 440.0}}})";

}  // namespace

TEST_F(CourseMission, Mission11StopsOnTheMovingDeckWithinTheStarTimeForTheThirdStar) {
    // The star time is 120 s, so 100 is inside it and 130 outside. The last case shows the second
    // and third stars are independent: a quick landing keeps the third although a star was missed.
    const struct {
        const char* what;
        float seconds;
        bool stars, third;
    } cases[] = {{"quick, every star", 100.f, true, true}, {"slow", 130.f, true, false}, {"a star missed", 50.f, false, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        StopPoint* zone = nullptr;
        auto* m = Build<Mission31>(11, [&](GameObject& go) {
            auto* s = go.AddComponent<Mission31>();
            // The builder hands back the stop zone through its last argument; the test after this
            // one has no use for the zone and passes nullptr.
            s->carrier = BuildCarrierCourse(go, *s, kCarrierDoc, &zone);
            s->endpoint = s->carrier->transform();
            s->noOfStars = 2;
            s->missionTimeforStar = 120;
            return s;
        });
        ASSERT_NE(zone, nullptr);
        ASSERT_TRUE(m->carrier);
        EXPECT_TRUE(zone->transform()->IsChildOf(m->carrier->transform())) << "the zone sails with the ship";
        gpm->startTimer = true;
        m->OnStarTake();
        // Two stars are asked for (noOfStars), so leaving out this second call is what loses the
        // second star.
        if (c.stars) m->OnStarTake();
        Frames(static_cast<int>(c.seconds * 60.f));
        EXPECT_NEAR(m->missionTimer, c.seconds, 0.1f);
        EXPECT_FALSE(m->isMissionFailed);
        // Rolling along the deck is not a stop; at rest on it (moving with the ship) it is.
        EXPECT_FALSE(zone->Test(20.f, 100.f));
        // More than a check: the accepted stop is what completes the mission, so it has to come
        // after the timer has been read. The speed given is the ship's own 2.5 m/s, which is rest
        // relative to the deck.
        EXPECT_TRUE(zone->Test(2.5f, 100.f));
        Frames(2);
        Reported(10, true, c.stars, c.third);
    }
}

TEST_F(CourseMission, Mission11TheShipSteamsOnAndTheDeckHintWaitsForTheTakeOff) {
    auto* m = Build<Mission31>(11, [&](GameObject& go) {
        auto* s = go.AddComponent<Mission31>();
        s->carrier = BuildCarrierCourse(go, *s, kCarrierDoc, nullptr);
        s->endpoint = s->carrier->transform();
        return s;
    });
    gpm->startTimer = true;
    Frames(5);
    EXPECT_FALSE(m->hasTakenOff);
    // The ship steams north at 2.5 m/s.
    const Vector3 start = m->carrier->transform()->position();
    // 600 frames are 10 s, and 10 s at 2.5 m/s make 25 m. The start is taken after the first five
    // frames, so those do not count.
    Frames(600);
    EXPECT_NEAR((m->carrier->transform()->position() - start).z, 25.f, 0.5f);
}

// --- mission 10 -------------------------------------------------------------------------------

namespace {

// The short sinking time of 40 s sets the numbers below: a quarter is left at 30 s, and the yacht
// is gone at 40 s.
const char* kYachtDoc = R"({"layout": {"frame": "Main", "yacht": {"at": [-4000.0, 5000.0], "drownTime": 40.0}}})";

}  // namespace

TEST(YachtGauge, PerCentOfTheSinkingTimeLeftInWholeSteps) {
    // The share left is rounded up to a whole per cent: after 1 s of 160, 99.375 still reads 100,
    // and at 121.7 s, 23.94 reads 24. A loss of exactly 1 per cent, at 1.6 s, reads 99.
    const struct {
        float elapsed, drown;
        int gauge;
    } cases[] = {{0.f, 160.f, 100}, {1.f, 160.f, 100}, {1.6f, 160.f, 99}, {80.f, 160.f, 50}, {120.1f, 160.f, 25}, {121.7f, 160.f, 24}, {160.f, 160.f, 0}};
    for (const auto& c : cases) EXPECT_EQ(Mission5::Gauge(c.elapsed, c.drown), c.gauge) << c.elapsed;
}

TEST_F(CourseMission, Mission10ArrivingWithAQuarterLeftEarnsTheThirdStar) {
    // Of the 40 s, arriving at 20 leaves 50 per cent; arriving at 31 leaves 22.5, under the
    // quarter.
    const struct {
        const char* what;
        float seconds;
        bool third;
    } cases[] = {{"early", 20.f, true}, {"late", 31.f, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        auto* m = Build<Mission5>(10, [&](GameObject& go) {
            auto* s = go.AddComponent<Mission5>();
            s->_boat = BuildYachtCourse(go, kYachtDoc);
            return s;
        });
        ASSERT_TRUE(m->_boat);
        // Had the gauge been running, 7 s of 40 would already show 83, so a reading of 100 proves
        // the wait.
        Frames(60 * 7);
        EXPECT_EQ(m->gauge, 100) << "the gauge waits eight seconds before it reads the yacht";
        Frames(static_cast<int>((c.seconds - 7.f) * 60.f));
        EXPECT_TRUE(m->gaugeOn);
        m->OnStarTake();
        // Despite its name, this call is the arrival at the yacht here: the mission is reported
        // complete after it.
        m->TakeOffPointTriger();
        Frames(2);
        Reported(9, true, true, c.third);
    }
}

TEST_F(CourseMission, Mission10FailsWhenTheYachtSinksOrTheAircraftIsBattered) {
    auto* m = Build<Mission5>(10, [&](GameObject& go) {
        auto* s = go.AddComponent<Mission5>();
        s->_boat = BuildYachtCourse(go, kYachtDoc);
        return s;
    });
    // 39 s stay just inside the sinking time of 40, and the 90 frames below bring the total to
    // 40.5 s.
    Frames(60 * 39);
    EXPECT_FALSE(m->isMissionFailed);
    Frames(90);
    EXPECT_TRUE(m->_boat->isDrowned);
    EXPECT_TRUE(m->isMissionFailed);

    TearDown();
    SetUp();
    auto* n = Build<Mission5>(10, [&](GameObject& go) {
        auto* s = go.AddComponent<Mission5>();
        s->_boat = BuildYachtCourse(go, kYachtDoc);
        return s;
    });
    Frames(10);
    // The two health values bracket the limit, which lies somewhere from 29 up to 31. Frames run
    // after each because the failure is looked for then, not read straight after SetHealth.
    n->SetHealth(31.f);
    Frames(2);
    EXPECT_FALSE(n->isMissionFailed);
    n->SetHealth(29.f);
    Frames(2);
    EXPECT_TRUE(n->isMissionFailed);
}

// --- missions 4 and 20 --------------------------------------------------------------------------

TEST(FollowBandRule, TheEdgesAreOutsideAndTheAllowanceIsNeverRefilled) {
    FollowBand b;
    b.minDistance = 40.f;
    b.maxDistance = 250.f;
    const struct {
        float d;
        bool inside;
    } edges[] = {{40.f, false}, {40.01f, true}, {249.9f, true}, {250.f, false}, {10.f, false}, {400.f, false}};
    // Both edges are exclusive: exactly 40 or 250 m already counts as outside.
    for (const auto& e : edges) EXPECT_EQ(b.Inside(e.d), e.inside) << e.d;
    // 20 s out, back in for a minute, 10 s out again: the 30 s are spent, the next frame fails.
    const float dt = 0.02f;
    int frame = 0;
    auto run = [&](float d, float seconds) {
        // Adding 0.5 rounds to the nearest step count; plain truncation could drop a step when a
        // quotient such as 0.3 / 0.02 comes out just under 15. The run stops at the first failing
        // step, so a failure anywhere in it is seen.
        for (int i = 0; i < static_cast<int>(seconds / dt + 0.5f); ++i, ++frame)
            if (b.Step(d, dt)) return true;
        return false;
    };
    EXPECT_FALSE(run(300.f, 20.f));
    EXPECT_NEAR(b.timerForMissionFail, 10.f, 0.05f);
    EXPECT_FALSE(run(100.f, 60.f));
    EXPECT_NEAR(b.timerForMissionFail, 10.f, 0.05f) << "in the band nothing comes back";
    // 9.9 s of the 10 s left are spent, leaving about 0.1 s, which the next 0.3 s overruns.
    EXPECT_FALSE(run(20.f, 9.9f));
    EXPECT_TRUE(run(20.f, 0.3f)) << "too close counts like too far";
}

TEST(FogThickening, TowardsTheThickestFogAtItsOwnPace) {
    float f = 0.000002f;
    // Each step closes a share of the remaining gap to 0.009, so the fog gains quickly at first
    // and then ever more slowly. The expected value after ten seconds is about 0.0054.
    for (int i = 0; i < 60 * 10; ++i) f = Mission13::Thicken(f, 1.f / 60.f);
    EXPECT_GT(f, 0.0050f);
    EXPECT_LT(f, 0.0058f);  // 1 - e^(-0.91), some 60 % of the way, after ten seconds
    // After 110 s in all the exponent is about 10, which leaves a gap near 4e-7, far below the
    // tolerance.
    for (int i = 0; i < 60 * 100; ++i) f = Mission13::Thicken(f, 1.f / 60.f);
    EXPECT_NEAR(f, 0.009f, 1e-5f);
}

namespace {

// Speed 0 keeps the leading plane at its start, so the distance is whatever the test sets. 100 m
// lies inside the band of 40 to 250 and 400 m outside it.
const char* kFollowDoc = R"({"layout": {"frame": "Main", "follow": {"start": [0.0, 180.0, 400.0], "speed": 0.0,
    "minDistance": 40.0, "maxDistance": 250.0, "timeToFollow": 20.0,
    "circuit": [[0.0, 180.0, 2000.0], [1000.0, 180.0, 2000.0], [1000.0, 180.0, 0.0]]}}})";

}  // namespace

TEST_F(CourseMission, Mission4FollowTimeThenTheThirdStarOnlyWithTheAllowanceUntouched) {
    const struct {
        const char* what;
        float outSeconds;
        bool third;
    } cases[] = {{"always in the band", 0.f, true}, {"a moment out", 0.2f, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        auto* m = Build<Mission12>(4, [&](GameObject& go) {
            auto* s = go.AddComponent<Mission12>();
            const FollowLayout f = ParseFollowLayout(kFollowDoc);
            s->targetPlane = BuildFollowPlane(go, f);
            s->target = s->targetPlane->transform();
            s->band.minDistance = f.minDistance;
            s->band.maxDistance = f.maxDistance;
            s->timeToFollow = f.timeToFollow;
            return s;
        });
        // The plane to follow holds still here (speed 0); put ours where the case wants it.
        auto place = [&](float behind) {
            plane->transform()->setPosition(m->target->position() - Vector3{0.f, 0.f, behind});
        };
        // Moved into the band before the counters are reset; otherwise time spent out of it would
        // eat into the allowance and cost the third star in every case.
        place(100.f);
        // The rig's aircraft woke up somewhere else; the flight starts from here.
        m->band.timerForMissionFail = 30.f;
        m->elapsed = 0.f;
        Frames(60);
        if (c.outSeconds > 0.f) {
            place(400.f);
            // 0.2 s is only 12 frames, enough to touch the 30 s allowance without coming near to
            // failing.
            Frames(static_cast<int>(c.outSeconds * 60.f));
            place(100.f);
        }
        // With the second flown before, this makes 21 s in the band against the 20 asked for, so
        // the mission completes even if the time outside does not count.
        Frames(60 * 20);
        EXPECT_TRUE(m->firstObjective);
        Reported(3, true, false, c.third);
    }
}

// --- mission 12 -------------------------------------------------------------------------------

TEST_F(CourseMission, Mission12FuelFlowsOnlyInTheAreaAndFullCompletes) {
    const struct {
        const char* what;
        float timeGoal;
        bool third;
    } cases[] = {{"in time", 60.f, true}, {"over time", 5.f, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        ReFuelingArea* area = nullptr;
        auto* m = Build<Mission14>(12, [&](GameObject& go) {
            auto* s = go.AddComponent<Mission14>();
            // The layout is written by hand here; speed 0 keeps the tanker in place.
            FollowLayout f;
            f.start = {0, 200, 500};
            f.circuit = {{0, 200, 1000}, {0, 200, 3000}, {500, 200, 2000}};
            f.speed = 0.f;
            AeroplaneCustomAIController* tanker = BuildTanker(go, f, &area);
            s->refuellingPlane = tanker->gameObject();
            s->_reFuelingArea = area;
            s->timer = c.timeGoal;
            return s;
        });
        ASSERT_NE(area, nullptr);
        EXPECT_FLOAT_EQ(m->currentFuel, 30.f);
        // Six seconds without fuel show that nothing flows outside the area, and they also use up
        // the 5 s goal of the second case.
        Frames(60 * 6);
        EXPECT_FLOAT_EQ(m->currentFuel, 30.f) << "no fuel outside the area";
        // In the area the point reports every physics step; its first second runs slowly.
        auto inside = [&](int frames) {
            for (int i = 0; i < frames; ++i) {
                // The test reports the aircraft's presence itself before each frame, so it need
                // not be placed in the area.
                area->Inside(1.f / 60.f);
                Frames(1);
            }
        };
        // The gain is measured against game time, not a frame count, because the slowed first
        // second makes 90 frames worth less than 1.5 s.
        float t0 = Time::time();
        inside(90);
        const float gained = m->currentFuel - 30.f;
        EXPECT_NEAR(gained, 15.f * (Time::time() - t0), 0.5f) << "15 per cent a second of game time";
        // Without this the check above could pass with almost no fuel gained, if game time had
        // barely moved.
        EXPECT_GT(gained, 1.f);
        area->Leave();
        Frames(60);
        EXPECT_NEAR(m->currentFuel, 30.f + gained, 0.01f) << "leaving stops the flow and keeps the fuel";
        // Starting at 30 or more, at most 70 is still needed, and six seconds at 15 a second could
        // bring 90. The exact 100 therefore shows that the level is capped.
        inside(60 * 6);
        EXPECT_FLOAT_EQ(m->currentFuel, 100.f);
        EXPECT_TRUE(m->full);
        Frames(2);
        Reported(11, true, false, c.third);
    }
    // Refuel itself does not cap: 90 plus 15 for one second gives 105. The limit of 100 is applied
    // by the mission.
    EXPECT_FLOAT_EQ(Mission14::Refuel(90.f, 1.f, 1.f), 105.f);
}

// --- mission 29 -------------------------------------------------------------------------------

namespace {

MissionLayout ShowRings() {
    MissionLayout L;
    // Set by hand, as no document is parsed to find this layout.
    L.found = true;
    L.checkpoints = {{0, 150, 300}, {200, 150, 500}, {400, 150, 700}};
    return L;
}

}  // namespace

TEST_F(CourseMission, Mission29SmokeColourRingByRing) {
    const struct {
        const char* what;
        int press;  // 0 none, 1 green, 2 red, for the ordinary second ring
        bool fails;
    } cases[] = {{"red through an ordinary ring", 2, false}, {"no smoke through an ordinary ring", 0, false},
                 {"green through an ordinary ring", 1, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        MissionCourse course;
        auto* m = Build<Mission32_copy>(29, [&](GameObject& go) {
            auto* s = go.AddComponent<Mission32_copy>();
            course = BuildMissionCourse(go, *s, ShowRings(), false);
            for (Checkpoint* cp : course.checkpoints) s->checkpoints.push_back(cp);
            // Only the first ring asks for green smoke; the other two are ordinary, and green is
            // the wrong colour there.
            s->greenCheckpoints.push_back(course.checkpoints[0]);
            return s;
        });
        // Green has to be on before the first ring, or the mission would fail there and the second
        // ring would prove nothing.
        m->OnGreemButton();
        EXPECT_TRUE(m->trailGreen && m->trailGreen->activeSelf()) << "green smoke trails from the aircraft";
        course.checkpoints[0]->OnTriggerEnter(PlaneCollider());
        EXPECT_EQ(m->passed, 1);
        if (c.press == 2) m->OnRedButton();
        if (c.press == 0) m->isGreen = false;  // the smoke ran out: neither colour
        if (c.press == 2) {
            EXPECT_FALSE(m->trailGreen->activeSelf());
        }
        course.checkpoints[1]->OnTriggerEnter(PlaneCollider());
        // Read without stepping a frame: a wrong colour fails the mission inside the trigger call.
        EXPECT_EQ(m->isMissionFailed, c.fails);
    }
}

TEST_F(CourseMission, Mission29GreenRingWithRedSmokeOrARingOutOfTurnEndsTheShow) {
    MissionCourse course;
    auto* m = Build<Mission32_copy>(29, [&](GameObject& go) {
        auto* s = go.AddComponent<Mission32_copy>();
        course = BuildMissionCourse(go, *s, ShowRings(), false);
        for (Checkpoint* cp : course.checkpoints) s->checkpoints.push_back(cp);
        s->greenCheckpoints.push_back(course.checkpoints[0]);
        return s;
    });
    m->OnRedButton();
    course.checkpoints[0]->OnTriggerEnter(PlaneCollider());
    EXPECT_TRUE(m->isMissionFailed) << "red through a green ring";

    TearDown();
    SetUp();
    auto* n = Build<Mission32_copy>(29, [&](GameObject& go) {
        auto* s = go.AddComponent<Mission32_copy>();
        course = BuildMissionCourse(go, *s, ShowRings(), false);
        // No ring is marked green this time, so the only rule that entering ring 1 first can break
        // is the order.
        for (Checkpoint* cp : course.checkpoints) s->checkpoints.push_back(cp);
        return s;
    });
    course.checkpoints[1]->OnTriggerEnter(PlaneCollider());
    EXPECT_TRUE(n->isMissionFailed) << "the second ring before the first";
}

TEST_F(CourseMission, Mission29CompletesWithOnlyTheFirstStarSixSecondsAfterTheLastRing) {
    MissionCourse course;
    auto* m = Build<Mission32_copy>(29, [&](GameObject& go) {
        auto* s = go.AddComponent<Mission32_copy>();
        course = BuildMissionCourse(go, *s, ShowRings(), false);
        for (Checkpoint* cp : course.checkpoints) s->checkpoints.push_back(cp);
        return s;
    });
    // The rig's aircraft stays near the rings so the 450 m rule holds.
    plane->transform()->setPosition({200, 186, 450});
    // The rings are entered in list order, as the turn rule demands, and without smoke, which
    // ordinary rings accept.
    for (Checkpoint* cp : course.checkpoints) cp->OnTriggerEnter(PlaneCollider());
    EXPECT_TRUE(m->finished);
    // Five seconds, then 90 more frames, make 6.5 s and so straddle the six-second wait before the
    // result appears.
    Frames(60 * 5);
    EXPECT_FALSE(m->isMissionFailed);
    Frames(90);
    Reported(28, true, false, false);
}

// --- mission 26 -------------------------------------------------------------------------------

namespace {

// Ten gates 400 m apart. The second wants a bank between 60 and 120 degrees, the third the same on
// the other side; those without angles take the level default, which the cases below show to be
// within 35 either way.
const char* kGatesDoc = R"({"layout": {"frame": "Main", "stuntGates": [
    {"at": [0.0, 100.0, 500.0]}, {"at": [0.0, 100.0, 900.0], "minRollAngle": 60.0, "maxRollAngle": 120.0},
    {"at": [0.0, 100.0, 1300.0], "minRollAngle": -120.0, "maxRollAngle": -60.0},
    {"at": [0.0, 100.0, 1700.0]}, {"at": [0.0, 100.0, 2100.0]}, {"at": [0.0, 100.0, 2500.0]},
    {"at": [0.0, 100.0, 2900.0]}, {"at": [0.0, 100.0, 3300.0]}, {"at": [0.0, 100.0, 3700.0]},
    {"at": [0.0, 100.0, 4100.0]}]}})";

}  // namespace

TEST_F(CourseMission, StuntGateTakesOnlyItsBankAndItsTurn) {
    std::vector<RacePoints*> gates;
    auto* m = Build<Mission11>(26, [&](GameObject& go) {
        auto* s = go.AddComponent<Mission11>();
        gates = BuildStuntGates(go, *s, kGatesDoc);
        for (RacePoints* g : gates) s->gates.push_back(g);
        return s;
    });
    ASSERT_EQ(gates.size(), 10u);
    // The mission needs to run before gatesLeft holds the count of its gates.
    Frames(2);
    ASSERT_EQ(m->gatesLeft, 10);
    // Out of turn: refused, nothing counted.
    gates[1]->PlayerEnters(90.f);
    // 90 degrees is the right bank for this gate, so only its turn can be the reason for the
    // refusal.
    EXPECT_FALSE(gates[1]->isChecked);
    EXPECT_EQ(m->gatesLeft, 10);
    // Order matters again: the last case of each gate flies it and so opens the next. The limits
    // are exclusive, so 35, 60, 120 and -60 are all refused.
    const struct {
        int gate;
        float bank;
        bool takes;
    } cases[] = {
        {0, 35.f, false}, {0, -35.f, false}, {0, 34.9f, true},     // level: strictly inside +-35
        {1, 60.f, false}, {1, 120.f, false}, {1, 90.f, true},      // on the left wing
        {2, 90.f, false}, {2, -60.f, false}, {2, -75.f, true},     // on the right wing
    };
    for (const auto& c : cases) {
        gates[static_cast<size_t>(c.gate)]->PlayerEnters(c.bank);
        EXPECT_EQ(gates[static_cast<size_t>(c.gate)]->isChecked, c.takes) << c.gate << " at " << c.bank;
    }
    EXPECT_EQ(m->gatesLeft, 7);
    EXPECT_FALSE(gates[0]->gameObject()->activeSelf()) << "a gate flown switches off";
}

TEST_F(CourseMission, Mission26TeachesTheSwipesAtEightAndSevenGatesLeft) {
    std::vector<RacePoints*> gates;
    auto* m = Build<Mission11>(26, [&](GameObject& go) {
        auto* s = go.AddComponent<Mission11>();
        gates = BuildStuntGates(go, *s, kGatesDoc);
        for (RacePoints* g : gates) s->gates.push_back(g);
        // The rig has no HUD: two plain cards stand in for the lessons.
        s->leftSwipeTutorial = GameObject::Create("LeftSwipeTutorial");
        s->leftSwipeTutorial->SetActive(false);
        s->rightSwipeTutorial = GameObject::Create("RightSwipeTutorial");
        s->rightSwipeTutorial->SetActive(false);
        return s;
    });
    Frames(2);
    gates[0]->PlayerEnters(0.f);
    // The turn is right but a level pass misses the bank of 60 to 120, so the count does not move.
    gates[1]->PlayerEnters(0.f);  // wrong bank: still 9 left
    EXPECT_EQ(m->gatesLeft, 9);
    // Longer than the wait given to the hint further down, so a lesson due at nine gates would
    // have shown by now.
    Frames(60 * 5);
    EXPECT_FALSE(m->leftHintShowing()) << "nothing before eight are left";
    // Called directly, this counts a gate without checking its turn or bank.
    m->CheckPointTriger(nullptr);  // as if gate 2 were flown
    EXPECT_EQ(m->gatesLeft, 8);
    Frames(60 * 3 + 10);
    EXPECT_TRUE(m->leftHintShowing());
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.2f) << "the lesson slows the game";
    m->OnLeftSwipe();
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.f) << "a swipe brings the time back";
    // Banking onto the left wing ends the left lesson.
    plane->transform()->setRotation(Quaternion::Euler(0.f, 0.f, 80.f));
    Frames(2);
    EXPECT_FALSE(m->leftHintShowing());
}

TEST_F(CourseMission, Mission26ClockRunsOutFailsAndAFinishWithTimeLeftEarnsTheThirdStar) {
    std::vector<RacePoints*> gates;
    auto* m = Build<Mission11>(26, [&](GameObject& go) {
        auto* s = go.AddComponent<Mission11>();
        gates = BuildStuntGates(go, *s, kGatesDoc);
        for (RacePoints* g : gates) s->gates.push_back(g);
        s->MissionCompletTime = 30.f;
        return s;
    });
    Frames(2);
    // Ten calls match the ten gates, so the last one finishes the course almost at once, with
    // nearly all of the 30 s left.
    for (int i = 0; i < 10; ++i) m->CheckPointTriger(nullptr);
    Frames(200);
    Reported(25, true, false, true);

    TearDown();
    SetUp();
    auto* n = Build<Mission11>(26, [&](GameObject& go) {
        auto* s = go.AddComponent<Mission11>();
        // A single gate is enough, as it is never flown and only the clock can end the mission:
        // 130 frames are about 2.17 s against the 2 s allowed.
        s->gates.push_back(BuildStuntGates(go, *s, kGatesDoc)[0]);
        s->MissionCompletTime = 2.f;
        return s;
    });
    Frames(60 * 2 + 10);
    EXPECT_TRUE(n->isMissionFailed);
    EXPECT_TRUE(failed->isTimerOver);
}
