// The stored graphics level reaches the drawing: each level draws differently, a stored value
// out of range is drawn clamped without being rewritten, and the first level comes from what
// the machine offers.
#include "FlightFixture.h"

#include <cmath>

#include "engine/render/BlobShadow.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderSettings.h"
#include "flightscene/GameManager.h"
#include "meta/GraphicsLevel.h"

using namespace engine;
using contrail::GameManager;
using contrail::GraphicsLevel;

namespace {

// Graphics settings and registered objects are static and outlive a test, so this fixture resets
// them on both sides of each one.
class GraphicsLevels : public contrail::testing::FlightFixture {
protected:
    void SetUp() override {
        FlightFixture::SetUp();
        QualitySettings::Reset();
        GraphicsLevel::ClearObjects();
        GameObject* c = GameObject::Create("Main Camera");
        // The tests never hand this camera to GraphicsLevel. The tag marks it as the main camera,
        // and the far plane a level sets is then checked on it.
        c->setTag("MainCamera");
        cam = c->AddComponent<Camera>();
    }
    void TearDown() override {
        // The registered objects belong to this test's scene, so the lists are emptied before the
        // base fixture tears down.
        GraphicsLevel::ClearObjects();
        QualitySettings::Reset();
        RenderSettings::Reset();
        FlightFixture::TearDown();
    }
    Camera* cam = nullptr;
};

}  // namespace

TEST_F(GraphicsLevels, EveryLevelDrawsDifferently) {
    const auto low = GraphicsLevel::For(0), high = GraphicsLevel::For(1), ultra = GraphicsLevel::For(2);
    EXPECT_LT(low.farDistance, high.farDistance);
    EXPECT_LT(high.farDistance, ultra.farDistance);
    // This figure runs the other way from the rest: it falls as the level rises, from 150 to 50 to
    // 1.
    EXPECT_FLOAT_EQ(low.heightMapError, 150.f);
    EXPECT_FLOAT_EQ(high.heightMapError, 50.f);
    EXPECT_FLOAT_EQ(ultra.heightMapError, 1.f);
    EXPECT_FALSE(low.highQualityObjects);
    EXPECT_TRUE(high.highQualityObjects);
    EXPECT_LT(low.particleBudget, high.particleBudget);
    EXPECT_LT(high.particleBudget, ultra.particleBudget);
    EXPECT_LT(low.cloudDensity, high.cloudDensity);
    EXPECT_LT(high.cloudDensity, ultra.cloudDensity);
    EXPECT_FALSE(low.shadows);
    EXPECT_TRUE(high.shadows);
    EXPECT_LT(low.lodBias, high.lodBias);
    EXPECT_EQ(low.antiAliasing, 1);
    EXPECT_GT(ultra.antiAliasing, 1);
}

TEST_F(GraphicsLevels, ApplyingALevelSetsTheRendererTheCameraAndTheObjects) {
    GameObject* extra = GameObject::Create("Hangar clutter");
    GraphicsLevel::AddHighQualityObject(extra);
    std::vector<GameObject*> clouds;
    for (int i = 0; i < 10; ++i) {
        clouds.push_back(GameObject::Create("Cloud"));
        // Gives the ten clouds ranks 0.0 to 0.9. A level shows those ranked below its density, so
        // a density of 0.35 would show ranks 0.0 to 0.3, four clouds.
        GraphicsLevel::AddCloud(clouds.back(), static_cast<float>(i) / 10.f);
    }
    RenderSettings::fog = true;
    // The end distance has a meaning only for linear fog, and the loop below expects it to match
    // the camera's far plane at each level.
    RenderSettings::fogMode = FogMode::Linear;
    for (int level = 0; level < 3; ++level) {
        SCOPED_TRACE(level);
        const auto want = GraphicsLevel::For(level);
        PlayerPrefs::SetInt("Graphic_Quailty", level);
        // Takes the level from the store, so the value must be written before this call.
        GraphicsLevel::changeGraphics();
        EXPECT_EQ(GraphicsLevel::applied(), level);
        EXPECT_FLOAT_EQ(cam->farClipPlane, want.farDistance);
        EXPECT_FLOAT_EQ(RenderSettings::fogEndDistance, want.farDistance);
        EXPECT_EQ(QualitySettings::antiAliasing, want.antiAliasing);
        EXPECT_FLOAT_EQ(QualitySettings::particleBudget, want.particleBudget);
        EXPECT_EQ(QualitySettings::shadows, want.shadows);
        EXPECT_FLOAT_EQ(QualitySettings::lodBias, want.lodBias);
        EXPECT_EQ(extra->activeSelf(), want.highQualityObjects);
        int shown = 0;
        for (GameObject* c : clouds) shown += c->activeSelf() ? 1 : 0;
        // Rounds up because a partly covered step still shows its cloud: 3.5 gives 4. The small
        // subtraction absorbs float error, since a product meant to be 6 could land just above it
        // and be rounded up to 7.
        EXPECT_EQ(shown, static_cast<int>(std::ceil(want.cloudDensity * 10.f - 1e-4f)));
    }
}

TEST_F(GraphicsLevels, AnOutOfRangeLevelIsDrawnClampedAndLeftInTheStore) {
    PlayerPrefs::SetInt("Graphic_Quailty", 7);
    // Clamping happens on reading: 7 is taken as 2 and -3 as 0, while the raw value stays in the
    // store as the later checks confirm.
    EXPECT_EQ(GraphicsLevel::Stored(), 2);
    GraphicsLevel::changeGraphics();
    EXPECT_EQ(GraphicsLevel::applied(), 2);
    EXPECT_EQ(PlayerPrefs::GetInt("Graphic_Quailty"), 7);
    PlayerPrefs::SetInt("Graphic_Quailty", -3);
    EXPECT_EQ(GraphicsLevel::Stored(), 0);
    EXPECT_EQ(PlayerPrefs::GetInt("Graphic_Quailty"), -3);
}

TEST_F(GraphicsLevels, TheParticleBudgetThinsEveryEmitter) {
    auto* ps = GameObject::Create("Smoke")->AddComponent<ParticleSystem>();
    ps->rateOverTime = 100.f;
    // The lifetime far exceeds the simulated time, so no particle dies and the count equals what
    // was emitted. The limit of 1000 is likewise out of reach for about 100 particles.
    ps->startLifetime = 100.f;
    ps->maxParticles = 1000;
    ps->Play();
    ps->Simulate(1.f);
    const int full = ps->particleCount();
    ps->Clear();
    QualitySettings::particleBudget = 0.4f;
    ps->Simulate(1.f);
    // At 100 a second, a budget of 0.4 leaves about 40 after one second. The tolerance of 2 allows
    // for fractions of a particle at the step boundaries.
    EXPECT_NEAR(ps->particleCount(), full * 0.4f, 2.f);
    ps->Clear();
    ps->maxParticles = 10;
    // Ten seconds at the thinned rate would emit about 400, so the limit decides the count. The
    // budget scales that too: 10 * 0.4 = 4.
    ps->Simulate(10.f);
    EXPECT_EQ(ps->particleCount(), 4);
}

// The puffs streaming past the camera follow the level's cloud density, from what they were
// built with each time: picking levels back and forth never thins them twice.
TEST_F(GraphicsLevels, TheCloudLayerFollowsTheLevelsCloudDensity) {
    auto* layer = GameObject::Create("Clouds")->AddComponent<ParticleSystem>();
    layer->rateOverTime = 14.f;
    layer->maxParticles = 160;
    GraphicsLevel::Apply(GraphicsLevel::kHigh);
    GraphicsLevel::AddCloudLayer(layer);  // takes the level already applied
    EXPECT_FLOAT_EQ(layer->rateOverTime, 14.f * GraphicsLevel::For(GraphicsLevel::kHigh).cloudDensity);
    // Low and ultra-high each come up twice with other levels between. If a level scaled the
    // current rate instead of the original 14, the error would build up and the repeated levels
    // would miss their values.
    for (int level : {GraphicsLevel::kLow, GraphicsLevel::kUltraHigh, GraphicsLevel::kLow, GraphicsLevel::kHigh,
                      GraphicsLevel::kUltraHigh}) {
        GraphicsLevel::Apply(level);
        const float density = GraphicsLevel::For(level).cloudDensity;
        EXPECT_FLOAT_EQ(layer->rateOverTime, 14.f * density) << "level " << level;
        EXPECT_EQ(layer->maxParticles, static_cast<int>(std::lround(160.f * density))) << "level " << level;
    }
    // Keeps the loop meaningful: were the low density 1, scaling twice would look the same as
    // scaling once.
    EXPECT_LT(GraphicsLevel::For(GraphicsLevel::kLow).cloudDensity, 1.f);
}

TEST_F(GraphicsLevels, ShadowsOffHidesEveryBlobShadow) {
    GameObject* plane = GameObject::Create("Plane");
    plane->transform()->setPosition({0.f, 5.f, 0.f});
    auto* bs = plane->AddComponent<BlobShadow>();
    Vector3 c;
    float strength = 0;
    // Shows that this aircraft does get a shadow at first, so the later refusal comes from the
    // level and not from its position.
    EXPECT_TRUE(bs->Placement(c, strength));
    PlayerPrefs::SetInt("Graphic_Quailty", 0);
    GraphicsLevel::changeGraphics();
    EXPECT_FALSE(bs->Placement(c, strength));
}

TEST_F(GraphicsLevels, TheMachinesFigureComesFromItsDevice) {
    // A reported figure of -1 means the device gave none. The software rows work out at 128 MB per
    // core: 16 cores give 2048 and 2 give 256. With 64 cores that would be 8192, but a quarter of
    // 2048 MB caps it at 512.
    struct Case {
        int reported;
        bool software, known;
        int systemMB, cores, want;
    } cases[] = {
        {6144, false, true, 16384, 8, 6144},  // a card that says how much it has
        {-1, false, true, 6144, 8, 1536},     // a phone or an integrated chip: a quarter of the memory
        {-1, true, true, 32768, 16, 2048},    // software drawing: its cores set what it can do
        {-1, true, true, 32768, 2, 256},
        {-1, true, true, 2048, 64, 512},      // but never more than a quarter of the memory
        {4096, true, true, 65536, 4, 512},    // a software renderer's memory figure is ignored
        {-1, false, false, 16384, 4, 512},    // no device yet (headless): as software
    };
    for (const Case& c : cases)
        EXPECT_EQ(GameManager::GraphicsMemoryFor(c.reported, c.software, c.known, c.systemMB, c.cores), c.want)
            << c.reported << " " << c.software << " " << c.systemMB << " " << c.cores;
}
