// Camera projection: where world points land on the viewport and the screen, and back.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/core/Core.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"

using namespace engine;

namespace {

// Checks the camera's projection arithmetic and its bookkeeping of active cameras without opening
// a window. SetUp feeds an 800 by 600 screen into the static Input state and makes one untagged
// camera with a 90 degree field of view, so expected values can be worked out by hand. The tests
// then place that camera, project points forward, and go back through ScreenToWorldPoint or a ray
// to see that both directions agree. The input feed outlives the engine, so it is reset on both
// sides of every test.
class CameraTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine = std::make_unique<Engine>();
        Input::Feed::Reset();
        // The size has to come after the reset, which would otherwise drop it and leave the
        // default screen size in force.
        Input::Feed::ScreenSize(800, 600);
        go = GameObject::Create("Camera");
        cam = go->AddComponent<Camera>();
        cam->fieldOfView = 90.f;  // tan(45°) = 1: a point at depth z and height z sits on the top edge
        cam->nearClipPlane = 0.5f;
        cam->farClipPlane = 1000.f;
    }
    void TearDown() override {
        engine.reset();
        Input::Feed::Reset();
    }
    std::unique_ptr<Engine> engine;
    GameObject* go = nullptr;
    Camera* cam = nullptr;
};

// One row of the projection table: a camera pose in metres and Euler degrees, a world point, and
// the viewport position it must give.
struct ProjectionCase {
    const char* what;
    Vector3 camPos;
    Vector3 camEuler;
    Vector3 world;
    Vector3 viewport;  // expected x, y (0..1) and z (metres in front)
};

TEST_F(CameraTest, WorldToViewportPointTable) {
    // At 90 degrees the view reaches as far up as it is deep, and a = 1.333 times that sideways.
    // At depth 10 the right edge is x = 13.33; a point at -5 * a is half way to the left edge, so
    // its viewport x is 0.5 - 0.25 = 0.25. With depth -10 the division flips the sign and gives
    // 0.75.
    const float a = 800.f / 600.f;  // aspect
    const ProjectionCase cases[] = {
        {"straight ahead is the centre", {0, 0, 0}, {0, 0, 0}, {0, 0, 10}, {0.5f, 0.5f, 10}},
        {"on the top edge at 45 degrees up", {0, 0, 0}, {0, 0, 0}, {0, 10, 10}, {0.5f, 1.f, 10}},
        {"on the right edge", {0, 0, 0}, {0, 0, 0}, {10 * a, 0, 10}, {1.f, 0.5f, 10}},
        {"half way to the bottom left", {0, 0, 0}, {0, 0, 0}, {-5 * a, -5, 10}, {0.25f, 0.25f, 10}},
        {"the camera's position is subtracted", {3, 4, 5}, {0, 0, 0}, {3, 4, 25}, {0.5f, 0.5f, 20}},
        {"turned right, +x is ahead", {0, 0, 0}, {0, 90, 0}, {10, 0, 0}, {0.5f, 0.5f, 10}},
        {"turned right, +z is on the left", {0, 0, 0}, {0, 90, 0}, {10, 0, 10 * a * 0.5f}, {0.25f, 0.5f, 10}},
        {"pitched down, below is ahead", {0, 0, 0}, {90, 0, 0}, {0, -10, 0}, {0.5f, 0.5f, 10}},
        {"behind the camera has negative depth", {0, 0, 0}, {0, 0, 0}, {0, 0, -10}, {0.5f, 0.5f, -10}},
        // Behind the camera the projection mirrors, as the editor's does: left comes out right.
        {"behind and left mirrors to the right", {0, 0, 0}, {0, 0, 0}, {-5 * a, 0, -10}, {0.75f, 0.5f, -10}},
    };
    for (const auto& c : cases) {
        // One camera serves all rows, so the full pose is set each time and nothing carries over
        // from the row before.
        go->transform()->SetPositionAndRotation(c.camPos, Quaternion::Euler(c.camEuler));
        Vector3 v = cam->WorldToViewportPoint(c.world);
        EXPECT_NEAR(v.x, c.viewport.x, 1e-3f) << c.what;
        EXPECT_NEAR(v.y, c.viewport.y, 1e-3f) << c.what;
        EXPECT_NEAR(v.z, c.viewport.z, 1e-3f) << c.what;
    }
}

TEST_F(CameraTest, ScreenPointsArePixelsFromTheBottomLeftOfTheCameraRect) {
    Vector3 centre = cam->WorldToScreenPoint({0, 0, 10});
    EXPECT_NEAR(centre.x, 400.f, 1e-2f);
    EXPECT_NEAR(centre.y, 300.f, 1e-2f);
    Vector3 top = cam->WorldToScreenPoint({0, 10, 10});
    EXPECT_NEAR(top.y, 600.f, 1e-2f);

    // A camera on the right half of the screen maps its centre to the middle of that half.
    cam->rect = {0.5f, 0.f, 0.5f, 1.f};
    // The aspect comes from the camera's own part of the screen: half of 800 is 400 wide, by 600
    // high, so 0.667 and no longer 1.333.
    EXPECT_NEAR(cam->aspect(), 400.f / 600.f, 1e-5f);
    Vector3 half = cam->WorldToScreenPoint({0, 0, 10});
    // The rect starts at pixel 400 and is 400 wide, so its centre is 400 + 200 = 600 in
    // whole-screen pixels.
    EXPECT_NEAR(half.x, 600.f, 1e-2f);
    EXPECT_NEAR(half.y, 300.f, 1e-2f);
}

TEST_F(CameraTest, ScreenToWorldPointInvertsWorldToScreenPoint) {
    go->transform()->SetPositionAndRotation({10, 50, -30}, Quaternion::Euler(20, 35, 10));
    const Vector3 points[] = {{12, 48, -10}, {40, 60, 0}, {-5, 30, 20}};
    for (const Vector3& p : points) {
        Vector3 s = cam->WorldToScreenPoint(p);
        // The depth in s.z is what lets the inverse choose one point along the pixel's ray, and a
        // point behind the camera would make a poor round trip to test.
        ASSERT_GT(s.z, 0.f);
        Vector3 back = cam->ScreenToWorldPoint(s);
        EXPECT_NEAR(back.x, p.x, 1e-2f);
        EXPECT_NEAR(back.y, p.y, 1e-2f);
        EXPECT_NEAR(back.z, p.z, 1e-2f);
    }
}

TEST_F(CameraTest, ViewportRayPassesThroughThePointItWasCastAt) {
    go->transform()->SetPositionAndRotation({0, 5, 0}, Quaternion::Euler(10, -20, 0));
    Vector3 target{-8, 2, 30};
    Vector3 v = cam->WorldToViewportPoint(target);
    Ray r = cam->ViewportPointToRay(v);
    EXPECT_NEAR(r.direction.magnitude(), 1.f, 1e-5f);
    // The target lies on the ray: its distance to the line is zero.
    Vector3 toTarget = target - r.origin;
    // This dot product is the distance along the ray only because the direction has unit length,
    // which is checked first. Taking that part away from toTarget leaves the offset at right
    // angles to the ray.
    Vector3 along = r.direction * Vector3::Dot(toTarget, r.direction);
    EXPECT_LT((toTarget - along).magnitude(), 1e-2f);
    EXPECT_GT(Vector3::Dot(toTarget, r.direction), 0.f) << "the ray points towards the target";
    // The ray starts on the near plane.
    EXPECT_NEAR(Vector3::Dot(r.origin - go->transform()->position(), go->transform()->forward()),
                cam->nearClipPlane, 1e-3f);
}

TEST_F(CameraTest, MainIsTheEnabledCameraTaggedMainCamera) {
    EXPECT_EQ(Camera::main(), nullptr) << "untagged cameras are not the main camera";
    EXPECT_EQ(Camera::allCamerasCount(), 1);
    auto* mainGo = GameObject::Create("Main");
    mainGo->setTag("MainCamera");
    auto* mainCam = mainGo->AddComponent<Camera>();
    EXPECT_EQ(Camera::main(), mainCam);
    EXPECT_EQ(Camera::allCamerasCount(), 2);
    mainCam->setEnabled(false);
    EXPECT_EQ(Camera::main(), nullptr);
    EXPECT_EQ(Camera::allCamerasCount(), 1);
    mainCam->setEnabled(true);
    // The component is switched on again first, so the inactive object alone is what removes it
    // from Camera::main.
    mainGo->SetActive(false);
    EXPECT_EQ(Camera::main(), nullptr) << "a camera on an inactive object does not count";
    mainGo->SetActive(true);
    Object::Destroy(mainGo);
    // A frame runs before the counts are read, so the destruction has been carried out by then;
    // the fixture's own untagged camera is the one left.
    engine->Step();
    EXPECT_EQ(Camera::main(), nullptr);
    EXPECT_EQ(Camera::allCamerasCount(), 1);
}

TEST_F(CameraTest, HeadlessScreenHasADefaultSize) {
    // Drops the 800 by 600 given in SetUp, so the camera has to fall back on its default size.
    Input::Feed::Reset();
    EXPECT_EQ(Camera::screenWidth(), Camera::kDefaultScreenWidth);
    EXPECT_EQ(Camera::screenHeight(), Camera::kDefaultScreenHeight);
    Vector3 c = cam->WorldToScreenPoint({0, 0, 5});
    EXPECT_NEAR(c.x, Camera::kDefaultScreenWidth / 2.f, 1e-2f);
}

}  // namespace
