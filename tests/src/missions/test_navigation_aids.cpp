// The trigger points and guides: the objective pointer's edge rules and visibility, stop zones
// that re-arm and refuse a broken aircraft, stars through the hub, the refuelling zone's one
// slow second, and points that only ever reach the running mission.
#include <gtest/gtest.h>

#include "MissionRig.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "flightscene/Checkpoint.h"
#include "flightscene/Minimap.h"
#include "flightscene/ObjectivePointer.h"
#include "flightscene/ReFuelingArea.h"
#include "flightscene/ReferenceDistance.h"
#include "flightscene/StarProp.h"
#include "flightscene/StopPoint.h"
#include "missions/MissionScript.h"

using namespace contrail;
using namespace engine;

// --- objective pointer ------------------------------------------------------------------------

TEST(ObjectivePointerPlace, EdgeRulesOnAWideScreen) {
    // The cases give viewport fractions and expect pixels with y growing upwards: the target on
    // screen lands at 0.25 * 1280 = 320 and 0.5 * 720 = 360. Straight below, x is scaled by the
    // width less 100, so 0.5 * 1180 = 590. Below right and above left, one axis is held at the
    // edge while the other keeps its raw projection, 1.5 * 1280 = 1920 and 1.5 * 720 = 1080.
    const float W = 1280, H = 720;
    const struct {
        const char* what;
        float vx, vy;
        Vector2 at;
    } cases[] = {
        {"on screen", 0.25f, 0.5f, {320, 360}},
        {"right of it", 1.2f, 0.5f, {1280, 360}},
        {"left of it", -0.3f, 0.4f, {0, 288}},
        {"above it", 0.5f, 1.5f, {640, 720}},
        {"below it", 0.5f, -0.2f, {0.5f * (1280 - 100), 0}},
        {"below and left", -0.2f, -0.2f, {0, 0}},
        {"below and right", 1.5f, -0.5f, {1920, 0}},
        {"above and left", -0.5f, 1.5f, {0, 1080}},
    };
    for (const auto& c : cases) {
        const Vector2 p = ObjectivePointer::Place(c.vx, c.vy, W, H);
        EXPECT_FLOAT_EQ(p.x, c.at.x) << c.what;
        EXPECT_FLOAT_EQ(p.y, c.at.y) << c.what;
    }
}

TEST(ObjectivePointerPlace, TallScreenKeepsATargetUpAndRightInTheCorner) {
    // 720 x 1280: a target far above and to the right would go back to its raw projection,
    // far off the screen; the marker stays in the top-right corner instead.
    const Vector2 p = ObjectivePointer::Place(2.f, 1.5f, 720, 1280);
    // The raw projection would be 2 * 720 = 1440 and 1.5 * 1280 = 1920; here both axes are held to
    // the screen size.
    EXPECT_FLOAT_EQ(p.x, 720.f);
    EXPECT_FLOAT_EQ(p.y, 1280.f);
    // The same target on a wide screen follows the seven rules alone.
    const Vector2 q = ObjectivePointer::Place(2.f, 1.5f, 1280, 720);
    // On the wide screen x stays at 2 * 1280 = 2560 and only y is held, so the corner rule has to
    // depend on the shape of the screen and not just on the target.
    EXPECT_FLOAT_EQ(q.x, 2560.f);
    EXPECT_FLOAT_EQ(q.y, 720.f);
}

// The answer has three values, not two: 1 inside 50 degrees, -1 beyond, and 0 at exactly 50 and
// exactly 120. A change that folds the 0 into either side breaks the two boundary rows.
TEST(ObjectivePointerVisibility, FiftyDegreesFromTheNose) {
    EXPECT_EQ(ObjectivePointer::Visibility(0.f), 1);
    EXPECT_EQ(ObjectivePointer::Visibility(49.9f), 1);
    EXPECT_EQ(ObjectivePointer::Visibility(50.f), 0);
    EXPECT_EQ(ObjectivePointer::Visibility(50.1f), -1);
    EXPECT_EQ(ObjectivePointer::Visibility(90.f), -1);
    EXPECT_EQ(ObjectivePointer::Visibility(120.f), 0);
    EXPECT_EQ(ObjectivePointer::Visibility(180.f), -1);
}

namespace {
// The smallest scene the pointer can run in: a main camera, an aircraft left at the origin, and a
// marker image under a canvas. The pointer sits on the same object as its image, so the tests can
// compare its own state with the image's enabled flag.
class PointerScene : public ::testing::Test {
protected:
    void SetUp() override {
        // The engine comes first because the objects created below live in it; TearDown drops it
        // again, so each test starts from an empty scene.
        eng_ = std::make_unique<Engine>();
        ui::EnsureSystem();
        GameObject* cam = GameObject::Create("Main Camera");
        cam->setTag("MainCamera");
        cam->AddComponent<Camera>();
        aircraft = GameObject::Create("Aircraft")->transform();
        GameObject* canvas = GameObject::Create("HUD");
        canvas->AddComponent<Canvas>();
        RectTransform* rt = RectTransform::Create("Marker", canvas->transform());
        marker = rt->gameObject()->AddComponent<Image>();
        target = GameObject::Create("Target");
        pointer = rt->gameObject()->AddComponent<ObjectivePointer>();
        pointer->target = target;
        pointer->aircraft = aircraft;
    }
    void TearDown() override { eng_.reset(); }
    std::unique_ptr<Engine> eng_;
    Transform* aircraft = nullptr;
    GameObject* target = nullptr;
    Image* marker = nullptr;
    ObjectivePointer* pointer = nullptr;
};
}  // namespace

TEST_F(PointerScene, TargetAheadIsMarkedWhereItProjectsAndOneToTheSideIsHidden) {
    target->transform()->setPosition({0.f, 0.f, 500.f});
    eng_->Step();
    // The expected place is worked out from the camera itself, as viewport fraction times screen
    // size, so the test does not depend on the camera's field of view or on the window size.
    const Vector3 vp = Camera::main()->WorldToViewportPoint({0.f, 0.f, 500.f});
    EXPECT_TRUE(pointer->markerShown());
    EXPECT_TRUE(marker->enabled());
    EXPECT_NEAR(pointer->markerPosition().x, vp.x * Camera::screenWidth(), 0.5f);
    EXPECT_NEAR(pointer->markerPosition().y, vp.y * Camera::screenHeight(), 0.5f);

    // With the aircraft at the origin, a target on the x axis lies at a right angle to its nose,
    // which falls in the -1 range of Visibility. Both the pointer's flag and the image must
    // follow.
    target->transform()->setPosition({500.f, 0.f, 0.f});  // 90 degrees to the right
    eng_->Step();
    EXPECT_NEAR(pointer->angle, 90.f, 0.1f);
    EXPECT_FALSE(pointer->markerShown());
    EXPECT_FALSE(marker->enabled());
}

TEST_F(PointerScene, PointerGoesWithItsTarget) {
    GameObject* markerObject = pointer->gameObject();
    // The marker object is expected to be gone at the end, so it is watched through a Ref, which
    // turns false, and not through the raw pointer, which would dangle.
    Ref<GameObject> watch(markerObject);
    Object::Destroy(target);
    eng_->Step();
    eng_->Step();
    EXPECT_FALSE(watch);
}

// --- trigger points in a mission ---------------------------------------------------------------

namespace {

/// A mission that counts what its trigger points tell it.
class Listener : public MissionScript {
public:
    // One counter for each way in: stops and checkpoints arrive as direct calls on the script,
    // while stars come through the event hub and need the StarTake bit in hubEvents().
    int stops = 0, checkpoints = 0, stars = 0;
    unsigned hubEvents() const override { return StarTake; }
    void TakeOffPointTriger() override { ++stops; }
    void CheckPointTriger(Transform*) override { ++checkpoints; }
    void OnStarTake() override { ++stars; }
};

// Runs a Listener as mission 2 with one stop zone, one star and one checkpoint under it. The tests
// call the trigger handlers by hand, so no aircraft has to be flown into a collider.
class TriggerPoints : public contrail::testing::MissionRig {
protected:
    void SetUp() override {
        MissionRig::SetUp();
        script = Build<Listener>(2, [this](GameObject& go) {
            auto* s = go.AddComponent<Listener>();
            GameObject* zones = GameObject::Create("StopZones", go.transform());
            GameObject* z = GameObject::Create("StopZone", zones->transform());
            stop = z->AddComponent<StopPoint>();
            // The zone and the checkpoint are told which script to report to; the star gets no
            // such link, since its pickup goes through the hub.
            stop->mission = s;
            GameObject* stars = GameObject::Create("Stars", go.transform());
            star = GameObject::Create("Star 1", stars->transform())->AddComponent<StarProp>();
            GameObject* cps = GameObject::Create("Checkpoints", go.transform());
            checkpoint = GameObject::Create("Checkpoint 1", cps->transform())->AddComponent<Checkpoint>();
            checkpoint->mission = s;
            return s;
        });
        ASSERT_NE(plane, nullptr);
    }
    /// One physics step with the aircraft inside the zone.
    void StayStep() {
        stop->OnTriggerStay(PlaneCollider());
        Frames(1);
    }
    Listener* script = nullptr;
    StopPoint* stop = nullptr;
    StarProp* star = nullptr;
    Checkpoint* checkpoint = nullptr;
};

}  // namespace

// Test takes speed and health and returns true only on the call that reports. The order matters:
// the report sets isChecked, which keeps further calls quiet until the aircraft has left the zone.
TEST_F(TriggerPoints, StopZoneReportsOnceAfterSlowingDownAndAgainAfterReEntry) {
    stop->OnTriggerEnter(PlaneCollider());
    EXPECT_FALSE(stop->Test(40.f, 100.f));  // rolls in fast
    EXPECT_FALSE(stop->Test(3.5f, 100.f));
    EXPECT_EQ(script->stops, 0);
    EXPECT_TRUE(stop->Test(3.f, 100.f));  // 3 counts as stopped
    EXPECT_EQ(script->stops, 1);
    EXPECT_TRUE(stop->isChecked);
    for (int i = 0; i < 10; ++i) stop->Test(0.f, 100.f);
    EXPECT_EQ(script->stops, 1);  // standing still reports once

    stop->OnTriggerExit(PlaneCollider());
    EXPECT_FALSE(stop->isChecked);  // re-armed
    stop->OnTriggerEnter(PlaneCollider());
    EXPECT_TRUE(stop->Test(0.f, 100.f));
    EXPECT_EQ(script->stops, 2);
}

// Health must be above 1, not merely above 0: at a standstill 1 is still refused and 1.01 is
// accepted. The refusals leave the zone armed, so the last call can report without a new entry.
TEST_F(TriggerPoints, StopZoneNeverCompletesForABrokenAircraft) {
    for (float health : {1.f, 0.5f, 0.f}) {
        EXPECT_FALSE(stop->Test(0.f, health)) << health;
        EXPECT_EQ(script->stops, 0) << health;
    }
    EXPECT_TRUE(stop->Test(0.f, 1.01f));
}

TEST_F(TriggerPoints, StopZoneReadsTheAircraftEveryPhysicsStep) {
    // The aircraft standing still inside: its own flight model says 0 m/s and full health.
    stop->OnTriggerEnter(PlaneCollider());
    StayStep();
    EXPECT_EQ(script->stops, 1);
    plane->HEALTH = 1.f;
    // Leaving and entering again re-arms the zone, so the health of 1 is the one thing left that
    // can hold the second report back.
    stop->OnTriggerExit(PlaneCollider());
    stop->OnTriggerEnter(PlaneCollider());
    StayStep();
    EXPECT_EQ(script->stops, 1);  // the wreck does not count
}

TEST_F(TriggerPoints, StopZoneWaitsForTheLastColliderToLeave) {
    // A second collider on the aircraft, tagged "Player" so that the zone counts it as part of the
    // aircraft. A zone that re-armed on the first exit would report a second stop in the StayStep
    // that follows.
    auto* wing = GameObject::Create("Wing", plane->transform())->AddComponent<BoxCollider>();
    wing->gameObject()->setTag("Player");
    stop->OnTriggerEnter(PlaneCollider());
    stop->OnTriggerEnter(wing);
    StayStep();
    ASSERT_EQ(script->stops, 1);
    stop->OnTriggerExit(wing);  // a wing tip out, the aircraft still inside
    EXPECT_TRUE(stop->isChecked);
    StayStep();
    EXPECT_EQ(script->stops, 1);
    stop->OnTriggerExit(PlaneCollider());
    EXPECT_FALSE(stop->isChecked);
}

// A collider with another tag must neither report nor mark a point as checked; a point checked by
// a truck would be spent before the aircraft arrived.
TEST_F(TriggerPoints, OtherCollidersAreIgnored) {
    GameObject* truck = GameObject::Create("FireTruck");
    truck->setTag("Ground");
    auto* box = truck->AddComponent<BoxCollider>();
    stop->OnTriggerEnter(box);
    stop->OnTriggerStay(box);
    star->OnTriggerEnter(box);
    checkpoint->OnTriggerEnter(box);
    Frames(1);
    EXPECT_EQ(script->stops, 0);
    EXPECT_EQ(script->stars, 0);
    EXPECT_EQ(script->checkpoints, 0);
    EXPECT_FALSE(star->isChecked);
    EXPECT_FALSE(checkpoint->isChecked);
}

TEST_F(TriggerPoints, StarCountsThroughTheHubOnceAndSwitchesOff) {
    star->OnTriggerEnter(PlaneCollider());
    // The direct call reaches the star although the first pickup has already switched its object
    // off, so the count of one does not rest on physics skipping inactive objects.
    star->OnTriggerEnter(PlaneCollider());
    EXPECT_EQ(script->stars, 1);
    EXPECT_TRUE(star->isChecked);
    EXPECT_FALSE(star->gameObject()->activeSelf());
}

TEST_F(TriggerPoints, StarTurnsItsLookByItsSpeedEveryFrameAndLeavesItsTriggerStill) {
    star->speed = 5;
    star->look = GameObject::Create("Look", star->transform())->transform();
    const float before = star->look->eulerAngles().y;
    const Quaternion trigger = star->transform()->rotation();
    Frames(10);
    // Speed is in degrees per frame here: 10 frames at 5 give 50. DeltaAngle keeps the comparison
    // right if the angle wraps past 360.
    EXPECT_NEAR(Mathf::DeltaAngle(before, star->look->eulerAngles().y), 50.f, 0.01f);
    EXPECT_EQ(star->transform()->rotation(), trigger);
}

TEST_F(TriggerPoints, CheckpointReportsItsFirstPassAndSwapsItsRadarPicture) {
    auto* marker = checkpoint->gameObject()->AddComponent<MinimapMarker>();
    checkpoint->m_ChangeMarkerSprite = Sprites::Ring(64, 10);
    checkpoint->OnTriggerEnter(PlaneCollider());
    checkpoint->OnTriggerEnter(PlaneCollider());
    EXPECT_EQ(script->checkpoints, 1);
    EXPECT_TRUE(checkpoint->isChecked);
    EXPECT_TRUE(marker->markerImage == checkpoint->m_ChangeMarkerSprite);
}

// The foreign checkpoint is itself active and gets a valid aircraft collider; what silences it is
// that its mission is not the running one. The pass must not be handed to the running script
// either.
TEST_F(TriggerPoints, PointsOfAnotherMissionObjectStaySilent) {
    // A checkpoint built for a script that is not the running one.
    GameObject* other = GameObject::Create("Mission 9");
    other->SetActive(false);
    auto* sleeping = other->AddComponent<Listener>();
    auto* foreign = GameObject::Create("Foreign")->AddComponent<Checkpoint>();
    foreign->mission = sleeping;
    foreign->OnTriggerEnter(PlaneCollider());
    EXPECT_EQ(sleeping->checkpoints, 0);
    EXPECT_EQ(script->checkpoints, 0);
    EXPECT_EQ(MissionSpecs::Running(), script);
}

// --- refuelling, radar, read-out ---------------------------------------------------------------

TEST(RefuellingArea, SlowMotionOnlyForItsFirstSecond) {
    Engine eng;
    ReFuelingArea* area = GameObject::Create("Area")->AddComponent<ReFuelingArea>();
    area->Inside(0.25f);
    EXPECT_TRUE(area->isRefueling);
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.2f);
    for (int i = 0; i < 3; ++i) area->Inside(0.25f);  // one second inside, all of it slow
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.2f);
    area->Inside(0.25f);
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.f);
    area->Leave();
    EXPECT_FALSE(area->isRefueling);
    area->Inside(0.02f);  // a second visit: the timer is spent
    EXPECT_TRUE(area->isRefueling);
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.f);
    // A failed EXPECT does not end the test, so the scale is put back by hand and cannot leak into
    // later tests.
    Time::setTimeScale(1.f);
}

// The arguments after the aircraft's position are its heading, the target, the range and the disc
// radius. A point 1500 away in a range of 3000 sits at half the radius, 75 of 150.
TEST(Radar, TargetsShowAroundTheAircraftNoseUpAndFarOnesOnTheRim) {
    const Vector3 me{100.f, 50.f, 100.f};
    // Ahead while heading north is up; heading east, a point to the north is on the left.
    Vector2 p = Minimap::DiscPosition(me, 0.f, me + Vector3{0.f, 0.f, 1500.f}, 3000.f, 150.f);
    EXPECT_NEAR(p.x, 0.f, 1e-3f);
    EXPECT_NEAR(p.y, 75.f, 1e-3f);
    p = Minimap::DiscPosition(me, 90.f, me + Vector3{0.f, 0.f, 1500.f}, 3000.f, 150.f);
    EXPECT_NEAR(p.x, -75.f, 1e-3f);
    EXPECT_NEAR(p.y, 0.f, 1e-3f);
    // 9000 is three times the range and would land at 450; it is held on the rim at 150.
    p = Minimap::DiscPosition(me, 0.f, me + Vector3{9000.f, 0.f, 0.f}, 3000.f, 150.f);
    EXPECT_NEAR(p.x, 150.f, 1e-3f);
}

// Distances come in metres: 1852 is one nautical mile, and 1.852 km prints as 1.85. The speed is
// cut to a whole number, so 12.7 reads 12 and not 13.
TEST(ReferenceDistanceText, NauticalMilesAndKilometres) {
    EXPECT_EQ(ReferenceDistance::DistanceText(1852.f), "DME 25L: 1.00 nm, 1.85 km");
    EXPECT_EQ(ReferenceDistance::SpeedText(12.7f), "Slew speed: 12");
}
