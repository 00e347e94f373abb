// The carrier: a braked aircraft on its moving deck comes up to the deck's speed and then
// travels with the ship without sliding; the ship keeps its course and speed.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/Core.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "flightscene/CarrierDeck.h"

using namespace contrail;
using namespace engine;

namespace {

constexpr float kDt = 0.02f;

class CarrierTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng_ = std::make_unique<Engine>();
        carrier = CarrierDeck::Build(nullptr, {0.f, 36.f, 0.f}, 30.f, 2.5f);
    }
    void TearDown() override { eng_.reset(); }
    void Step(int n) {
        for (int i = 0; i < n; ++i) eng_->Step(kDt);
    }
    /// A 100 kg box on four braked wheels, set down `along` metres from the stern, at rest in the
    /// world (the deck moves under it).
    Rigidbody* BrakedCar(float along) {
        GameObject* car = GameObject::Create("Car");
        car->transform()->SetPositionAndRotation(carrier->DeckPoint(along) + Vector3{0.f, 0.7f, 0.f},
                                                 carrier->transform()->rotation());
        car->AddComponent<BoxCollider>()->setSize({1.6f, 0.4f, 3.f});
        auto* rb = car->AddComponent<Rigidbody>();
        rb->setMass(100.f);
        const Vector3 spots[4] = {{-0.8f, -0.2f, 1.2f}, {0.8f, -0.2f, 1.2f}, {-0.8f, -0.2f, -1.2f}, {0.8f, -0.2f, -1.2f}};
        for (const Vector3& p : spots) {
            GameObject* w = GameObject::Create("Wheel", car->transform());
            w->transform()->setLocalPosition(p);
            auto* wheel = w->AddComponent<WheelCollider>();
            wheel->setRadius(0.3f);
            wheel->setSuspensionDistance(0.3f);
            wheel->setSuspensionSpring({20000.f, 2000.f});
            wheel->setBrakeTorque(400.f);
        }
        return rb;
    }
    std::unique_ptr<Engine> eng_;
    CarrierDeck* carrier = nullptr;
};

}  // namespace

TEST_F(CarrierTest, TheShipSteamsAlongItsHeadingAtItsSpeed) {
    const Vector3 start = carrier->transform()->position();
    Step(500);  // 10 s
    const Vector3 moved = carrier->transform()->position() - start;
    EXPECT_NEAR(moved.magnitude(), 25.f, 0.3f);
    EXPECT_NEAR(Vector3::Dot(moved.normalized(), carrier->heading()), 1.f, 1e-3f);
    EXPECT_NEAR(moved.y, 0.f, 1e-3f);
    EXPECT_NEAR(carrier->velocity().magnitude(), 2.5f, 1e-4f);
}

TEST_F(CarrierTest, ABrakedAircraftOnTheMovingDeckTravelsWithTheShip) {
    Rigidbody* car = BrakedCar(120.f);
    Step(250);  // 5 s: set down, taken up to the deck's speed
    EXPECT_NEAR(car->velocity().magnitude(), 2.5f, 0.15f) << "it moves with the deck";
    const auto onDeck = [&] { return car->transform()->position() - carrier->transform()->position(); };
    const Vector3 before = onDeck();
    Step(500);  // 10 s more
    const Vector3 after = onDeck();
    EXPECT_LT((after - before).magnitude(), 0.3f) << "and does not slide along it";
    EXPECT_GT(car->transform()->position().y, carrier->DeckPoint(0.f).y) << "on the deck, not through it";
}

TEST_F(CarrierTest, WithoutBrakesTheDeckRollsOutFromUnderAnAircraftThatIsNotHeld) {
    // The same aircraft with its wheels free keeps (almost) its own world position: the ship
    // moves on under it. The brakes are what hold it, not some glue.
    Rigidbody* car = BrakedCar(120.f);
    for (auto* w : car->gameObject()->GetComponentsInChildren<WheelCollider>()) w->setBrakeTorque(0.f);
    Step(250);
    const Vector3 rel0 = car->transform()->position() - carrier->transform()->position();
    Step(250);
    const Vector3 rel1 = car->transform()->position() - carrier->transform()->position();
    EXPECT_GT((rel1 - rel0).magnitude(), 5.f);
}
