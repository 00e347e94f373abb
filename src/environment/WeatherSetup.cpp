/*
 * Builds the objects and materials that the weather controller switches between, and picks the
 * weather type. BuildFlightWeather looks up the finished world's objects by name, dresses the
 * airports that have a runway object, and hands the rest to BuildWeather, which fills a controller
 * on an inactive root and activates it last. DressAirfield pairs day and night materials and
 * gathers the night lights under one object that starts switched off. Night materials are cached
 * clones, so surfaces that share a material by day can share one at night.
 */
#include "environment/WeatherSetup.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>

#include "art/ArtCommon.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/RunReport.h"
#include "engine/core/Texture2D.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/LightSprites.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/ScreenEffects.h"
#include "environment/Airport.h"
#include "flight/CloudScript.h"
#include "environment/BeaconEffects.h"
#include "environment/Fog.h"
#include "environment/LightningBolt.h"
#include "environment/RainScript.h"
#include "environment/SunScript.h"
#include "environment/WeatherController.h"
#include "meta/GraphicsLevel.h"
#include "flightscene/WorldLayout.h"
#include "services/GameSounds.h"

namespace contrail {

using namespace engine;

namespace {

// A linear congruential generator: it advances the caller's state with wrapping arithmetic, so one
// seed gives the same sequence on every run. The low eight bits, which repeat soonest in such a
// generator, are dropped, and the next 24 are scaled to 0 to 1, both ends included.
float Rand(unsigned& s) {
    s = s * 1664525u + 1013904223u;
    return static_cast<float>((s >> 8) & 0xffffff) / static_cast<float>(0xffffff);
}

/// The night look of a day material: the same surface in moonlight, a little bluer.
std::shared_ptr<Material> NightOf(const std::shared_ptr<Material>& day, const Color& tint, const Color& glow) {
    static std::map<std::pair<const Material*, uint32_t>, std::shared_ptr<Material>> made;
    if (!day) return nullptr;
    // Each channel used here becomes a byte, so 0.7 packs as 178 (178.5 cut off). Channels must
    // stay within 0 to 1, or their bits run into the neighbouring field.
    const uint32_t key = static_cast<uint32_t>(tint.r * 255) << 16 | static_cast<uint32_t>(tint.g * 255) << 8 |
                         static_cast<uint32_t>(glow.r * 255);
    auto& slot = made[{day.get(), key}];
    if (!slot) {
        slot = day->Clone();
        slot->name = day->name + " (night)";
        slot->color = Color(day->color.r * tint.r, day->color.g * tint.g, day->color.b * tint.b, day->color.a);
        slot->emission = glow;
    }
    return slot;
}

Skybox EveningSky() {
    Skybox s;
    s.top = Color::FromHex(0x26305E);
    s.horizon = Color::FromHex(0xF08A4B);
    s.bottom = Color::FromHex(0x5A4450);
    s.horizonExponent = 3.f;
    return s;
}

Skybox NightSky() {
    Skybox s;
    s.top = Color::FromHex(0x03060F);
    s.horizon = Color::FromHex(0x1A2442);
    s.bottom = Color::FromHex(0x070A14);
    s.horizonExponent = 3.5f;
    return s;
}

/// A ring texture with one bright blade: scrolled round a beacon it sweeps like a lamp turning.
std::shared_ptr<Texture2D> BeaconTexture() {
    static std::shared_ptr<Texture2D> t = [] {
        auto tex = Texture2D::Create(32, 4, "Beacon");
        for (int x = 0; x < 32; ++x) {
            // The blade peaks at column 8 and is gone four columns either side: k is 1 at x = 8,
            // 0.75 at x = 6 and 0 at x = 4. From column 16 on k is 0, so the second half of the
            // ring is an even green.
            const float d = std::fabs(static_cast<float>(x) - 8.f) / 4.f;
            const float k = d < 1.f ? 1.f - d * d : 0.f;
            const Color c = x < 16 ? Color(0.25f + k * 0.75f, 0.25f + k * 0.7f, 0.2f + k * 0.4f)
                                   : Color(0.2f + k, 0.5f + k, 0.25f + k);
            for (int y = 0; y < 4; ++y) tex->SetPixel(x, y, c);
        }
        tex->repeat = true;
        tex->MarkChanged();
        return tex;
    }();
    return t;
}

/// A soft round patch: the light a flood throws on the ground, brightest under the lamp.
std::shared_ptr<Texture2D> PoolTexture() {
    static std::shared_ptr<Texture2D> t = [] {
        const int n = 32;
        auto tex = Texture2D::Create(n, n, "LightPool");
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x) {
                // Measured from pixel centres, so both axes run from about -0.97 to 0.97 and the
                // patch is symmetric. The alpha is the square of the distance left to the rim:
                // near 1 in the middle, 0.25 halfway out, 0 at the rim and in the corners.
                const float dx = (x + 0.5f) / n * 2.f - 1.f, dy = (y + 0.5f) / n * 2.f - 1.f;
                const float k = std::max(0.f, 1.f - std::sqrt(dx * dx + dy * dy));
                tex->SetPixel(x, y, Color(1.f, 1.f, 1.f, k * k));
            }
        tex->MarkChanged();
        return tex;
    }();
    return t;
}

// The points are taken as world positions, so `parent` serves to switch the lights on and off
// together, not to place them. The sun's flare is the one caller that turns this off afterwards.
GameObject* Sprites(const char* name, Transform* parent, std::vector<Vector3> points, const Color& c,
                    float size, float minPixels) {
    GameObject* go = GameObject::Create(name, parent);
    auto* ls = go->AddComponent<LightSprites>();
    ls->useWorldSpace = true;
    ls->positions = std::move(points);
    ls->color = c;
    ls->size = size;
    ls->minPixels = minPixels;
    return go;
}

}  // namespace

Airport* DressAirfield(const Airfield& f) {
    if (!f.host) return nullptr;
    auto* ap = f.host->AddComponent<Airport>();
    // The direction has to be level and of unit length: then `right` is a unit vector across the
    // runway (a direction of +z gives +x), and the offsets below are true distances.
    const Vector3 dir = f.direction, right = Vector3::Cross(Vector3::up(), dir);
    const Vector3 c = f.centre;
    // Mind the order of the arguments: across the runway, along it, then height above the centre.
    auto at = [&](float x, float z, float y) { return c + right * x + dir * z + Vector3{0.f, y, 0.f}; };
    auto take = [&](MeshRenderer* r, const Color& tint, const Color& glow) {
        if (!r) return;
        // The three lists grow together, so one index names a renderer and both its materials; a
        // missing renderer is dropped before it could shift them.
        ap->EnviromentRenderers.emplace_back(r);
        ap->dayEnviromentMaterials.push_back(r->GetMaterial(0));
        ap->NightEnviromentMaterials.push_back(NightOf(r->GetMaterial(0), tint, glow));
    };
    for (MeshRenderer* r : f.surfaces) take(r, Color(0.7f, 0.74f, 0.86f), Color::black());
    // Windows lit from inside: the buildings glow a little warm at night.
    for (MeshRenderer* r : f.buildings) take(r, Color(0.8f, 0.78f, 0.74f), Color(0.16f, 0.12f, 0.06f));

    GameObject* night = GameObject::Create("Night Lights " + f.name);
    Transform* nt = night->transform();
    const float half = f.length * 0.5f, hw = f.width * 0.5f + 1.5f;
    std::vector<Vector3> edge;
    // A pair every 50 from the near end; the extra 0.1 keeps rounding from losing the last pair. A
    // length of 1000 gives 21 pairs; with 1020 the last pair stands 20 short of the far end.
    for (float z = -half; z <= half + 0.1f; z += 50.f)
        for (float s : {-1.f, 1.f}) edge.push_back(at(s * hw, z, 1.1f));
    Sprites("Edge Lights", nt, edge, Color(1.f, 0.9f, 0.68f), 2.6f, 6.f);
    std::vector<Vector3> green, red, approach;
    for (int i = 0; i < 8; ++i) {
        // Dividing by 7 puts the first and last of the eight lights right on the two edge lines.
        // Green stands 2 before the near end and red 2 beyond the far end, so the direction points
        // the way a landing runs.
        const float x = -hw + (2.f * hw) * static_cast<float>(i) / 7.f;
        green.push_back(at(x, -half - 2.f, 0.5f));
        red.push_back(at(x, half + 2.f, 0.5f));
    }
    Sprites("Threshold Lights", nt, green, Color(0.25f, 1.f, 0.45f), 2.6f, 3.f);
    Sprites("End Lights", nt, red, Color(1.f, 0.22f, 0.16f), 2.6f, 3.f);
    for (int bar = 1; bar <= 10; ++bar)
        for (int k = -2; k <= 2; ++k) approach.push_back(at(static_cast<float>(k) * 3.f, -half - 30.f * bar, 1.f));
    Sprites("Approach Lights", nt, approach, Color(1.f, 0.95f, 0.85f), 2.2f, 2.5f);
    // The apron flooded in sodium light.
    std::vector<Vector3> floods;
    for (const Vector2& p : f.floods) floods.push_back(at(p.x, p.y, 14.f));
    if (!floods.empty()) {
        Sprites("Apron Floods", nt, floods, Color(1.f, 0.72f, 0.36f), 7.f, 4.f);
        MeshBuilder pools;
        for (const Vector3& p : floods) pools.AddPlane(Vector3{p.x, c.y + f.poolRaise, p.z}, 70.f, 70.f);
        auto poolMat = Material::Create(Color(1.f, 0.74f, 0.42f, 0.3f), "Light Pool");
        poolMat->transparent = true;
        // Unlit, since the night type that switches the directional light off would otherwise
        // leave the pools dark.
        poolMat->unlit = true;
        poolMat->mainTexture = PoolTexture();
        GraphicsLevel::AddHighQualityObject(art::MeshObject("Light Pools", pools.Build("LightPools"), poolMat, nt));
    }
    // The town: warm windows and street lights over the land beside the field.
    if (f.groundAt) {
        std::vector<Vector3> town;
        unsigned s = f.seed;
        const Vector3 townCentre = at(f.town.x, f.town.y, 0.f);
        // At most 240 lights from 320 tries. The spare tries make up for points over water or less
        // than 2 above the sea, and the cap ends the loop when nearly all of them fail. A refused
        // try still uses two random numbers.
        for (int i = 0; i < 320 && town.size() < 240; ++i) {
            const float x = townCentre.x + (Rand(s) - 0.5f) * 1100.f, z = townCentre.z + (Rand(s) - 0.5f) * 1100.f;
            const float h = f.groundAt(x, z);
            if (h < f.seaLevel + 2.f) continue;
            town.push_back({x, h + 2.f, z});
        }
        Sprites("Town Lights", nt, town, Color(1.f, 0.8f, 0.5f), 3.f, 1.5f);
    }
    ap->NightLights.emplace_back(night);
    // Off to begin with; the controller's Apply calls setNight or setDay on its airports once a
    // weather is laid.
    night->SetActive(false);

    // The beacon on the tower turns day and night.
    if (f.beacon) {
        MeshBuilder b;
        b.AddCylinder({0.f, 0.f, 0.f}, 1.2f, 1.2f, 1.8f, 12);
        auto beaconMat = Material::Create(Color::white(), "Beacon");
        beaconMat->mainTexture = BeaconTexture();
        beaconMat->unlit = true;
        GameObject* beacon = art::MeshObject("Beacon", b.Build("Beacon"), beaconMat, f.host->transform());
        beacon->transform()->setPosition(*f.beacon);
        auto* fx = beacon->AddComponent<BeaconEffects>();
        fx->effectType = BeaconEffects::Three;
        fx->offsetx = 0.5f;
        fx->material = beaconMat;
        GraphicsLevel::AddHighQualityObject(beacon);
    }
    return ap;
}

namespace {

/// An airport of the flight world as `world::Build` made it.
Airport* DressAirport(const world::Layout& L, const world::Airport& a, unsigned seed) {
    // The airport is matched by object name, so the world must be built first. With no such runway
    // it is left undressed and the result is null.
    GameObject* runway = GameObject::Find("Runway " + a.name);
    if (!runway) return nullptr;
    Airfield f;
    f.name = a.name;
    f.host = runway;
    f.centre = a.surfaceCentre();
    f.direction = a.direction();
    f.length = a.length;
    f.width = a.width;
    auto renderer = [&](const char* part) -> MeshRenderer* {
        Transform* t = runway->transform()->Find(part);
        return t ? t->gameObject()->GetComponent<MeshRenderer>() : nullptr;
    };
    if (MeshRenderer* r = renderer("Runway Surface")) f.surfaces.push_back(r);
    if (MeshRenderer* r = renderer("Airfield Buildings")) f.buildings.push_back(r);
    // The line of the apron, 90 out from the runway's edge. A width of 60 gives 120, so the floods
    // stand 90 and 100 out and the beacon at 120.
    const float off = a.width * 0.5f + 90.f;
    f.floods = {{off - 30.f, -40.f}, {off - 30.f, 60.f}, {off - 20.f, 180.f}, {off - 20.f, 270.f}};
    f.poolRaise = -0.25f;
    f.town = {off + 700.f, 350.f};
    f.groundAt = [&L](float x, float z) { return L.TerrainHeight(x, z); };
    f.seaLevel = L.seaLevel;
    f.seed = seed;
    const Vector3 dir = a.direction(), right = Vector3::Cross(Vector3::up(), dir);
    f.beacon = a.surfaceCentre() + right * off + Vector3{0.f, 28.5f, 0.f};
    return DressAirfield(f);
}

}  // namespace

bool WeatherForcedByLaunch() { return LaunchArgs::Has("weather"); }

WeatherType ChooseWeather(const std::string& layoutName) {
    // The launch argument comes first, then the layout's name. An unrecognised launch name falls
    // through to the layout; an empty layout name means sunny without a warning.
    if (WeatherForcedByLaunch())
        if (auto t = WeatherFromName(LaunchArgs::Get("weather"))) return *t;
    if (layoutName.empty()) return WeatherType::SunnyWeather;
    if (auto t = WeatherFromName(layoutName)) return *t;
    Log::Warning("unknown weather '" + layoutName + "' in a mission layout; flying in sunny weather (names: " +
                 WeatherNameList() + ")");
    return WeatherType::SunnyWeather;
}

WeatherController* BuildWeather(const WeatherScene& sc, WeatherType type) {
    GameObject* root = GameObject::Create("WeatherController");
    // Kept inactive while it is filled, so that the controller and the effects don't start running
    // half set up; the last step activates it.
    root->SetActive(false);
    auto* wc = root->AddComponent<WeatherController>();
    wc->_wetherType = type;
    if (WeatherForcedByLaunch()) wc->forcedType = WeatherFromName(LaunchArgs::Get("weather"));
    wc->_camera = sc.camera;
    wc->directionLight = sc.light;
    // Day sky and ambient light are read from the scene as it stands, so both must be set before
    // this is called.
    wc->DaySkybox = RenderSettings::skybox;
    wc->eveningSkybox = EveningSky();
    wc->nightSkybox = NightSky();
    wc->dayAmbientColor = RenderSettings::ambientLight;
    Vector3 toSun{0.3f, 0.6f, 0.7f};
    if (sc.light) {
        wc->dayColor = sc.light->color;
        const Vector3 e = sc.light->transform()->eulerAngles();
        // Only the pitch changes, to 13 degrees; the heading is kept, so evening light comes from
        // the same side as by day.
        wc->eveningLightAngles = Vector3{13.f, e.y, e.z};
        toSun = -sc.light->direction();
    }
    for (MeshRenderer* r : sc.environment) {
        if (!r) continue;
        wc->EnviromentRenderers.emplace_back(r);
        wc->dayEnviromentMaterials.push_back(r->GetMaterial(0));
        wc->NightEnviromentMaterials.push_back(NightOf(r->GetMaterial(0), Color(0.78f, 0.84f, 1.f), Color::black()));
    }
    if (!sc.water.empty() && sc.water[0]) {
        wc->WaterRanderer1 = sc.water[0];
        // Dark water that still holds a little of the sky, so the horizon reads.
        wc->nightWaterMaterial = NightOf(sc.water[0]->GetMaterial(0), Color(0.3f, 0.36f, 0.52f), Color(0.01f, 0.015f, 0.03f));
    }
    if (sc.water.size() > 1 && sc.water[1]) wc->WaterRanderer2 = sc.water[1];
    Transform* follow = sc.follow ? sc.follow : (sc.camera ? sc.camera->transform() : nullptr);
    // The camera rig's cloud layer.
    if (follow) {
        Transform* rig = follow->parent() ? follow->parent() : follow;
        for (CloudScript* cs : rig->gameObject()->GetComponentsInChildren<CloudScript>(true))
            if (ParticleSystem* p = cs->cloudParticle ? cs->cloudParticle.get()
                                                      : cs->gameObject()->GetComponent<ParticleSystem>())
                wc->cloudLayers.emplace_back(p);
    }

    // The sun's glow, far out along the light.
    GameObject* sun = GameObject::Create("Sun Glow", root->transform());
    auto* ss = sun->AddComponent<SunScript>();
    ss->target = follow;
    // The flare itself lies 6000 out towards the sun, so the offset needs no height or depth. Its
    // x is only a start: Apply sets -25 by day and -45 in the evening, and subtracting it moves
    // the sun 25 or 45 towards +x.
    ss->offset = {-25.f, 0.f, 0.f};
    GameObject* flare = Sprites("Flare", sun->transform(), {toSun.normalized() * 6000.f}, Color::white(), 420.f, 40.f);
    // In local space the point hangs on the sun object and moves with it; in world space it would
    // stay behind.
    flare->GetComponent<LightSprites>()->useWorldSpace = false;
    wc->Sun = sun;

    // Rain: streaks falling round the camera, slanted by its speed.
    GameObject* rain = GameObject::Create("Rain", root->transform());
    auto* ps = rain->AddComponent<ParticleSystem>();
    ps->simulationSpace = ParticleSystemSimulationSpace::World;
    ps->shape = ParticleSystemShape::Sphere;
    ps->shapeRadius = 34.f;
    ps->startSpeed = 0.5f;
    ps->startVelocity = {1.5f, -24.f, 0.f};
    ps->startLifetime = 1.3f;
    ps->startSize = 0.045f;
    ps->startColor = Color(0.78f, 0.82f, 0.92f, 0.55f);
    // 1100 a second for 1.3 seconds makes 1430 drops alive at once, just under the cap of 1450.
    // Raising the rate or the lifetime means raising the cap as well.
    ps->rateOverTime = 1100.f;
    ps->maxParticles = 1450;
    ps->velocityStretch = 0.04f;
    ps->fadeOut = false;
    ps->randomSeed = 0x7a1u;
    ps->nearFade = 6.f;
    auto* rs = rain->AddComponent<RainScript>();
    rs->target = follow;
    rs->rain = ps;
    rain->SetActive(false);
    wc->_rain = rain;

    // Mist: big soft banks the camera flies through in the fog.
    GameObject* mist = GameObject::Create("Mist", root->transform());
    if (follow) mist->transform()->setPosition(follow->position());
    auto* fogFollow = mist->AddComponent<Fog>();
    fogFollow->target = follow;
    auto* mp = mist->AddComponent<ParticleSystem>();
    mp->simulationSpace = ParticleSystemSimulationSpace::World;
    mp->shape = ParticleSystemShape::Sphere;
    mp->shapeRadius = 140.f;
    mp->startSpeed = 1.5f;
    mp->startLifetime = 6.f;
    mp->startSize = 70.f;
    mp->endSizeScale = 1.4f;
    mp->startColor = Color(0.78f, 0.8f, 0.82f, 0.2f);
    mp->rateOverTime = 9.f;
    mp->maxParticles = 60;
    mp->nearFade = 40.f;
    mp->randomSeed = 0x3c5u;
    mist->SetActive(false);
    wc->fogVolume = mist;

    // The flash: a sheet of light over the whole view and a cold light from above.
    GameObject* flash = GameObject::Create("ThunderEffect", root->transform());
    auto* sf = flash->AddComponent<ScreenFlash>();
    sf->color = Color(0.82f, 0.86f, 1.f);
    sf->alpha = 0.42f;
    flash->SetActive(false);
    wc->ThunderEffect = flash;
    GameObject* thunderLight = GameObject::Create("ThunderLight", root->transform());
    thunderLight->transform()->setEulerAngles({72.f, 20.f, 0.f});
    auto* tl = thunderLight->AddComponent<Light>();
    tl->color = Color(0.78f, 0.82f, 1.f);
    tl->intensity = 1.8f;
    thunderLight->SetActive(false);
    wc->ThunderLight = thunderLight;
    GameObject* blind = GameObject::Create("ThunderBlind", root->transform());
    auto* bf = blind->AddComponent<ScreenFlash>();
    bf->color = Color::white();
    bf->alpha = 0.88f;
    blind->SetActive(false);
    wc->thunderBlindEffect = blind;

    // The bolt: a wide glow with a hot core, and a fork.
    GameObject* bolt = GameObject::Create("LightningBolt", root->transform());
    auto* lb = bolt->AddComponent<LightningBolt>();
    auto line = [&](const char* name, float width, const Color& from, const Color& to) {
        GameObject* g = GameObject::Create(name, bolt->transform());
        auto* lr = g->AddComponent<LineRenderer>();
        // The bolt's ends are set from the aircraft's world position, so the lines must not be
        // moved by the bolt object.
        lr->useWorldSpace = true;
        lr->additive = true;
        lr->startWidth = width;
        lr->endWidth = width * 0.6f;
        lr->setStartColor(from);
        lr->setEndColor(to);
        return lr;
    };
    lb->glow = line("Glow", 2.2f, Color(0.55f, 0.6f, 1.f, 0.35f), Color(0.5f, 0.55f, 1.f, 0.25f));
    lb->channel = line("Channel", 0.45f, Color(1.f, 1.f, 1.f, 1.f), Color(0.85f, 0.9f, 1.f, 1.f));
    lb->branch = line("Fork", 0.25f, Color(0.9f, 0.92f, 1.f, 0.9f), Color(0.6f, 0.7f, 1.f, 0.2f));
    lb->chaos = 0.12f;
    bolt->SetActive(false);
    wc->SimpleLightningBolt = lb;

    // Without a clip ThunderStep skips the sound but still counts its flashes and strikes.
    if (!LaunchArgs::Has("headless")) wc->thunderAudioClip = AudioClips::Load(SoundPaths::Thunder);
    root->SetActive(true);
    return wc;
}

WeatherController* BuildFlightWeather(const world::Layout& L, Camera* camera, Transform* follow, WeatherType type) {
    WeatherScene sc;
    sc.camera = camera;
    sc.follow = follow;
    if (GameObject* sun = GameObject::Find("Sun")) sc.light = sun->GetComponent<Light>();
    if (GameObject* water = GameObject::Find("Water"))
        if (Transform* t = water->transform()->Find("Sea Surface"))
            sc.water.push_back(t->gameObject()->GetComponent<MeshRenderer>());
    if (GameObject* terrain = GameObject::Find("Terrain"))
        for (Transform* t : terrain->transform()->children())
            if (auto* r = t->gameObject()->GetComponent<MeshRenderer>()) sc.environment.push_back(r);
    unsigned seed = 0x2f1u;
    std::vector<Ref<Airport>> airports;
    // The seed moves on even for an airport that can't be dressed, so a town's seed depends only
    // on its airport's place in the layout. The first gets 753 + 977 = 1730, the second 2707.
    for (const world::Airport& a : L.airports)
        if (Airport* ap = DressAirport(L, a, seed += 977u)) airports.emplace_back(ap);
    WeatherController* wc = BuildWeather(sc, type);
    // Apply reads this list when it runs, so it must be filled before the controller's Start.
    wc->_airports = airports;
    return wc;
}

}  // namespace contrail
