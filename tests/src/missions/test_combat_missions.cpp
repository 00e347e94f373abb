// The combat missions as scripts in a small flight scene: what ends them, which stars they
// report and the rules at their edges. Enemies and bombs are stood in for by the hub's events
// and the scripts' own entry points, as a flight would raise them.
#include <gtest/gtest.h>

#include <cmath>

#include "MissionRig.h"
#include "engine/physics/Collider.h"
#include "engine/ui/Text.h"
#include "events/Events.h"
#include "flightscene/MissionFailedManager.h"
#include "missions/Mission33.h"
#include "missions/Mission34_copy.h"
#include "missions/Mission35.h"
#include "missions/Mission37.h"
#include "missions/Mission40.h"
#include "missions/EnemyMissile.h"
#include "engine/physics/Rigidbody.h"

using namespace contrail;
using namespace engine;

namespace {

// Each test builds one mission in the rig, sets the script's limits, then plays the flight by
// raising hub events or calling the script directly. Time moves only when frames are stepped, so a
// delayed report is checked once before it is due and once after. A win is read from the
// completion screen's stars, a loss from the script's isMissionFailed. The script classes carry
// other numbers than the missions they play: Mission37 runs as mission 14. Tests that fly several
// cases tear the rig down and set it up again between them.
class CombatMission : public contrail::testing::MissionRig {
protected:
    // The index counts from zero, so mission 14 reports 13. The first star is true in every
    // expected report, which is why the other tests read isStar1 as the sign that a report has
    // come.
    void ExpectReported(int index, bool s1, bool s2, bool s3) {
        EXPECT_EQ(complete->missionNumber, index);
        EXPECT_EQ(complete->isStar1, s1);
        EXPECT_EQ(complete->isStar2, s2);
        EXPECT_EQ(complete->isStar3, s3);
    }
    // Build creates the hub, so this may be called only after it.
    void EnemyDown() { Events::_Instance->_enemyDestroy.Raise(); }
    // Adding a half before the cast rounds to the nearest frame at 60 a second, so a product such
    // as 149.99 still gives 150 frames.
    void Seconds(float s) { Frames(static_cast<int>(s * 60.f + 0.5f)); }
};

TEST_F(CombatMission, Mission14SpeedFollowsHealthWithTheBandsOpenAtTheirEnds) {
    struct Case {
        float health, speed;
    };
    // The values on both sides of each edge show that the bands exclude their ends: 79 and 61 give
    // 34, 59 and 31 give 38, while 80, 60 and 30 fall back to 40.
    for (const Case& c : {Case{100, 40}, Case{80, 40}, Case{79, 34}, Case{61, 34}, Case{60, 40}, Case{59, 38},
                          Case{31, 38}, Case{30, 40}, Case{5, 40}})
        EXPECT_EQ(Mission37::SpeedAt(c.health), c.speed) << "health " << c.health;
}

TEST_F(CombatMission, Mission14ShotDownInTimeReportsTheTimeStarAfterHalfASecond) {
    auto* m = Build<Mission37>(14, [](GameObject& go) { return go.AddComponent<Mission37>(); });
    m->missionEndTimer = 100;
    Seconds(10.f);
    m->OnStarTake();
    EnemyDown();
    // The objective is set by the event itself, before a frame runs; only the report is delayed.
    EXPECT_TRUE(m->firstObjective);
    EXPECT_FALSE(complete->isStar1) << "the report waits half a second";
    Seconds(1.f);
    ExpectReported(13, true, true, true);
}

TEST_F(CombatMission, Mission14TheClockRunningOutFails) {
    auto* m = Build<Mission37>(14, [](GameObject& go) { return go.AddComponent<Mission37>(); });
    m->missionEndTimer = 2;
    Seconds(2.5f);
    EXPECT_TRUE(m->isMissionFailed);
    EXPECT_FALSE(complete->isStar1);
}

TEST_F(CombatMission, Mission13OneMissileNeverEarnsTheThirdStarTwoDo) {
    for (int missiles : {1, 2}) {
        auto* m = Build<Mission33>(13, [](GameObject& go) { return go.AddComponent<Mission33>(); });
        m->noOfEnemy = 2;
        // Far longer than the flight lasts, so the missile count alone decides between the two
        // cases.
        m->missionTimeforStar = 100;
        for (int i = 0; i < missiles; ++i) Events::_Instance->_shootMissle.Raise();
        EnemyDown();
        EnemyDown();
        Seconds(1.f);
        ExpectReported(12, true, true, missiles > 1);
        // A fresh rig clears the stars of the last case. Ending on SetUp leaves a live rig for the
        // TearDown that the test framework calls itself.
        TearDown();
        SetUp();
    }
}

TEST_F(CombatMission, Mission13TheLastEnemyFallingAfterTheAircraftFails) {
    auto* m = Build<Mission33>(13, [](GameObject& go) { return go.AddComponent<Mission33>(); });
    m->noOfEnemy = 1;
    EnemyDown();
    // The aircraft goes after the kill but before a frame is stepped, so the kill alone must not
    // have settled the win.
    Object::Destroy(m->m_aeroplane.get());
    Seconds(1.f);
    EXPECT_TRUE(m->isMissionFailed);
    EXPECT_FALSE(complete->isStar1);
}

TEST_F(CombatMission, Missions24And30TheLastEnemyDownWithNoHealthFails) {
    auto* m = Build<Mission35>(24, [](GameObject& go) { return go.AddComponent<Mission35>(); });
    m->noOfEnemy = 1;
    // Health runs out in the same frame as the last enemy falls: the kill does not save it.
    plane->HEALTH = 0.f;
    EnemyDown();
    // Longer than the three seconds after which a win would have been reported.
    Seconds(4.f);
    EXPECT_TRUE(m->isMissionFailed);
    EXPECT_TRUE(failed->isHealthEmpty);
    EXPECT_FALSE(complete->isStar1);
}

TEST_F(CombatMission, Mission24AllDownReportsHealthAndTimeStarsThreeSecondsLater) {
    struct Case {
        float health;
        int timeGoal;
        bool s2, s3;
    };
    // Health 50 earns the second star and 49 does not. Two seconds are flown before the first
    // kill, so a goal of 1 has run out and costs the third star, while 600 has not.
    for (const Case& c : {Case{80, 600, true, true}, Case{49, 600, false, true}, Case{50, 1, true, false}}) {
        auto* m = Build<Mission35>(24, [](GameObject& go) { return go.AddComponent<Mission35>(); });
        m->noOfEnemy = 2;
        m->MissionCompleteTimer = c.timeGoal;
        gpm->startTimer = true;
        Seconds(2.f);
        plane->HEALTH = c.health;
        EnemyDown();
        // The label may be absent in this bare scene, so its text is checked only when it exists.
        if (gpm->TopLeftBarInfo) {
            EXPECT_EQ(gpm->TopLeftBarInfo->text, "1/2");
        }
        EnemyDown();
        Seconds(2.5f);
        EXPECT_FALSE(complete->isStar1) << "three seconds' wait";
        Seconds(1.f);
        ExpectReported(23, true, c.s2, c.s3);
        TearDown();
        SetUp();
    }
}

TEST_F(CombatMission, Mission30TheClockRunningOutCostsTheStarButNotTheMission) {
    auto* m = Build<Mission35_II>(30, [](GameObject& go) { return go.AddComponent<Mission35_II>(); });
    m->noOfEnemy = 1;
    m->MissionCompleteTimer = 1;
    gpm->startTimer = true;
    Seconds(2.f);
    EXPECT_FALSE(m->isMissionFailed);
    if (gpm->timeUIText) {
        // One second past the goal, the display stands at zero and does not go negative.
        EXPECT_EQ(gpm->timeUIText->text, "0");
    }
    EnemyDown();
    Seconds(3.5f);
    ExpectReported(29, true, true, false);
}

// Adds a row of four targets, 100 apart along x, and one bomb that is moved for each drop.
class BombingRun : public CombatMission {
protected:
    Mission34_copy* BuildRun() {
        auto* m = Build<Mission34_copy>(18, [this](GameObject& go) {
            auto* s = go.AddComponent<Mission34_copy>();
            for (int i = 0; i < 4; ++i) {
                GameObject* t = GameObject::Create("Target " + std::to_string(i), go.transform());
                t->transform()->setPosition({static_cast<float>(i) * 100.f, 40.f, 0.f});
                // The script and the test list get the same colliders in the same order, so an
                // index from NearestTarget also fits targets. The list is not emptied between
                // runs: a second BuildRun in one test puts its targets at 4 to 7.
                targets.push_back(t->AddComponent<BoxCollider>());
                s->_colliders.emplace_back(targets.back());
            }
            return s;
        });
        // TearDown clears the registered prefabs, so each run registers its bomb again.
        Prefabs::Register("TestBomb", [](GameObject& root) { root.AddComponent<SphereCollider>(); });
        m->Bomb = "TestBomb";
        GameObject* b = GameObject::Create("Bomb");
        b->setTag("PlayerBomb");
        bomb = b->AddComponent<SphereCollider>();
        return m;
    }
    /// A bomb coming into the area at `x` over the row of targets.
    void BombAt(Mission34_copy& m, float x) {
        // The bomb must be placed before the call below, which is made directly and not by a
        // physics step.
        bomb->transform()->setPosition({x, 200.f, 0.f});
        m.AreaEnter(bomb);
    }
    std::vector<Collider*> targets;
    Collider* bomb = nullptr;
};

TEST_F(BombingRun, TheNearestTargetIsStrictlyNearerAndTheFirstOfEqualsStays) {
    auto* m = BuildRun();
    EXPECT_EQ(m->NearestTarget({140.f, 0.f, 0.f}), 1);
    // At 150 the bomb is 50 from both target 1 and target 2, and a tie does not replace the one
    // found first.
    EXPECT_EQ(m->NearestTarget({150.f, 0.f, 0.f}), 1) << "equal distances: the first stays";
    EXPECT_EQ(m->NearestTarget({160.f, 0.f, 0.f}), 2);
}

TEST_F(BombingRun, ABombNearestToATargetAlreadyDownCountsNothing) {
    auto* m = BuildRun();
    BombAt(*m, 5.f);
    EXPECT_EQ(m->hits, 1);
    EXPECT_FALSE(targets[0]->gameObject()->activeSelf());
    // Target 0 is down but still the nearest, 20 away against 80 for target 1. The hit is not
    // passed on to the next one standing.
    BombAt(*m, 20.f);
    EXPECT_EQ(m->hits, 1);
}

TEST_F(BombingRun, FourHitsReportFourSecondsLaterAndTheFifthBombFails) {
    auto* m = BuildRun();
    // Drops at 0, 100, 200 and 300, each right over a target of its own.
    for (int i = 0; i < 4; ++i) BombAt(*m, static_cast<float>(i) * 100.f);
    EXPECT_EQ(m->hits, 4);
    Seconds(3.5f);
    EXPECT_FALSE(complete->isStar1);
    Seconds(1.f);
    ExpectReported(17, true, true, false);

    // A run that spends every bomb without four hits is lost from the last release on.
    TearDown();
    SetUp();
    auto* run = BuildRun();
    run->noOfBomb = 1;
    run->OnActionButtonPress();
    EXPECT_EQ(run->noOfBomb, 0);
    Frames(2);
    EXPECT_TRUE(run->isMissionFailed);
    EXPECT_FALSE(complete->isStar1);
}

TEST_F(CombatMission, Mission22TheEnemyDownBeforeTheEjectionFails) {
    auto* m = Build<Mission40>(22, [](GameObject& go) { return go.AddComponent<Mission40>(); });
    // No release was pressed, so the same event that wins after an ejection loses here.
    EnemyDown();
    Frames(2);
    EXPECT_TRUE(m->isMissionFailed);
    EXPECT_FALSE(complete->isStar1);
}

TEST_F(CombatMission, Mission22AReleaseAtTheWindowsEdgeIsNotGoodOnlyTheStrikeWins) {
    struct Case {
        float beacon;
        bool tenSecondReport, perfect;
    };
    // Both ends of the window at 33.2 give no report, 16.6 gives one without the third star, and 0
    // gives all of it.
    for (const Case& c : {Case{33.2f, false, false}, Case{-33.2f, false, false}, Case{16.6f, true, false},
                          Case{0.f, true, true}}) {
        auto* m = Build<Mission40>(22, [](GameObject& go) { return go.AddComponent<Mission40>(); });
        // Put the shared phase where the pointer reads the case's value, on the bar's outer side
        // of it when rounding falls short.
        Mission40::t = (c.beacon - m->min) / (m->max - m->min);
        const float outward = c.beacon >= 0.f ? 1.f : 0.f;
        // Steps t by the smallest float difference until the pointer is at or beyond the wanted
        // value: upwards for a positive beacon, downwards for a negative one. Otherwise rounding
        // could leave an edge case just inside the window, where it would count as good.
        while ((c.beacon >= 0.f ? m->BeaconValue() < c.beacon : m->BeaconValue() > c.beacon))
            Mission40::t = std::nextafter(Mission40::t, outward);
        ASSERT_NEAR(m->BeaconValue(), c.beacon, 1e-3f);
        m->OnActionButtonPress();
        EXPECT_TRUE(m->isEjected);
        Seconds(10.5f);
        EXPECT_EQ(complete->isStar1, c.tenSecondReport) << "beacon " << c.beacon;
        // Without a report the third star says nothing about the release, so it is left unread.
        if (c.tenSecondReport) {
            EXPECT_EQ(complete->isStar3, c.perfect);
        }
        TearDown();
        SetUp();
    }
    // The value belongs to the class and outlives the rig, so it is put back for the tests that
    // follow.
    Mission40::t = 0.f;
}

TEST_F(CombatMission, Mission22TheEmptyAircraftStrikingTheEnemyWinsAfterThreeSeconds) {
    auto* m = Build<Mission40>(22, [](GameObject& go) { return go.AddComponent<Mission40>(); });
    m->prefectEjectTimer = 50.f;
    Mission40::t = 0.f;  // the pointer at an end of the bar: no ten-second report
    m->OnActionButtonPress();
    Seconds(1.f);
    EnemyDown();
    // The flight ends 4.5 seconds after the release, well before the ten-second mark, so this
    // report can only come from the strike.
    Seconds(3.5f);
    ExpectReported(21, true, true, true);
}

}  // namespace

namespace {

/// An enemy missile in flight, with the bare parts the component needs.
EnemyMissile* LaunchEnemyMissile(Vector3 at) {
    GameObject* m = GameObject::Create("EnemyMissile");
    m->setTag("EnemyMissile");
    m->transform()->setPosition(at);
    auto* rb = m->AddComponent<Rigidbody>();
    // Without gravity the missile does not drop from its starting height during the test.
    rb->setUseGravity(false);
    m->AddComponent<CapsuleCollider>();
    auto* em = m->AddComponent<EnemyMissile>();
    em->m_BurntMissile.clear();
    return em;
}

TEST_F(CombatMission, TheFirstEnemyMissileGoneHidesTheLockWarningThoughASecondStillFlies) {
    Build<Mission35>(24, [](GameObject& go) { return go.AddComponent<Mission35>(); });
    GameObject* lock = GameObject::Create("MissileLock");
    gpm->missileLockUI = lock;
    // Hidden first, so that finding it shown later proves a missile switched it on.
    lock->SetActive(false);
    EnemyMissile* first = LaunchEnemyMissile({0.f, 500.f, 0.f});
    // A Ref turns false once its object is destroyed, which the last check relies on; a raw
    // pointer would be left dangling.
    Ref<EnemyMissile> second = LaunchEnemyMissile({100.f, 500.f, 0.f});
    Frames(2);
    EXPECT_TRUE(lock->activeSelf());
    EXPECT_TRUE(gpm->isMissileLock);
    first->Explosion();
    Frames(1);
    EXPECT_FALSE(lock->activeSelf());
    EXPECT_TRUE(second->isMissileLaunch);
    // A missile that meets nothing explodes when its ten seconds are up.
    Seconds(10.5f);
    EXPECT_FALSE(second);
}

}  // namespace
