// Ray-cast wheels: suspension, drive, brakes, steering and sideways grip.
#include "PhysicsFixture.h"

namespace physics_test {
namespace {

// A 100 kg box on four wheels, front wheels at +z.
class WheelTest : public PhysicsTest {
protected:
    void SetUp() override {
        PhysicsTest::SetUp();
        Ground(0.f, 500.f);
        GameObject* car = Make("Car", {0, 1.0f, 0});
        car->AddComponent<BoxCollider>()->setSize({1.6f, 0.4f, 3.f});
        body = car->AddComponent<Rigidbody>();
        body->setMass(100.f);
        const Vector3 spots[4] = {{-0.8f, -0.2f, 1.2f}, {0.8f, -0.2f, 1.2f}, {-0.8f, -0.2f, -1.2f}, {0.8f, -0.2f, -1.2f}};
        for (const Vector3& p : spots) {
            auto* w = Make("Wheel", p, car->transform())->AddComponent<WheelCollider>();
            w->setRadius(0.3f);
            w->setSuspensionDistance(0.3f);
            w->setSuspensionSpring({20000.f, 2000.f});
            wheels.push_back(w);
        }
        Step(100);  // settle on the springs
    }
    void Motor(float torque) {
        for (auto* w : wheels) w->setMotorTorque(torque);
    }
    void Brake(float torque) {
        for (auto* w : wheels) w->setBrakeTorque(torque);
    }
    void Steer(float degrees) {
        wheels[0]->setSteerAngle(degrees);
        wheels[1]->setSteerAngle(degrees);
    }
    Rigidbody* body = nullptr;
    std::vector<WheelCollider*> wheels;
};

TEST_F(WheelTest, RestsLevelOnItsSprings) {
    for (auto* w : wheels) EXPECT_TRUE(w->isGrounded());
    // At rest the springs sit at their target, half of the 0.3 m travel: 0.3 m wheels, mounts
    // 0.2 m below the centre.
    EXPECT_NEAR(body->transform()->position().y, 0.2f + 0.3f + 0.15f, 0.005f);
    for (auto* w : wheels) EXPECT_NEAR(w->sprungMass(), 25.f, 0.01f);
    EXPECT_LT(body->velocity().magnitude(), 0.05f);
    EXPECT_LT(Quaternion::Angle(body->transform()->rotation(), Quaternion::identity()), 0.5f);
    WheelHit hit;
    ASSERT_TRUE(wheels[0]->GetGroundHit(hit));
    EXPECT_NEAR(hit.force, 100.f * 9.81f / 4.f, 10.f);
    EXPECT_NEAR(hit.normal.y, 1.f, 1e-4f);
    Vector3 pos;
    Quaternion rot;
    wheels[0]->GetWorldPose(pos, rot);
    EXPECT_NEAR(pos.y, 0.3f, 0.01f);  // the tyre sits on the ground
}

TEST_F(WheelTest, MotorTorqueAcceleratesAndBrakesStopWithoutReversing) {
    Motor(60.f);  // 4 x 60 / 0.3 = 800 N on 100 kg
    Step(50);
    float v = body->velocity().z;
    EXPECT_GT(v, 6.f);
    EXPECT_LT(v, 8.5f);
    EXPECT_NEAR(wheels[2]->rpm(), v / (2.f * Mathf::PI * 0.3f) * 60.f, 5.f);
    EXPECT_NEAR(body->transform()->position().x, 0.f, 0.05f);
    Motor(0.f);
    Brake(500.f);
    float furthest = body->transform()->position().z;
    int framesToStop = -1;
    for (int i = 0; i < 150; ++i) {
        Step();
        furthest = std::max(furthest, body->transform()->position().z);
        if (framesToStop < 0 && body->velocity().magnitude() < 0.05f) framesToStop = i;
    }
    ASSERT_GE(framesToStop, 0) << "still rolling at " << body->velocity().z;
    // Grip limits the stop to about 1 g: more than 0.6 s from above 6 m/s.
    EXPECT_GT(framesToStop, 30);
    // It settles back on its springs after the nose dive, but does not roll backwards.
    EXPECT_GT(body->transform()->position().z, furthest - 0.05f);
    EXPECT_LT(body->velocity().magnitude(), 0.05f);
}

TEST_F(WheelTest, BrakesHoldAStandingCarAgainstAPush) {
    Brake(500.f);
    Step();
    body->AddForce({0, 0, 300.f});  // less than the tyres can hold
    Step();
    body->AddForce({0, 0, 300.f});
    Step(20);
    EXPECT_LT(std::fabs(body->velocity().z), 0.05f);
}

struct SteerCase {
    float angle;
    float side;  // +1 turns right (+x), -1 left
};
class SteeringTest : public WheelTest, public ::testing::WithParamInterface<SteerCase> {};

TEST_P(SteeringTest, FrontWheelsTurnTheCar) {
    Motor(30.f);
    Steer(GetParam().angle);
    Step(150);
    Vector3 f = body->transform()->forward();
    EXPECT_GT(f.x * GetParam().side, 0.2f);
    EXPECT_GT(body->transform()->position().x * GetParam().side, 1.f);
    // It turns; it does not skid: the body moves the way it points.
    Vector3 v = body->velocity();
    v.y = 0;
    EXPECT_GT(Vector3::Dot(v.normalized(), Vector3(f.x, 0, f.z).normalized()), 0.98f);
}
INSTANTIATE_TEST_SUITE_P(Both, SteeringTest, ::testing::Values(SteerCase{15.f, 1.f}, SteerCase{-15.f, -1.f}));

TEST_F(WheelTest, SidewaysGripKillsASlideAndKeepsItTrackingStraight) {
    body->setVelocity({3, 0, 10});
    Step(50);  // grip stops the slide at about 1 g; the body rocks on its springs a little longer
    // The slide is gone: the car moves the way it points, at nearly its old forward speed.
    EXPECT_LT(std::fabs(Vector3::Dot(body->velocity(), body->transform()->right())), 0.05f);
    EXPECT_GT(body->velocity().z, 8.f);
    EXPECT_LT(std::fabs(body->angularVelocity().y), 0.05f);
    Vector3 heading = body->transform()->forward();
    Step(100);
    EXPECT_LT(Vector3::Angle(heading, body->transform()->forward()), 0.5f);
    EXPECT_LT(std::fabs(Vector3::Dot(body->velocity(), body->transform()->right())), 0.02f);
}

TEST_F(WheelTest, WheelsInTheAirAreNotGroundedAndSpinFreely) {
    body->transform()->setPosition({0, 10, 0});
    Motor(20.f);
    Step();
    for (auto* w : wheels) {
        EXPECT_FALSE(w->isGrounded());
        WheelHit hit;
        EXPECT_FALSE(w->GetGroundHit(hit));
        EXPECT_GT(w->rpm(), 0.f);
    }
    Vector3 pos;
    Quaternion rot;
    wheels[0]->GetWorldPose(pos, rot);
    // Hanging at the end of its travel.
    EXPECT_NEAR(pos.y, body->transform()->TransformPoint({-0.8f, -0.2f, 1.2f}).y - 0.3f, 1e-3f);
}

TEST_F(WheelTest, StandingStillTheCarSleepsAndTheMotorWakesIt) {
    Step(200);
    EXPECT_TRUE(body->IsSleeping());
    Motor(60.f);
    Step(10);
    EXPECT_FALSE(body->IsSleeping());
    EXPECT_GT(body->velocity().z, 0.5f);
}

}  // namespace
}  // namespace physics_test

namespace physics_test {
namespace {

// A tricycle gear far from even: the nose wheel carries little, the mains carry most.
TEST_F(PhysicsTest, SprungMassesBalanceTheBodyAboutItsCentreOfMass) {
    Ground();
    GameObject* plane = Make("Plane", {0, 1.5f, 0});
    plane->AddComponent<BoxCollider>()->setSize({1, 0.5f, 6});
    auto* rb = plane->AddComponent<Rigidbody>();
    rb->setMass(1000);
    rb->setCenterOfMass({0, 0, 0.5f});
    std::vector<WheelCollider*> gear;
    for (Vector3 p : {Vector3{0, -0.5f, 2.5f}, Vector3{-1, -0.5f, 0}, Vector3{1, -0.5f, 0}}) {
        auto* w = Make("Gear", p, plane->transform())->AddComponent<WheelCollider>();
        w->setSuspensionSpring({60000, 8000, 0.5f});
        gear.push_back(w);
    }
    Step(150);
    EXPECT_NEAR(gear[0]->sprungMass(), 200.f, 0.5f);   // 1000 * 0.5 / 2.5
    EXPECT_NEAR(gear[1]->sprungMass(), 400.f, 0.5f);
    EXPECT_NEAR(gear[2]->sprungMass(), 400.f, 0.5f);
    // And so it stands level, nose neither up nor down.
    EXPECT_LT(Quaternion::Angle(plane->transform()->rotation(), Quaternion::identity()), 0.3f);
    WheelHit nose, main;
    ASSERT_TRUE(gear[0]->GetGroundHit(nose));
    ASSERT_TRUE(gear[1]->GetGroundHit(main));
    EXPECT_NEAR(nose.force, 200.f * 9.81f, 30.f);
    EXPECT_NEAR(main.force, 400.f * 9.81f, 30.f);
}

}  // namespace
}  // namespace physics_test
