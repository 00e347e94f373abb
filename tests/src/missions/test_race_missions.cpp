// The two races as scripts: the countdown, the player's place, the points flown in turn, the
// rule that loses a race to the rivals, the second star of the harder race, and the report.
#include <gtest/gtest.h>

#include "MissionRig.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshRenderer.h"
#include "flight/AeroplaneRaceAIController.h"
#include "flightscene/EnemyRacePoints.h"
#include "flightscene/RaceCheckedPoint.h"
#include "missions/Mission10.h"
#include "missions/Mission17_Copy.h"
#include "missions/RaceCountdown.h"
#include "missions/RaceCourse.h"

using namespace contrail;
using namespace engine;

// --- countdown and place --------------------------------------------------------------------

TEST(RaceCountdownClock, ThreeTwoOneGoThenGone) {
    // Before any tick the clock reads 4, and a single 60 Hz frame is enough to take it to 3.
    RaceCountdown c;
    EXPECT_EQ(c.Text(), "4");
    c.Tick(1.f / 60.f);
    EXPECT_EQ(c.Text(), "3") << "3 after the first frame";
    // The times straddle the changes: 2.19 and 2.21 sit either side of 2.2 s, 6.59 and 6.61 of 6.6
    // s, 8.79 and 8.81 of 8.8 s. Each text therefore holds for about 2.2 s, and past 8.8 s the
    // text is empty.
    const struct {
        float at;
        const char* shows;
    } cases[] = {{2.19f, "3"}, {2.21f, "2"}, {4.41f, "1"}, {6.59f, "1"}, {6.61f, "GO"}, {8.79f, "GO"}, {8.81f, ""}};
    for (const auto& k : cases) {
        // A fresh clock takes the whole time in one tick, so one long frame must land on the right
        // text without stepping through those before it.
        RaceCountdown d;
        d.Tick(k.at);
        EXPECT_EQ(d.Text(), k.shows) << k.at << " s";
        EXPECT_EQ(d.visible(), std::string(k.shows) != "") << k.at;
    }
    // Seven seconds falls inside the GO stretch, between 6.6 s and 8.8 s.
    RaceCountdown go;
    go.Tick(7.f);
    EXPECT_FALSE(go.catchesTouches()) << "GO lets taps through";
}

TEST(RacePlacing, OneMoreThanTheRivalsAhead) {
    // Builds one racer's progress: points passed, the fraction of the current leg flown, and
    // whether it came home before the player.
    auto P = [](int passed, float leg, bool first = false) {
        RaceProgress p;
        p.passed = passed;
        p.leg = leg;
        p.finishedFirst = first;
        return p;
    };
    // Points passed decide first and the leg fraction only breaks a tie. In the second row the
    // rival at 3 points and 0.6 beats the player's 0.5, while the one at 2 points and 0.9 stays
    // behind, which gives place 2.
    const struct {
        const char* what;
        RaceProgress player;
        std::vector<RaceProgress> rivals;
        int place;
    } cases[] = {
        {"leading", P(3, 0.5f), {P(3, 0.2f), P(2, 0.9f), P(1, 0.f)}, 1},
        {"one ahead on the same leg", P(3, 0.5f), {P(3, 0.6f), P(2, 0.9f), P(1, 0.f)}, 2},
        {"last", P(0, 0.1f), {P(1, 0.f), P(0, 0.5f), P(2, 0.f)}, 4},
        {"home first: still flying rivals are behind", P(7, 0.f), {P(6, 0.9f), P(5, 0.f), P(6, 0.f)}, 1},
        {"home after two", P(7, 0.f), {P(7, 0.f, true), P(7, 0.f, true), P(6, 0.f)}, 3},
        {"a rival home first stays ahead", P(6, 0.99f), {P(7, 0.f, true), P(5, 0.f), P(5, 0.f)}, 2},
    };
    // The 7 is the length of the course, so seven points passed means home. Between two racers at
    // home the numbers are equal, and finishedFirst settles it: two rivals with the flag put the
    // player third.
    for (const auto& c : cases) EXPECT_EQ(RacePlace(c.player, c.rivals, 7), c.place) << c.what;
    EXPECT_EQ(PlaceText(1, false), "1st");
    EXPECT_EQ(PlaceText(2, false), "2nd");
    EXPECT_EQ(PlaceText(3, false), "3rd");
    EXPECT_EQ(PlaceText(4, false), "4th");
    EXPECT_EQ(PlaceText(2, true), "第2名");
    // The second argument is the distance still to go: (1000 - 250) / 1000 is 0.75. With 1500 to
    // go the same sum would be -0.5, so the result is held at 0.
    EXPECT_FLOAT_EQ(LegFlown(1000.f, 250.f), 0.75f);
    EXPECT_FLOAT_EQ(LegFlown(1000.f, 1500.f), 0.f) << "further than the leg is the leg's start";
}

TEST(RaceLanes, EachRivalFliesThePointsInItsOwnLaneAndOnPastTheFinish) {
    RaceLayout L;
    L.liftOff = {0, 80, 0};
    L.points = {{0, 100, 1000}, {1000, 120, 1000}};
    RaceLayout::Rival r;
    r.start = {0, 40, -900};
    r.lane = {30.f, 20.f};
    const auto w = RivalWaypoints(L, r);
    // Four waypoints come from two points: the lift-off, both points, and one more beyond the
    // finish.
    ASSERT_EQ(w.size(), 4u);
    EXPECT_NEAR(w[0].x, 30.f, 1e-3f);  // right of the climb-out, along +z
    // The lane is measured across the leg flown in. This point is reached along +z, so its right
    // is +x, although the next leg turns east.
    EXPECT_NEAR(w[1].x, 30.f, 1e-3f);
    // The lane's second number is height: 100 + 20 here, and 120 + 20 at the next point.
    EXPECT_NEAR(w[1].y, 120.f, 1e-3f);
    // Arriving at the second point eastwards, right is south.
    EXPECT_NEAR(w[2].z, 970.f, 1e-3f);
    EXPECT_NEAR(w[2].y, 140.f, 1e-3f);
    // Past the finish it flies straight on, in its lane, rather than turning back across the gate.
    EXPECT_GT(w[3].x, w[2].x + 1000.f);
    EXPECT_NEAR(w[3].z, w[2].z, 1e-3f);
    EXPECT_NEAR(w[3].y, w[2].y, 1e-3f);
}

// --- the scripts --------------------------------------------------------------------------------

namespace {

// Builds either race on the same small course with three rivals. The tests hand colliders straight
// to the points' OnTriggerEnter, so nobody has to fly there and the order of arrival is exact.
class RaceMission : public contrail::testing::MissionRig {
protected:
    // The flag picks the kind of point: the tests find the points in course.checked when it is
    // false and in course.enemy when it is true.
    static RaceLayout Course(bool enemyPoints) {
        RaceLayout L;
        L.liftOff = {0, 80, 300};
        L.points = {{0, 100, 1000}, {500, 100, 1500}, {1000, 100, 1000}};
        L.enemyPoints = enemyPoints;
        for (int i = 0; i < 3; ++i) {
            RaceLayout::Rival r;
            r.start = {20.f, 40.f, -900.f + 60.f * static_cast<float>(i)};
            L.rivals.push_back(r);
        }
        return L;
    }
    // The script gets its points, rivals and finish by hand here. AllRacePoint has to agree with
    // the three points in Course().
    Mission10* BuildMission3() {
        return Build<Mission10>(3, [&](GameObject& go) {
            auto* s = go.AddComponent<Mission10>();
            course = BuildRaceCourse(go, *s, Course(false));
            for (auto* p : course.checked) s->m_Checkpoints.push_back(p);
            for (auto* r : course.rivals) s->m_Enemys.push_back(r);
            s->lastPoint = course.checked.back();
            s->AllRacePoint = 3.f;
            return s;
        });
    }
    // AllRacePoint counts down in this script: it starts at 3 and must reach 0 once the player has
    // flown each point.
    Mission17_Copy* BuildMission19() {
        return Build<Mission17_Copy>(19, [&](GameObject& go) {
            auto* s = go.AddComponent<Mission17_Copy>();
            course = BuildRaceCourse(go, *s, Course(true));
            for (auto* p : course.enemy) s->checkpoints.push_back(p);
            for (auto* r : course.rivals) s->rivals.push_back(r);
            s->lastPoint = course.enemy.back();
            s->AllRacePoint = 3;
            return s;
        });
    }
    Collider* RivalCollider(int k) const {
        return course.rivals[static_cast<size_t>(k)]->GetComponent<Collider>();
    }
    // The report's index is one below the mission's number: mission 3 reports 2 and mission 19
    // reports 18.
    void Reported(int index, bool s1, bool s2, bool s3) {
        EXPECT_EQ(complete->missionNumber, index);
        EXPECT_EQ(complete->isStar1, s1);
        EXPECT_EQ(complete->isStar2, s2);
        EXPECT_EQ(complete->isStar3, s3);
    }
    // Filled by the latest build, so after a rebuild it refers to the new mission's points and
    // rivals.
    RaceCourse course;
};

}  // namespace

TEST_F(RaceMission, Mission3RivalsWaitForTheFlightToBeginAndThePointsGoInTurn) {
    auto* m = BuildMission3();
    ASSERT_EQ(course.rivals.size(), 3u);
    Frames(30);
    for (auto* r : course.rivals) EXPECT_FALSE(r->enabled()) << "on the line until the flight begins";
    gpm->startTimer = true;
    Frames(2);
    for (auto* r : course.rivals) EXPECT_TRUE(r->enabled());
    EXPECT_EQ(m->countdown.Text(), "3") << "the countdown runs from the start of the flight";
    // Out of turn: refused, and it can be flown later.
    course.checked[1]->OnTriggerEnter(PlaneCollider());
    EXPECT_FALSE(course.checked[1]->isChecked);
    EXPECT_EQ(m->passed, 0);
    // No frame is stepped between a trigger and its checks, so the point and the script must react
    // within the call itself.
    course.checked[0]->OnTriggerEnter(PlaneCollider());
    EXPECT_EQ(m->passed, 1);
    // The flown point turns blue and the next one due turns green; one colour channel of each is
    // compared.
    EXPECT_EQ(course.checked[0]->sprite->material()->color.b, course.checked[0]->blueColor.b);
    EXPECT_EQ(course.checked[1]->sprite->material()->color.g, course.checked[1]->greenColor.g);
    course.checked[1]->OnTriggerEnter(PlaneCollider());
    EXPECT_EQ(m->passed, 2);
    // A star on the way and no double speed: three stars, a second after the last point.
    m->OnStarTake();
    course.checked[2]->OnTriggerEnter(PlaneCollider());
    // Thirty frames are half a second, still inside the wait. Forty more make 70, about 1.17 s,
    // which is past it.
    Frames(30);
    EXPECT_FALSE(m->isMissionFailed);
    Frames(40);
    Reported(2, true, true, true);
}

TEST_F(RaceMission, Mission3IsLostOnlyWhenAllThreeRivalsAreHomeFirst) {
    auto* m = BuildMission3();
    gpm->startTimer = true;
    Frames(2);
    RaceCheckedPoint* finish = course.checked.back();
    finish->OnTriggerEnter(RivalCollider(0));
    finish->OnTriggerEnter(RivalCollider(0));  // the same rival again counts once
    finish->OnTriggerEnter(RivalCollider(1));
    EXPECT_FALSE(m->isMissionFailed) << "two rivals home: the race goes on";
    // Two rivals home put the player third. Had the repeated arrival counted, the third call would
    // already have lost the race.
    EXPECT_EQ(m->Place(), 3);
    finish->OnTriggerEnter(RivalCollider(2));
    EXPECT_TRUE(m->isMissionFailed);
    EXPECT_FALSE(complete->isStar1);
}

TEST_F(RaceMission, Mission3DoubleSpeedCostsTheThirdStar) {
    auto* m = BuildMission3();
    gpm->startTimer = true;
    m->OnSpeed2x();
    m->OnSpeed2x();
    // No star is taken on this run, so the second star is missing as well; the double speed
    // accounts for the third.
    for (auto* p : course.checked) p->OnTriggerEnter(PlaneCollider());
    Frames(70);
    Reported(2, true, false, false);
}

TEST_F(RaceMission, Mission19ThirdPlaceCostsTheSecondStarAndFourthLoses) {
    // With k rivals home first the player comes in at k + 1. The second star survives second
    // place, and three rivals home end the race before the player arrives.
    const struct {
        const char* what;
        int rivalsHomeFirst;
        bool failed, second;
    } cases[] = {{"first", 0, false, true}, {"second", 1, false, true}, {"third", 2, false, false}, {"fourth", 3, true, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The framework sets the fixture up once per test, so each row tears down the previous
        // mission and starts from a new one.
        TearDown();
        SetUp();
        auto* m = BuildMission19();
        gpm->startTimer = true;
        Frames(2);
        for (int k = 0; k < c.rivalsHomeFirst; ++k) course.enemy.back()->OnTriggerEnter(RivalCollider(k));
        EXPECT_EQ(m->isMissionFailed, c.failed);
        // A lost race has no finish to fly, so the rest of the row does not apply.
        if (c.failed) continue;
        for (auto* p : course.enemy) p->OnTriggerEnter(PlaneCollider());
        EXPECT_EQ(m->AllRacePoint, 0);
        Frames(2);
        EXPECT_TRUE(m->finished);
        // The last rival arriving after the player changes nothing.
        course.enemy.back()->OnTriggerEnter(RivalCollider(2));
        Frames(200);  // the report comes three seconds later
        Reported(18, true, c.second, true);
    }
}

TEST_F(RaceMission, Mission19PointFlownOutOfTurnLosesTheRace) {
    auto* m = BuildMission19();
    gpm->startTimer = true;
    course.enemy[0]->OnTriggerEnter(PlaneCollider());
    EXPECT_TRUE(course.enemy[0]->isChecked);
    EXPECT_FALSE(course.enemy[0]->currentPartical->activeSelf());
    EXPECT_TRUE(course.enemy[0]->changePartical->activeSelf());
    // This jumps from the first point to the third. Here that fails the mission at once, where the
    // other race only refuses the point.
    course.enemy[2]->OnTriggerEnter(PlaneCollider());
    EXPECT_TRUE(m->isMissionFailed);
    EXPECT_FALSE(course.enemy[2]->isChecked);
}
