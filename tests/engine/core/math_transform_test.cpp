/*
 * Checks the math helpers, quaternions and transform hierarchy against values worked out by hand.
 * Plain functions are called directly or fed from parameter tables, while the transform tests take
 * a live engine from their fixture and create objects in it. Vectors are compared within a small
 * tolerance per component, and rotations by what they do to a vector or by the angle between them.
 * Angles are in degrees and the axes are left-handed, with Y up and Z forward.
 */
#include <gtest/gtest.h>

#include "engine/core/Core.h"

using namespace engine;

namespace {

// The checks are non-fatal, so a mismatch reports each component that is off. The default
// tolerance absorbs float error from the trigonometry.
void ExpectNear(const Vector3& a, const Vector3& b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

TEST(Mathf, LerpAndInverseLerpClamp) {
    EXPECT_FLOAT_EQ(Mathf::Lerp(0, 10, 1.5f), 10);
    EXPECT_FLOAT_EQ(Mathf::Lerp(0, 10, -1), 0);
    EXPECT_FLOAT_EQ(Mathf::Lerp(0, 10, 0.25f), 2.5f);
    // A reversed range still works: (150 - 300) / (0 - 300) = 0.5. 400 gives -1/3 and clamps to 0,
    // while -5 gives about 1.02 and clamps to 1.
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(300, 0, 150), 0.5f);
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(300, 0, 400), 0.f);
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(300, 0, -5), 1.f);
    // Equal ends give 0 instead of a division by zero.
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(2, 2, 7), 0.f);
}

// delta is the signed shortest turn from a to b: 350 to 10 is +20, and -720 to 90 drops whole
// turns to leave 90. A half turn counts as +180.
struct AngleCase {
    float a, b, delta;
};
class DeltaAngleCases : public ::testing::TestWithParam<AngleCase> {};
TEST_P(DeltaAngleCases, ShortestWay) {
    auto c = GetParam();
    EXPECT_NEAR(Mathf::DeltaAngle(c.a, c.b), c.delta, 1e-4f);
}
INSTANTIATE_TEST_SUITE_P(Table, DeltaAngleCases,
                         ::testing::Values(AngleCase{10, 30, 20}, AngleCase{350, 10, 20},
                                           AngleCase{10, 350, -20}, AngleCase{0, 180, 180},
                                           AngleCase{-720, 90, 90}, AngleCase{1080, 1079, -1}));

TEST(Mathf, RepeatLerpAngleMoveTowardsSmoothDampAngle) {
    EXPECT_FLOAT_EQ(Mathf::Repeat(370, 360), 10);
    EXPECT_FLOAT_EQ(Mathf::Repeat(-10, 360), 350);
    // The result is not wrapped: 350 plus half of the 20 degree turn is 360, not 0.
    EXPECT_NEAR(Mathf::LerpAngle(350, 10, 0.5f), 360, 1e-4f);
    EXPECT_FLOAT_EQ(Mathf::MoveTowards(0, 10, 3), 3);
    EXPECT_FLOAT_EQ(Mathf::MoveTowards(9, 10, 3), 10);
    float v = 0, a = 350;
    // v carries the speed from call to call, so the same variable must be passed each time. In 10
    // s of steps a climbs from 350 towards 380, the same heading as 20.
    for (int i = 0; i < 600; ++i) a = Mathf::SmoothDampAngle(a, 20, v, 0.3f, 1.f / 60.f);
    EXPECT_NEAR(Mathf::DeltaAngle(a, 20), 0, 0.01f);
    EXPECT_GT(a, 359.f) << "takes the short way through 360, not back through 180";
    EXPECT_EQ(Mathf::Sign(0), 1.f);
}

TEST(QuaternionTest, EulerFollowsLeftHandedYUpZForward) {
    ExpectNear(Quaternion::Euler(0, 90, 0) * Vector3::forward(), {1, 0, 0});
    ExpectNear(Quaternion::Euler(90, 0, 0) * Vector3::forward(), {0, -1, 0});  // nose down
    ExpectNear(Quaternion::Euler(0, 0, 90) * Vector3::right(), {0, 1, 0});     // left wing down
}

struct EulerCase {
    Vector3 e;
};
class EulerRoundTrip : public ::testing::TestWithParam<Vector3> {};
TEST_P(EulerRoundTrip, EulerAnglesRebuildTheSameRotation) {
    Quaternion q = Quaternion::Euler(GetParam());
    Vector3 e = q.eulerAngles();
    // Whatever the sign of the input, angles come back in [0, 360): a roll of -170 reads as 190.
    for (int i = 0; i < 3; ++i) {
        EXPECT_GE(e[i], 0.f);
        EXPECT_LT(e[i], 360.f);
    }
    Quaternion back = Quaternion::Euler(e);
    // Compares rotations, not angles, because different angles can describe one rotation; at a
    // pitch of 90, yaw and roll turn about the same axis.
    EXPECT_LT(Quaternion::Angle(q, back), 0.05f);
}
INSTANTIATE_TEST_SUITE_P(Table, EulerRoundTrip,
                         ::testing::Values(Vector3{0, 0, 0}, Vector3{10, 20, 30},
                                           Vector3{-45, 190, 80}, Vector3{89.9f, 0, 0},
                                           Vector3{90, 30, 0}, Vector3{-90, 45, 0},
                                           Vector3{0, 0, -170}, Vector3{30, -120, 200}));

TEST(QuaternionTest, LookRotationSlerpAngleAxis) {
    Quaternion q = Quaternion::LookRotation({1, 0, 1});
    ExpectNear(q * Vector3::forward(), Vector3(1, 0, 1).normalized());
    ExpectNear(q * Vector3::up(), {0, 1, 0});
    // The direction lies along up, which leaves roll undefined, so only forward is checked.
    Quaternion straightUp = Quaternion::LookRotation(Vector3::up());
    ExpectNear(straightUp * Vector3::forward(), {0, 1, 0});
    Quaternion half = Quaternion::Slerp(Quaternion::identity(), Quaternion::Euler(0, 90, 0), 0.5f);
    EXPECT_NEAR(Quaternion::Angle(half, Quaternion::Euler(0, 45, 0)), 0, 0.05f);
    EXPECT_NEAR(Quaternion::Angle(Quaternion::AngleAxis(30, Vector3::up()), Quaternion::Euler(0, 30, 0)), 0, 0.05f);
    Quaternion ft = Quaternion::FromToRotation(Vector3::forward(), Vector3::up());
    ExpectNear(ft * Vector3::forward(), Vector3::up());
}

TEST(VectorTest, AnglesAndProjections) {
    EXPECT_NEAR(Vector3::Angle({1, 0, 0}, {0, 1, 0}), 90, 1e-3f);
    EXPECT_NEAR(Vector3::SignedAngle({0, 0, 1}, {1, 0, 0}, Vector3::up()), 90, 1e-3f);
    ExpectNear(Vector3::ProjectOnPlane({1, 2, 3}, Vector3::up()), {1, 0, 3});
    ExpectNear(Vector3::zero().normalized(), Vector3::zero());
}

class TransformTest : public ::testing::Test {
protected:
    Engine engine;
};

TEST_F(TransformTest, ParentingKeepsOrResetsTheWorldPose) {
    auto* parent = GameObject::Create("p");
    parent->transform()->setPosition({10, 0, 0});
    parent->transform()->setRotation(Quaternion::Euler(0, 90, 0));
    parent->transform()->setLocalScale({2, 2, 2});
    auto* child = GameObject::Create("c");
    child->transform()->setPosition({10, 0, 5});
    child->transform()->SetParent(parent->transform(), true);
    ExpectNear(child->transform()->position(), {10, 0, 5});
    // The offset (0, 0, 5) turned back by the 90 degree yaw is (-5, 0, 0), and dividing by the
    // scale of 2 gives -2.5.
    ExpectNear(child->transform()->localPosition(), {-2.5f, 0, 0});
    ExpectNear(child->transform()->lossyScale(), {1, 1, 1});
    auto* other = GameObject::Create("o");
    other->transform()->setLocalPosition({0, 0, 1});
    other->transform()->SetParent(parent->transform(), false);
    ExpectNear(other->transform()->localPosition(), {0, 0, 1});
    // Here the local pose is kept: (0, 0, 1) is scaled to 2, yawed to (2, 0, 0), then moved by 10
    // to give 12.
    ExpectNear(other->transform()->position(), {12, 0, 0});
}

TEST_F(TransformTest, DirectionsAndPointsRoundTrip) {
    auto* t = GameObject::Create("t")->transform();
    t->setPosition({1, 2, 3});
    t->setEulerAngles({0, 90, 0});
    ExpectNear(t->forward(), {1, 0, 0});
    ExpectNear(t->right(), {0, 0, -1});
    ExpectNear(t->TransformDirection({0, 0, 1}), {1, 0, 0});
    ExpectNear(t->InverseTransformDirection({1, 0, 0}), {0, 0, 1});
    Vector3 p = t->TransformPoint({0, 0, 2});
    // (0, 0, 2) yaws to (2, 0, 0) and the position (1, 2, 3) is added; the direction calls above
    // leave position out.
    ExpectNear(p, {3, 2, 3});
    ExpectNear(t->InverseTransformPoint(p), {0, 0, 2});
}

TEST_F(TransformTest, LookAtRotateAndRotateAround) {
    auto* t = GameObject::Create("t")->transform();
    t->LookAt(Vector3{0, 0, -5});
    ExpectNear(t->forward(), {0, 0, -1});
    t->setRotation(Quaternion::identity());
    t->Rotate({0, 90, 0});
    ExpectNear(t->forward(), {1, 0, 0});
    t->Rotate(Vector3::right(), 90, Space::Self);  // pitch down about its own right axis
    ExpectNear(t->forward(), {0, -1, 0});
    t->setRotation(Quaternion::identity());
    t->setPosition({5, 0, 0});
    // The position itself orbits the pivot: a yaw of 90 carries +X to -Z.
    t->RotateAround({0, 0, 0}, Vector3::up(), 90);
    ExpectNear(t->position(), {0, 0, -5});
}

TEST_F(TransformTest, HierarchyQueries) {
    auto* a = GameObject::Create("a");
    auto* b = GameObject::Create("b", a->transform());
    auto* c = GameObject::Create("c", b->transform());
    EXPECT_EQ(a->transform()->Find("b/c"), c->transform());
    // Find follows a path from the direct children, so a grandchild needs b/c; FindDeep searches
    // lower levels by name.
    EXPECT_EQ(a->transform()->Find("c"), nullptr);
    EXPECT_EQ(a->transform()->FindDeep("c"), c->transform());
    EXPECT_TRUE(c->transform()->IsChildOf(a->transform()));
    EXPECT_EQ(c->transform()->root(), a->transform());
    a->transform()->SetParent(c->transform());  // would make a cycle: refused
    EXPECT_EQ(a->transform()->parent(), nullptr);
}

}  // namespace
