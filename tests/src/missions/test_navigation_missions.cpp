// Missions 2, 5, 7 and 15 as scripts: what they count, when they report and with which stars.
#include <gtest/gtest.h>

#include "MissionRig.h"
#include "engine/input/Input.h"
#include "engine/ui/Text.h"
#include "flightscene/Checkpoint.h"
#include "flightscene/StarProp.h"
#include "flightscene/StopPoint.h"
#include "missions/Mission2.h"
#include "missions/Mission3.h"
#include "missions/Mission7.h"
#include "missions/Mission9.h"
#include "missions/MissionLayout.h"
#include "missions/MissionTable.h"
#include "scenes/MissionCourse.h"

using namespace contrail;
using namespace engine;

namespace {

// Builds one mission script per test on the shared rig, drives it through trigger handlers, hub
// events and frames, and then reads the stars from the result screen.
class NavigationMission : public contrail::testing::MissionRig {
protected:
    /// The result screen's record of the report: the stars and the mission's index.
    void ExpectReported(int index, bool s1, bool s2, bool s3) {
        // The result screen is read two frames after the report, not at once. The index it holds
        // counts from zero, so mission 2 is expected as 1 and mission 15 as 14.
        Frames(2);
        EXPECT_EQ(complete->missionNumber, index);
        EXPECT_EQ(complete->isStar1, s1);
        EXPECT_EQ(complete->isStar2, s2);
        EXPECT_EQ(complete->isStar3, s3);
    }
    /// A course of three rings, two stars and a stop zone built from a layout, as in the scene.
    static MissionLayout Course() {
        MissionLayout L;
        L.found = true;
        // The rings stand 500 apart along z at one height, with a star between each pair, so the
        // counts of three and two that the tests use come from here.
        L.checkpoints = {{0, 100, 500}, {0, 100, 1000}, {0, 100, 1500}};
        L.stars = {{0, 100, 700}, {0, 100, 1200}};
        MissionLayout::Zone z;
        z.name = "StopZone";
        z.centre = {0, 40, 0};
        L.zones.push_back(z);
        return L;
    }
};

}  // namespace

TEST_F(NavigationMission, Mission2FliesTheRingsInTurnAndThenOpensTheStopZone) {
    // Declared outside the lambda because Build hands back only the script, while the test also
    // needs the rings and the zone.
    MissionCourse course;
    auto* m = Build<Mission2>(2, [&](GameObject& go) {
        auto* s = go.AddComponent<Mission2>();
        course = BuildMissionCourse(go, *s, Course(), true);
        // The chain and the stop point are joined to the script by hand. The chain's order is the
        // order in which the rings open, so it must follow the layout.
        for (Checkpoint* c : course.checkpoints) s->chain.points.push_back(c);
        s->stopPoint = course.zones[0];
        s->noOfStars = 2;
        return s;
    });
    // Only the first ring is up, the stop zone waits.
    EXPECT_TRUE(course.checkpoints[0]->isActiveAndEnabled());
    // Checked through the hierarchy, as a ring or zone counts as closed when it or a parent is
    // switched off.
    EXPECT_FALSE(course.checkpoints[1]->gameObject()->activeInHierarchy());
    EXPECT_FALSE(course.zones[0]->gameObject()->activeInHierarchy());
    for (size_t i = 0; i < 3; ++i) {
        course.checkpoints[i]->OnTriggerEnter(PlaneCollider());
        if (i + 1 < 3) {
            EXPECT_TRUE(course.checkpoints[i + 1]->gameObject()->activeInHierarchy());
        }
    }
    // Three passes complete the chain, and that opens the stop zone; until then it was shut, so a
    // landing could not have ended the mission early.
    EXPECT_EQ(m->chain.passed, 3);
    EXPECT_TRUE(course.zones[0]->gameObject()->activeInHierarchy());
    // The radar lesson came up on the first ring and slowed the game right down.
    Frames(200);
    EXPECT_TRUE(m->isMinimapTutorialShowing);
    // At this scale 200 frames bring almost no game time, so the lesson stays up until
    // MinMapTutorialDone is called, which also has to bring the scale back to 1.
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.001f);
    m->MinMapTutorialDone();
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.f);
    EXPECT_TRUE(m->isMinimapTutorialDone);
}

TEST_F(NavigationMission, Mission2StarsCountOnlyWhenAllAreTaken) {
    MissionCourse course;
    auto* m = Build<Mission2>(2, [&](GameObject& go) {
        auto* s = go.AddComponent<Mission2>();
        course = BuildMissionCourse(go, *s, Course(), true);
        // Must match the two stars in Course(): the objective is met when the count reaches this
        // number, so one star leaves it open.
        s->noOfStars = 2;
        return s;
    });
    course.stars[0]->OnTriggerEnter(PlaneCollider());
    EXPECT_FALSE(m->secondObjective);
    course.stars[1]->OnTriggerEnter(PlaneCollider());
    EXPECT_TRUE(m->secondObjective);
}

TEST_F(NavigationMission, Mission2SafeTimeIsStrict) {
    // Frames of a quarter second keep the clock exact; the stop is read in the frame after the
    // message, once the clock has grown by that frame.
    const struct {
        // The clock gains one more frame before the stop is judged. Six frames give 1.5 + 0.25 =
        // 1.75, under the limit of 2; seven give 1.75 + 0.25 = 2.0, which equals the limit and
        // loses the star.
        int framesBeforeStop;
        bool third;
    } cases[] = {{6, true}, {7, false}};
    for (const auto& c : cases) {
        // Each case needs a fresh mission, since a script reports only once. Tearing down first
        // pairs with the SetUp that ran before the test body, and the last SetUp is undone by the
        // framework.
        TearDown();
        SetUp();
        auto* m = Build<Mission2>(2, [&](GameObject& go) {
            auto* s = go.AddComponent<Mission2>();
            s->safeTimer = 2;
            return s;
        });
        gpm->DescriptionAccept();
        gpm->startTimer = true;
        m->timer = 0.f;
        Frames(c.framesBeforeStop, 0.25f);
        m->TakeOffPointTriger();
        Frames(1, 0.25f);
        // An accepted report sets this flag too, so here it means that the mission is over, not
        // that it was lost.
        EXPECT_TRUE(m->isMissionFailed);
        EXPECT_EQ(m->thirdObjective, c.third) << c.framesBeforeStop;
        ExpectReported(1, true, false, c.third);
    }
}

TEST_F(NavigationMission, Mission5StopBeforeTheStartSweepCountsZeroSeconds) {
    auto* m = Build<Mission3>(5, [](GameObject& go) { return go.AddComponent<Mission3>(); });
    // While startTimer is false the mission clock stands still, even through 600 frames. The stop
    // is then judged at 0 seconds, which is inside the time goal.
    gpm->startTimer = false;  // the camera's opening sweep is still on
    Frames(600);
    EXPECT_FLOAT_EQ(m->timer, 0.f);
    m->TakeOffPointTriger();
    EXPECT_TRUE(m->thirdObjective);
    ExpectReported(4, true, false, true);
}

TEST_F(NavigationMission, Mission5OverTheTimeGoalLosesTheThirdStar) {
    auto* m = Build<Mission3>(5, [](GameObject& go) {
        auto* s = go.AddComponent<Mission3>();
        // Nine frames of 0.25 s put 2.25 on the clock, just past this goal, so the stop still
        // completes the mission but without the third star.
        s->timeToCompleteMission = 2.f;
        return s;
    });
    gpm->startTimer = true;
    Frames(9, 0.25f);  // 2.25 s on the clock
    m->TakeOffPointTriger();
    ExpectReported(4, true, false, false);
    m->TakeOffPointTriger();  // a second stop does not report again
    EXPECT_EQ(complete->missionNumber, 4);
}

TEST_F(NavigationMission, Mission15RedZoneCompletesWithoutTheThirdStar) {
    for (const char* where : {"red", "green"}) {
        TearDown();
        SetUp();
        StopPoint *green = nullptr, *red = nullptr;
        auto* m = Build<Mission7>(15, [&](GameObject& go) {
            auto* s = go.AddComponent<Mission7>();
            GameObject* zones = GameObject::Create("StopZones", go.transform());
            green = GameObject::Create("Green", zones->transform())->AddComponent<StopPoint>();
            red = GameObject::Create("Red", zones->transform())->AddComponent<StopPoint>();
            green->mission = red->mission = s;
            // The script tells the zones apart by this pointer alone; both report to it in the
            // same way, and the third star depends on which one was checked.
            s->greenZone = green;
            // One star is asked for and none is picked up, so the second star is expected to be
            // missing in both rounds.
            s->noOfStarInGame = 1;
            return s;
        });
        StopPoint* zone = std::string(where) == "red" ? red : green;
        zone->OnTriggerEnter(PlaneCollider());
        EXPECT_TRUE(zone->Test(0.f, 100.f));
        const bool third = zone == green;
        EXPECT_EQ(m->thirdObjective, third) << where;
        ExpectReported(14, true, false, third);
    }
}

TEST_F(NavigationMission, Mission7LandsNearTheEndPointAfterHalfASecond) {
    StopPoint* zone = nullptr;
    GameObject* end = nullptr;
    auto* m = Build<Mission9>(7, [&](GameObject& go) {
        auto* s = go.AddComponent<Mission9>();
        end = GameObject::Create("EndPoint", go.transform());
        // One metre past the 200 m mark; the later move to 150 shows that distance was the only
        // thing holding the landing back.
        end->transform()->setPosition({0.f, 0.f, 201.f});
        s->endPoint = end->transform();
        zone = GameObject::Create("StopZone", GameObject::Create("StopZones", go.transform())->transform())
                   ->AddComponent<StopPoint>();
        zone->mission = s;
        return s;
    });
    ASSERT_NE(plane, nullptr);
    // The landing needs an aircraft on the ground, so an airborne one would make the first check
    // below pass for the wrong reason.
    ASSERT_FALSE(plane->isInAir);
    Frames(10);  // at rest on the ground, but 201 m from the end point
    EXPECT_FALSE(m->isCompleting);
    end->transform()->setPosition({0.f, 0.f, 150.f});
    Frames(1);
    EXPECT_TRUE(m->isCompleting);
    EXPECT_TRUE(zone->Test(0.f, 100.f));  // the stop zone's word comes within the half second
    // Frames are a sixtieth of a second by default: 20 of them are 0.33 s, still inside the wait,
    // and 15 more bring it to about 0.58 s, past the half second. The zone's own stop must not cut
    // the wait short.
    Frames(20);
    EXPECT_FALSE(m->isMissionFailed);
    Frames(15);
    EXPECT_TRUE(m->isMissionFailed);
    ExpectReported(6, true, false, true);
}

TEST_F(NavigationMission, Mission7GearHintGoesWhenTheGearComesDown) {
    auto* m = Build<Mission9>(7, [&](GameObject& go) {
        auto* s = go.AddComponent<Mission9>();
        s->gearTutorial = GameObject::Create("GearTutorial");
        return s;
    });
    // Shown by hand, so the test does not have to fly to the point where the hint appears. The
    // event carries true for gear down; false must leave the hint up.
    m->gearTutorial->SetActive(true);
    Events::_Instance->_gearDelegate.Raise(false);
    EXPECT_TRUE(m->gearTutorial->activeSelf());
    Events::_Instance->_gearDelegate.Raise(true);
    EXPECT_FALSE(m->gearTutorial->activeSelf());
}

TEST_F(NavigationMission, LayoutsOfTheFourMissionsAreComplete) {
    for (int n : {2, 5, 7, 15}) {
        const MissionLayout& L = LayoutOf(n);
        // An ASSERT, since the checks below say nothing useful about a layout that was not found.
        ASSERT_TRUE(L.found) << n;
        EXPECT_GE(L.aircraft, 0) << n;
        EXPECT_FALSE(L.stars.empty()) << n;
        EXPECT_FALSE(L.zones.empty()) << n;
        EXPECT_TRUE(L.landing.set) << n;
        EXPECT_FALSE(L.route.empty()) << n;
    }
    EXPECT_EQ(LayoutOf(2).checkpoints.size(), 4u);
    EXPECT_GT(LayoutOf(2).safeTimer, 0);
    EXPECT_TRUE(LayoutOf(5).landing.water);
    EXPECT_TRUE(LayoutOf(7).hasEndPoint);
    int green = 0, red = 0;
    // Any zone whose kind is not "green" is counted as red. Exactly one green is required, because
    // Mission7 holds a single greenZone.
    for (const auto& z : LayoutOf(15).zones) (z.kind == "green" ? green : red) += 1;
    EXPECT_EQ(green, 1);
    EXPECT_GE(red, 1);
}

// The mission table builds a row's script from the row's own data file: the script knows its
// number and carries its course; a file written for another script gets none.
TEST_F(NavigationMission, TheTableBuildsEachScriptFromItsOwnFile) {
    const struct {
        int n;
        int checkpoints;
    } cases[] = {{2, 4}, {5, 0}, {7, 0}, {15, 0}};
    for (const auto& c : cases) {
        TearDown();
        SetUp();
        auto* s = Build<MissionScript>(c.n, [&](GameObject& go) {
            // BuildScript picks the class from the table row, so the result is cast to the common
            // base, and a null from it is caught by the ASSERT below.
            return dynamic_cast<MissionScript*>(
                missiontable::BuildScript(c.n, go, LayoutOf(c.n), SceneCourseBuilder::Instance()));
        });
        ASSERT_NE(s, nullptr) << c.n;
        EXPECT_EQ(s->missionIndex(), c.n - 1);
        EXPECT_EQ(s->layout.slot, c.n);
        EXPECT_EQ(missionObject->transform()->FindDeep("Star 1") != nullptr, true) << c.n;
        const Transform* rings = missionObject->transform()->Find("Checkpoints");
        // A mission without rings may have no "Checkpoints" object at all, which counts as zero.
        EXPECT_EQ(rings ? rings->childCount() : 0, c.checkpoints) << c.n;
    }
    // A layout whose slot is 5 offered to mission 2. The builder must refuse it and also leave the
    // object without a script component, not half built.
    MissionLayout foreign = LayoutOf(5);
    GameObject* go = GameObject::Create("Mission 2");
    EXPECT_EQ(missiontable::BuildScript(2, *go, foreign, SceneCourseBuilder::Instance()), nullptr);
    EXPECT_EQ(go->GetComponent<MissionSpecs>(), nullptr);
}

TEST(MissionTable, EveryDataFileIsItsSlotsAndNamesTheScriptOfItsRow) {
    // Starts at 0 on purpose: slot 0 has a data file but no row in the table, so its slot number
    // is checked and the script comparison is skipped, as it is for a row without a factory.
    for (int n = 0; n <= missiontable::kMissions; ++n) {
        const MissionLayout& L = LayoutOf(n);
        ASSERT_TRUE(L.read) << missiontable::DataFileOf(n);
        EXPECT_EQ(L.slot, n);
        const missiontable::Row* row = missiontable::Find(n);
        if (!row || !row->factory) continue;
        EXPECT_EQ(L.script, row->script) << n;
        EXPECT_TRUE(missiontable::HasScript(n));
    }
    EXPECT_FALSE(missiontable::HasScript(0));
    EXPECT_FALSE(missiontable::HasScript(31));
}
