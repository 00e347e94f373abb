// The chase camera: its six views, following, the intro swing, the double-speed pull-back,
// the end shots, and the small parts around it.
#include <gtest/gtest.h>

#include <cmath>

#include "FlightRigFixture.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/ScreenEffects.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "flight/AeroplaneCustomeController.h"
#include "flight/AircraftSystems.h"
#include "flight/CameraFollow.h"
#include "flight/CameraOrbit.h"
#include "flight/CameraShaker.h"
#include "flight/CameraViewPortForBullet.h"
#include "flight/CameraViewPortForMissile.h"
#include "flight/CloudScript.h"
#include "flight/FadeEffect.h"
#include "flight/InputController.h"
#include "flight/MinimapCamera.h"
#include "flight/MyCamera.h"
#include "flight/SwipeRotation.h"
#include "flight/switchCamera.h"

using namespace contrail;
using namespace engine;

namespace {

// Compares each axis on its own, so the distance between the points may be somewhat larger than
// tol. A tol of 0 asks for equal coordinates.
void ExpectNear(const Vector3& a, const Vector3& b, float tol = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

/// The rig as the flight builds it, following an aircraft that has a cockpit camera.
class Rig : public aircrafttest::FlightRig {
protected:
    // The scene content has to be in build before the base SetUp runs, since that call loads the
    // scene, which invokes build, and then steps the first frame. The hub already exists when
    // build runs, so the sound counters can subscribe there.
    void SetUp() override {
        build = [this] {
            plane = GameObject::Create("Plane");
            plane->setTag("Player");
            plane->transform()->setPosition({0, 300, 0});
            auto* body = plane->AddComponent<Rigidbody>();
            // Without gravity the aircraft keeps its height, so the positions the tests work out
            // from it stay valid over many seconds of frames.
            body->setUseGravity(false);
            model = plane->AddComponent<AeroplaneCustomeController>();
            controls = plane->AddComponent<InputController>();
            cockpit = GameObject::Create("Cockpit", plane->transform());
            cockpit->AddComponent<Camera>();
            cockpit->SetActive(false);
            rig = BuildCameraRig({});
            // Set while the scene is being built, ahead of the first frame, so the rig's start
            // already knows whether to play the intro.
            rig->setIsLevelStartEffect(introDone);
            crossHair = GameObject::Create("CrossHair");
            crossHair->SetActive(false);
            rig->crossHair = crossHair;
            // Comes after the crosshair and the intro flag are in place. Tests call it again to
            // hand the rig another cockpit or a changed aircraft.
            rig->SetAircraft(plane, cockpit, model, controls, 40.f);
            hub->intriorSoundOn.Subscribe(this, "count", [this] { ++soundOn; });
            hub->intriorSoundOFF.Subscribe(this, "count", [this] { ++soundOff; });
        };
        FlightRig::SetUp();
    }
    Camera* Exterior() const { return rig->ExteriorCamera(); }

    // Read when build runs, not when it is assigned. A derived fixture can therefore change it
    // before calling this SetUp.
    bool introDone = true;
    GameObject* plane = nullptr;
    GameObject* cockpit = nullptr;
    GameObject* crossHair = nullptr;
    AeroplaneCustomeController* model = nullptr;
    InputController* controls = nullptr;
    CameraFollow* rig = nullptr;
    int soundOn = 0, soundOff = 0;
};

TEST_F(Rig, EachViewSetsCamerasCrosshairSwipeAndCockpitSound) {
    struct Case {
        CameraType type;
        bool exterior, interior, crosshair, swipe, inside;
        float planeDistance;
    };
    // MoveYAxis is not in the table because what it shows depends on the view before it; the next
    // test covers it.
    const Case cases[] = {
        {CameraType::MoveAllAxis, true, false, true, false, false, 0.5f},
        {CameraType::Normal, true, false, true, false, false, 0.5f},
        {CameraType::Interior, false, true, false, false, true, 0.1f},
        {CameraType::Static, true, false, false, false, false, 0.5f},
        {CameraType::Swipeable, true, false, false, true, false, 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        crossHair->SetActive(!c.crosshair);  // the view must set it, not leave it
        // The counters run on through all the cases, so each case compares against the values
        // taken just before its own click.
        const int on = soundOn, off = soundOff;
        rig->CameraButtonClick(static_cast<int>(c.type));
        EXPECT_EQ(rig->_cameraType, c.type);
        EXPECT_EQ(Exterior()->enabled(), c.exterior);
        EXPECT_EQ(cockpit->activeSelf(), c.interior);
        if (c.type != CameraType::Swipeable) {
            EXPECT_EQ(crossHair->activeSelf(), c.crosshair);
        }
        EXPECT_EQ(rig->_swipeRotation->enabled(), c.swipe);
        EXPECT_EQ(MyCamera::current.get(), c.inside ? cockpit->GetComponent<Camera>() : Exterior());
        EXPECT_EQ(rig->yokeCanvasCamera.get(), MyCamera::current.get());
        // Each view in the table raises one of the two sound events once and leaves the other
        // alone.
        EXPECT_EQ(soundOn - on, c.inside ? 1 : 0);
        EXPECT_EQ(soundOff - off, c.inside ? 0 : 1);
        EXPECT_FLOAT_EQ(rig->yokeCanvasPlaneDistance, c.planeDistance);
    }
}

TEST_F(Rig, MoveYAxisLeavesCamerasCrosshairAndSoundsAsThePreviousViewSetThem) {
    // Starting from the cockpit makes the check meaningful: there the outside camera is off and
    // the plane distance is 0.1, so a view that set up the outside state would be noticed.
    rig->CameraButtonClick(static_cast<int>(CameraType::Interior));
    const int on = soundOn, off = soundOff;
    rig->CameraButtonClick(static_cast<int>(CameraType::MoveYAxis));
    EXPECT_FALSE(Exterior()->enabled());
    EXPECT_TRUE(cockpit->activeSelf());
    EXPECT_EQ(MyCamera::current.get(), cockpit->GetComponent<Camera>());
    EXPECT_EQ(soundOn, on);
    EXPECT_EQ(soundOff, off);
    EXPECT_FLOAT_EQ(rig->yokeCanvasPlaneDistance, 0.1f);
}

TEST_F(Rig, AnAircraftWithoutCockpitStaysOutside) {
    // With no interior camera the request for the cockpit ends in Normal, with the outside camera
    // on, instead of leaving no view at all.
    rig->InteriorCamera.reset();
    rig->CameraButtonClick(static_cast<int>(CameraType::Interior));
    EXPECT_EQ(rig->_cameraType, CameraType::Normal);
    EXPECT_TRUE(Exterior()->enabled());
}

// The scene names the sea as the chase camera's floor; an aircraft's cockpit camera looks out
// over the same one from the moment the rig takes it on.
TEST_F(Rig, TheCockpitCameraTakesTheChaseCamerasFloor) {
    // The floor is optional and starts out empty. It is copied when SetAircraft runs, so the chase
    // camera's value has to be set before that call, as is done below for the second cockpit.
    EXPECT_FALSE(cockpit->GetComponent<Camera>()->skyFloor);
    Exterior()->skyFloor = 36.f;
    GameObject* other = GameObject::Create("Other Cockpit", plane->transform());
    auto* inside = other->AddComponent<Camera>();
    rig->SetAircraft(plane, other, model, controls, 40.f);
    // Stops the test here if the value is missing, because the next line dereferences it.
    ASSERT_TRUE(inside->skyFloor);
    EXPECT_FLOAT_EQ(*inside->skyFloor, 36.f);
}

TEST_F(Rig, NormalViewSitsBehindAndAboveAtTheStartingDistance) {
    rig->CameraButtonClick(static_cast<int>(CameraType::Normal));
    // A quarter turn makes sure that the heading is really followed; with a heading of 0 a rig
    // that ignored it could pass.
    plane->transform()->setRotation(Quaternion::Euler(0, 90, 0));
    // Pitch and distance are eased over many frames, so 480 frames are given for them to settle
    // before the exact pose is compared.
    Seconds(8.f);
    Transform* t = rig->transform();
    const Vector3 e = t->eulerAngles();
    EXPECT_NEAR(e.y, 90.f + rig->yAngle, 1e-2f);
    EXPECT_NEAR(e.x, rig->Angle, 0.1f);  // pitch settled on the aircraft's pitch + Angle
    EXPECT_NEAR(e.z, 0.f, 1e-3f);
    EXPECT_NEAR(rig->currentDistance, rig->startingDistance, 0.01f);
    // The camera's own backward direction. The expected place is the aircraft plus an offset of
    // xpos and height along the world axes, which does not turn with the aircraft, plus
    // currentDistance along this direction.
    const Vector3 back = t->rotation() * Vector3{0, 0, -1};
    ExpectNear(t->position(), plane->transform()->position() + Vector3{rig->xpos, rig->height, 0} +
                                  back * rig->currentDistance);
}

TEST_F(Rig, MoveAllAxisFollowsTheRollButNormalDoesNot) {
    plane->transform()->setRotation(Quaternion::Euler(0, 0, 30));
    rig->CameraButtonClick(static_cast<int>(CameraType::MoveAllAxis));
    Seconds(5.f);
    // DeltaAngle takes the short way round, so an angle just under 360 counts as close to 0. The
    // roll is eased in over seconds here, while Normal has dropped it after a single frame.
    EXPECT_NEAR(Mathf::DeltaAngle(rig->transform()->eulerAngles().z, 30.f), 0.f, 0.5f);
    rig->CameraButtonClick(static_cast<int>(CameraType::Normal));
    Frames(1);
    EXPECT_NEAR(Mathf::DeltaAngle(rig->transform()->eulerAngles().z, 0.f), 0.f, 1e-2f);
}

TEST_F(Rig, CockpitViewNeitherMovesNorTurnsTheRig) {
    rig->CameraButtonClick(static_cast<int>(CameraType::Interior));
    // Lets the change of view take effect first, so that the recorded pose is the one that has to
    // hold.
    Frames(2);
    const Vector3 p = rig->transform()->position();
    const Quaternion q = rig->transform()->rotation();
    plane->transform()->setPosition({50, 320, 40});
    plane->transform()->setRotation(Quaternion::Euler(10, 45, 20));
    Frames(30);
    ExpectNear(rig->transform()->position(), p);
    EXPECT_LT(Quaternion::Angle(rig->transform()->rotation(), q), 1e-3f);
}

TEST_F(Rig, StaticViewIsPlacedAheadOfTheAircraftAndOnlyTurnsToWatchIt) {
    Transform* a = plane->transform();
    rig->CameraButtonClick(static_cast<int>(CameraType::Static));
    // Worked out from the pose at the moment of the click, so it must be computed before the
    // aircraft moves. For an aircraft at (0, 300, 0) facing along z this is (5, 305, 100).
    const Vector3 placed = a->position() + a->forward() * 100.f + a->up() * 5.f + a->right() * 5.f;
    ExpectNear(rig->transform()->position(), placed);
    // Flying 60 of the 100 units towards the camera changes the line of sight a good deal: in that
    // example it becomes (-5, -5, -40) before normalising, while the camera's place must not
    // change.
    a->setPosition(a->position() + Vector3{0, 0, 60});
    Frames(10);
    ExpectNear(rig->transform()->position(), placed);
    const Vector3 look = (a->position() - placed).normalized();
    ExpectNear(rig->transform()->forward(), look);
}

TEST_F(Rig, FrozenCameraStillTurnsButStaysInPlace) {
    Frames(30);
    // Freezing holds the position only. The heading below still follows the aircraft to 60 degrees
    // plus yAngle.
    rig->camFreeze();
    const Vector3 p = rig->transform()->position();
    plane->transform()->setPosition({0, 300, 200});
    plane->transform()->setRotation(Quaternion::Euler(0, 60, 0));
    Frames(10);
    ExpectNear(rig->transform()->position(), p);
    EXPECT_NEAR(rig->transform()->eulerAngles().y, 60.f + rig->yAngle, 1e-2f);
}

TEST_F(Rig, HoldingTheRollButtonLevelsTheRigAndRestoresItsHeight) {
    rig->CameraButtonClick(static_cast<int>(CameraType::MoveAllAxis));
    plane->transform()->setRotation(Quaternion::Euler(10, 30, 40));
    // Moved away from the starting height on purpose, so that its return can be seen.
    rig->height = 9.f;
    // While this flag is set only the heading is taken from the aircraft: of the pitch 10, heading
    // 30 and roll 40 above, the rig keeps 30 plus yAngle, with pitch and roll at 0 after one
    // frame.
    controls->isRollingg = true;
    Frames(1);
    const Vector3 e = rig->transform()->eulerAngles();
    EXPECT_NEAR(Mathf::DeltaAngle(e.x, 0.f), 0.f, 1e-3f);
    EXPECT_NEAR(Mathf::DeltaAngle(e.z, 0.f), 0.f, 1e-3f);
    EXPECT_NEAR(e.y, 30.f + rig->yAngle, 1e-2f);
    EXPECT_FLOAT_EQ(rig->height, rig->startingHieght);
}

TEST_F(Rig, DoubleSpeedEasesTwoUnitsFurtherBackAndReturnsWhenItEnds) {
    // The distance has to be at rest first, or the remaining easing would mix with the pull-back
    // measured below. From rest, the first frame then adds about 2 / 60, or 0.033 units.
    Seconds(10.f);
    const float d0 = rig->startingDistance;
    ASSERT_NEAR(rig->currentDistance, d0, 1e-3f);
    rig->set2xSpeedEffect(2.f, true);
    EXPECT_TRUE(rig->is2xEffect);
    const float before = rig->currentDistance;
    Frames(1);
    // One frame moves the distance by dt of the way towards its new mark.
    EXPECT_NEAR(rig->currentDistance, before + (d0 + 2.f - before) * kDt, 1e-4f);
    // Far longer than the 2 passed in, and the distance still sits at its new mark: the pull-back
    // lasts until the separate off call.
    Seconds(10.f);
    EXPECT_NEAR(rig->currentDistance, d0 + 2.f, 0.01f);
    rig->set2xSpeedEffectOff(2.f, true);
    EXPECT_FALSE(rig->is2xEffect);
    EXPECT_TRUE(rig->is2xEffectOff);
    // The return has a flag of its own, which clears itself after the 2 seconds given to the off
    // call. The distance needs longer than that to settle, hence the further ten seconds.
    Seconds(2.5f);
    EXPECT_FALSE(rig->is2xEffectOff);
    Seconds(10.f);
    EXPECT_NEAR(rig->currentDistance, d0, 0.01f);
}

TEST_F(Rig, SpeedStreaksShowWithDoubleSpeedAndAreHiddenAfterItsTime) {
    GameObject* streaks = rig->_speedCameraEffect.get();
    ASSERT_NE(streaks, nullptr);
    rig->set2xSpeedEffect(2.f, true);
    EXPECT_TRUE(streaks->activeSelf());
    // The samples at 1.5 and 2.5 seconds lie on either side of the 2 seconds asked for.
    Seconds(1.5f);
    EXPECT_TRUE(streaks->activeSelf());
    Seconds(1.f);
    EXPECT_FALSE(streaks->activeSelf());
}

TEST_F(Rig, MotionBlurRunsForItsTimeAndStops) {
    MotionBlur* blur = rig->_motionBlur.get();
    ASSERT_NE(blur, nullptr);
    EXPECT_FALSE(blur->enabled());
    rig->setActiveMotionBlur(2.f);
    EXPECT_TRUE(blur->enabled());
    // 114 frames are still inside the 2 seconds, and the 12 frames that follow bring the total to
    // 126, just past them.
    Seconds(1.9f);
    EXPECT_TRUE(blur->enabled());
    Seconds(0.2f);
    EXPECT_FALSE(blur->enabled());
}

TEST_F(Rig, MissionCompleteShotDriftsAndWatchesTheAircraft) {
    Frames(5);
    rig->MissionCompleteCamera();
    const Vector3 p = rig->transform()->position();
    Frames(10);
    // The drift is a fixed step per frame, not scaled by the frame time: ten steps of a tenth give
    // (1, 0.5, -1).
    ExpectNear(rig->transform()->position(), p + Vector3{1.f, 0.5f, -1.f} * 0.1f * 10.f);
    ExpectNear(rig->transform()->forward(),
               (plane->transform()->position() - rig->transform()->position()).normalized(), 2e-2f);
    EXPECT_FLOAT_EQ(rig->currentDistance, 10.f);
    rig->reSetCamera();
    EXPECT_FALSE(rig->isMissionComplete);
}

TEST_F(Rig, DestroyedShotStartsThreeAboveTheWreckAndDriftsSlowly) {
    // Begins in the cockpit so that the shot has to change the view and bring back the outside
    // camera by itself.
    rig->CameraButtonClick(static_cast<int>(CameraType::Interior));
    GameObject* wreck = GameObject::Create("Wreck");
    wreck->transform()->setPosition({100, 40, 100});
    rig->AeroplaneDestroyCamera(wreck);
    EXPECT_TRUE(rig->isAeroplaneDestroy);
    EXPECT_EQ(rig->_cameraType, CameraType::MoveAllAxis);
    EXPECT_TRUE(Exterior()->enabled());
    EXPECT_EQ(rig->targetObj.get(), wreck);
    // The rig jumps to the wreck at once, without easing and before any frame has run: 40 plus 3
    // is 43.
    ExpectNear(rig->transform()->position(), {100, 43, 100});
    // Fifty steps of 0.02 add up to a factor of 1, so the whole drift is (1, 0.1, -1). The mission
    // complete shot covers the same sideways distance in ten frames.
    Frames(50);
    ExpectNear(rig->transform()->position(),
               Vector3{100, 43, 100} + Vector3{1.f, 0.1f, -1.f} * 0.02f * 50.f);
    EXPECT_FLOAT_EQ(rig->currentDistance, 10.f);
}

TEST_F(Rig, NothingMovesWithoutATarget) {
    Frames(5);
    Object::Destroy(plane);
    Frames(1);  // gone at the end of this frame
    // Taken after the frame that removes the aircraft, so that frame's last following move is not
    // counted. The plane pointer must not be used from here on.
    const Vector3 p = rig->transform()->position();
    Frames(20);
    ExpectNear(rig->transform()->position(), p);
}

TEST_F(Rig, CloudsShowAbove100MetresWithDensityFromHeightAndSpeedFromSpeed) {
    GameObject* cloudObj = rig->_cloudEffect->gameObject();
    auto* ps = cloudObj->GetComponent<ParticleSystem>();
    model->Move(0, 0, 0, 0, false);  // publishes the altitude: 300 m, no sea in this scene
    Frames(1);
    EXPECT_TRUE(cloudObj->activeSelf());
    EXPECT_NEAR(ps->startColor.a, 300.f * 0.001f, 1e-5f);
    EXPECT_NEAR(ps->simulationSpeed, model->ForwardSpeed() * 0.04f, 1e-5f);
    // Below the limit of 100, so the clouds go away. Move has to be called again after each change
    // of height, since it is what publishes the altitude the rig reads.
    plane->transform()->setPosition({0, 80, 0});
    model->Move(0, 0, 0, 0, false);
    Frames(1);
    EXPECT_FALSE(cloudObj->activeSelf());
    // The clouds are hidden when the cockpit view begins, and 500 metres would show them in an
    // outside view, so staying hidden proves that this view does not touch them.
    rig->CameraButtonClick(static_cast<int>(CameraType::Interior));
    plane->transform()->setPosition({0, 500, 0});
    model->Move(0, 0, 0, 0, false);
    Frames(1);
    EXPECT_FALSE(cloudObj->activeSelf()) << "the cockpit view leaves the clouds alone";
}

TEST(CloudScript, ChangeSpeedEffectKeepsTheColourAndSetsAlphaAndSimulationSpeed) {
    Engine eng;
    SceneManager::ClearRegistry();
    SceneManager::RegisterScene("c", [](Scene&) {});
    SceneManager::LoadScene("c");
    eng.Step();
    GameObject* go = GameObject::Create("Clouds");
    auto* ps = go->AddComponent<ParticleSystem>();
    ps->startColor = {0.2f, 0.4f, 0.6f, 1.f};
    auto* c = go->AddComponent<CloudScript>();
    // The first argument drives the simulation speed, 50 × 0.04 = 2, and the second the alpha, 400
    // × 0.001 = 0.4. The three different colour values would reveal a channel that was overwritten
    // or swapped.
    c->ChangeSpeedEffect(50.f, 400.f);
    EXPECT_FLOAT_EQ(ps->startColor.r, 0.2f);
    EXPECT_FLOAT_EQ(ps->startColor.g, 0.4f);
    EXPECT_FLOAT_EQ(ps->startColor.b, 0.6f);
    EXPECT_FLOAT_EQ(ps->startColor.a, 0.4f);
    EXPECT_FLOAT_EQ(ps->simulationSpeed, 2.f);
    SceneManager::ClearRegistry();
}

// --- the intro ------------------------------------------------------------------------------

class Intro : public Rig {
protected:
    void SetUp() override {
        // Has to come before the base call, which runs the scene building that reads it.
        introDone = false;
        Rig::SetUp();
    }
};

TEST_F(Intro, IsPreparedWithTheHudHiddenAndTheCameraSwungRound) {
    // The fixture's first frame has run Start.
    // and one frame of the swing.
    EXPECT_FALSE(rig->isLevelStartEffect());
    const float d = rig->startingDistance;
    // Each value has made one easing step from its prepared start, at a rate of its own. With a
    // final angle of 0, for example, the swing goes from 270 to 270 × (1 - 0.3 / 60) = 268.65
    // degrees.
    EXPECT_NEAR(rig->distance, Mathf::Lerp(0.7f * d, d, kDt * 0.2f), 1e-5f);
    EXPECT_NEAR(rig->yAngle, Mathf::Lerp(270.f, rig->startingYAngle, kDt * 0.3f), 1e-4f);
    EXPECT_NEAR(rig->currentDistance, Mathf::Lerp(rig->minimumDistance, d, kDt), 1e-5f);
}

TEST_F(Intro, SwingsRoundThenFadesAndHandsTheHudBack) {
    GameObject* blocker = GameObject::Create("Blocker");
    rig->clickBlocker = blocker;
    GameObject* hudObj = GameObject::Create("Hud");
    auto* group = hudObj->AddComponent<CanvasGroup>();
    // Put at 0 by hand, so that the 1 expected after the fade can only come from the rig.
    group->alpha = 0.f;
    rig->hudCanvasGroup = group;
    FadeEffect* fade = rig->_fadeEffect.get();
    ASSERT_NE(fade, nullptr);

    float swing = 0.f;
    // Steps frame by frame to find when the angle passes 40, the point where the swing gives way
    // to the fade. Towards a final angle of 0 that takes ln(6.75) / 0.3, about 6.4 seconds. The
    // limit of 60 seconds ends the loop if the angle never gets there.
    while (rig->yAngle > 40.f && swing < 60.f) {
        Frames(1);
        swing += kDt;
    }
    // lerp at 0.3 × dt from 270 down past 40 takes about ln(230/40) / 0.3 seconds.
    EXPECT_NEAR(swing, std::log(270.f / 40.f) / 0.3f, 1.f);
    EXPECT_FALSE(rig->isLevelStartEffect());
    // The fade is not expected in the same frame that passes 40, so two frames are allowed for it
    // to start.
    Frames(2);
    EXPECT_TRUE(fade->gameObject()->activeSelf());
    EXPECT_TRUE(fade->isFading());
    // Slightly longer than the fade, whose phase grows by one per second and ends beyond 3.
    Seconds(3.2f);
    EXPECT_TRUE(rig->isLevelStartEffect());
    EXPECT_FLOAT_EQ(group->alpha, 1.f);
    EXPECT_FLOAT_EQ(rig->distance, rig->startingDistance);
    EXPECT_FLOAT_EQ(rig->yAngle, rig->startingYAngle);
    // The click blocker and the fade object are checked a little later than the HUD, after two
    // more frames.
    Frames(2);
    EXPECT_FALSE(blocker->activeSelf());
    EXPECT_FALSE(fade->gameObject()->activeSelf());
}

TEST_F(Intro, AHeadingOffsetOfFortyOrMoreNeverReachesTheFade) {
    // The angle eases down towards this value from above and so never drops below it. With 45 as
    // the goal it cannot pass the 40 that starts the fade, even after 3600 frames.
    rig->startingYAngle = 45.f;
    Seconds(60.f);
    EXPECT_FALSE(rig->isLevelStartEffect());
    EXPECT_GT(rig->yAngle, 40.f);
    EXPECT_FALSE(rig->_fadeEffect->gameObject()->activeSelf());
}

TEST_F(Intro, AnAirStartDeclaredLateSkipsTheRestAndRestoresTheView) {
    GameObject* blocker = GameObject::Create("Blocker");
    rig->clickBlocker = blocker;
    Frames(10);
    // Sets the flag from outside in the middle of the swing. The next frame puts distance and
    // angle straight to their final values instead of easing them, and removes the click blocker.
    rig->SetLevelStartEffect(true);
    Frames(1);
    EXPECT_FALSE(blocker->activeSelf());
    EXPECT_FLOAT_EQ(rig->distance, rig->startingDistance);
    EXPECT_FLOAT_EQ(rig->yAngle, rig->startingYAngle);
}

TEST(FadeEffectAlone, AlphaFollowsTheSineOfItsPhaseAndItPutsItselfAway) {
    Engine eng;
    SceneManager::ClearRegistry();
    SceneManager::RegisterScene("f", [](Scene&) {});
    SceneManager::LoadScene("f");
    eng.Step();
    GameObject* go = GameObject::Create("Fade");
    auto* img = go->AddComponent<Image>();
    auto* fade = go->AddComponent<FadeEffect>();
    // Switched off first, so that setFade has to wake the object itself.
    go->SetActive(false);
    fade->setFade();
    EXPECT_TRUE(go->activeSelf());
    eng.Step(0.25f);  // one long frame: phase 0.25
    EXPECT_NEAR(fade->phase, 0.25f, 1e-5f);
    EXPECT_NEAR(img->color.a, std::sin(0.25f) + 0.05f, 1e-5f);
    // Twelve steps of 0.25 make 3. A quarter is exact in binary, so no rounding builds up, and a
    // phase of exactly 3 still counts as fading.
    for (int i = 0; i < 11; ++i) eng.Step(0.25f);
    EXPECT_NEAR(fade->phase, 3.f, 1e-4f);
    EXPECT_TRUE(go->activeSelf());
    eng.Step(0.25f);  // passes 3
    eng.Step(0.25f);  // and puts itself away
    EXPECT_FALSE(go->activeSelf());
    // Phase and alpha are both back at 0, so the next setFade starts from the beginning.
    EXPECT_FLOAT_EQ(fade->phase, 0.f);
    EXPECT_FLOAT_EQ(img->color.a, 0.f);
    SceneManager::ClearRegistry();
}

// --- the shaker, the swipe look, the map camera, the view volumes ---------------------------

TEST_F(Rig, ShakeWandersInsideItsBoxAndStopsWhenSwitchedOff) {
    CameraShaker* s = rig->_cameraShake.get();
    Transform* cam = s->transform();
    // Limits to either side of the centre, one per axis: x stays within ±0.3 and y within ±0.2,
    // while z is not shaken.
    s->Distance = {0.3f, 0.2f};
    s->isCameraSHake = true;
    float maxX = 0.f;
    for (int i = 0; i < 240; ++i) {
        Frames(1);
        const Vector3 p = cam->localPosition();
        EXPECT_LE(std::fabs(p.x), 0.3f + 1e-5f);
        EXPECT_LE(std::fabs(p.y), 0.2f + 1e-5f);
        EXPECT_FLOAT_EQ(p.z, 0.f);
        maxX = std::max(maxX, std::fabs(p.x));
    }
    // The bounds above would also hold for a camera that never moved, so some real movement is
    // required too.
    EXPECT_GT(maxX, 0.01f);
    EXPECT_GT(s->currentShakeSpeed, 0.f);
    s->isCameraSHake = false;
    // One frame for the shaker to notice the flag. The camera then stays exactly where the shake
    // left it; it does not go back to the centre.
    Frames(1);
    const Vector3 held = cam->localPosition();
    Frames(20);
    EXPECT_FLOAT_EQ(s->currentShakeSpeed, 0.f);
    ExpectNear(cam->localPosition(), held, 0.f);
}

TEST_F(Rig, TimedShakeLastsItsTime) {
    CameraShaker* s = rig->_cameraShake.get();
    s->ShakeWithTime(0.2f);
    EXPECT_EQ(s->timedShakes(), 1);
    // 0.2 seconds are 12 frames: after 6 the shake is still running, after 16 it has ended and is
    // no longer counted.
    Frames(6);
    EXPECT_GT(s->transform()->localPosition().magnitude(), 0.f);
    Frames(10);
    EXPECT_EQ(s->timedShakes(), 0);
}

TEST_F(Rig, LookAroundDragTurnsTheRigWithinItsLimits) {
    SwipeRotation* swipe = rig->_swipeRotation.get();
    swipe->_swipeType = SwipeRotation::SwipeType::LookAround;
    rig->CameraButtonClick(static_cast<int>(CameraType::Swipeable));
    Frames(1);  // the look starts from where the rig points
    swipe->x = swipe->xx = 10.f;
    swipe->y = swipe->yy = 0.f;
    swipe->Drag({600.f, -60.f});  // right and down
    // The scale for one drag, using the last frame's time. The vertical part of the drag goes into
    // x with its sign turned, so -60 adds 60 × k, and the horizontal 600 adds 600 × k to y.
    const float k = swipe->SwipeRotateSpeed * Time::deltaTime();
    EXPECT_NEAR(swipe->x, 10.f + 60.f * k, 1e-3f);
    EXPECT_NEAR(swipe->y, 600.f * k, 1e-3f);
    // A drag far beyond any real one must stop at the limit.
    swipe->Drag({0.f, -100000.f});
    EXPECT_FLOAT_EQ(swipe->x, swipe->maxX);
    // The rig eases towards the dragged angles, so it needs time before its own rotation is
    // compared.
    Seconds(3.f);
    const Vector3 e = rig->transform()->localEulerAngles();
    EXPECT_NEAR(Mathf::DeltaAngle(e.x, swipe->maxX), 0.f, 0.1f);
    EXPECT_NEAR(Mathf::DeltaAngle(e.y, swipe->y), 0.f, 0.1f);
}

TEST_F(Rig, LookAtTargetDragOrbitsTheAircraftAndCalmsDown) {
    SwipeRotation* swipe = rig->_swipeRotation.get();
    rig->CameraButtonClick(static_cast<int>(CameraType::Swipeable));
    // If the distance were still easing, the radius would change without any drag and the
    // comparison with r0 would mean nothing.
    Seconds(10.f);  // the follow distance settles first
    const Vector3 centre = plane->transform()->position();
    const float r0 = Vector3::Distance(rig->transform()->position(), centre);
    const float heading0 = rig->transform()->eulerAngles().y;
    swipe->Drag({300.f, 0.f});
    EXPECT_GT(swipe->y, 0.f);
    Frames(30);
    // The same radius together with a changed heading means that the rig moved along a circle
    // round the aircraft and did not just turn on the spot.
    EXPECT_NEAR(Vector3::Distance(rig->transform()->position(), centre), r0, 1e-2f);
    EXPECT_GT(std::fabs(Mathf::DeltaAngle(heading0, rig->transform()->eulerAngles().y)), 1.f);
    // With no further drag the motion dies away by itself.
    Seconds(3.f);
    EXPECT_NEAR(swipe->y, 0.f, 1e-3f);
}

TEST_F(Rig, MinimapCameraHangsTwoHundredAboveItsTarget) {
    auto* map = GameObject::Create("MapCamera")->AddComponent<MinimapCamera>();
    map->target = plane->transform();
    plane->transform()->setPosition({12, 80, -7});
    Frames(1);
    // x and z are taken over from the target and 200 is added to its height: 80 becomes 280.
    ExpectNear(map->transform()->position(), {12, 280, -7});
}

TEST_F(Rig, ViewVolumesAnnounceEnemiesOnlyWhileThereIsAPlayer) {
    GameObject* enemy = GameObject::Create("Enemy");
    enemy->AddComponent<Rigidbody>()->setUseGravity(false);
    GameObject* part = GameObject::Create("Wing", enemy->transform());
    // The tag is on the child that carries the collider, while the names expected below are the
    // parent's: the events pass on the enemy as a whole, not the part that was touched.
    part->setTag("Enemy");
    auto* wing = part->AddComponent<BoxCollider>();
    GameObject* cloud = GameObject::Create("Cloud");
    auto* other = cloud->AddComponent<BoxCollider>();

    auto* missile = GameObject::Create("MissileView")->AddComponent<CameraViewPortForMissile>();
    auto* gun = GameObject::Create("BulletView")->AddComponent<CameraViewPortForBullet>();
    // One log for all four events, so it would also show a missile view raising the gun's events
    // or the other way round.
    std::vector<std::string> heard;
    hub->_enemyFound.Subscribe(this, "t",
                               [&](GameObject* g) { heard.push_back("found " + g->name()); });
    hub->_enemyGone.Subscribe(this, "t",
                              [&](GameObject* g) { heard.push_back("gone " + g->name()); });
    hub->_enemyFoundForBullet.Subscribe(
        this, "t", [&](GameObject* g) { heard.push_back("gun found " + g->name()); });
    hub->_enemyGoneForBullet.Subscribe(
        this, "t", [&](GameObject* g) { heard.push_back("gun gone " + g->name()); });

    // The trigger methods are called directly, so the test does not depend on shapes overlapping
    // in a physics step.
    missile->OnTriggerEnter(other);
    gun->OnTriggerEnter(other);
    EXPECT_TRUE(heard.empty()) << "an untagged collider is no enemy";
    missile->OnTriggerEnter(wing);
    gun->OnTriggerEnter(wing);
    missile->OnTriggerExit(wing);
    gun->OnTriggerExit(wing);
    EXPECT_EQ(heard, (std::vector<std::string>{"found Enemy", "gun found Enemy", "gone Enemy",
                                               "gun gone Enemy"}));

    heard.clear();
    Object::Destroy(plane);
    Frames(1);
    missile->OnTriggerEnter(wing);
    gun->OnTriggerEnter(wing);
    EXPECT_TRUE(heard.empty()) << "no player aircraft, no lock";
}

TEST_F(Rig, WeaponViewsAreOnOnlyForArmedAircraft) {
    GameObject* views = rig->weaponViews.get();
    ASSERT_NE(views, nullptr);
    EXPECT_FALSE(views->activeSelf());
    controls->isFighting = true;
    // Whether the aircraft is armed is looked at when the rig takes it on, so the flag has to be
    // set before this call.
    rig->SetAircraft(plane, cockpit, model, controls, 40.f);
    EXPECT_TRUE(views->activeSelf());
}

TEST_F(Rig, SwitchCameraSwapsTwoCamerasOnC) {
    auto* a = GameObject::Create("A")->AddComponent<Camera>();
    auto* b = GameObject::Create("B")->AddComponent<Camera>();
    // Exactly one of the two cameras is on at the start, so a swap can be told from both going on
    // or off.
    b->setEnabled(false);
    auto* sw = GameObject::Create("Switch")->AddComponent<switchCamera>();
    sw->camera1 = a;
    sw->camera2 = b;
    FeedFrame([] { Input::Feed::Key("c", true); });
    EXPECT_FALSE(a->enabled());
    EXPECT_TRUE(b->enabled());
    // No release was fed, so the key still counts as held in this frame.
    Frames(1);
    EXPECT_FALSE(a->enabled()) << "only a fresh press swaps";
}

TEST(CameraOrbitMaths, ClampAngleFoldsThenClamps) {
    struct Case {
        float in, out;
    };
    // A full turn is added or taken off before the limits apply: -380 + 360 = -20 and 370 - 360 =
    // 10. Clamping alone would give 80 for the second. 100 and -30 need no folding and go to the
    // nearer limit.
    for (Case c : {Case{-380.f, -20.f}, Case{370.f, 10.f}, Case{100.f, 80.f}, Case{-30.f, -20.f},
                   Case{45.f, 45.f}}) {
        SCOPED_TRACE(c.in);
        EXPECT_FLOAT_EQ(CameraOrbit::ClampAngle(c.in, -20.f, 80.f), c.out);
    }
}

TEST_F(Rig, OrbitCameraSitsAtItsDistanceAndZoomsWithTheWheel) {
    GameObject* go = GameObject::Create("Orbit");
    // Given before the component is added, so that the orbit begins from this direction, which the
    // expected position uses.
    go->transform()->setRotation(Quaternion::Euler(20, 30, 0));
    auto* orbit = go->AddComponent<CameraOrbit>();
    orbit->target = plane->transform();
    Frames(1);
    const Quaternion q = Quaternion::Euler(20, 30, 0);
    ExpectNear(go->transform()->position(),
               plane->transform()->position() + q * Vector3{0, 0, -5.f});
    // Fed from inside the frame, because wheel input given between frames would be aged before the
    // orbit could read it.
    FeedFrame([] { Input::Feed::MouseWheel({0.f, 1.f}); });
    EXPECT_NEAR(orbit->distance, 0.5f, 1e-4f) << "5 - 5 × 1, clamped to the minimum";
}

}  // namespace
