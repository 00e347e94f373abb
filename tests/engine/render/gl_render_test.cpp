// The real renderer through a real OpenGL context (Mesa's llvmpipe under Xvfb in CI): the
// picture must show the sky, the ground and the objects where the camera says they are.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "DisplayHarness.h"
#include "engine/core/Core.h"
#include "engine/core/DrawList2D.h"
#include "engine/platform/Window.h"
#include "engine/render/BlobShadow.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/LightSprites.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Png.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"
#include "engine/render/ScreenEffects.h"

using namespace engine;

namespace {

// Renders a few frames of a small scene into a hidden window, reads the picture back and compares
// colours at the places where the camera projects known points. Tests share a fixture that
// prepares an engine and an optional scene. They set up objects, call Open and then Step the
// engine before reading pixels from Renderer::current(). When the display harness has already run
// the test in a child process, the body returns at once. Render settings and the 2D draw list are
// global state, so the fixture clears them between tests.
struct Pixel {
    int r, g, b;
};

// Takes fractions of the picture, with row 0 at the top, and clamps them so that 1.0 lands on the
// last pixel. In a 320 by 180 image, (0.5, 0.97) reads column 160 of row 174. The image must hold
// at least one pixel, or the clamp's upper bound would fall below its lower one.
Pixel At(const Image& img, float fx, float fyFromTop) {
    int x = std::clamp(static_cast<int>(fx * img.width), 0, img.width - 1);
    int y = std::clamp(static_cast<int>(fyFromTop * img.height), 0, img.height - 1);
    const uint8_t* p = &img.rgba[(static_cast<size_t>(y) * img.width + x) * 4];
    return {p[0], p[1], p[2]};
}

class GLRender : public ::testing::Test {
protected:
    // There are three outcomes. A skip returns from here and googletest leaves the body out.
    // DoneInChild sets the flag that every body checks first, and the engine stays null. Otherwise
    // the settings go back to their defaults before a new engine is made.
    void SetUp() override {
        rendertest::Where w = rendertest::RunWithDisplay();
        if (w == rendertest::Where::Skip) GTEST_SKIP() << "no OpenGL under Xvfb";
        delegated = w == rendertest::Where::DoneInChild;
        if (delegated) return;
        RenderSettings::Reset();
        engine = std::make_unique<Engine>();
    }
    // Also runs after a skip or a delegated run, when resetting the null engine does nothing.
    // Quads or fog left in the globals would otherwise show up in the next test's picture.
    void TearDown() override {
        engine.reset();
        DrawList2D::main().Clear();
        RenderSettings::Reset();
    }
    /// A camera 20 m south of a red box on green ground, a blue sky above.
    void BuildScene() {
        RenderSettings::skybox.top = Color(0.1f, 0.3f, 0.9f);
        RenderSettings::skybox.horizon = Color(0.5f, 0.7f, 1.0f);
        auto* sun = GameObject::Create("Sun");
        sun->transform()->setEulerAngles({50, 30, 0});
        sun->AddComponent<Light>();

        auto* ground = GameObject::Create("Ground");
        ground->AddComponent<MeshFilter>()->sharedMesh = Shapes::Plane(400, 400, 4, 4, Color(0.2f, 0.7f, 0.2f));
        ground->AddComponent<MeshRenderer>()->setSharedMaterial(Material::Create());

        box = GameObject::Create("Box");
        // Four metres tall and centred at height 2, the box stands exactly on the ground. Tests
        // project this same point, (0, 2, 0), to find a pixel that must belong to the box.
        box->transform()->setPosition({0, 2, 0});
        box->AddComponent<MeshFilter>()->sharedMesh = Shapes::Box({4, 4, 4});
        boxRenderer = box->AddComponent<MeshRenderer>();
        boxRenderer->setSharedMaterial(Material::Create(Color(0.9f, 0.1f, 0.1f)));

        auto* camGo = GameObject::Create("Camera");
        camGo->setTag("MainCamera");
        // Looking down 1 m over 20 m tilts the view by about 3 degrees. The horizon therefore
        // passes just above the middle, which leaves sky in the top rows and ground in the bottom
        // ones.
        camGo->transform()->setPosition({0, 3, -20});
        camGo->transform()->LookAt(Vector3{0, 2, 0});
        cam = camGo->AddComponent<Camera>();
    }
    // The default size is tied to the tests: they divide screen points by 320 and 180 to get
    // fractions for At. Vsync is off so that stepping does not wait for a display. Callers assert
    // that the result is not null before they use the renderer.
    Window* Open(int w = 320, int h = 180) {
        WindowOptions o;
        o.hidden = true;
        o.width = w;
        o.height = h;
        o.vsync = false;
        Window* win = Window::Open(*engine, o);
        return win;
    }
    bool delegated = false;
    std::unique_ptr<Engine> engine;
    // These three stay null until BuildScene fills them, or until a test assigns its own camera to
    // cam. They are plain pointers that the fixture never deletes.
    GameObject* box = nullptr;
    MeshRenderer* boxRenderer = nullptr;
    Camera* cam = nullptr;
};

TEST_F(GLRender, SkyGroundAndBoxLandWhereTheCameraProjectsThem) {
    if (delegated) return;
    BuildScene();
    ASSERT_NE(Open(), nullptr);
    engine->Step();
    Image img;
    ASSERT_TRUE(Renderer::current()->ReadPixels(img));
    ASSERT_EQ(img.width, 320);
    ASSERT_EQ(img.height, 180);

    Pixel sky = At(img, 0.5f, 0.05f), ground = At(img, 0.5f, 0.97f);
    // The margin holds over the whole gradient: even the horizon colour has blue 0.5 above red,
    // about 127 of 255, and the top colour has 0.8, about 204.
    EXPECT_GT(sky.b, sky.r + 60) << "sky is blue at the top";
    EXPECT_GT(ground.g, ground.r + 40) << "ground is green at the bottom";
    EXPECT_GT(ground.g, ground.b + 40);

    // Screen points count y upwards from the bottom while At counts from the top, hence the 1 - y
    // / 180. A point at y = 135 becomes 0.25, which is row 45.
    Vector3 s = cam->WorldToScreenPoint({0, 2, 0});
    Pixel boxPx = At(img, s.x / 320.f, 1.f - s.y / 180.f);
    EXPECT_GT(boxPx.r, boxPx.g + 60) << "the box is red where the camera projects its centre";

    // A box 30 m to the side is out of view: nothing red at the screen's edges either.
    Pixel left = At(img, 0.02f, 0.5f);
    EXPECT_LT(left.r, left.g + 40);
}

// Built art and painted textures live in the driver once drawn: their arrays go, what is
// drawn stays. What was never drawn, or asked to be kept, keeps its arrays.
TEST_F(GLRender, DrawnArtLetsGoOfItsArraysAndKeepsDrawingFromTheDriversCopy) {
    if (delegated) return;
    BuildScene();
    auto paint = Texture2D::Create(4, 4, "Paint");
    paint->Fill(Color(0.95f, 0.1f, 0.1f));
    paint->releaseAfterUpload = true;
    auto material = Material::Create();
    material->mainTexture = paint;
    boxRenderer->setSharedMaterial(material);
    const std::shared_ptr<Mesh> boxMesh = box->GetComponent<MeshFilter>()->sharedMesh;
    // Counts and bounds are copied before the first frame, while the arrays still exist, so that
    // the mesh's answers after the release can be compared with them.
    const int vertices = boxMesh->vertexCount(), triangles = boxMesh->triangleCount();
    const Vector3 extents = boxMesh->bounds().extents;
    ASSERT_GT(vertices, 0);
    ASSERT_FALSE(boxMesh->vertices.empty());
    // One built the same way but out of view, and one the renderer is not asked to let go.
    GameObject* behind = GameObject::Create("Behind");
    // The camera stands at z = -20 and looks towards +z, so an object at z = -60 is behind it and
    // is never drawn.
    behind->transform()->setPosition({0, 2, -60});
    behind->AddComponent<MeshFilter>()->sharedMesh = Shapes::Box({2, 2, 2});
    behind->AddComponent<MeshRenderer>()->setSharedMaterial(Material::Create());
    GameObject* kept = GameObject::Create("Kept");
    // This one has to be in view: a mesh that was never drawn would keep its arrays anyway and
    // prove nothing about the flag. It sits 6 m aside at 20 m distance, about 17 degrees off the
    // view axis.
    kept->transform()->setPosition({6, 2, 0});
    auto keptMesh = Shapes::Box({1, 1, 1});
    keptMesh->releaseAfterUpload = false;
    kept->AddComponent<MeshFilter>()->sharedMesh = keptMesh;
    kept->AddComponent<MeshRenderer>()->setSharedMaterial(Material::Create());

    ASSERT_NE(Open(), nullptr);
    engine->Step();
    EXPECT_TRUE(boxMesh->released());
    EXPECT_TRUE(boxMesh->vertices.empty() && boxMesh->normals.empty() && boxMesh->indices.empty());
    EXPECT_EQ(boxMesh->vertexCount(), vertices);
    EXPECT_EQ(boxMesh->triangleCount(), triangles);
    // The submesh must remember its index count without the index array. A box of 12 triangles
    // still reports 36 here, although indices is empty.
    EXPECT_EQ(boxMesh->GetSubMesh(0).count, static_cast<uint32_t>(triangles * 3));
    EXPECT_EQ(boxMesh->bounds().extents, extents);
    EXPECT_TRUE(paint->released());
    EXPECT_TRUE(paint->pixels().empty());
    EXPECT_EQ(paint->width(), 4);
    const auto behindMesh = behind->GetComponent<MeshFilter>()->sharedMesh;
    EXPECT_FALSE(behindMesh->released()) << "never drawn: still readable";
    EXPECT_FALSE(behindMesh->vertices.empty());
    EXPECT_FALSE(keptMesh->released());
    EXPECT_FALSE(keptMesh->vertices.empty());

    // Frames later the box is drawn from the driver's copy, in its texture's red.
    engine->Step();
    engine->Step();
    Image img;
    ASSERT_TRUE(Renderer::current()->ReadPixels(img));
    Vector3 at = cam->WorldToScreenPoint({0, 2, 0});
    Pixel p = At(img, at.x / 320.f, 1.f - at.y / 180.f);
    EXPECT_GT(p.r, p.g + 60) << "the box still shows, red";
}

TEST_F(GLRender, MaterialSlotSwappedAtRunTimeChangesTheNextFrame) {
    if (delegated) return;
    BuildScene();
    ASSERT_NE(Open(), nullptr);
    // Draws the red box once before the swap, so a renderer that held on to the first material
    // would fail the blue check below.
    engine->Step();
    boxRenderer->setMaterial(0, Material::Create(Color(0.1f, 0.1f, 0.95f)));
    engine->Step();
    Image img;
    ASSERT_TRUE(Renderer::current()->ReadPixels(img));
    Vector3 s = cam->WorldToScreenPoint({0, 2, 0});
    Pixel p = At(img, s.x / 320.f, 1.f - s.y / 180.f);
    EXPECT_GT(p.b, p.r + 60);
}

TEST_F(GLRender, FlashCoversTheWorldAndTheInterfaceDrawsOverIt) {
    if (delegated) return;
    BuildScene();
    auto* flash = GameObject::Create("Flash")->AddComponent<ScreenFlash>();
    flash->color = Color::white();
    flash->alpha = 1.f;
    ASSERT_NE(Open(), nullptr);
    // Queued before the step because the renderer empties the list when it draws. The corner
    // sample below, at pixel (20, 15), is the middle of this quad. If the flash were drawn over
    // it, green would read near 255 instead of under 20.
    DrawList2D::main().AddQuad({0, 0, 40, 30}, Color(1, 0, 0, 1));  // top-left, in pixels
    engine->Step();
    Image img;
    ASSERT_TRUE(Renderer::current()->ReadPixels(img));
    Pixel mid = At(img, 0.5f, 0.5f), corner = At(img, 20.f / 320.f, 15.f / 180.f);
    EXPECT_GT(mid.r, 240);
    EXPECT_GT(mid.g, 240);
    EXPECT_GT(mid.b, 240);
    EXPECT_GT(corner.r, 240);
    EXPECT_LT(corner.g, 20) << "the interface quad is drawn over the flash, from the top left";
    EXPECT_TRUE(DrawList2D::main().batches().empty()) << "the renderer consumes the list";
}

TEST_F(GLRender, LensEffectsParticlesAndResizesKeepDrawing) {
    if (delegated) return;
    BuildScene();
    cam->gameObject()->AddComponent<MotionBlur>()->amount = 0.7f;
    cam->gameObject()->AddComponent<WaterDropEffect>()->Distortion = 1.f;
    auto* smoke = GameObject::Create("Smoke");
    smoke->transform()->setPosition({0, 5, 0});
    auto* ps = smoke->AddComponent<ParticleSystem>();
    ps->rateOverTime = 200;
    ps->startColor = Color(1, 1, 0, 1);
    ASSERT_NE(Open(), nullptr);
    Renderer* r = Renderer::current();
    for (int i = 0; i < 10; ++i) engine->Step();
    EXPECT_GT(r->stats().particles, 0);
    // The sizes run in sequence on one renderer, down to a single pixel and to no area at all. The
    // last must be a usable one, since its picture is read back and its 400 by 100 size checked.
    for (auto [w, h] : {std::pair{64, 48}, std::pair{1, 1}, std::pair{0, 0}, std::pair{400, 100}}) {
        r->Resize(w, h);
        engine->Step();
    }
    Image img;
    ASSERT_TRUE(r->ReadPixels(img));
    EXPECT_EQ(img.width, 400);
    EXPECT_EQ(img.height, 100);
    // Each pixel is packed into one 24-bit number, so the set counts distinct colours. A blank
    // frame would give 1, far below the 50 that a real picture has to exceed.
    std::set<uint32_t> colours;
    for (size_t i = 0; i < img.rgba.size(); i += 4)
        colours.insert(img.rgba[i] << 16 | img.rgba[i + 1] << 8 | img.rgba[i + 2]);
    EXPECT_GT(colours.size(), 50u);
}

// Drops on the lens at their strongest (and far past it, as a spray held on for minutes drives
// the value) bend and lighten the view a little: the sky stays blue, the ground green, the box
// red, and no drop paints a ball of some colour the world does not have.
TEST_F(GLRender, WaterDropsAtAnyStrengthLeaveTheWorldReadable) {
    if (delegated) return;
    BuildScene();
    auto* drops = cam->gameObject()->AddComponent<WaterDropEffect>();
    ASSERT_NE(Open(), nullptr);
    Renderer* r = Renderer::current();
    // Uses EXPECT because ASSERT cannot return from a lambda that yields an Image. A failed read
    // may therefore hand back an empty picture, which the emptiness and size assertions below
    // catch before the loop indexes both images together.
    auto frame = [&](float distortion) {
        drops->Distortion = distortion;
        engine->Step();
        Image img;
        EXPECT_TRUE(r->ReadPixels(img));
        return img;
    };
    const Image clean = frame(0.f);
    ASSERT_FALSE(clean.rgba.empty());
    const Vector3 s = cam->WorldToScreenPoint({0, 2, 0});
    for (float distortion : {20.f, 190.f, 5000.f}) {
        SCOPED_TRACE(distortion);
        const Image img = frame(distortion);
        ASSERT_EQ(img.rgba.size(), clean.rgba.size());
        double diff = 0;
        int wild = 0;
        for (size_t i = 0; i < img.rgba.size(); i += 4) {
            int d = 0;
            // Sums the change over red, green and blue. A pixel lightened by 40 in each channel
            // gives 120 and passes as a mild change, while one going from (100, 150, 240) to (250,
            // 20, 30) gives 490, over the limit of 330, and counts as wild.
            for (int c = 0; c < 3; ++c) d += std::abs(img.rgba[i + c] - clean.rgba[i + c]);
            diff += d;
            // A pixel turned to a colour far from every colour of the clean picture's kind:
            // saturated towards one channel that the scene did not show there.
            if (d > 3 * 110) ++wild;
        }
        const double pixels = static_cast<double>(img.rgba.size() / 4);
        EXPECT_LT(diff / pixels / 3.0, 18.0) << "mean change per channel";
        // Of the 57600 pixels in a 320 by 180 frame, fewer than 1728 may be wild.
        EXPECT_LT(wild / pixels, 0.03) << "share of pixels that changed beyond recognition";
        const Pixel sky = At(img, 0.5f, 0.05f), ground = At(img, 0.5f, 0.97f);
        EXPECT_GT(sky.b, sky.r + 40) << "the sky is still blue";
        EXPECT_GT(ground.g, ground.r + 30) << "the ground is still green";
        const Pixel boxPx = At(img, s.x / 320.f, 1.f - s.y / 180.f);
        EXPECT_GT(boxPx.r, boxPx.g + 40) << "the box is still red";
    }
    // Distortion still holds 5000 from the last round of the loop. The three checks fit a strength
    // of Distortion / 190 held between 0 and 1: 95 gives 0.5 and a negative value gives 0.
    EXPECT_FLOAT_EQ(drops->Strength(), 1.f);
    drops->Distortion = 95.f;
    EXPECT_FLOAT_EQ(drops->Strength(), 0.5f);
    drops->Distortion = -3.f;
    EXPECT_FLOAT_EQ(drops->Strength(), 0.f);
}

TEST_F(GLRender, ScreenshotIsAReadablePngOfTheFrame) {
    if (delegated) return;
    BuildScene();
    std::string path = ::testing::TempDir() + "contrail_gl_shot.png";
    // Removes a picture left by an earlier run, which could otherwise be read back and pass even
    // if nothing was written this time.
    std::remove(path.c_str());
    ASSERT_TRUE(RenderScreenshot(*engine, path, 0.5f, 256, 144));
    Image img;
    ASSERT_TRUE(ReadPng(path, img));
    EXPECT_EQ(img.width, 256);
    EXPECT_EQ(img.height, 144);
    Pixel sky = At(img, 0.5f, 0.05f), ground = At(img, 0.5f, 0.97f);
    EXPECT_NE(sky.b, ground.b);
    if (!std::getenv("CONTRAIL_KEEP_SHOT")) std::remove(path.c_str());
}

TEST_F(GLRender, ShadersCompileAsDesktopGLAndAsGLES3ForThePhones) {
    if (delegated) return;
    ASSERT_NE(Open(), nullptr);
    Renderer* r = Renderer::current();
    std::vector<std::string> errors;
    // Collects every log message whatever its level, so even a warning fails the test. The sink
    // refers to the local vector and must be removed before that goes out of scope. Only EXPECT
    // checks stand in between, so the removal is always reached.
    Log::SetSink([&](LogLevel, std::string_view m) { errors.emplace_back(m); });
    // An ES context knows no desktop GLSL; a desktop one with ES 3 compatibility knows both.
    if (!Renderer::usesGLES()) {
        EXPECT_TRUE(r->CompileShaders(false));
    }
    EXPECT_TRUE(r->CompileShaders(true)) << "GLSL ES 3.00 is what Android runs";
    Log::SetSink({});
    for (const auto& e : errors) ADD_FAILURE() << e;
}

TEST_F(GLRender, LightSpritesGlowAtTheirPointsAndStayVisibleFarAway) {
    if (delegated) return;
    auto* camGo = GameObject::Create("Night Camera");
    auto* night = camGo->AddComponent<Camera>();
    night->clearFlags = CameraClearFlags::SolidColor;
    night->backgroundColor = Color::black();
    // The far light lies about 5800 m away and has to stay inside the clip range. At that distance
    // a sprite of size 1 is much smaller than a pixel: with a 60 degree view, one of the 180 rows
    // covers about 32 m at depth 5000.
    night->farClipPlane = 20000.f;
    auto* lights = GameObject::Create("Runway Lights")->AddComponent<LightSprites>();
    lights->color = Color(1.f, 0.8f, 0.3f);
    lights->size = 1.f;
    lights->positions = {{0, 0, 20}, {-3000, 0, 5000}, {0, 0, -20}};  // near, far, behind
    ASSERT_NE(Open(), nullptr);
    engine->Step();
    Image img;
    ASSERT_TRUE(Renderer::current()->ReadPixels(img));
    for (const Vector3& p : {Vector3{0, 0, 20}, Vector3{-3000, 0, 5000}}) {
        Vector3 s = night->WorldToScreenPoint(p);
        Pixel px = At(img, s.x / 320.f, 1.f - s.y / 180.f);
        EXPECT_GT(px.r, 60) << "a light at " << p.x << ", " << p.z;
        EXPECT_GT(px.r, px.b) << "in its own colour";
    }
    Pixel corner = At(img, 0.05f, 0.05f);
    EXPECT_LT(corner.r + corner.g + corner.b, 10) << "the night stays dark around the lights";
}

TEST_F(GLRender, BlobShadowDarkensTheGroundUnderItsObject) {
    if (delegated) return;
    BuildScene();
    // Raised to 6 m and shrunk to a 1 m cube, the box no longer hides the ground below it. The
    // line of sight from the camera at height 3 down to the origin passes well beneath it.
    box->transform()->setPosition({0, 6, 0});
    box->transform()->setLocalScale({0.25f, 0.25f, 0.25f});
    ASSERT_NE(Open(), nullptr);
    Vector3 s = cam->WorldToScreenPoint({0, 0, 0});
    engine->Step();
    Image before;
    ASSERT_TRUE(Renderer::current()->ReadPixels(before));
    auto* shadow = box->AddComponent<BlobShadow>();
    shadow->size = {6, 6};
    engine->Step();
    Image after;
    ASSERT_TRUE(Renderer::current()->ReadPixels(after));
    Pixel a = At(before, s.x / 320.f, 1.f - s.y / 180.f), b = At(after, s.x / 320.f, 1.f - s.y / 180.f);
    EXPECT_LT(b.g + 20, a.g) << "the ground under the box is darker with its shadow";
    Pixel farA = At(before, 0.1f, 0.9f), farB = At(after, 0.1f, 0.9f);
    EXPECT_EQ(farA.g, farB.g) << "and nowhere else";
}

TEST_F(GLRender, ObjectsOutsideTheViewAreCulled) {
    if (delegated) return;
    BuildScene();
    for (int i = 0; i < 5; ++i) {
        auto* behind = GameObject::Create("Behind");
        behind->transform()->setPosition({0, 2, -60.f - i * 10});
        behind->AddComponent<MeshFilter>()->sharedMesh = Shapes::Box({1, 1, 1});
        behind->AddComponent<MeshRenderer>()->setSharedMaterial(Material::Create());
    }
    ASSERT_NE(Open(), nullptr);
    engine->Step();
    // The exact count also proves that the ground and the box were not culled. Draw calls have
    // only a lower bound, one for each of those two, since other passes may add more.
    EXPECT_EQ(Renderer::current()->stats().culled, 5);
    EXPECT_GE(Renderer::current()->stats().drawCalls, 2);
}

}  // namespace

namespace {
// Pixels of `a` and `b` that differ by more than `tolerance` in some channel.
int Differing(const Image& a, const Image& b, int tolerance) {
    // Counts a pixel once however many channels differ, and ignores alpha. A difference equal to
    // the tolerance does not count: with 8, a change of 9 is the first that does. An empty image
    // compares as 0 differences, so callers must check the read separately.
    int n = 0;
    for (size_t i = 0; i + 3 < a.rgba.size() && i + 3 < b.rgba.size(); i += 4)
        for (int c = 0; c < 3; ++c)
            if (std::abs(a.rgba[i + c] - b.rgba[i + c]) > tolerance) {
                ++n;
                break;
            }
    return n;
}
}  // namespace

TEST_F(GLRender, MultisamplingSmoothsTheEdgesAndLeavesTheRestAlone) {
    if (delegated) return;
    BuildScene();
    ASSERT_NE(Open(), nullptr);
    if (Renderer::current()->device().maxSamples < 4) GTEST_SKIP() << "the device cannot multisample";
    QualitySettings::antiAliasing = 1;
    engine->Step();
    Image plain, smooth, again;
    ASSERT_TRUE(Renderer::current()->ReadPixels(plain));
    QualitySettings::antiAliasing = 4;
    engine->Step();
    ASSERT_TRUE(Renderer::current()->ReadPixels(smooth));
    // Only the edges change: the box's outline against the ground and the sky, the horizon.
    const int changed = Differing(plain, smooth, 8);
    EXPECT_GT(changed, 30);
    // At 320 by 180 this allows fewer than 2880 changed pixels, a twentieth of the picture, which
    // is enough for outlines but not for a shift in whole surfaces.
    EXPECT_LT(changed, plain.width * plain.height / 20);
    // And back off, the frame is the plain one again.
    QualitySettings::antiAliasing = 1;
    engine->Step();
    ASSERT_TRUE(Renderer::current()->ReadPixels(again));
    EXPECT_EQ(Differing(plain, again, 2), 0);
    // TearDown does not touch QualitySettings, so the test restores it here.
    QualitySettings::Reset();
}

TEST_F(GLRender, StretchedParticlesDrawAsStreaksAlongTheirMotion) {
    if (delegated) return;
    auto* camGo = GameObject::Create("Camera");
    camGo->setTag("MainCamera");
    camGo->transform()->setPosition({0, 0, -20});
    auto* c = camGo->AddComponent<Camera>();
    c->clearFlags = CameraClearFlags::SolidColor;
    c->backgroundColor = Color::black();
    auto* ps = GameObject::Create("Rain")->AddComponent<ParticleSystem>();
    ps->simulationSpace = ParticleSystemSimulationSpace::World;
    ps->shape = ParticleSystemShape::Sphere;
    // With no radius and no start speed, the particle begins exactly at the origin and moves only
    // by startVelocity. The rate of 0 below leaves the single emitted particle alone in the
    // picture.
    ps->shapeRadius = 0.f;
    ps->startSpeed = 0.f;
    ps->startVelocity = {0.f, -20.f, 0.f};
    ps->startSize = 0.3f;
    ps->startLifetime = 10.f;
    ps->velocityStretch = 0.3f;  // six metres of fall
    ps->additive = true;
    ps->fadeOut = false;
    ps->rateOverTime = 0.f;
    ps->Play();
    ps->Emit(1);
    ASSERT_NE(Open(), nullptr);
    engine->Step();
    Image img;
    ASSERT_TRUE(Renderer::current()->ReadPixels(img));
    // The bounds start inside out, so the first lit pixel sets all four. If none is lit, maxX
    // stays at -1 and the assertion below fails.
    int minX = img.width, maxX = -1, minY = img.height, maxY = -1;
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x) {
            const uint8_t* p = &img.rgba[(static_cast<size_t>(y) * img.width + x) * 4];
            if (p[0] + p[1] + p[2] < 90) continue;
            minX = std::min(minX, x);
            maxX = std::max(maxX, x);
            minY = std::min(minY, y);
            maxY = std::max(maxY, y);
        }
    ASSERT_GE(maxX, 0) << "the streak is drawn";
    // Six metres of streak against a width of 0.3 m is about 20 to 1, so asking for more than 4 to
    // 1 leaves room for soft edges. A streak 3 pixels wide must span more than 12 rows.
    EXPECT_GT(maxY - minY, 4 * (maxX - minX + 1)) << "a streak falls: tall and thin";
    // Seen from a camera falling with it, the same drop is a dot again.
    ps->stretchFrameVelocity = {0.f, -20.f, 0.f};
    // The particle's velocity minus the frame's is now zero, which leaves nothing to stretch
    // along.
    engine->Step();
    ASSERT_TRUE(Renderer::current()->ReadPixels(img));
    int lit = 0;
    for (size_t i = 0; i + 3 < img.rgba.size(); i += 4) lit += img.rgba[i] + img.rgba[i + 1] + img.rgba[i + 2] >= 90;
    EXPECT_LT(lit, 40);
}

// A camera over a floor that reaches past its far plane leaves out the sky the floor hides:
// not one pixel changes for it, whichever way the camera looks. With the floor taken away,
// the same camera shows the haze where the sky was left out: it really was left out.
TEST_F(GLRender, TheSkyHiddenByTheFloorIsLeftOutWithoutChangingAPixel) {
    if (delegated) return;
    RenderSettings::skybox.top = Color(0.1f, 0.3f, 0.9f);
    // Differs strongly from the fog colour, by 0.55 in green or about 140 of 255, so a place where
    // haze shows instead of sky is far over the tolerance of 8 used below.
    RenderSettings::skybox.bottom = Color(0.9f, 0.2f, 0.6f);
    RenderSettings::fog = true;
    RenderSettings::fogMode = FogMode::Linear;
    RenderSettings::fogColor = Color(0.7f, 0.75f, 0.8f);
    RenderSettings::fogStartDistance = 400.f;
    RenderSettings::fogEndDistance = 8000.f;
    auto* floor = GameObject::Create("Floor");
    floor->AddComponent<MeshFilter>()->sharedMesh = Shapes::Plane(4000, 4000, 8, 8, Color(0.1f, 0.4f, 0.7f));
    floor->AddComponent<MeshRenderer>()->setSharedMaterial(Material::Create());
    auto* camGo = GameObject::Create("Camera");
    camGo->setTag("MainCamera");
    camGo->transform()->setPosition({0, 60, 0});
    cam = camGo->AddComponent<Camera>();
    cam->farClipPlane = 1500.f;
    ASSERT_NE(Open(), nullptr);

    auto frame = [&](bool withFloor) {
        // Sets skyFloor afresh on each call, so no call depends on the one before. That matters
        // where two calls are arguments of one function, because C++ does not fix which runs
        // first.
        cam->skyFloor.reset();
        if (withFloor) cam->skyFloor = 0.f;
        engine->Step();
        Image img;
        EXPECT_TRUE(Renderer::current()->ReadPixels(img));
        return img;
    };
    int leftOut = 0;
    for (const Vector3& euler : {Vector3{8, 0, 0}, Vector3{35, 40, 0}, Vector3{70, 0, 0}, Vector3{15, -60, 35},
                                 Vector3{-20, 10, 0}, Vector3{3, 0, -80}}) {
        camGo->transform()->setEulerAngles(euler);
        floor->SetActive(true);
        // With the floor in place both frames must match exactly, at tolerance 0. Once it is
        // hidden, the same pair differs just where the sky was skipped.
        const Image drawn = frame(false), culled = frame(true);
        EXPECT_EQ(Differing(drawn, culled, 0), 0) << "looking " << euler.x << ", " << euler.y << ", " << euler.z;
        floor->SetActive(false);
        leftOut += Differing(frame(false), frame(true), 8);
    }
    // The sum over six views must exceed 57600, one whole picture out of six. It is checked as a
    // total because a view tilted upwards may have little or no sky to leave out.
    EXPECT_GT(leftOut, 320 * 180);
}
