/*
 * Drives the flight model through Move and checks what it does to the body, the wheels and its own
 * readings. The fixture builds a small scene, and most tests set a velocity or attitude, call Move
 * directly and look at the result at once. Where forces must act on the body, the test hands a
 * callback to Pilot, which calls Move inside the physics step, and then steps the engine. Some
 * decisions in Move use values measured by the previous call, so several tests call it twice. The
 * landing counter and the scene registry are static and are reset for each test.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "engine/core/Core.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "flight/AeroplaneCustomeController.h"
#include "flight/ShortTaskImplement.h"

using namespace contrail;
using engine::GameObject;
using engine::Quaternion;
using engine::Rigidbody;
using engine::Vector3;
using engine::WheelCollider;

namespace {

// Degrees to radians: rotations are set in degrees, while the model reports its angles in radians.
constexpr float kDeg = 3.14159265358979f / 180.f;

// Calls Move from inside the physics step, as the controls do.
struct Pilot : engine::Behaviour {
    // May be empty, and then the physics step passes no controls to the model.
    std::function<void()> each;
    void FixedUpdate() override {
        if (each) each();
    }
};

// A bare aircraft in empty space: a body without gravity, two wheels and the model, over a
// sea at y = 36.
class FlightModel : public ::testing::Test {
protected:
    void SetUp() override {
        engine::SceneManager::ClearRegistry();
        // The builder captures this fixture, so the registry is cleared in TearDown before the
        // fixture goes away.
        engine::SceneManager::RegisterScene("model", [this](engine::Scene&) {
            GameObject* sea = GameObject::Create("Sea");
            sea->setTag("Water");
            sea->transform()->setPosition({0, 36, 0});
            plane = GameObject::Create("Plane");
            plane->transform()->setPosition({0, 100, 0});
            body = plane->AddComponent<Rigidbody>();
            body->setUseGravity(false);
            // Set before the model starts, because the model takes these two values as its
            // original drags and scales from them later.
            body->setDrag(0.25f);
            body->setAngularDrag(0.04f);
            for (const char* n : {"L", "R"}) {
                GameObject* w = GameObject::Create(n, plane->transform());
                wheels.push_back(w->AddComponent<WheelCollider>());
            }
            model = plane->AddComponent<AeroplaneCustomeController>();
            model->WheelTorque = 100.f;
            // Rate at which wheel motor torque closes in on its target: each Move covers dt times
            // 2 of the remaining gap.
            model->escalation = 2.f;
            model->m_WheelColliders = wheels;
            pilot = plane->AddComponent<Pilot>();
        });
        engine::SceneManager::LoadScene("model");
        eng.Step();  // builds the scene and starts the model
        ASSERT_NE(model, nullptr);
        // Landings are counted in static state, so a count left by another test would spoil the
        // absolute numbers expected here.
        ShortTaskImplement::ResetCounters();
    }
    void TearDown() override { engine::SceneManager::ClearRegistry(); }

    float dt() const { return engine::Time::deltaTime(); }
    void MoveOnce(float roll, float pitch, float yaw, float throttle, bool brake) {
        model->Move(roll, pitch, yaw, throttle, brake);
    }
    void SetVelocity(Vector3 v) { body->setVelocity(v); }

    engine::Engine eng;
    GameObject* plane = nullptr;
    Rigidbody* body = nullptr;
    std::vector<WheelCollider*> wheels;
    AeroplaneCustomeController* model = nullptr;
    Pilot* pilot = nullptr;
};

TEST_F(FlightModel, StartsWithTheConfiguredDragsAndOnItsTakeOffRoll) {
    EXPECT_FLOAT_EQ(model->OriginalDrag(), 0.25f);
    EXPECT_FLOAT_EQ(model->OriginalAngularDrag(), 0.04f);
    EXPECT_TRUE(model->isTakeOff);
    EXPECT_FALSE(model->isInAir);
    EXPECT_EQ(model->HEALTH, 100.f);
}

TEST_F(FlightModel, BackwardsMotionGivesZeroSpeedAndSetsTheTakeOffFlag) {
    model->isTakeOff = false;
    // Motion against the nose counts as zero forward speed, not as minus 8.
    SetVelocity({0, 0, -8});
    MoveOnce(0, 0, 0, 0, false);
    EXPECT_EQ(model->ForwardSpeed(), 0.f);
    // Cleared a second time so that the final check depends on the second Move alone.
    model->isTakeOff = false;
    MoveOnce(0, 0, 0, 0, false);  // the flag reads the speed left by the step before
    EXPECT_TRUE(model->isTakeOff);
}

TEST_F(FlightModel, TakeOffFlagClearsOnlyInTheAirAboveTakeOffSpeed) {
    SetVelocity({0, 0, 20});
    // The first call measures the speed of 20, and the second is the first that can decide with
    // it.
    MoveOnce(0, 0, 0, 0, false);
    MoveOnce(0, 0, 0, 0, false);
    EXPECT_TRUE(model->isTakeOff);  // fast, but still on the ground
    model->isInAir = true;
    MoveOnce(0, 0, 0, 0, false);
    EXPECT_FALSE(model->isTakeOff);
}

TEST_F(FlightModel, BrakeOnTheGroundTriplesDragAndBrakesTheWheels) {
    SetVelocity({0, 0, 20});
    MoveOnce(0, 0, 0, 1, true);
    // At 20 m/s the unbraked drag is 20 * 0.001 + 0.25 = 0.27, and the brake makes it 0.81.
    EXPECT_FLOAT_EQ(body->drag(), 3.f * (20.f * 0.001f + 0.25f));
    for (auto* w : wheels) EXPECT_FLOAT_EQ(w->brakeTorque(), 20.f);
    MoveOnce(0, 0, 0, 1, false);
    // Back at 0.27 after the release: drag is worked out from the original value in each Move, so
    // the factor of three does not pile up over repeated calls.
    EXPECT_FLOAT_EQ(body->drag(), 20.f * 0.001f + 0.25f);
    for (auto* w : wheels) EXPECT_EQ(w->brakeTorque(), 0.f);
}

TEST_F(FlightModel, BrakeInTheAirLeavesDragAndWheelBrakesButCutsTheWheelMotors) {
    model->isInAir = true;
    // Given a torque by hand so that there is something to fade. With a dt of 0.02 one Move would
    // take 50 down to 48.
    for (auto* w : wheels) w->setMotorTorque(50.f);
    SetVelocity({0, 0, 20});
    MoveOnce(0, 0, 0, 1, true);
    EXPECT_FLOAT_EQ(body->drag(), 20.f * 0.001f + 0.25f);
    for (auto* w : wheels) {
        EXPECT_EQ(w->brakeTorque(), 0.f);
        EXPECT_NEAR(w->motorTorque(), 50.f * (1.f - dt() * 2.f), 1e-3f);  // heading for 0
    }
    EXPECT_TRUE(model->AirBrakes());
}

TEST_F(FlightModel, AngularDragFollowsForwardSpeed) {
    SetVelocity({0, 0, 0});
    MoveOnce(0, 0, 0, 0, false);
    EXPECT_EQ(body->angularDrag(), 0.f);  // standing: no angular damping at all
    SetVelocity({0, 0, 30});
    MoveOnce(0, 0, 0, 0, false);
    // Angular drag is the original value times forward speed, here 30 * 0.04 = 1.2.
    EXPECT_FLOAT_EQ(body->angularDrag(), 30.f * 0.04f);
}

TEST_F(FlightModel, StandingAtFullThrottleGivesNoThrustOnlyRisingWheelTorque) {
    float expectedTorque = 0.f;
    // The expected torque is advanced inside the callback, so it sees exactly as many physics
    // steps as the model does, however many one engine step contains. With a dt of 0.02 the values
    // run 0, 4, 7.84 and on towards 100 without reaching it.
    pilot->each = [&] {
        MoveOnce(0, 0, 0, 1, false);
        expectedTorque = expectedTorque + (100.f - expectedTorque) * dt() * 2.f;
    };
    for (int i = 0; i < 30; ++i) eng.Step();
    EXPECT_EQ(body->velocity(), (Vector3{0, 0, 0}));
    EXPECT_EQ(model->EnginePower(), 40.f);  // the engine runs; it just does not push yet
    for (auto* w : wheels) {
        EXPECT_NEAR(w->motorTorque(), expectedTorque, 1e-2f);
        EXPECT_GT(w->motorTorque(), 0.f);
        EXPECT_LT(w->motorTorque(), 100.f);
    }
}

TEST_F(FlightModel, AboveTakeOffSpeedTheEngineThrustsOnTheGroundToo) {
    // The aircraft is still marked as on the ground. Without gravity or lift to help, drag could
    // only slow it, so a speed above 11 must come from thrust.
    SetVelocity({0, 0, 11});
    pilot->each = [&] { MoveOnce(0, 0, 0, 1, false); };
    eng.Step();
    EXPECT_GT(body->velocity().z, 11.f);
}

// One forward speed in metres per second, and whether upward motion is expected after flying at
// it.
struct LiftCase {
    float speed;
    bool lifts;
};

class LiftTest : public FlightModel, public ::testing::WithParamInterface<LiftCase> {};

TEST_P(LiftTest, LiftFadesToNothingAtTheZeroLiftSpeed) {
    const LiftCase c = GetParam();
    model->isInAir = true;
    // The velocity is level and gravity is off, so any vertical speed that appears afterwards
    // comes from lift. The loop below waits for a non-zero factor because an engine step need not
    // contain a physics step.
    SetVelocity({0, 0, c.speed});
    // One physics step: the alignment is measured and the lift applied at this speed.
    pilot->each = [&] { MoveOnce(0, 0, 0, 0, false); };
    while (model->AeroFactor() == 0.f) eng.Step();
    if (c.lifts)
        EXPECT_GT(body->velocity().y, 0.01f) << c.speed;
    else
        EXPECT_NEAR(body->velocity().y, 0.f, 1e-4f) << c.speed;
}

// 300 is the limit itself. 350 lies beyond it and shows that lift stays at nothing instead of
// turning into a downward force.
INSTANTIATE_TEST_SUITE_P(Speeds, LiftTest,
                         ::testing::Values(LiftCase{300.f, false}, LiftCase{350.f, false},
                                           LiftCase{150.f, true}, LiftCase{40.f, true}));

TEST_F(FlightModel, ExactlyZeroRollInputLevelsTheWingsAndAnyOtherDoesNot) {
    // A negative turn about z is a bank to the right, which the model reports as a positive roll
    // angle.
    plane->transform()->setRotation(Quaternion::Euler(0, 0, -30));  // right wing down
    SetVelocity({0, 0, 40});
    MoveOnce(0.f, 0.1f, 0, 0, false);
    EXPECT_NEAR(model->RollAngle(), 30.f * kDeg, 1e-4f);
    // The levelling input opposes the bank with a fifth of its angle: 30 degrees is 0.524 rad,
    // which gives about -0.105.
    EXPECT_NEAR(model->RollInput(), -30.f * kDeg * 0.2f, 1e-5f);
    // The test for no input is an exact comparison with zero. Even this tiny value switches
    // levelling off and is passed through as it is.
    MoveOnce(1e-6f, 0.1f, 0, 0, false);
    EXPECT_FLOAT_EQ(model->RollInput(), 1e-6f);
}

TEST_F(FlightModel, ZeroPitchInputLevelsTheNoseAndPullsUpInABank) {
    plane->transform()->setRotation(Quaternion::Euler(10, 0, -30));  // nose down, banked
    SetVelocity({0, 0, 40});
    MoveOnce(0.5f, 0.f, 0, 0, false);
    const float bank = std::sin(model->RollAngle());
    EXPECT_GT(model->PitchAngle(), 0.f);  // nose below the horizon reads positive
    // Two parts add up, both pulling the nose up. Ten degrees nose down is 0.175 rad and gives
    // -0.035; a bank of 30 degrees has a sine of 0.5 and gives -0.5 * 0.5 * 0.5 = -0.125.
    EXPECT_NEAR(model->PitchInput(), -model->PitchAngle() * 0.2f - bank * bank * 0.5f, 1e-5f);
}

TEST_F(FlightModel, NoseStraightUpOrDownKeepsTheLastAngles) {
    // Banked and nose up, so that both remembered angles differ from zero and cannot be mistaken
    // for a reset.
    plane->transform()->setRotation(Quaternion::Euler(-20, 0, 15));
    MoveOnce(0.1f, 0.1f, 0, 0, false);
    const float roll = model->RollAngle(), pitch = model->PitchAngle();
    ASSERT_NE(roll, 0.f);
    ASSERT_NE(pitch, 0.f);
    // At these two attitudes the nose has no horizontal direction from which roll and pitch could
    // be measured.
    for (float x : {-90.f, 90.f}) {
        plane->transform()->setRotation(Quaternion::Euler(x, 0, 0));
        MoveOnce(0.1f, 0.1f, 0, 0, false);
        EXPECT_EQ(model->RollAngle(), roll);
        EXPECT_EQ(model->PitchAngle(), pitch);
    }
}

TEST_F(FlightModel, InputsAreClamped) {
    MoveOnce(5.f, -7.f, 3.f, 2.f, false);
    EXPECT_EQ(model->RollInput(), 1.f);
    EXPECT_EQ(model->YawInput(), 1.f);
    EXPECT_EQ(model->ThrottleInput(), 1.f);
    EXPECT_EQ(model->Throttle(), 1.f);
    // The throttle input may run from -1 to 1, but the throttle itself stays between 0 and 1. An
    // input of -3 therefore becomes -1 and closes the throttle completely, and the engine power
    // follows it to zero.
    MoveOnce(0.5f, 0.5f, 0, -3.f, false);
    EXPECT_EQ(model->ThrottleInput(), -1.f);
    EXPECT_EQ(model->Throttle(), 0.f);
    EXPECT_EQ(model->EnginePower(), 0.f);
}

TEST_F(FlightModel, AltitudeIsMeasuredFromTheSea) {
    MoveOnce(0.1f, 0.1f, 0, 0, false);
    // The aircraft is at a height of 100 and the sea at 36, which leaves 64.
    EXPECT_FLOAT_EQ(model->Altitude(), 64.f);
}

TEST_F(FlightModel, FreezeAndReleaseKeepTheVelocity) {
    // All three axes carry a speed, so a component lost between freeze and release would show.
    const Vector3 v{3, 4, 50};
    SetVelocity(v);
    model->Immobilize(true);
    EXPECT_TRUE(body->isKinematic());
    model->Immobilize(true);  // a second freeze keeps the first saved speed
    // Full throttle is commanded on purpose: while frozen the model replaces it with its own input
    // of -0.5.
    pilot->each = [&] { MoveOnce(0, 0, 0, 1, false); };
    eng.Step();
    EXPECT_EQ(model->EnginePower(), 0.f);  // a frozen aircraft has no power
    EXPECT_FLOAT_EQ(model->ThrottleInput(), -0.5f);
    pilot->each = nullptr;
    model->Immobilize(false);
    EXPECT_FALSE(body->isKinematic());
    EXPECT_EQ(body->velocity(), v);

    // Reset has to release a frozen aircraft as well, and give back the saved velocity just as an
    // ordinary release does.
    model->Immobilize(true);
    model->Reset();
    EXPECT_EQ(body->velocity(), v);
    EXPECT_FALSE(model->Immobilized());
}

TEST_F(FlightModel, ReleasingAnAircraftThatIsNotFrozenLeavesItsSpeedAlone) {
    // Nothing was saved here, so a Reset that wrote back a saved velocity regardless would
    // overwrite the 30.
    SetVelocity({0, 0, 30});
    model->Reset();
    EXPECT_EQ(body->velocity(), (Vector3{0, 0, 30}));
}

// Being in the air above 6 m/s arms the landing report, and almost stopping on the ground sends it
// and disarms it. Until the next real flight, further stops count for nothing.
TEST_F(FlightModel, OneLandingPerFlightAboveSixMetresPerSecond) {
    // There is no ground sensor in this scene, so the air flag is set by hand before each Move.
    auto step = [&](bool inAir, float speed) {
        model->isInAir = inAir;
        SetVelocity({0, 0, speed});
        MoveOnce(0.1f, 0.1f, 0, 0, false);
    };
    step(true, 10.f);  // flying: armed
    step(false, 5.f);  // rolling out
    EXPECT_EQ(ShortTaskImplement::landingsReported(), 0);
    step(false, 0.5f);  // stopped: one landing
    EXPECT_EQ(ShortTaskImplement::landingsReported(), 1);
    step(false, 0.f);
    step(false, 10.f);  // taxiing fast is no flight
    step(false, 0.f);
    EXPECT_EQ(ShortTaskImplement::landingsReported(), 1);
    step(true, 5.f);  // a hop too slow to count
    step(false, 0.f);
    EXPECT_EQ(ShortTaskImplement::landingsReported(), 1);
    // 7 m/s is above the limit, so this short flight arms the report again and the stop after it
    // brings the count to 2.
    step(true, 7.f);
    step(false, 0.f);
    EXPECT_EQ(ShortTaskImplement::landingsReported(), 2);
}

TEST_F(FlightModel, TrailsShowOnlyInHardManoeuvresAtHeight) {
    GameObject* trails = GameObject::Create("Trails", plane->transform());
    model->Trails = trails;
    // Heights are written as the sea level of 36 plus the altitude: 250 is high enough for trails,
    // 150 is not.
    plane->transform()->setPosition({0, 36 + 250, 0});
    MoveOnce(0.5f, 0, 0, 0, false);
    EXPECT_TRUE(trails->activeSelf());
    // At the same height as before, inputs of 0.3 on both axes are too gentle, so the trails are
    // switched off again.
    MoveOnce(0.3f, 0.3f, 0, 0, false);
    EXPECT_FALSE(trails->activeSelf());
    plane->transform()->setPosition({0, 36 + 150, 0});
    // The input is stronger than the 0.5 that showed the trails earlier, which leaves the height
    // as the reason they stay hidden.
    MoveOnce(0.9f, 0, 0, 0, false);
    EXPECT_FALSE(trails->activeSelf());
}

}  // namespace
