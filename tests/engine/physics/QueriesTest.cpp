// Ray casts, line casts, sphere casts and overlaps against every kind of collider.
#include "PhysicsFixture.h"

namespace physics_test {
namespace {

using QueriesTest = PhysicsTest;

// Builds small scenes with the fixture's Make, Ground and Ball helpers and checks what the static
// Physics queries report about them. Most tests query straight after adding components, with no
// Step between, so new colliders must be found at once; a Step runs where a body has to move or
// settle. Expected values are worked out by hand from collider sizes, with the ground's top face
// at y = 0. One RaycastHit is often reused, so its fields belong to the latest successful query.
TEST_F(QueriesTest, RaycastHitsTheNearestColliderAndReportsWhere) {
    BoxCollider* ground = Ground();
    GameObject* pillar = Make("Pillar", {0, 2, 0});
    auto* box = pillar->AddComponent<BoxCollider>();
    // Centred at y = 2 and 4 tall, the box spans y 0 to 4, so a ray from y = 10 travels 6.
    box->setSize({1, 4, 1});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 10, 0}, Vector3::down(), hit));
    EXPECT_EQ(hit.collider, box);
    EXPECT_NEAR(hit.distance, 6.f, 1e-3f);
    EXPECT_NEAR(hit.point.y, 4.f, 1e-3f);
    EXPECT_NEAR(hit.normal.y, 1.f, 1e-4f);
    // No Rigidbody owns this collider, so the body is null and the transform is the collider's
    // own.
    EXPECT_EQ(hit.rigidbody, nullptr);
    EXPECT_EQ(hit.transform, pillar->transform());
    // Off to the side the ground is hit instead; the direction need not be normalised.
    ASSERT_TRUE(Physics::Raycast({5, 10, 0}, Vector3{0, -3, 0}, hit, 20.f));
    EXPECT_EQ(hit.collider, ground);
    // Distance is in world units, not multiples of the direction: 10, although the vector passed
    // is 3 long.
    EXPECT_NEAR(hit.distance, 10.f, 1e-3f);
}

// One ray that must hit nothing; `why` is printed when it does hit.
struct MissCase {
    const char* why;
    Vector3 origin, direction;
    // Zero means a ray of no length, not an unlimited one.
    float maxDistance;
};
class RaycastMissTest : public PhysicsTest, public ::testing::WithParamInterface<MissCase> {};

TEST_P(RaycastMissTest, Misses) {
    Ground();
    RaycastHit hit;
    EXPECT_FALSE(Physics::Raycast(GetParam().origin, GetParam().direction, hit, GetParam().maxDistance))
        << GetParam().why;
    // The overload without a RaycastHit must agree with the one above for the same ray.
    EXPECT_FALSE(Physics::Raycast(GetParam().origin, GetParam().direction, GetParam().maxDistance))
        << GetParam().why;
}
INSTANTIATE_TEST_SUITE_P(Rays, RaycastMissTest,
                         ::testing::Values(MissCase{"pointing away", {0, 5, 0}, {0, 1, 0}, 100.f},
                                           MissCase{"too short", {0, 5, 0}, {0, -1, 0}, 4.9f},
                                           MissCase{"beside the ground", {60, 5, 0}, {0, -1, 0}, 100.f},
                                           MissCase{"no direction", {0, 5, 0}, {0, 0, 0}, 100.f},
                                           MissCase{"zero length", {0, 5, 0}, {0, -1, 0}, 0.f}));

TEST_F(QueriesTest, LinecastStopsAtItsEnd) {
    Ground();
    RaycastHit hit;
    // Both arguments are points, not a point and a direction. The segment is 6 long and crosses
    // the ground halfway, at distance 3.
    EXPECT_TRUE(Physics::Linecast({1, 3, 1}, {1, -3, 1}, hit));
    EXPECT_NEAR(hit.point.y, 0.f, 1e-3f);
    EXPECT_NEAR(hit.distance, 3.f, 1e-3f);
    // This segment ends 0.5 above the ground, so there is nothing to hit.
    EXPECT_FALSE(Physics::Linecast({1, 3, 1}, {1, 0.5f, 1}));
}

TEST_F(QueriesTest, LayerMasksAndTriggersFilterHits) {
    BoxCollider* ground = Ground();
    GameObject* zone = Make("Zone", {0, 3, 0});
    auto* trigger = zone->AddComponent<BoxCollider>();
    // The trigger lies above the ground on the same ray, so it is the nearest hit unless a filter
    // removes it.
    trigger->setIsTrigger(true);
    zone->setLayer(5);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 10, 0}, Vector3::down(), hit));
    EXPECT_EQ(hit.collider, trigger);
    ASSERT_TRUE(Physics::Raycast({0, 10, 0}, Vector3::down(), hit, 100.f, Physics::AllLayers,
                                 QueryTriggerInteraction::Ignore));
    EXPECT_EQ(hit.collider, ground);
    // Every layer but 5, which takes out the zone and leaves the ground.
    ASSERT_TRUE(Physics::Raycast({0, 10, 0}, Vector3::down(), hit, 100.f, ~(1 << 5)));
    EXPECT_EQ(hit.collider, ground);
    EXPECT_FALSE(Physics::Raycast({0, 10, 0}, Vector3::down(), hit, 100.f, 1 << 7));
    // Changes the default for queries that don't say how to treat triggers; the explicit Collide
    // further down still overrides it.
    Physics::setQueriesHitTriggers(false);
    ASSERT_TRUE(Physics::Raycast({0, 10, 0}, Vector3::down(), hit));
    EXPECT_EQ(hit.collider, ground);
    ASSERT_TRUE(Physics::Raycast({0, 10, 0}, Vector3::down(), hit, 100.f, Physics::AllLayers,
                                 QueryTriggerInteraction::Collide));
    EXPECT_EQ(hit.collider, trigger);
}

TEST_F(QueriesTest, HitsOnABodysPartNameThePartAndTheBody) {
    GameObject* plane = Make("Plane", {0, 5, 0});
    auto* rb = plane->AddComponent<Rigidbody>();
    rb->setUseGravity(false);
    auto* fuselage = Make("Fuselage", {0, 0, 0}, plane->transform())->AddComponent<CapsuleCollider>();
    // Direction 2 lays the capsule along z. With height 6 its ends are at local z = -3 and +3.
    fuselage->setDirection(2);
    fuselage->setHeight(6);
    auto* wing = Make("Wing", {0, 0.2f, 0.5f}, plane->transform())->AddComponent<BoxCollider>();
    wing->setSize({8, 0.2f, 1.5f});
    RaycastHit hit;
    // At x = 3 the ray is inside the wing's half span of 4 but well clear of the fuselage. The
    // wing's top is 5 + 0.2 + 0.1 = 5.3.
    ASSERT_TRUE(Physics::Raycast({3, 10, 0.5f}, Vector3::down(), hit));
    EXPECT_EQ(hit.collider, wing);
    EXPECT_EQ(hit.rigidbody, rb);
    // For a part of a body the hit names the body's transform, not the wing's; the wing itself is
    // reached through hit.collider.
    EXPECT_EQ(hit.transform, plane->transform());
    EXPECT_NEAR(hit.point.y, 5.3f, 1e-3f);
    // Runs along the capsule's axis at y = 5, below the wing, whose underside is at 5.1.
    ASSERT_TRUE(Physics::Raycast({0, 5, -10}, Vector3::forward(), hit));
    EXPECT_EQ(hit.collider, fuselage);
    EXPECT_NEAR(hit.point.z, -3.f, 1e-3f);
    // Still right after the plane has flown and turned.
    plane->transform()->SetPositionAndRotation({100, 5, 0}, Quaternion::Euler(0, 90, 0));
    Step();
    // A yaw of 90 degrees turns local z into world x, so the tail end lies at 100 - 3 = 97.
    ASSERT_TRUE(Physics::Raycast({90, 5, 0}, Vector3::right(), hit));
    EXPECT_EQ(hit.collider, fuselage);
    EXPECT_NEAR(hit.point.x, 97.f, 1e-3f);
}

TEST_F(QueriesTest, RaycastAllListsEveryColliderNearestFirst) {
    Ground();
    // Unit cubes centred at y = 2, 4 and 6, so the highest top face is at 6.5.
    for (int i = 0; i < 3; ++i) Make("Block", {0, 2.f + 2.f * i, 0})->AddComponent<BoxCollider>();
    auto hits = Physics::RaycastAll({0, 20, 0}, Vector3::down());
    ASSERT_EQ(hits.size(), 4u);
    // The distances should be 13.5, 15.5, 17.5 and 20. The strict comparison also rules out a
    // collider listed twice.
    for (size_t i = 1; i < hits.size(); ++i) EXPECT_LT(hits[i - 1].distance, hits[i].distance);
    EXPECT_NEAR(hits.front().point.y, 6.5f, 1e-3f);
    EXPECT_EQ(hits.back().collider->gameObject()->name(), "Ground");
    EXPECT_TRUE(Physics::RaycastAll({0, 20, 0}, Vector3::up()).empty());
}

TEST_F(QueriesTest, OverlapSphereFindsWhatItTouches) {
    Ground();
    Rigidbody* near = Ball({1, 0.5f, 0});
    Rigidbody* far = Ball({10, 0.5f, 0});
    // The sphere reaches down to y = -0.2, so it cuts the ground. The near ball's centre is about
    // 1.12 away, inside the radius.
    auto found = Physics::OverlapSphere({0, 1, 0}, 1.2f);
    auto has = [&](Collider* c) { return std::find(found.begin(), found.end(), c) != found.end(); };
    EXPECT_TRUE(has(near->GetComponent<Collider>()));
    EXPECT_FALSE(has(far->GetComponent<Collider>()));
    EXPECT_EQ(found.size(), 2u);  // the ball and the ground, each once
    // The far ball is not on layer 3 yet, so this mask still lets it through. The sphere's lowest
    // point is 0.4, so only the ball can be the hit, not the ground.
    EXPECT_TRUE(Physics::CheckSphere({10, 1, 0}, 0.6f, ~(1 << 3)));
    EXPECT_FALSE(Physics::CheckSphere({20, 5, 0}, 1.f));
    far->gameObject()->setLayer(3);
    // The sphere still dips to 0.9, below the ball's top, so only the new layer keeps the ball
    // out.
    EXPECT_FALSE(Physics::CheckSphere({10, 1.5f, 0}, 0.6f, ~(1 << 3)));
}

TEST_F(QueriesTest, SphereCastStopsAtFirstContact) {
    Ground();
    RaycastHit hit;
    ASSERT_TRUE(Physics::SphereCast({0, 5, 0}, 1.f, Vector3::down(), hit));
    // Distance is how far the sphere's centre travels, 5 - 1 = 4, while the point is the contact
    // on the ground itself.
    EXPECT_NEAR(hit.distance, 4.f, 0.02f);
    EXPECT_NEAR(hit.point.y, 0.f, 0.02f);
    EXPECT_FALSE(Physics::SphereCast({0, 5, 0}, 1.f, Vector3::down(), hit, 3.5f));
}

TEST_F(QueriesTest, MeshAndTerrainAreHitWhereTheirSurfaceIs) {
    // A ramp of two triangles rising from y = 0 at z = 0 to y = 5 at z = 10.
    GameObject* ramp = Make("Ramp", {100, 0, 0});
    // Both triangles are wound the same way: (v2 - v0) x (v1 - v0) for the first and (v3 - v0) x
    // (v2 - v0) for the second give (0, 100, -50).
    ramp->AddComponent<MeshCollider>()->SetMesh({{-5, 0, 0}, {5, 0, 0}, {5, 5, 10}, {-5, 5, 10}}, {0, 2, 1, 0, 3, 2});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({100, 20, 4}, Vector3::down(), hit));
    // The ramp climbs 0.5 per unit of z, so it is 2 high at z = 4.
    EXPECT_NEAR(hit.point.y, 2.f, 1e-3f);
    EXPECT_GE(hit.triangleIndex, 0);

    // A terrain of 5 x 5 samples over 40 x 40 m: a flat-topped hill in the middle.
    GameObject* land = Make("Land", {-100, 10, -100});
    auto* terrain = land->AddComponent<TerrainCollider>();
    std::vector<float> h(25, 0.f);
    // Samples are stored row by row along z and lie 40 / 4 = 10 m apart. Raising indices 1 to 3
    // both ways makes a plateau from 10 to 30 m, with the border left at 0.
    for (int z = 1; z <= 3; ++z)
        for (int x = 1; x <= 3; ++x) h[static_cast<size_t>(z * 5 + x)] = 8.f;
    terrain->setSize({40, 0, 40});
    terrain->SetHeights(5, 5, h);
    struct Probe {
        float x, z;
    };
    // The first two probes are on the plateau at local height 8; the others are halfway up a
    // slope, at 4. The ray must agree with SampleLocalHeight at each, once the object's own y of
    // 10 is added.
    for (Probe p : {Probe{20, 20}, Probe{15, 20}, Probe{5, 20}, Probe{20, 35}, Probe{10, 5}}) {
        ASSERT_TRUE(Physics::Raycast({-100 + p.x, 100, -100 + p.z}, Vector3::down(), hit)) << p.x << "," << p.z;
        EXPECT_NEAR(hit.point.y, 10.f + terrain->SampleLocalHeight(p.x, p.z), 1e-2f) << p.x << "," << p.z;
        EXPECT_EQ(hit.collider, terrain);
    }
    // A ball dropped on the hill top comes to rest on it.
    Rigidbody* ball = Ball({-80, 25, -80});
    Step(120);
    EXPECT_NEAR(ball->transform()->position().y, 18.5f, 0.3f);
}

TEST_F(QueriesTest, CollidersReportBoundsAndClosestPoints) {
    GameObject* go = Make("Thing", {1, 2, 3});
    go->transform()->setLocalScale({2, 2, 2});
    auto* box = go->AddComponent<BoxCollider>();
    // The unit box is scaled by 2, so its half size is 1 and its +x face is at 1 + 1 = 2.
    EXPECT_NEAR((box->bounds().extents - Vector3(1, 1, 1)).magnitude(), 0.f, 1e-5f);
    EXPECT_NEAR((box->ClosestPoint({10, 2, 3}) - Vector3(2, 2, 3)).magnitude(), 0.f, 1e-5f);
    // A point already inside the collider comes back unchanged, hence the exact comparison.
    EXPECT_EQ(box->ClosestPoint({1.5f, 2, 3}), Vector3(1.5f, 2, 3));
    auto* cap = Make("Cap")->AddComponent<CapsuleCollider>();
    EXPECT_NEAR((cap->ClosestPoint({0, 10, 0}) - Vector3(0, 1, 0)).magnitude(), 0.f, 1e-5f);
    // Level with the capsule's straight middle, the nearest point is straight inwards on the side,
    // at radius 0.5.
    EXPECT_NEAR((cap->ClosestPoint({3, 0.2f, 0}) - Vector3(0.5f, 0.2f, 0)).magnitude(), 0.f, 1e-5f);
}

// Nothing is created here before the queries, so they must cope with having no scene to search.
TEST_F(QueriesTest, QueriesWithoutAWorldFindNothing) {
    RaycastHit hit;
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, Vector3::down(), hit));
    EXPECT_TRUE(Physics::OverlapSphere({0, 0, 0}, 10.f).empty());
}

}  // namespace
}  // namespace physics_test

namespace physics_test {
namespace {

TEST_F(PhysicsTest, PartsMovedOnABodyAreFoundWhereTheyAreNow) {
    // Runs once with the centre of mass left alone and once with it set by hand. Both planes share
    // one scene, so the second stands 50 units away.
    for (bool setBalance : {false, true}) {
        GameObject* plane = Make("Plane", {setBalance ? 50.f : 0.f, 5, 0});
        auto* rb = plane->AddComponent<Rigidbody>();
        rb->setUseGravity(false);
        if (setBalance) rb->setCenterOfMass({0, 0, 0});
        plane->AddComponent<BoxCollider>();
        GameObject* flap = Make("Flap", {0, 0, -3}, plane->transform());
        auto* flapBox = flap->AddComponent<BoxCollider>();
        Step();
        // The flap moves after a Step has already run with it in its old place, and the ray
        // follows with no further Step. A stale shape would be missed or hit too low; the right
        // top is 5 + 2 + 0.5 = 7.5.
        flap->transform()->setLocalPosition({0, 2, -3});
        RaycastHit hit;
        float x = plane->transform()->position().x;
        ASSERT_TRUE(Physics::Raycast({x, 20, -3}, Vector3::down(), hit)) << setBalance;
        EXPECT_EQ(hit.collider, flapBox);
        EXPECT_NEAR(hit.point.y, 7.5f, 1e-3f) << setBalance;
        Step(3);
        // Moving a part must not shift or push the body that carries it.
        EXPECT_NEAR((plane->transform()->position() - Vector3(x, 5, 0)).magnitude(), 0.f, 1e-3f);
    }
}

}  // namespace
}  // namespace physics_test
