// The closed route and its followers: the cached distances of a loop, positions on straight and
// smooth routes with the wrap at the loop's length, the tracker's lead along the route, and the
// rival racer that waits on the line, lifts off slowly and then flies at its race speed.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Core.h"
#include "engine/physics/Rigidbody.h"
#include "flight/AeroplaneRaceAIController.h"
#include "flight/WayPointTracker.h"
#include "flight/WayPoints.h"

using namespace contrail;
using namespace engine;

namespace {

class RouteTest : public ::testing::Test {
protected:
    void SetUp() override { eng_ = std::make_unique<Engine>(); }
    void TearDown() override { eng_.reset(); }

    /// A circuit through `pts`, cached as the scene would cache it when it wakes.
    WayPoints* Circuit(const std::vector<Vector3>& pts, bool smooth) {
        GameObject* go = GameObject::Create("Circuit");
        go->SetActive(false);
        auto* c = go->AddComponent<WayPoints>();
        c->smoothRoute = smooth;
        for (size_t i = 0; i < pts.size(); ++i) {
            GameObject* wp = GameObject::Create("Waypoint " + std::to_string(i), go->transform());
            wp->transform()->setPosition(pts[i]);
            c->waypointList.items.push_back(wp->transform());
        }
        go->SetActive(true);
        return c;
    }
    /// Side 10 in the ground plane.
    WayPoints* Square(bool smooth) { return Circuit({{0, 0, 0}, {10, 0, 0}, {10, 0, 10}, {0, 0, 10}}, smooth); }

    std::unique_ptr<Engine> eng_;
};

void ExpectNear(const Vector3& a, const Vector3& b, float tol, const char* what) {
    EXPECT_NEAR(a.x, b.x, tol) << what;
    EXPECT_NEAR(a.y, b.y, tol) << what;
    EXPECT_NEAR(a.z, b.z, tol) << what;
}

}  // namespace

TEST_F(RouteTest, SquareCachesItsRunningDistancesAndClosesTheLoop) {
    WayPoints* c = Square(false);
    ASSERT_EQ(c->numPoints, 4);
    ASSERT_EQ(c->distances.size(), 5u);
    const float want[] = {0, 10, 20, 30, 40};
    for (size_t i = 0; i < 5; ++i) EXPECT_FLOAT_EQ(c->distances[i], want[i]) << i;
    ExpectNear(c->points[4], c->points[0], 0.f, "the last cached point repeats the first");
}

TEST_F(RouteTest, StraightRoutePositionsAlongTheLegsAndWrapping) {
    WayPoints* c = Square(false);
    const struct {
        float dist;
        Vector3 at;
        const char* what;
    } cases[] = {
        {15.f, {10, 0, 5}, "midpoint of the second side"},
        {0.f, {0, 0, 0}, "start"},
        {40.f, {0, 0, 0}, "the loop's length wraps to waypoint 0"},
        {45.f, {5, 0, 0}, "past the loop starts round again"},
        {-5.f, {0, 0, 5}, "before the start is the end of the last side"},
        {30.f, {0, 0, 10}, "a waypoint itself"},
    };
    for (const auto& k : cases) ExpectNear(c->GetRoutePosition(k.dist), k.at, 1e-4f, k.what);
    EXPECT_FLOAT_EQ(c->Length, 40.f);
}

TEST_F(RouteTest, SmoothRoutePassesThroughEveryWaypointAndBulgesBetween) {
    WayPoints* c = Square(true);
    for (int i = 0; i < 4; ++i)
        ExpectNear(c->GetRoutePosition(10.f * static_cast<float>(i)), c->points[static_cast<size_t>(i)], 1e-4f,
                   "through the waypoint");
    // Halfway along the first side the curve swings outside the square (below z = 0).
    const Vector3 mid = c->GetRoutePosition(5.f);
    EXPECT_NEAR(mid.x, 5.f, 1e-4f);
    EXPECT_LT(mid.z, 0.f);
    // The direction is along the way the loop runs there.
    const RoutePoint p = c->GetRoutePoint(5.f);
    EXPECT_NEAR(p.direction.magnitude(), 1.f, 1e-4f);
    EXPECT_GT(p.direction.x, 0.99f);
}

TEST_F(RouteTest, ACircuitOfOneWaypointHasNoCache) {
    WayPoints* c = Circuit({{3, 0, 0}}, true);
    EXPECT_EQ(c->numPoints, 1);
    EXPECT_TRUE(c->distances.empty());
}

TEST_F(RouteTest, TrackerLeadsItsTargetAheadByOffsetAndSpeed) {
    // A long straight loop: out along x and back.
    WayPoints* c = Circuit({{0, 0, 0}, {1000, 0, 0}, {1000, 0, 50}, {0, 0, 50}}, false);
    GameObject* plane = GameObject::Create("Racer");
    auto* tracker = plane->AddComponent<WayPointTracker>();
    tracker->circuit = c;
    eng_->Step();
    ASSERT_TRUE(tracker->target);
    EXPECT_EQ(tracker->target->gameObject()->name(), "Racer Waypoint Target");
    // Standing still at the start: the target is the offset ahead, 5 m.
    tracker->Step(0.02f);
    ExpectNear(tracker->target->position(), {5, 0, 0}, 1e-3f, "offset at rest");
    // Flying along at 50 m/s for a while: progress follows the aircraft and the lead grows by a
    // tenth of the smoothed speed.
    Vector3 pos{0, 0, 0};
    float progressBefore = 0.f;
    for (int i = 0; i < 500; ++i) {
        pos.x += 1.f;  // 50 m/s at 0.02 s steps
        plane->transform()->setPosition(pos);
        progressBefore = tracker->progressDistance;
        tracker->Step(0.02f);
    }
    EXPECT_GT(tracker->speed, 30.f);
    EXPECT_LT(tracker->speed, 50.5f);
    EXPECT_GT(tracker->progressDistance, 400.f);
    EXPECT_LT(tracker->progressDistance, 501.f);
    const float lead = tracker->target->position().x - progressBefore;
    EXPECT_NEAR(lead, 5.f + 0.1f * tracker->speed, 0.01f);
    // The target looks along the route.
    EXPECT_GT(tracker->target->forward().x, 0.99f);
}

TEST_F(RouteTest, PointToPointHopsToTheNextWaypointWithinTheThreshold) {
    WayPoints* c = Square(false);
    GameObject* plane = GameObject::Create("Racer");
    auto* tracker = plane->AddComponent<WayPointTracker>();
    tracker->circuit = c;
    tracker->progressStyle = WayPointTracker::ProgressStyle::PointToPoint;
    eng_->Step();
    ExpectNear(tracker->target->position(), {0, 0, 0}, 1e-4f, "reset puts the target on waypoint 0");
    plane->transform()->setPosition({1, 0, 0});
    tracker->Step(0.02f);
    EXPECT_EQ(tracker->progressNum, 1);
    ExpectNear(tracker->target->position(), {10, 0, 0}, 1e-4f, "next waypoint");
    plane->transform()->setPosition({5, 0, 0});
    tracker->Step(0.02f);
    EXPECT_EQ(tracker->progressNum, 1) << "6 m away is not reached";
    tracker->Reset();
    EXPECT_EQ(tracker->progressNum, 0);
    EXPECT_FLOAT_EQ(tracker->progressDistance, 0.f);
}

TEST_F(RouteTest, RacerWaitsOnTheLineThenLiftsOffSlowlyThenRaces) {
    GameObject* go = GameObject::Create("Rival");
    auto* rb = go->AddComponent<Rigidbody>();
    rb->setUseGravity(false);
    auto* tracker = go->AddComponent<WayPointTracker>();
    tracker->progressStyle = WayPointTracker::ProgressStyle::PointToPoint;
    auto* ai = go->AddComponent<AeroplaneRaceAIController>();
    ai->_wayPointsTracker = tracker;
    ai->speed = 80.f;
    ai->TakeOffSpeed = 40.f;
    eng_->Step();
    // 3 s on the line: its speed builds but it does not move.
    for (int i = 0; i < 140; ++i) ai->Step(0.02f);
    EXPECT_GT(ai->startingStopTime, 0.f);
    EXPECT_FLOAT_EQ(rb->velocity().magnitude(), 0.f);
    for (int i = 0; i < 20; ++i) ai->Step(0.02f);
    EXPECT_LE(ai->startingStopTime, 0.f);
    EXPECT_GT(rb->velocity().magnitude(), 1.f);
    EXPECT_LT(ai->currentSpeed, 40.f) << "still lifting off";
    // Past the first waypoint it makes for its race speed.
    tracker->progressNum = 1;
    for (int i = 0; i < 500; ++i) ai->Step(0.02f);
    EXPECT_GT(ai->currentSpeed, 75.f);
    EXPECT_NEAR(rb->velocity().magnitude(), ai->currentSpeed, 0.01f);
}

TEST_F(RouteTest, RacerTurnsTowardsItsTarget) {
    GameObject* go = GameObject::Create("Rival");
    auto* rb = go->AddComponent<Rigidbody>();
    rb->setUseGravity(false);
    auto* ai = go->AddComponent<AeroplaneRaceAIController>();
    GameObject* target = GameObject::Create("Target");
    target->transform()->setPosition({100, 0, 100});  // ahead and to the right
    ai->m_Target = target->transform();
    eng_->Step();
    ai->Step(0.02f);
    // A right turn is a positive rate about up, with no roll about the nose.
    EXPECT_GT(rb->angularVelocity().y, 0.5f);
    EXPECT_NEAR(Vector3::Dot(rb->angularVelocity(), go->transform()->forward()), 0.f, 1e-5f);
}
