// The small parts beside the weather: the sun keeps its offset from what it follows, a fog volume
// keeps the offset it started with, beacons scroll with the time since the game began, and an
// airport switches between its day and its night.
#include "WeatherFixture.h"

#include "engine/render/LightSprites.h"
#include "engine/render/MeshRenderer.h"
#include "environment/BeaconEffects.h"
#include "environment/Fog.h"
#include "environment/SunScript.h"

using namespace engine;
using contrail::BeaconEffects;

namespace {
class EnvironmentParts : public contrail::testing::WeatherFixture {};
}  // namespace

TEST_F(EnvironmentParts, TheSunStaysAtItsOffsetFromItsTargetEveryPhysicsStep) {
    auto* sunScript = GameObject::Create("Sun")->AddComponent<contrail::SunScript>();
    sunScript->target = aircraft;
    sunScript->offset = {-25.f, -3000.f, -9000.f};
    Frames(2);
    EXPECT_LT(Vector3::Distance(sunScript->transform()->position(), aircraft->position() - sunScript->offset), 1e-2f);
    aircraft->setPosition(aircraft->position() + Vector3{500.f, 40.f, -300.f});
    Frames(2);
    EXPECT_LT(Vector3::Distance(sunScript->transform()->position(), aircraft->position() - sunScript->offset), 1e-2f);
}

// The flare colour goes to the glow on the sun's object; the glow is found once, so a glow that
// is replaced (or moved under the sun later) must still get the colour.
TEST_F(EnvironmentParts, TheFlareColourFollowsTheGlowThatIsThereNow) {
    auto* sunScript = GameObject::Create("Sun")->AddComponent<contrail::SunScript>();
    GameObject* disc = GameObject::Create("Disc", sunScript->transform());
    auto* first = disc->AddComponent<LightSprites>();
    sunScript->flareColor = Color{1.f, 0.5f, 0.25f, 1.f};
    Frames(1);
    EXPECT_EQ(first->color, sunScript->flareColor);

    Object::Destroy(disc);
    GameObject* other = GameObject::Create("Other disc", sunScript->transform());
    auto* second = other->AddComponent<LightSprites>();
    sunScript->flareColor = Color{0.2f, 0.3f, 0.4f, 1.f};
    Frames(2);
    EXPECT_EQ(second->color, sunScript->flareColor);

    // The old glow lives on elsewhere; the one now under the sun is the sun's.
    GameObject* loose = GameObject::Create("Loose glow");
    auto* third = loose->AddComponent<LightSprites>();
    other->transform()->SetParent(nullptr);
    loose->transform()->SetParent(sunScript->transform());
    const Color before = second->color;
    sunScript->flareColor = Color{0.9f, 0.1f, 0.1f, 1.f};
    Frames(1);
    EXPECT_EQ(third->color, sunScript->flareColor) << "a glow moved under the sun is found";
    EXPECT_EQ(second->color, before) << "one moved away is no longer the sun's";
}

TEST_F(EnvironmentParts, AFogVolumeKeepsTheOffsetItStartedWith) {
    GameObject* mist = GameObject::Create("Mist");
    mist->transform()->setPosition(aircraft->position() + Vector3{0.f, -20.f, 60.f});
    auto* fog = mist->AddComponent<contrail::Fog>();
    fog->target = aircraft;
    Frames(1);
    aircraft->setPosition({2000.f, 150.f, 4000.f});
    Frames(1);
    EXPECT_LT(Vector3::Distance(mist->transform()->position(), Vector3{2000.f, 130.f, 4060.f}), 1e-3f);
}

TEST_F(EnvironmentParts, BeaconsScrollTheirTextureWithTime) {
    struct Case {
        BeaconEffects::EffectType type;
        Vector2 want;
    } cases[] = {{BeaconEffects::One, {0.f, 3.f}}, {BeaconEffects::Two, {1.f, 3.f}}, {BeaconEffects::Three, {1.f, 0.f}}};
    for (const Case& c : cases) {
        const Vector2 o = BeaconEffects::OffsetAt(c.type, 2.f, 0.5f, 1.5f);
        EXPECT_FLOAT_EQ(o.x, c.want.x) << c.type;
        EXPECT_FLOAT_EQ(o.y, c.want.y) << c.type;
    }
    auto* r = GameObject::Create("Beacon")->AddComponent<MeshRenderer>();
    auto m = Material::Create();
    r->setSharedMaterial(m);
    auto* b = r->gameObject()->AddComponent<BeaconEffects>();
    b->effectType = BeaconEffects::Three;
    b->offsetx = 0.25f;
    Frames(61);
    // A second or so of game time: a quarter turn, kept within one repeat of the texture.
    EXPECT_NEAR(m->mainTextureOffset.x, Mathf::Repeat(Time::time() * 0.25f, 1.f), 1e-4f);
    EXPECT_GT(m->mainTextureOffset.x, 0.2f);
    EXPECT_FLOAT_EQ(m->mainTextureOffset.y, 0.f);
}

TEST_F(EnvironmentParts, AnAirportSwitchesItsMaterialsAndItsLights) {
    airport->setNight();
    EXPECT_EQ(runway->GetMaterial(0), nightRunway);
    EXPECT_TRUE(airportLights->activeSelf());
    airport->setDay();
    EXPECT_EQ(runway->GetMaterial(0), dayRunway);
    EXPECT_FALSE(airportLights->activeSelf());
}
