// How bodies move: gravity, drag, force modes, explosions, teleports, kinematic bodies, sleep.
#include "PhysicsFixture.h"

namespace physics_test {
namespace {

using MotionTest = PhysicsTest;

TEST_F(MotionTest, FreeFallFollowsSemiImplicitEuler) {
    Rigidbody* rb = Ball({0, 100, 0});
    const float y0 = 100.f;
    const int n = 50;
    Step(n);
    // v_k = k g dt and every step moves by the new velocity: y = y0 - g dt^2 n(n+1)/2.
    float expected = y0 - 9.81f * kDt * kDt * n * (n + 1) / 2.f;
    EXPECT_NEAR(rb->transform()->position().y, expected, 1e-3f);
    EXPECT_NEAR(rb->velocity().y, -9.81f * kDt * n, 1e-3f);
    EXPECT_NEAR(rb->velocity().x, 0.f, 1e-6f);
}

TEST_F(MotionTest, GravityIsSettableAndCanBeSwitchedOffPerBody) {
    // Gravity is global to Physics. The fixture resets the settings after each test so that the
    // change does not leak into the next.
    Physics::setGravity({0, 0, 2});
    Rigidbody* pulled = Ball({0, 0, 0});
    Rigidbody* floating = Ball({5, 0, 0});
    floating->setUseGravity(false);
    Step(10);
    EXPECT_NEAR(pulled->velocity().z, 2.f * kDt * 10, 1e-4f);
    EXPECT_NEAR(pulled->velocity().y, 0.f, 1e-6f);
    // Compared exactly: with gravity off nothing may be added to the velocity, not even a rounding
    // error.
    EXPECT_EQ(floating->velocity(), Vector3::zero());
    EXPECT_EQ(floating->transform()->position(), Vector3(5, 0, 0));
}

struct DragCase {
    float drag;
    float angularDrag;
};
class DragTest : public PhysicsTest, public ::testing::WithParamInterface<DragCase> {};

TEST_P(DragTest, EveryStepScalesVelocityByOneOverOnePlusDtTimesDrag) {
    Rigidbody* rb = Ball({0, 0, 0});
    rb->setUseGravity(false);
    rb->setDrag(GetParam().drag);
    rb->setAngularDrag(GetParam().angularDrag);
    rb->setVelocity({10, 0, 0});
    rb->setAngularVelocity({0, 3, 0});
    const int n = 25;
    Step(n);
    // With a drag of 2 the factor is 1 / 1.04 a step, which leaves 3.75 of the 10 m/s after 25
    // steps. This form stays positive however large the drag is, so drag alone cannot reverse the
    // motion.
    EXPECT_NEAR(rb->velocity().x, 10.f * std::pow(1.f / (1.f + kDt * GetParam().drag), n), 1e-3f);
    EXPECT_NEAR(rb->angularVelocity().y, 3.f * std::pow(1.f / (1.f + kDt * GetParam().angularDrag), n), 1e-3f);
}
INSTANTIATE_TEST_SUITE_P(Drags, DragTest,
                         ::testing::Values(DragCase{0.f, 0.f}, DragCase{0.5f, 0.05f}, DragCase{2.f, 1.f},
                                           DragCase{20.f, 10.f}));

TEST_F(MotionTest, DragActsAfterForcesSoTerminalSpeedIsGravityOverDrag) {
    Rigidbody* rb = Ball({0, 1000, 0});
    rb->setDrag(4.f);
    Step(400);
    // The speed settles where v = (v - g dt) / (1 + dt * drag), which gives exactly -g / drag, or
    // -2.4525. Were drag applied before gravity, it would settle one step's gravity faster, at
    // about -2.65, so the result shows the order.
    EXPECT_NEAR(rb->velocity().y, -9.81f / 4.f, 1e-3f);
}

struct ForceCase {
    ForceMode mode;
    float linear;   // expected velocity change of a 2 kg body pushed with 4 (N, m/s², N·s, m/s)
    float angular;  // same for a torque of 1 on a ball of inertia 0.2
};
class ForceModeTest : public PhysicsTest, public ::testing::WithParamInterface<ForceCase> {};

TEST_P(ForceModeTest, OneStepChangesVelocityAsTheModeSays) {
    Rigidbody* rb = Ball({0, 0, 0}, 0.5f, 2.f);
    rb->setUseGravity(false);
    rb->setAngularDrag(0);
    // Keeps the speed cap out of the way of the largest expected spin, 5 rad/s for an impulse.
    rb->setMaxAngularVelocity(100);
    Step();  // let the body settle into the world
    // A solid ball has an inertia of 0.4 m r^2, here 0.2. The angular column of the cases is
    // worked out from that value.
    ASSERT_NEAR(rb->inertiaTensor().y, 0.4f * 2.f * 0.25f, 1e-5f);
    // Pushes are collected and only applied by the next step, which is why the velocity read right
    // after them must still be zero.
    rb->AddForce({4, 0, 0}, GetParam().mode);
    rb->AddTorque({0, 1, 0}, GetParam().mode);
    // Nothing happens before the step.
    EXPECT_EQ(rb->velocity(), Vector3::zero());
    Step();
    EXPECT_NEAR(rb->velocity().x, GetParam().linear, 1e-4f);
    EXPECT_NEAR(rb->angularVelocity().y, GetParam().angular, 1e-4f);
    // A force lasts one step only.
    Step();
    EXPECT_NEAR(rb->velocity().x, GetParam().linear, 1e-4f);
}
// Force and Impulse are divided by mass or inertia, and Force and Acceleration are multiplied by
// the step time. So a push of 4 on 2 kg gives 0.04, 0.08, 2 and 4 m/s in the order below.
INSTANTIATE_TEST_SUITE_P(Modes, ForceModeTest,
                         ::testing::Values(ForceCase{ForceMode::Force, 4.f / 2.f * kDt, 1.f / 0.2f * kDt},
                                           ForceCase{ForceMode::Acceleration, 4.f * kDt, 1.f * kDt},
                                           ForceCase{ForceMode::Impulse, 4.f / 2.f, 1.f / 0.2f},
                                           ForceCase{ForceMode::VelocityChange, 4.f, 1.f}));

TEST_F(MotionTest, RelativeForceAndForceAtPosition) {
    Rigidbody* rb = Ball({0, 0, 0}, 0.5f, 1.f);
    rb->setUseGravity(false);
    rb->setAngularDrag(0);
    rb->transform()->setRotation(Quaternion::Euler(0, 90, 0));  // local forward is world +x
    Step();
    // The turn sends this push along world x while the next one acts along world z, so each can be
    // checked on its own axis.
    rb->AddRelativeForce({0, 0, 1}, ForceMode::VelocityChange);
    // A push on the top of the ball, towards +z, spins it about +x (the right-hand rule).
    rb->AddForceAtPosition({0, 0, 1}, {0, 0.5f, 0}, ForceMode::Impulse);
    Step();
    EXPECT_NEAR(rb->velocity().x, 1.f, 1e-4f);
    EXPECT_NEAR(rb->velocity().z, 1.f, 1e-4f);
    // The arm of 0.5 m makes a torque of 0.5 on an inertia of 0.1, about 5 rad/s, still under the
    // default cap of 7.
    EXPECT_GT(rb->angularVelocity().x, 1.f);
    EXPECT_NEAR(rb->angularVelocity().y, 0.f, 1e-4f);
}

TEST_F(MotionTest, AngularSpeedIsCappedAtMaxAngularVelocity) {
    Rigidbody* rb = Ball({0, 0, 0});
    rb->setUseGravity(false);
    rb->setAngularDrag(0);
    rb->AddTorque({0, 0, 100}, ForceMode::VelocityChange);
    Step();
    // No cap was set, so this is the default. The torque asked for 100.
    EXPECT_NEAR(rb->angularVelocity().magnitude(), 7.f, 1e-4f);
    rb->setMaxAngularVelocity(50);
    // Pushes again because the earlier excess was cut off, not stored: raising the cap does not
    // bring it back.
    rb->AddTorque({0, 0, 100}, ForceMode::VelocityChange);
    Step();
    EXPECT_NEAR(rb->angularVelocity().magnitude(), 50.f, 1e-3f);
}

struct BlastCase {
    float x;        // centre of a ball of radius 0.5; the blast is at the origin
    float radius;   // blast radius
    float speed;    // expected speed after an impulse of 10 on a 1 kg ball
};
class ExplosionTest : public PhysicsTest, public ::testing::WithParamInterface<BlastCase> {};

TEST_P(ExplosionTest, StrengthFallsLinearlyToTheNearestPointOfTheBody) {
    Rigidbody* rb = Ball({GetParam().x, 0, 0});
    rb->setUseGravity(false);
    Step();
    // The expected speed is 10 * (1 - d / radius), with d measured to the ball's surface. A centre
    // at 2.5 gives d = 2 and a speed of 8, and at 12 d is 11.5, past the radius, so nothing
    // happens. A blast inside the ball counts as d = 0.
    rb->AddExplosionForce(10.f, {0, 0, 0}, GetParam().radius, 0.f, ForceMode::Impulse);
    Step();
    EXPECT_NEAR(rb->velocity().magnitude(), GetParam().speed, 1e-3f);
    if (GetParam().speed > 0) {
        EXPECT_GT(rb->velocity().x, 0.f);  // away from the blast
        EXPECT_NEAR(rb->angularVelocity().magnitude(), 0.f, 1e-4f);  // straight at a ball's centre
    }
}
INSTANTIATE_TEST_SUITE_P(Distances, ExplosionTest,
                         ::testing::Values(BlastCase{2.5f, 10.f, 8.f},   // 2 m from the surface
                                           BlastCase{5.5f, 10.f, 5.f},   // halfway
                                           BlastCase{9.5f, 10.f, 1.f},
                                           BlastCase{12.f, 10.f, 0.f},   // outside the blast
                                           BlastCase{0.3f, 10.f, 10.f},  // blast inside the ball
                                           BlastCase{40.f, 0.f, 10.f}));  // radius 0: full strength

TEST_F(MotionTest, ExplosionUpwardsModifierLifts) {
    Rigidbody* rb = Ball({3, 0, 0});
    rb->setUseGravity(false);
    Step();
    rb->AddExplosionForce(10.f, {0, 0, 0}, 10.f, 3.f, ForceMode::Impulse);
    Step();
    // Pushed as if from 3 m below the blast: equally up and out.
    EXPECT_NEAR(rb->velocity().x, rb->velocity().y, 1e-3f);
    EXPECT_GT(rb->velocity().y, 0.f);
}

TEST_F(MotionTest, SettingTheTransformTeleportsTheBodyAndKeepsItsVelocity) {
    Ground();
    Rigidbody* rb = Ball({0, 50, 0});
    Step(10);
    // Saved before the move, so the checks below can tell that the teleport itself added no
    // velocity.
    Vector3 v = rb->velocity();
    rb->transform()->setPosition({20, 30, 0});
    Step();
    EXPECT_NEAR(rb->transform()->position().x, 20.f, 1e-4f);
    // One ordinary step follows the teleport: gravity first changes the velocity, then the body
    // moves from the new height by that velocity.
    EXPECT_NEAR(rb->transform()->position().y, 30.f + (v.y - 9.81f * kDt) * kDt, 1e-3f);
    EXPECT_NEAR(rb->velocity().y, v.y - 9.81f * kDt, 1e-4f);
    // Queries see the new place at once.
    rb->transform()->setPosition({-20, 10, 0});
    RaycastHit hit;
    // There is no Step after the second move, so the query itself has to see the new pose. The ray
    // starts above the ball and must meet its top at 10 + 0.5 before it gets to the ground.
    ASSERT_TRUE(Physics::Raycast({-20, 20, 0}, Vector3::down(), hit, 100.f));
    EXPECT_EQ(hit.rigidbody, rb);
    EXPECT_NEAR(hit.point.y, 10.5f, 1e-3f);
}

TEST_F(MotionTest, RigidbodyPositionAndRotationAreTheObjectsPose) {
    Rigidbody* rb = Ball({1, 2, 3});
    rb->setUseGravity(false);
    Step();
    rb->setPosition({4, 5, 6});
    rb->setRotation(Quaternion::Euler(0, 45, 0));
    // Read before any step: setPosition must show up in the transform at once.
    EXPECT_EQ(rb->transform()->position(), Vector3(4, 5, 6));
    Step();
    EXPECT_NEAR((rb->position() - Vector3(4, 5, 6)).magnitude(), 0.f, 1e-4f);
    EXPECT_NEAR(Quaternion::Angle(rb->rotation(), Quaternion::Euler(0, 45, 0)), 0.f, 0.05f);
}

TEST_F(MotionTest, CentreOfMassOffsetTurnsTheBodyAboutIt) {
    Rigidbody* rb = Crate({0, 0, 0}, {2, 1, 1});
    rb->setUseGravity(false);
    rb->setAngularDrag(0);
    EXPECT_EQ(rb->centerOfMass(), Vector3::zero());
    // Set before the spin, because the body turns about this point. With no linear velocity the
    // point itself has to stay where it is.
    rb->setCenterOfMass({1, 0, 0});
    Step();
    rb->setAngularVelocity({0, 1, 0});
    Step(50);
    // The object's origin circles the centre of mass, which stays put.
    EXPECT_NEAR((rb->worldCenterOfMass() - Vector3(1, 0, 0)).magnitude(), 0.f, 1e-3f);
    // The origin started 1 m from the centre of mass and must keep that distance. The 50 steps at
    // 1 rad/s turn it by about 57 degrees.
    EXPECT_NEAR((rb->transform()->position() - Vector3(1, 0, 0)).magnitude(), 1.f, 1e-3f);
}

TEST_F(MotionTest, AutomaticCentreOfMassFollowsTheColliders) {
    GameObject* go = Make("Body");
    auto* a = Make("A", {-1, 0, 0}, go->transform())->AddComponent<BoxCollider>();
    auto* b = Make("B", {3, 0, 0}, go->transform())->AddComponent<BoxCollider>();
    b->setSize({2, 2, 2});  // eight times the volume of A
    // The body comes after the child colliders on purpose: it has to pick up the ones that already
    // exist below it.
    auto* rb = go->AddComponent<Rigidbody>();
    rb->setUseGravity(false);
    Step();
    // The centres weighted by volume: (-1 * 1 + 3 * 8) / 9 = 2.556.
    EXPECT_NEAR(rb->centerOfMass().x, (-1.f * 1 + 3.f * 8) / 9.f, 1e-4f);
    EXPECT_EQ(a->attachedRigidbody(), rb);
    EXPECT_EQ(b->attachedRigidbody(), rb);
}

TEST_F(MotionTest, FrozenAxesStayPut) {
    Ground();
    Rigidbody* rb = Ball({0, 5, 0});
    rb->setConstraints(RigidbodyConstraints::FreezePositionY | RigidbodyConstraints::FreezeRotation);
    rb->setVelocity({1, 0, 0});
    // Set after rotation was frozen, so the step has to drop the spin. The check at the end asks
    // for exactly zero.
    rb->setAngularVelocity({0, 0, 3});
    Step(20);
    EXPECT_NEAR(rb->transform()->position().y, 5.f, 1e-5f);
    EXPECT_NEAR(rb->transform()->position().x, 20 * kDt * 1.f, 1e-3f);
    EXPECT_EQ(rb->angularVelocity(), Vector3::zero());
}

TEST_F(MotionTest, KinematicBodyIgnoresGravityAndForcesButPushesOthers) {
    Ground();
    GameObject* pusherGo = Make("Pusher", {-3, 0.5f, 0});
    pusherGo->AddComponent<BoxCollider>();
    auto* pusher = pusherGo->AddComponent<Rigidbody>();
    pusher->setIsKinematic(true);
    Rigidbody* crate = Crate({0, 0.5f, 0});
    // Would send a dynamic body upwards at 100 m/s. The pusher must not move at all in the 25
    // steps that follow.
    pusher->AddForce({0, 100, 0}, ForceMode::VelocityChange);
    Step(25);
    EXPECT_NEAR(pusherGo->transform()->position().y, 0.5f, 1e-5f);
    EXPECT_NEAR(pusherGo->transform()->position().x, -3.f, 1e-5f);

    // Moving it with MovePosition sweeps the crate along.
    for (int i = 1; i <= 100; ++i) {
        // Each call gives the target for the next step only, so it is repeated with the target 5
        // cm further on. The gap of 2 m to the crate closes after about 40 steps, and the rest
        // pushes it.
        pusher->MovePosition({-3.f + 0.05f * i, 0.5f, 0});
        Step();
    }
    EXPECT_NEAR(pusherGo->transform()->position().x, 2.f, 1e-4f);
    // Nobody sets this velocity. It follows from the distance covered in the last step, 0.05 /
    // 0.02 = 2.5 m/s.
    EXPECT_NEAR(pusher->velocity().x, 0.05f / kDt, 1e-3f);
    // The pusher's front face ends at x = 2.5, so a crate still in its way would have its centre
    // beyond that.
    EXPECT_GT(crate->transform()->position().x, 2.5f);
}

TEST_F(MotionTest, FreezeAndReleaseKeepsTheVelocityTheGameSaved) {
    Rigidbody* rb = Ball({0, 100, 0});
    rb->setUseGravity(false);
    rb->setVelocity({0, 0, 30});
    Step(5);
    Vector3 saved = rb->velocity();
    rb->setIsKinematic(true);
    Step(20);
    Vector3 frozenAt = rb->transform()->position();
    Step(20);
    EXPECT_EQ(rb->transform()->position(), frozenAt);
    rb->setIsKinematic(false);
    // Given back after the body is dynamic again, so the test does not depend on what a kinematic
    // body does with a velocity.
    rb->setVelocity(saved);
    Step();
    EXPECT_NEAR(rb->velocity().z, 30.f, 1e-4f);
    EXPECT_NEAR(rb->transform()->position().z, frozenAt.z + 30.f * kDt, 1e-3f);
}

TEST_F(MotionTest, RestingBodySleepsAndForcesWakeIt) {
    Ground();
    Rigidbody* rb = Crate({0, 0.5f, 0});
    Step(200);
    EXPECT_TRUE(rb->IsSleeping());
    Vector3 rest = rb->transform()->position();
    Step(10);
    // Compared exactly, because a sleeping body must not creep at all.
    EXPECT_EQ(rb->transform()->position(), rest);
    rb->AddForce({0, 10, 0}, ForceMode::VelocityChange);
    Step();
    EXPECT_FALSE(rb->IsSleeping());
    // One step at about 9.8 m/s lifts the crate by almost 0.2 m, so the force must have acted in
    // the very step that woke it.
    EXPECT_GT(rb->transform()->position().y, rest.y + 0.1f);
}

TEST_F(MotionTest, ScaledCollidersCollideAtTheirScaledSize) {
    BoxCollider* ground = Ground();
    ground->transform()->setLocalScale({1, 4, 1});  // 4 m thick now, top at y = 1.5
    Rigidbody* rb = Ball({0, 3, 0});
    rb->transform()->setLocalScale({2, 2, 2});  // radius 1
    Step(150);
    // The scales were set after the colliders were made and must still count: ground top at 1.5
    // plus a radius of 1.
    EXPECT_NEAR(rb->transform()->position().y, 2.5f, 0.05f);
}

TEST_F(MotionTest, WorldDiesWithItsSceneAndKeptBodiesMoveOn) {
    // The scene registry is shared, so it is emptied both here and at the end to keep these scenes
    // out of other tests.
    SceneManager::ClearRegistry();
    SceneManager::RegisterScene("A", [](Scene&) {
        GameObject* g = GameObject::Create("Floor");
        g->AddComponent<BoxCollider>()->setSize({10, 1, 10});
    });
    SceneManager::RegisterScene("B", [](Scene&) {});
    SceneManager::LoadScene("A");
    Step();
    ASSERT_NE(PhysicsWorld::Active(), nullptr);
    // High enough that it stays in free fall and never reaches the floor of scene A.
    GameObject* kept = Make("Kept", {0, 50, 0});
    kept->AddComponent<SphereCollider>();
    auto* rb = kept->AddComponent<Rigidbody>();
    // Has to come before scene B is loaded, or the object would go with scene A.
    Object::DontDestroyOnLoad(kept);
    Step(5);
    SceneManager::LoadScene("B");
    Step();
    // Scene B has no physics objects of its own and so no active world, yet the checks below want
    // the kept body to go on falling.
    EXPECT_EQ(PhysicsWorld::Active(), nullptr);
    float y = kept->transform()->position().y;
    Step(5);
    EXPECT_LT(kept->transform()->position().y, y);
    EXPECT_NE(rb->velocity().y, 0.f);
    SceneManager::ClearRegistry();
}

}  // namespace
}  // namespace physics_test
