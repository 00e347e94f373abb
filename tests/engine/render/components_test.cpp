// Render components without graphics: particles, trails, lines, materials, the null renderer
// and the settings maths. All of it must work headless, where game code runs in tests.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Core.h"
#include "engine/core/DrawList2D.h"
#include "engine/render/BlobShadow.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"
#include "engine/render/StaticBatching.h"

using namespace engine;

namespace {

// Runs the render components on a headless engine and compares their state with values worked out
// by hand. Most tests build an object, set its fields, advance time with engine->Step() at 60
// frames a second and then read counts, points or colours; some call the component's own
// calculation directly instead. MakeSystem is the shared start for the particle tests. Render
// settings and the interface draw list are static, so the fixture clears them around the engine's
// life to keep tests independent of each other.
class RenderComponents : public ::testing::Test {
protected:
    void SetUp() override {
        RenderSettings::Reset();
        engine = std::make_unique<Engine>();  // 60 fixed frames a second
    }
    void TearDown() override {
        // The engine goes first, so nothing it still runs while shutting down can write to the
        // settings or the draw list after they have been cleared.
        engine.reset();
        RenderSettings::Reset();
        DrawList2D::main().Clear();
    }
    // Makes a particle system on a new object and returns a pointer that the engine's object owns.
    // The cap is set far above the counts reached here, so rate and lifetime decide how many
    // particles there are unless a test lowers it.
    ParticleSystem* MakeSystem(float rate, float lifetime) {
        auto* go = GameObject::Create("Particles");
        auto* ps = go->AddComponent<ParticleSystem>();
        ps->rateOverTime = rate;
        ps->startLifetime = lifetime;
        ps->maxParticles = 100000;
        return ps;
    }
    std::unique_ptr<Engine> engine;
};

// One run of the emission table; seconds is engine time, and simulationSpeed scales it into the
// time the particles live through.
struct EmissionCase {
    float rate, lifetime, simulationSpeed, seconds;
    int expected;
};

TEST_F(RenderComponents, EmissionCountFollowsRateTimeAndSimulationSpeed) {
    // Particles born = rate x simulated time; alive = those younger than their lifetime.
    const EmissionCase cases[] = {
        {60, 100, 1.f, 1.f, 60},    // one second at 60 a second
        {60, 100, 2.f, 1.f, 120},   // double speed: two seconds' worth
        {60, 100, 0.5f, 2.f, 60},   // half speed for two seconds
        {60, 0.5f, 1.f, 2.f, 30},   // only the last half second survives
        {10, 100, 0.f, 1.f, 0},     // simulation stopped
    };
    for (const auto& c : cases) {
        auto* ps = MakeSystem(c.rate, c.lifetime);
        ps->simulationSpeed = c.simulationSpeed;
        // Adding a half before the cast rounds to the nearest whole frame, so a product just below
        // 60 does not lose one.
        int frames = static_cast<int>(c.seconds * 60.f + 0.5f);
        for (int i = 0; i < frames; ++i) engine->Step();
        // Expected is rate times the shorter of simulated time and lifetime: 60 x min(2, 0.5) = 30
        // in the fourth row. One particle of slack covers a birth or death that falls on the last
        // frame.
        EXPECT_NEAR(ps->particleCount(), c.expected, 1)
            << "rate " << c.rate << " life " << c.lifetime << " speed " << c.simulationSpeed;
        // The row's system is removed before the next one starts, so the finished ones do not go
        // on emitting through the later rows.
        Object::Destroy(ps->gameObject());
        engine->Step();
    }
}

TEST_F(RenderComponents, TimeScaleSlowsParticlesLikeEverythingElse) {
    auto* ps = MakeSystem(60, 100);
    Time::setTimeScale(0.f);
    for (int i = 0; i < 30; ++i) engine->Step();
    EXPECT_EQ(ps->particleCount(), 0) << "a paused game emits nothing";
    // The scale is set through a static call, so it is put back here instead of being left at zero
    // for whatever runs next in the process.
    Time::setTimeScale(1.f);
}

TEST_F(RenderComponents, StopEndsEmissionAndEmitWorksWhileStopped) {
    auto* ps = MakeSystem(60, 1.f);
    EXPECT_TRUE(ps->isPlaying()) << "plays on awake";
    for (int i = 0; i < 30; ++i) engine->Step();
    int before = ps->particleCount();
    // Half a second at 60 a second gives about 30, and none of them has reached its one second of
    // life.
    EXPECT_GT(before, 20);
    ps->Stop();
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_TRUE(ps->IsAlive()) << "the living particles fly on";
    // Ninety frames are 1.5 seconds, longer than the one second lifetime, so even a particle born
    // just before Stop has died.
    for (int i = 0; i < 90; ++i) engine->Step();
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_FALSE(ps->IsAlive());
    ps->Emit(7);
    EXPECT_EQ(ps->particleCount(), 7);
    // With true the living particles are removed at once; the plain Stop above let them live out
    // their time.
    ps->Stop(true);
    EXPECT_EQ(ps->particleCount(), 0);
    ps->maxParticles = 5;
    ps->Emit(50);
    EXPECT_EQ(ps->particleCount(), 5) << "never more than the cap";
}

TEST_F(RenderComponents, OneShotSystemStopsAfterItsDuration) {
    auto* ps = MakeSystem(60, 0.2f);
    ps->loop = false;
    ps->duration = 0.5f;
    // Emission ends after 0.5 seconds and the last particle dies about 0.2 seconds later, so one
    // second is enough to see both.
    for (int i = 0; i < 60; ++i) engine->Step();
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_EQ(ps->particleCount(), 0);
}

TEST_F(RenderComponents, GravityModifierPullsParticlesDown) {
    // A rate of zero leaves Emit as the one source of particles, so the single particle can be
    // followed from its birth.
    auto* ps = MakeSystem(0, 10.f);
    ps->startSpeed = 0;
    ps->gravityModifier = 1.f;
    ps->simulationSpace = ParticleSystemSimulationSpace::World;
    ps->shapeRadius = 0.f;  // born exactly at the object
    ps->gameObject()->transform()->setPosition({0, 100, 0});
    ps->Emit(1);
    // Simulate is called directly, with no engine frames in between: 100 steps of 0.01 make one
    // second. Speed adds up to -9.81, but stepping puts the position about 0.05 off the exact
    // 95.095, hence the wider tolerance on it.
    for (int i = 0; i < 100; ++i) ps->Simulate(0.01f);
    ASSERT_EQ(ps->particleCount(), 1);
    const auto& p = ps->particles().front();
    EXPECT_NEAR(p.velocity.y, -9.81f, 1e-3f);
    EXPECT_NEAR(p.position.y, 100.f - 0.5f * 9.81f, 0.1f) << "a second of free fall";
    EXPECT_NEAR(p.position.x, 0.f, 1e-5f);
}

TEST_F(RenderComponents, ConeEmitsAlongForwardWithinItsAngle) {
    auto* ps = MakeSystem(0, 10.f);
    ps->shape = ParticleSystemShape::Cone;
    ps->shapeAngle = 20.f;
    ps->startSpeed = 10.f;
    ps->startSpeedMultiplier = 2.f;
    ps->simulationSpace = ParticleSystemSimulationSpace::World;
    ps->gameObject()->transform()->setEulerAngles({0, 90, 0});  // forward is +x
    ps->Emit(200);
    for (const auto& p : ps->particles()) {
        // Speed is startSpeed times its multiplier, 10 x 2 = 20, whatever direction the cone
        // picks. The half degree of slack on the angle below allows for rounding.
        EXPECT_NEAR(p.velocity.magnitude(), 20.f, 1e-3f);
        EXPECT_LE(Vector3::Angle(p.velocity, Vector3::right()), 20.5f);
    }
}

TEST_F(RenderComponents, TrailKeepsPointsForItsTime) {
    auto* go = GameObject::Create("Trail");
    auto* trail = go->AddComponent<TrailRenderer>();
    trail->time = 0.5f;
    trail->minVertexDistance = 0.1f;
    // The object moves one unit a frame, ten times minVertexDistance, so every frame is far enough
    // for a new point and age alone limits the trail to 0.5 x 60 = 30.
    for (int i = 0; i < 120; ++i) {
        go->transform()->setPosition({static_cast<float>(i), 0, 0});
        engine->Step();
    }
    // One point a frame for the last half second.
    EXPECT_NEAR(trail->positionCount(), 30, 1);
    trail->emitting = false;
    // Forty frames are 0.67 seconds, past the 0.5 seconds a point lasts, so the trail empties once
    // nothing is added.
    for (int i = 0; i < 40; ++i) engine->Step();
    EXPECT_EQ(trail->positionCount(), 0);

    // Switched off and on again somewhere else: no streak back to the old place.
    trail->emitting = true;
    engine->Step();
    EXPECT_GT(trail->positionCount(), 0);
    go->SetActive(false);
    // The move happens while the object is inactive; on return the trail must hold just the new
    // place, or it would draw a line across the whole gap.
    go->transform()->setPosition({-500, 0, 0});
    go->SetActive(true);
    engine->Step();
    EXPECT_EQ(trail->positionCount(), 1);
    EXPECT_EQ(trail->points().front().position, (Vector3{-500, 0, 0}));
}

TEST_F(RenderComponents, LineInLocalSpaceFollowsItsObject) {
    auto* go = GameObject::Create("Bolt");
    go->transform()->setPosition({0, 10, 0});
    auto* line = go->AddComponent<LineRenderer>();
    line->setPositionCount(2);
    line->SetPosition(0, {0, 0, 0});
    line->SetPosition(1, {0, 0, 5});
    line->setStartColor(Color::white());
    line->setEndColor(Color::blue());
    // Points are taken as world positions at first, so the object's height of 10 does not count.
    // Clearing useWorldSpace turns the same stored points into offsets from the object.
    EXPECT_EQ(line->WorldPositions()[1], (Vector3{0, 0, 5}));
    line->useWorldSpace = false;
    EXPECT_EQ(line->WorldPositions()[1], (Vector3{0, 10, 5}));
    EXPECT_EQ(line->colorGradient.Evaluate(1.f), Color::blue());
    Color mid = line->colorGradient.Evaluate(0.5f);
    // White to blue takes red from 1 to 0 and keeps blue at 1, so half way gives 0.5 and 1.
    EXPECT_NEAR(mid.r, 0.5f, 1e-5f);
    EXPECT_NEAR(mid.b, 1.f, 1e-5f);
    line->SetPosition(9, {1, 1, 1});  // out of range: ignored
    EXPECT_EQ(line->positionCount(), 2);
}

TEST_F(RenderComponents, MaterialSlotsSwapAndInstanceCopiesStayPrivate) {
    auto* go = GameObject::Create("Plane");
    auto* mr = go->AddComponent<MeshRenderer>();
    auto shared = Material::Create(Color::white(), "Body");
    mr->setMaterials({shared, shared});
    auto night = Material::Create(Color::blue(), "Night");
    mr->setMaterial(1, night);
    EXPECT_EQ(mr->GetMaterial(0), shared);
    EXPECT_EQ(mr->GetMaterial(1), night);
    // Setting a slot past the end grows the list: from two entries to four, with slot 2 left null.
    // Reading a negative slot gives null too.
    mr->setMaterial(3, night);
    EXPECT_EQ(mr->materials().size(), 4u);
    EXPECT_EQ(mr->GetMaterial(2), nullptr);
    EXPECT_EQ(mr->GetMaterial(-1), nullptr);

    // material() hands out this renderer's own copy; the shared one stays as it was.
    mr->material()->color = Color::red();
    EXPECT_EQ(shared->color, Color::white());
    // After material() has been called, slot 0 holds the private copy, so sharedMaterial() returns
    // the red copy and no longer the object named shared.
    EXPECT_EQ(mr->sharedMaterial()->color, Color::red());
    EXPECT_EQ(mr->material(), mr->sharedMaterial()) << "the copy is made once";
}

TEST_F(RenderComponents, NullRendererRunsAScenesRenderersAndConsumesTheInterfaceList) {
    Renderer* r = Renderer::Install(*engine);
    ASSERT_EQ(Renderer::current(), r);
    EXPECT_EQ(Renderer::Install(*engine), r) << "one renderer per engine";
    EXPECT_FALSE(r->hasGraphics());
    auto* camGo = GameObject::Create("Cam");
    camGo->setTag("MainCamera");
    camGo->AddComponent<Camera>();
    for (int i = 0; i < 50; ++i) {
        auto* go = GameObject::Create("Box");
        go->AddComponent<MeshFilter>()->sharedMesh = Shapes::Box({1, 1, 1});
        go->AddComponent<MeshRenderer>()->setSharedMaterial(Material::Create());
    }
    auto* ps = MakeSystem(100, 1.f);
    for (int frame = 0; frame < 20; ++frame) {
        // One quad is queued per frame, and the renderer has to empty the list in Step although it
        // draws nothing.
        DrawList2D::main().AddQuad({0, 0, 10, 10}, Color::white());
        engine->Step();
        EXPECT_TRUE(DrawList2D::main().batches().empty()) << "the list must not grow frame after frame";
    }
    // Twenty frames at 100 a second are about 33 births, so the particles are simulated even
    // though no draw call is made.
    EXPECT_GT(ps->particleCount(), 0);
    EXPECT_EQ(r->stats().drawCalls, 0);
    Image img;
    EXPECT_FALSE(r->ReadPixels(img));
    EXPECT_FALSE(r->SaveScreenshot(::testing::TempDir() + "never.png"));
}

TEST_F(RenderComponents, CombineStaticMergesByMaterialInWorldSpace) {
    auto* root = GameObject::Create("Airfield");
    root->transform()->setPosition({100, 0, 0});
    auto grey = Material::Create(Color::grey()), red = Material::Create(Color::red());
    // Makes a two metre box under root. The positions are in world space: root already stands at x
    // = 100, and box A at x = 100 must not end up at 200.
    auto add = [&](const char* name, Vector3 pos, float yaw, const std::shared_ptr<Material>& m) {
        auto* go = GameObject::Create(name, root->transform());
        go->transform()->setPosition(pos);
        go->transform()->setEulerAngles({0, yaw, 0});
        go->AddComponent<MeshFilter>()->sharedMesh = Shapes::Box({2, 2, 2});
        auto* mr = go->AddComponent<MeshRenderer>();
        mr->setSharedMaterial(m);
        return mr;
    };
    auto* a = add("A", {100, 1, 0}, 0, grey);
    auto* b = add("B", {120, 1, 0}, 45, grey);
    auto* c = add("C", {100, 1, 30}, 0, red);
    // The result counts the renderers merged, three here, and not the meshes made from them, which
    // are two.
    EXPECT_EQ(CombineStatic(root), 3);
    EXPECT_FALSE(a->enabled());
    EXPECT_FALSE(b->enabled());
    EXPECT_FALSE(c->enabled());
    int combined = 0, triangles = 0;
    Bounds all;
    bool first = true;
    for (auto* mr : root->GetComponentsInChildren<MeshRenderer>()) {
        // The originals stay in the hierarchy but are disabled, so the enabled renderers are the
        // combined ones.
        if (!mr->enabled()) continue;
        ++combined;
        triangles += mr->GetComponent<MeshFilter>()->sharedMesh->triangleCount();
        Bounds wb = mr->worldBounds();
        // The total starts from the first real bounds, so a default Bounds at the origin does not
        // stretch it.
        if (first) all = wb;
        all.Encapsulate(wb.min());
        all.Encapsulate(wb.max());
        first = false;
    }
    EXPECT_EQ(combined, 2) << "one mesh per material";
    // Three boxes of 12 triangles each: merging neither drops nor repeats any.
    EXPECT_EQ(triangles, 36);
    EXPECT_NEAR(all.min().x, 99.f, 1e-3f);
    // Turned by 45 degrees, box B reaches out by half its diagonal, 1.414 instead of 1, which
    // gives 121.414. Losing the rotation would give 121.
    EXPECT_NEAR(all.max().x, 120.f + std::sqrt(2.f), 1e-3f) << "the turned box keeps its turn";
    EXPECT_NEAR(all.max().z, 31.f, 1e-3f);
    EXPECT_EQ(CombineStatic(nullptr), 0);
}

TEST_F(RenderComponents, BlobShadowLiesUnderItsObjectAndFadesWithHeight) {
    auto* go = GameObject::Create("Plane");
    auto* shadow = go->AddComponent<BlobShadow>();
    shadow->maxHeight = 50.f;
    shadow->groundLevel = 40.f;
    Vector3 c;
    float k = 0;
    go->transform()->setPosition({10, 40.5f, -3});
    ASSERT_TRUE(shadow->Placement(c, k));
    EXPECT_EQ(c, (Vector3{10, 40, -3}));
    // Strength falls evenly with height above ground: 0.5 of 50 metres leaves 0.99, and 25 of 50
    // leaves 0.5. At 95 the height is 55, past maxHeight, so Placement returns false.
    EXPECT_NEAR(k, 0.99f, 1e-3f);
    go->transform()->setPosition({10, 65, -3});
    ASSERT_TRUE(shadow->Placement(c, k));
    EXPECT_NEAR(k, 0.5f, 1e-4f);
    go->transform()->setPosition({10, 95, -3});
    EXPECT_FALSE(shadow->Placement(c, k)) << "too high for a shadow";
    // A probe finds the real ground; no ground under it, no shadow.
    shadow->probe = [](const Vector3& p, float& y) {
        // Returning false means there is no ground at this point, and y is then left unset.
        if (p.x < 0) return false;
        y = 80.f;
        return true;
    };
    // The object is still at 95, but the probe puts the ground at 80. The height is now 15 and the
    // shadow is back, so the probe takes the place of groundLevel.
    ASSERT_TRUE(shadow->Placement(c, k));
    EXPECT_FLOAT_EQ(c.y, 80.f);
    go->transform()->setPosition({-10, 95, -3});
    EXPECT_FALSE(shadow->Placement(c, k));
}

// One row of the fog table. Linear rows use start and end, the exponential ones use density, and
// expected is the share of the object's own colour that remains: 1 is no fog, 0 is all fog.
struct FogCase {
    FogMode mode;
    float density, start, end, distance, expected;
};

TEST_F(RenderComponents, FogFactorTable) {
    const FogCase cases[] = {
        {FogMode::Linear, 0, 100, 300, 50, 1.f},
        {FogMode::Linear, 0, 100, 300, 200, 0.5f},
        {FogMode::Linear, 0, 100, 300, 400, 0.f},
        {FogMode::Exponential, 0.01f, 0, 0, 100, std::exp(-1.f)},
        {FogMode::ExponentialSquared, 0.01f, 0, 0, 100, std::exp(-1.f)},
        {FogMode::ExponentialSquared, 0.01f, 0, 0, 200, std::exp(-4.f)},
    };
    RenderSettings::fog = true;
    for (const auto& c : cases) {
        RenderSettings::fogMode = c.mode;
        RenderSettings::fogDensity = c.density;
        RenderSettings::fogStartDistance = c.start;
        RenderSettings::fogEndDistance = c.end;
        // Linear at 200 gives (300 - 200) / (300 - 100) = 0.5 and is held to 0..1 outside that
        // range. Density 0.01 at distance 200 gives 2, squared 4, so exp(-4), about 0.018.
        EXPECT_NEAR(RenderSettings::FogFactor(c.distance), c.expected, 1e-4f);
    }
    RenderSettings::fog = false;
    EXPECT_EQ(RenderSettings::FogFactor(1e6f), 1.f);
}

}  // namespace
