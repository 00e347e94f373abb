// Trigger and collision hooks: order, counts, who hears them, and hooks that tear things down.
#include "PhysicsFixture.h"

namespace physics_test {
namespace {

using EventsTest = PhysicsTest;

// A ball flies at 5 m/s through a 2 m trigger cube. Its centre is inside the cube's reach
// (|x| < 1.5) at 30 consecutive step starts, so both sides hear one enter, 29 stays, one exit.
TEST_F(EventsTest, BallPassingThroughTriggerEntersStaysAndExitsOnce) {
    GameObject* gate = Make("Gate");
    auto* box = gate->AddComponent<BoxCollider>();
    box->setSize({2, 2, 2});
    box->setIsTrigger(true);
    auto* gateLog = gate->AddComponent<Recorder>();
    // Each 0.02 s step moves the ball 0.1 m, so its step starts run -1.45, -1.35 ... 1.45 inside
    // the cube's reach. They stay 0.05 m clear of the ±1.5 limit, so rounding cannot add or drop a
    // stay.
    Rigidbody* ball = Ball({-5.05f, 0, 0});
    ball->setUseGravity(false);
    ball->setVelocity({5, 0, 0});
    auto* ballLog = ball->gameObject()->AddComponent<Recorder>();
    Step(100);
    EXPECT_EQ(gateLog->Runs("Trigger"), "E1 S29 X1");
    EXPECT_EQ(ballLog->Runs("Trigger"), "E1 S29 X1");
    EXPECT_EQ(gateLog->First("TriggerEnter")->other, ball->GetComponent<SphereCollider>());
    EXPECT_EQ(ballLog->First("TriggerEnter")->other, box);
    // Both sides must hear of the contact in the same frame, not one step apart.
    EXPECT_EQ(gateLog->First("TriggerEnter")->frame, ballLog->First("TriggerEnter")->frame);
    // A trigger pushes nothing.
    EXPECT_NEAR(ball->velocity().x, 5.f, 1e-5f);
    EXPECT_EQ(gateLog->Count("CollisionEnter") + ballLog->Count("CollisionEnter"), 0);
}

TEST_F(EventsTest, TriggersNeedABodyOnOneSide) {
    GameObject* zone = Make("Zone");
    auto* z = zone->AddComponent<BoxCollider>();
    z->setIsTrigger(true);
    z->setSize({4, 4, 4});
    auto* zoneLog = zone->AddComponent<Recorder>();
    GameObject* wall = Make("Wall", {1, 0, 0});  // static, inside the zone: never reported
    wall->AddComponent<BoxCollider>();
    GameObject* lift = Make("Lift", {0.5f, 0, 0});  // kinematic, inside the zone: reported
    lift->AddComponent<SphereCollider>();
    lift->AddComponent<Rigidbody>()->setIsKinematic(true);
    Step(3);
    // The count of one is what proves the wall was left out, since it overlaps the zone as well.
    // The ASSERT also ends the test before First() is used when no enter was logged.
    ASSERT_EQ(zoneLog->Count("TriggerEnter"), 1);
    EXPECT_EQ(zoneLog->First("TriggerEnter")->other, lift->GetComponent<SphereCollider>());
}

// Drops a ball onto the ground from `height` (of its bottom) and reports the impact speed.
struct Drop {
    float height;
    bool breaks;  // at an impact speed of 4 m/s or more
};
// Keeps what the latest enter reported, so a second impact would overwrite the first. `impact`
// starts at -1, which no magnitude can be, so the test can tell "never hit" from a very soft hit.
class Breakable : public Behaviour {
public:
    bool broken = false;
    float impact = -1;
    Vector3 normal, relative;
    void OnCollisionEnter(const Collision& c) override {
        impact = c.relativeVelocity.magnitude();
        relative = c.relativeVelocity;
        if (c.contactCount() > 0) normal = c.GetContact(0).normal;
        broken = impact >= 4.f;
    }
};
class ImpactTest : public PhysicsTest, public ::testing::WithParamInterface<Drop> {};

TEST_P(ImpactTest, RelativeVelocityIsTheImpactSpeed) {
    Ground();
    // `height` is measured from the ball's bottom, so its 0.5 m radius is added to place the
    // centre.
    Rigidbody* ball = Ball({0, 0.5f + GetParam().height, 0});
    auto* b = ball->gameObject()->AddComponent<Breakable>();
    // 150 steps are 3 s. The longest drop, 5 m, lands after about 1 s.
    Step(150);
    float expected = std::sqrt(2.f * 9.81f * GetParam().height);
    ASSERT_GE(b->impact, 0.f) << "no collision reported";
    // Gravity adds about 0.2 m/s per step, so the speed at the step of impact can differ from the
    // ideal by that much. The tolerance still cannot blur the 4 m/s limit: the 0.6 m drop gives
    // 3.43 and the 1.2 m drop 4.85, and 0.35 either way leaves both on their own side.
    EXPECT_NEAR(b->impact, expected, 0.35f);
    EXPECT_EQ(b->broken, GetParam().breaks);
    // Seen from the ball, the ground comes up at it, and the contact normal points up too.
    EXPECT_GT(b->relative.y, 0.f);
    EXPECT_NEAR(b->normal.y, 1.f, 1e-3f);
}
INSTANTIATE_TEST_SUITE_P(Heights, ImpactTest,
                         ::testing::Values(Drop{0.3f, false}, Drop{0.6f, false}, Drop{1.2f, true}, Drop{5.f, true}));

TEST_F(EventsTest, RestingContactStaysWhileAwakeThenExitsWhenLifted) {
    BoxCollider* ground = Ground();
    auto* groundLog = ground->gameObject()->AddComponent<Recorder>();
    // The crate starts 0.1 m above its rest height and lands after about 7 steps, which leaves
    // over 20 of the 30 for stays.
    Rigidbody* crate = Crate({0, 0.6f, 0});
    auto* crateLog = crate->gameObject()->AddComponent<Recorder>();
    Step(30);
    EXPECT_EQ(crateLog->Count("CollisionEnter"), 1);
    EXPECT_GT(crateLog->Count("CollisionStay"), 10);
    EXPECT_EQ(groundLog->Count("CollisionEnter"), 1);
    const auto* e = groundLog->First("CollisionEnter");
    EXPECT_EQ(e->collision.rigidbody, crate);
    EXPECT_EQ(e->collision.gameObject, crate->gameObject());
    EXPECT_EQ(e->collision.contacts.front().thisCollider, ground);
    EXPECT_LT(e->collision.contacts.front().normal.y, -0.99f);  // from the crate down into the ground
    // At 8 m/s upwards the crate needs about 1.6 s to come down again. The 10 steps cover only 0.2
    // s, so no second enter can follow the exit and the exit must be the last entry in the log.
    crate->setVelocity({0, 8, 0});
    Step(10);
    EXPECT_EQ(crateLog->Count("CollisionExit"), 1);
    EXPECT_EQ(groundLog->Count("CollisionExit"), 1);
    EXPECT_EQ(crateLog->log.back().what, "CollisionExit");
}

TEST_F(EventsTest, ChildCollidersReportToTheirOwnObjectAndToTheBodyOwner) {
    Ground();
    GameObject* plane = Make("Plane", {0, 3, 0});
    auto* rb = plane->AddComponent<Rigidbody>();
    GameObject* wing = Make("Wing", {0, -0.5f, 0}, plane->transform());
    auto* wingBox = wing->AddComponent<BoxCollider>();
    wingBox->setSize({4, 0.2f, 1});
    // The sensor reaches 0.95 m below the plane's origin and the wing 0.6 m, so the sensor enters
    // the ground before the wing lands on it. The sensor also overlaps the wing, which gives the
    // loop at the end a real pair that must not be reported.
    GameObject* sensor = Make("Sensor", {0, -0.7f, 0}, plane->transform());
    auto* sensorBox = sensor->AddComponent<BoxCollider>();
    sensorBox->setIsTrigger(true);
    sensorBox->setSize({1, 0.5f, 1});
    auto* planeLog = plane->AddComponent<Recorder>();
    auto* wingLog = wing->AddComponent<Recorder>();
    auto* sensorLog = sensor->AddComponent<Recorder>();
    Step(100);
    EXPECT_EQ(wingBox->attachedRigidbody(), rb);
    EXPECT_EQ(sensorBox->attachedRigidbody(), rb);
    EXPECT_EQ(wingLog->Count("CollisionEnter"), 1);
    EXPECT_EQ(planeLog->Count("CollisionEnter"), 1);
    // The body's owner hears of the hit although it has no collider of its own, and `thisCollider`
    // still names the child part that touched.
    EXPECT_EQ(planeLog->First("CollisionEnter")->collision.contacts.front().thisCollider, wingBox);
    EXPECT_EQ(sensorLog->Count("TriggerEnter"), 1);
    EXPECT_EQ(planeLog->Count("TriggerEnter"), 1);
    EXPECT_EQ(wingLog->Count("TriggerEnter"), 0);  // the sensor's news is not the wing's
    EXPECT_EQ(planeLog->First("TriggerEnter")->other->gameObject()->name(), "Ground");
    // The body's own parts never meet each other.
    for (auto* log : {planeLog, wingLog, sensorLog})
        for (auto& e : log->log) EXPECT_NE(e.other->attachedRigidbody(), rb) << e.what;
}

TEST_F(EventsTest, KinematicBodiesMeetDynamicOnesButNotStaticOnes) {
    BoxCollider* ground = Ground();
    auto* groundLog = ground->gameObject()->AddComponent<Recorder>();
    GameObject* platform = Make("Platform", {0, 0.2f, 0});  // sunk into the ground
    // The platform spans y from -0.3 to 0.7, so it overlaps the ground from the first step on and
    // an enter would show up if such pairs were reported. Its top at 0.7 is where the crate comes
    // to rest.
    platform->AddComponent<BoxCollider>()->setSize({3, 1, 3});
    platform->AddComponent<Rigidbody>()->setIsKinematic(true);
    auto* platformLog = platform->AddComponent<Recorder>();
    Rigidbody* crate = Crate({0, 2, 0});
    Step(60);
    EXPECT_EQ(groundLog->Count("CollisionEnter"), 0);
    EXPECT_EQ(platformLog->Count("CollisionEnter"), 1);
    EXPECT_EQ(platformLog->First("CollisionEnter")->collision.rigidbody, crate);
    EXPECT_NEAR(crate->transform()->position().y, 0.7f + 0.5f, 0.05f);
}

// Hooks that destroy and disable what they touch, the way bullets and pick-ups do.
class DestroyOther : public Behaviour {
public:
    int hits = 0;
    void OnCollisionEnter(const Collision& c) override {
        ++hits;
        // The other object is destroyed while its contact is still being reported, and its own
        // hooks may not have run yet.
        Object::Destroy(c.gameObject);
    }
};
// Takes its own object out of the world from inside the hook, for solid contacts and triggers
// alike. `hits` shows whether a hook was called again after that.
class SwitchSelfOff : public Behaviour {
public:
    int hits = 0;
    void OnCollisionEnter(const Collision&) override {
        ++hits;
        gameObject()->SetActive(false);
    }
    void OnTriggerEnter(Collider*) override {
        ++hits;
        gameObject()->SetActive(false);
    }
};

TEST_F(EventsTest, HooksMayDestroyOrDisableTheObjectsInvolved) {
    BoxCollider* ground = Ground();
    auto* killer = ground->gameObject()->AddComponent<DestroyOther>();
    std::vector<Rigidbody*> balls;
    for (int i = 0; i < 6; ++i) {
        // Balls stand 2 m apart with a radius of 0.5 m, so they touch the ground but not one
        // another.
        Rigidbody* b = Ball({static_cast<float>(i) * 2.f, 2.f, 0});
        b->gameObject()->AddComponent<Recorder>();
        // Odd balls switch themselves off in the same contact in which the ground destroys them,
        // so both kinds of removal meet in one step.
        if (i % 2) b->gameObject()->AddComponent<SwitchSelfOff>();
        balls.push_back(b);
    }
    // The references must be taken before stepping. The pointers in `balls` dangle once the
    // objects are destroyed, while a Ref then tests false.
    std::vector<Ref<GameObject>> refs;
    for (Rigidbody* b : balls) refs.emplace_back(b->gameObject());
    Step(100);
    // Six hits mean that a ball switching itself off did not cost the ground its own enter.
    EXPECT_EQ(killer->hits, 6);
    for (auto& r : refs) EXPECT_FALSE(r) << "every ball that touched the ground is gone";
    EXPECT_EQ(PhysicsWorld::Active()->bodyCount(), 0);
    EXPECT_EQ(PhysicsWorld::Active()->colliderCount(), 1);
    Step(10);  // and the world carries on
}

TEST_F(EventsTest, PickupThatSwitchesItselfOffEndsSilently) {
    GameObject* star = Make("Star");
    auto* s = star->AddComponent<SphereCollider>();
    s->setIsTrigger(true);
    auto* starHook = star->AddComponent<SwitchSelfOff>();
    Rigidbody* plane = Ball({-3, 0, 0});
    plane->setUseGravity(false);
    plane->setVelocity({10, 0, 0});
    auto* planeLog = plane->gameObject()->AddComponent<Recorder>();
    Step(60);
    EXPECT_EQ(starHook->hits, 1);
    EXPECT_FALSE(star->activeSelf());
    // The plane still heard the enter that made the star vanish, and nothing after it.
    EXPECT_EQ(planeLog->Runs("Trigger"), "E1");
    // By now the plane has flown 12 m, from x = -3 to x = 9, so switching the star on again
    // creates no new overlap.
    star->SetActive(true);  // back on, far behind the plane: nothing new
    Step(5);
    EXPECT_EQ(planeLog->Runs("Trigger"), "E1");
}

TEST_F(EventsTest, DetectCollisionsOffPassesThrough) {
    Ground();
    Rigidbody* ghost = Ball({0, 2, 0});
    ghost->setDetectCollisions(false);
    auto* log = ghost->gameObject()->AddComponent<Recorder>();
    Step(60);
    // A ball held by the ground would stay at y = 0.5, while 1.2 s of free fall takes it to about
    // -5.
    EXPECT_LT(ghost->transform()->position().y, -2.f);
    EXPECT_TRUE(log->log.empty());
}

TEST_F(EventsTest, IgnoredLayerPairsPassThrough) {
    BoxCollider* ground = Ground();
    ground->gameObject()->setLayer(8);
    Rigidbody* a = Ball({0, 2, 0});
    a->gameObject()->setLayer(9);
    // The control: `b` keeps its layer and must still land, so the ignored pair has not simply
    // made the ground passable.
    Rigidbody* b = Ball({3, 2, 0});
    Physics::IgnoreLayerCollision(8, 9);
    // Asked with the layers swapped, because ignoring a pair has to work in both orders.
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(9, 8));
    Step(60);
    EXPECT_LT(a->transform()->position().y, -2.f);
    EXPECT_NEAR(b->transform()->position().y, 0.5f, 0.05f);
}

}  // namespace
}  // namespace physics_test

namespace physics_test {
namespace {

struct SpeedCase {
    CollisionDetectionMode mode;
    bool stopped;
};
class FastBulletTest : public PhysicsTest, public ::testing::WithParamInterface<SpeedCase> {};

// A 10 cm bullet at 600 m/s covers 12 m a step: only continuous detection sees the 20 cm wall.
TEST_P(FastBulletTest, ContinuousDetectionStopsTunnelling) {
    // The wall fills z from 29.9 to 30.1. The bullet's step positions are 0, 12, 24, 36, so none
    // of them touches it.
    GameObject* wall = Make("Wall", {0, 0, 30});
    wall->AddComponent<BoxCollider>()->setSize({10, 10, 0.2f});
    auto* wallLog = wall->AddComponent<Recorder>();
    Rigidbody* bullet = Ball({0, 0, 0}, 0.05f, 0.01f);
    bullet->setUseGravity(false);
    bullet->setCollisionDetectionMode(GetParam().mode);
    bullet->setVelocity({0, 0, 600});
    Step(10);
    // One comparison serves both modes: the bullet must be short of the wall exactly when the case
    // expects a stop. Unstopped, it ends near z = 120.
    EXPECT_EQ(bullet->transform()->position().z < 30.f, GetParam().stopped);
    EXPECT_EQ(wallLog->Count("CollisionEnter") == 1, GetParam().stopped);
    if (GetParam().stopped) {
        // The speed reported must be that of the approach, not what is left after the wall has
        // stopped the bullet.
        EXPECT_GT(wallLog->First("CollisionEnter")->collision.relativeVelocity.magnitude(), 100.f);
    }
}
INSTANTIATE_TEST_SUITE_P(Modes, FastBulletTest,
                         ::testing::Values(SpeedCase{CollisionDetectionMode::Discrete, false},
                                           SpeedCase{CollisionDetectionMode::Continuous, true}));

}  // namespace
// Contacts reach a component only through the hooks its type overrides; overrides inherited
// from a base class or declared private count as much as any.
namespace hooked {
class StayBase : public Behaviour {
public:
    int stays = 0;
    void OnTriggerStay(Collider*) override { ++stays; }
};
// Declares no hook itself, so the mask is right only if the base class's override is found.
class InheritsStay : public StayBase {};
class PrivateEnter : public Behaviour {
public:
    int enters = 0;

private:
    // Private here, yet still callable through the base class, since C++ checks access against the
    // static type of the call.
    void OnTriggerEnter(Collider*) override { ++enters; }
};
class HitsOnly : public Behaviour {
public:
    int hits = 0;
    void OnCollisionEnter(const Collision&) override { ++hits; }
};
}  // namespace hooked

TEST(ContactHooks, TheMaskNamesExactlyTheContactHooksATypeDefines) {
    using C = Component;
    // The hooks Behaviour itself has do not count as overrides, so a plain component gets an empty
    // mask.
    EXPECT_EQ(C::ContactHooksOf<Behaviour>(), 0);
    EXPECT_EQ(C::ContactHooksOf<hooked::StayBase>(), C::kTriggerStay);
    EXPECT_EQ(C::ContactHooksOf<hooked::InheritsStay>(), C::kTriggerStay);
    EXPECT_EQ(C::ContactHooksOf<hooked::PrivateEnter>(), C::kTriggerEnter);
    EXPECT_EQ(C::ContactHooksOf<hooked::HitsOnly>(), C::kCollisionEnter);
    EXPECT_EQ(C::ContactHooksOf<Recorder>(), C::kAllContactHooks);
}

TEST_F(EventsTest, ContactsReachInheritedAndPrivateHooksAndSkipTheRest) {
    GameObject* zone = Make("Zone");
    auto* box = zone->AddComponent<BoxCollider>();
    box->setSize({4, 4, 4});
    box->setIsTrigger(true);
    auto* inherited = zone->AddComponent<hooked::InheritsStay>();
    auto* hidden = zone->AddComponent<hooked::PrivateEnter>();
    auto* hits = zone->AddComponent<hooked::HitsOnly>();
    Rigidbody* ball = Ball({0, 0, 0});
    ball->setUseGravity(false);
    // The ball rests inside the zone from the start: step 1 brings the enter and steps 2 to 5 the
    // four stays.
    Step(5);
    EXPECT_EQ(hidden->enters, 1);
    EXPECT_EQ(inherited->stays, 4) << "one enter, then a stay every step";
    EXPECT_EQ(hits->hits, 0) << "a trigger makes no collisions";
}

}  // namespace physics_test
