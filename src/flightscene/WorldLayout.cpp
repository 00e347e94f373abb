#include "flightscene/WorldLayout.h"

#include "flight/PhysicsLayers.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "art/ArtCommon.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/render/LODGroup.h"
#include "engine/render/Light.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/RenderSettings.h"
#include "engine/storage/Application.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/Json.h"
#include "engine/storage/JsonVectors.h"

namespace contrail::world {

using namespace engine;

namespace {

float F(const Json& j, float fallback) { return static_cast<float>(j.asDouble(fallback)); }

std::vector<Bump> Bumps(const Json& arr) {
    std::vector<Bump> out;
    for (const Json& b : arr.elements()) {
        Bump k;
        k.centre = ReadVector2(b["centre"], k.centre);
        k.radius = std::max(1.f, F(b["radius"], k.radius));
        k.height = F(b["height"], k.height);
        out.push_back(k);
    }
    return out;
}

FlightTuning Tuning(const Json& j, FlightTuning t) {
    if (!j.isObject()) return t;
    t.mass = F(j["mass"], t.mass);
    t.drag = F(j["drag"], t.drag);
    t.angularDrag = F(j["angularDrag"], t.angularDrag);
    t.wheelTorque = F(j["wheelTorque"], t.wheelTorque);
    t.escalation = F(j["escalation"], t.escalation);
    t.maxEnginePower = F(j["maxEnginePower"], t.maxEnginePower);
    t.highAltitudeModeStart = F(j["highAltitudeModeStart"], t.highAltitudeModeStart);
    return t;
}

Layout Defaults() {
    Layout l;
    l.islands = {{{0, 0}, 4300, 41}};
    Airport a;
    a.name = "Main";
    l.airports = {a};
    l.route = {{0, 160, 1800}, {900, 170, 2900}, {-1300, 170, 3500}, {-2200, 170, 0}, {-1800, 170, -3400}};
    l.jet.maxEnginePower = 55.f;
    l.fighter.maxEnginePower = 65.f;
    return l;
}

float Smooth(float edge0, float edge1, float x) {
    float t = std::clamp((x - edge0) / (edge1 - edge0), 0.f, 1.f);
    return t * t * (3.f - 2.f * t);
}

}  // namespace

Vector3 Airport::direction() const {
    const float r = heading * 3.14159265f / 180.f;
    return {std::sin(r), 0.f, std::cos(r)};
}

Vector3 Airport::threshold() const { return surfaceCentre() - direction() * (length * 0.5f); }

Vector3 Airport::startPoint(float distance, float raise) const {
    return threshold() + direction() * distance + Vector3{0.f, raise, 0.f};
}

const Airport* Layout::FindAirport(const std::string& name) const {
    for (const Airport& a : airports)
        if (a.name == name) return &a;
    return airports.empty() ? nullptr : &airports.front();
}

float Layout::TerrainHeight(float x, float z) const {
    float h = seabed;
    for (const Bump& b : islands) {
        const float d = Vector2::Distance({x, z}, b.centre);
        // A plateau with a beach that falls away to the seabed.
        const float s = 1.f - Smooth(b.radius * 0.7f, b.radius, d);
        h = std::max(h, seabed + (b.height - seabed) * s);
    }
    float rise = 0.f;
    for (const Bump& b : this->hills) {
        const float d = Vector2::Distance({x, z}, b.centre) / b.radius;
        if (d < 1.f) rise += b.height * (1.f - d * d) * (1.f - d * d);
    }
    // Small swells so that the land does not look ironed flat.
    const float swell = 2.5f * std::sin(x * 0.0021f) * std::cos(z * 0.0017f);
    if (h > seaLevel) h += rise + swell;
    for (const Airport& a : airports) {
        // Airfields are levelled: the runway strip sits a little below its asphalt, the apron
        // at the airfield's elevation, blended into the land around.
        const Vector3 dir = a.direction();
        const Vector2 rel{x - a.centre.x, z - a.centre.y};
        const float along = std::fabs(rel.x * dir.x + rel.y * dir.z);
        const float across = std::fabs(rel.x * dir.z - rel.y * dir.x);
        const float halfL = a.length * 0.5f + a.apron.y * 0.5f;
        const float halfW = a.width * 0.5f + a.apron.x * 0.5f;
        const float outside = std::max(along - halfL, across - halfW);
        // The strip under the asphalt lies a metre down, so that a sensor a hand's breadth under
        // the wheels feels only the runway; the apron is a little below the asphalt.
        const bool strip = along < a.length * 0.5f + 10.f && across < a.width * 0.5f + 8.f;
        const float flat = a.elevation - 0.35f;
        if (strip) {
            h = a.elevation - 1.1f;
        } else if (outside <= 0.f) {
            h = flat;
        } else if (outside < 400.f) {
            const float t = Smooth(0.f, 400.f, outside);
            h = flat + (h - flat) * t;
        }
    }
    return h;
}

bool Parse(const std::string& text, Layout& out) {
    std::optional<Json> doc = Json::Parse(text);
    if (!doc || !doc->isObject()) return false;
    const Json& j = *doc;
    Layout l = Defaults();
    l.seaLevel = F(j["seaLevel"], l.seaLevel);
    l.seaSize = ReadVector2(j["sea"]["size"], l.seaSize);
    if (j["sea"]["colour"].isString()) {
        unsigned long hex = std::strtoul(j["sea"]["colour"].str().c_str(), nullptr, 16);
        l.seaColour = Color::FromHex(static_cast<uint32_t>(hex));
    }
    const Json& t = j["terrain"];
    l.terrainOrigin = ReadVector2(t["origin"], l.terrainOrigin);
    l.terrainSize = std::max(100.f, F(t["size"], l.terrainSize));
    l.terrainResolution = std::clamp(t["resolution"].asInt(l.terrainResolution), 9, 257);
    l.seabed = F(t["seabed"], l.seabed);
    l.snowLine = F(t["snowLine"], l.snowLine);
    if (t["islands"].isArray()) l.islands = Bumps(t["islands"]);
    if (t["hills"].isArray()) l.hills = Bumps(t["hills"]);
    if (j["airports"].isArray() && !j["airports"].empty()) {
        l.airports.clear();
        for (const Json& a : j["airports"].elements()) {
            Airport p;
            p.name = a["name"].asString("Airport");
            p.centre = ReadVector2(a["centre"], p.centre);
            p.heading = F(a["heading"], p.heading);
            p.length = std::max(200.f, F(a["length"], p.length));
            p.width = std::max(10.f, F(a["width"], p.width));
            p.elevation = F(a["elevation"], p.elevation);
            p.apron = ReadVector2(a["apron"], p.apron);
            l.airports.push_back(p);
        }
    }
    l.startAirport = j["start"]["airport"].asString(l.startAirport);
    l.startDistance = F(j["start"]["startDistance"], l.startDistance);
    l.startRaise = F(j["start"]["raise"], l.startRaise);
    l.airStartHeight = F(j["airStart"]["height"], l.airStartHeight);
    l.prop = Tuning(j["flight"]["prop"], l.prop);
    l.jet = Tuning(j["flight"]["jet"], l.jet);
    l.fighter = Tuning(j["flight"]["fighter"], l.fighter);
    const Json& ap = j["autopilot"];
    l.cruiseSpeed = F(ap["cruiseSpeed"], l.cruiseSpeed);
    l.approachSpeed = F(ap["approachSpeed"], l.approachSpeed);
    l.rotateSpeed = F(ap["rotateSpeed"], l.rotateSpeed);
    if (ap["route"].isArray()) {
        l.route.clear();
        for (const Json& p : ap["route"].elements()) l.route.push_back(ReadVector3(p, {}));
    }
    l.circuitBank = F(ap["circuit"]["turnBank"], l.circuitBank);
    if (ap["circuit"]["route"].isArray()) {
        l.circuitRoute.clear();
        for (const Json& p : ap["circuit"]["route"].elements()) l.circuitRoute.push_back(ReadVector3(p, {}));
    }
    l.crashClimbTo = F(ap["crash"]["climbTo"], l.crashClimbTo);
    l.crashAwayFrom = F(ap["crash"]["awayFrom"], l.crashAwayFrom);
    l.crashBearing = F(ap["crash"]["bearing"], l.crashBearing);
    out = std::move(l);
    return true;
}

const Layout& Get() {
    static const Layout layout = [] {
        Layout l = Defaults();
        const std::string path = Application::contentPath() + "/world.json";
        auto text = AtomicFile::ReadFile(path);
        if (!text || !Parse(*text, l)) Log::Warning("world layout " + path + " unreadable; using defaults");
        return l;
    }();
    return layout;
}

namespace {

void BuildRunway(const Airport& a) {
    const Quaternion rot = Quaternion::LookRotation(a.direction());
    GameObject* rw = GameObject::Create("Runway " + a.name);
    rw->setTag("RunWay");
    // The asphalt's top is the airfield's elevation; the slab reaches down into the levelled
    // strip so that wheels on the runway never brush the grass below.
    rw->transform()->SetPositionAndRotation(a.surfaceCentre() - Vector3{0.f, 1.f, 0.f}, rot);
    auto* box = rw->AddComponent<BoxCollider>();
    box->setSize({a.width, 2.f, a.length});

    MeshBuilder mb;
    mb.color = art::Palette::Asphalt();
    mb.AddBox({0.f, 0.4f, 0.f}, {a.width, 1.2f, a.length});
    mb.color = Color::FromHex(0xF2F2EE);
    // Centre-line dashes, threshold bars and edge lines: paint, so only their tops, two
    // centimetres over the asphalt (a box each would be six times the triangles, all drawn).
    auto paint = [&mb](float x, float z, float width, float length) { mb.AddPlane({x, 1.02f, z}, width, length, 1, 1); };
    for (float z = -a.length * 0.5f + 80.f; z < a.length * 0.5f - 80.f; z += 50.f) paint(0.f, z, 0.9f, 24.f);
    for (float side : {-1.f, 1.f}) {
        paint(side * (a.width * 0.5f - 1.f), 0.f, 0.6f, a.length - 4.f);
        for (int k = 0; k < 6; ++k) {
            const float x = (2.5f + static_cast<float>(k) * 3.2f) * side;
            for (float end : {-1.f, 1.f}) paint(x, end * (a.length * 0.5f - 20.f), 1.8f, 28.f);
        }
    }
    art::MeshObject("Runway Surface", mb.Build("runway"), art::VertexColourMaterial(), rw->transform());

    // A tower and a hangar so an airfield reads as one from the air.
    MeshBuilder b;
    const float off = a.width * 0.5f + 90.f;
    b.color = Color::FromHex(0xD9D4C7);
    b.AddBox({off, 12.f, 0.f}, {8.f, 22.f, 8.f});
    b.color = Color::FromHex(0x79C7E3);
    b.AddBox({off, 25.f, 0.f}, {11.f, 5.f, 11.f});
    b.color = Color::FromHex(0x9AA3AE);
    b.AddBox({off + 20.f, 8.f, 220.f}, {40.f, 14.f, 60.f});
    b.color = Color::FromHex(0xE23B2E);
    b.AddBox({off + 20.f, 15.5f, 220.f}, {41.f, 1.f, 61.f});
    art::MeshObject("Airfield Buildings", b.Build("airfield"), art::VertexColourMaterial(), rw->transform());
}

// The ground is drawn in square tiles of this many grid cells.
constexpr int kTerrainTile = 16;

HeightField TerrainField(const Layout& l) {
    const int n = l.terrainResolution;
    const float cell = l.terrainSize / static_cast<float>(n - 1);
    HeightField field;
    field.samplesX = n;
    field.samplesZ = n;
    field.cellSize = cell;
    field.origin = {l.terrainOrigin.x, 0.f, l.terrainOrigin.y};
    field.heights.resize(static_cast<size_t>(n) * static_cast<size_t>(n));
    for (int j = 0; j < n; ++j)
        for (int i = 0; i < n; ++i)
            field.heights[static_cast<size_t>(j) * static_cast<size_t>(n) + static_cast<size_t>(i)] =
                l.TerrainHeight(l.terrainOrigin.x + static_cast<float>(i) * cell,
                                l.terrainOrigin.y + static_cast<float>(j) * cell);
    return field;
}

// The lowest and highest sample of the tile whose first sample is (i0, j0).
std::pair<float, float> TileHeights(const HeightField& f, int i0, int j0) {
    float lo = 1e30f, hi = -1e30f;
    const int i1 = std::min(i0 + kTerrainTile, f.samplesX - 1), j1 = std::min(j0 + kTerrainTile, f.samplesZ - 1);
    for (int j = j0; j <= j1; ++j)
        for (int i = i0; i <= i1; ++i) {
            const float h = f.heights[static_cast<size_t>(j) * static_cast<size_t>(f.samplesX) + static_cast<size_t>(i)];
            lo = std::min(lo, h);
            hi = std::max(hi, h);
        }
    return {lo, hi};
}

}  // namespace

std::shared_ptr<Mesh> SeaMesh(const Layout& l, const HeightField& field) {
    // A grid whose lines run along the ground tiles' edges, so every cell is either wholly
    // under one tile or wholly outside the ground, and neighbouring cells share corners (no
    // cracks). Cells under a tile that stands above the water everywhere are left out: the
    // land hides them, and a software renderer would otherwise test every one of their
    // pixels against the land in front.
    const float hx = l.seaSize.x * 0.5f, hz = l.seaSize.y * 0.5f;
    const float span = field.cellSize * static_cast<float>(kTerrainTile);
    const int tilesX = (field.samplesX - 1 + kTerrainTile - 1) / kTerrainTile;
    const int tilesZ = (field.samplesZ - 1 + kTerrainTile - 1) / kTerrainTile;
    // The tiles' edges (the last tile ends where the ground does), the sea's edges, and a line
    // halfway across each strip of open sea beside the ground.
    auto lines = [span](float lo, float hi, float groundFrom, float groundSize, int tiles) {
        std::vector<float> v{lo, hi, (lo + groundFrom) * 0.5f, (groundFrom + groundSize + hi) * 0.5f};
        for (int k = 0; k <= tiles; ++k) v.push_back(groundFrom + std::min(span * static_cast<float>(k), groundSize));
        std::sort(v.begin(), v.end());
        std::vector<float> out;
        for (float x : v)
            if (x >= lo && x <= hi && (out.empty() || x > out.back() + 1.f)) out.push_back(x);
        return out;
    };
    const std::vector<float> xs = lines(-hx, hx, field.origin.x, field.cellSize * static_cast<float>(field.samplesX - 1), tilesX);
    const std::vector<float> zs = lines(-hz, hz, field.origin.z, field.cellSize * static_cast<float>(field.samplesZ - 1), tilesZ);
    // A cell inside the ground lies within one tile, since every tile edge is a line.
    auto covered = [&](float xa, float xb, float za, float zb) {
        const float cx = (xa + xb) * 0.5f - field.origin.x, cz = (za + zb) * 0.5f - field.origin.z;
        if (cx < 0.f || cz < 0.f) return false;
        const int ti = static_cast<int>(cx / span), tj = static_cast<int>(cz / span);
        if (ti >= tilesX || tj >= tilesZ) return false;
        if (cx > field.cellSize * static_cast<float>(field.samplesX - 1) ||
            cz > field.cellSize * static_cast<float>(field.samplesZ - 1))
            return false;
        return TileHeights(field, ti * kTerrainTile, tj * kTerrainTile).first > l.seaLevel + 0.5f;
    };
    MeshBuilder mb;
    mb.color = l.seaColour;
    for (size_t i = 0; i + 1 < xs.size(); ++i)
        for (size_t j = 0; j + 1 < zs.size(); ++j) {
            const float xa = xs[i], xb = xs[i + 1], za = zs[j], zb = zs[j + 1];
            if (covered(xa, xb, za, zb)) continue;
            auto uv = [hx, hz](float x, float z) { return Vector2{(x + hx) / (2.f * hx), 1.f - (z + hz) / (2.f * hz)}; };
            const Vector3 a{xa, 0.f, za}, b{xa, 0.f, zb}, c{xb, 0.f, zb}, d{xb, 0.f, za};
            mb.AddTriangle(a, b, c, mb.color, mb.color, mb.color, uv(xa, za), uv(xa, zb), uv(xb, zb));
            mb.AddTriangle(a, c, d, mb.color, mb.color, mb.color, uv(xa, za), uv(xb, zb), uv(xb, za));
        }
    return mb.Build("Plane");
}

namespace {

void BuildTerrain(const Layout& l, HeightField field) {
    const int n = l.terrainResolution;
    const float cell = field.cellSize;

    GameObject* ground = GameObject::Create("Terrain");
    ground->setTag("Ground");
    ground->setLayer(layers::Ground);
    ground->transform()->setPosition({l.terrainOrigin.x, 0.f, l.terrainOrigin.y});
    auto* tc = ground->AddComponent<TerrainCollider>();
    tc->setSize({l.terrainSize, 0.f, l.terrainSize});
    tc->SetHeights(n, n, field.heights);

    // The visual mesh in tiles so that the renderer can leave the unseen ones out; where
    // nothing is shown, only the collider above is made.
    if (!Engine::presenting()) return;
    const float sea = l.seaLevel, snow = l.snowLine;
    auto colour = [sea, snow](const Vector3& c, float slope) { return DefaultTerrainColor(c.y, slope, sea, snow); };
    // The finer copies are made when a tile first comes near: kept by the tiles' makers.
    auto heights = std::make_shared<const HeightField>(std::move(field));
    const Vector2 origin = l.terrainOrigin;
    const int tile = kTerrainTile;
    // Far tiles draw a coarser copy of the same ground: a software renderer pays for every
    // small triangle, and beyond a few kilometres a cell of the full grid is a few pixels
    // wide. Short walls along each tile's edges hide the slits where a tile meets a
    // neighbour of another detail level.
    const float skirt = 30.f;
    const float tileSpan = cell * static_cast<float>(tile);
    for (int j0 = 0; j0 < n - 1; j0 += tile)
        for (int i0 = 0; i0 < n - 1; i0 += tile) {
            // Wholly under the water: the sea, drawn over it, would hide every pixel.
            if (TileHeights(*heights, i0, j0).second < sea - 0.5f) continue;
            auto level = [heights, origin, colour, i0, j0, n, tile, skirt](int step) -> std::shared_ptr<Mesh> {
                MeshBuilder mb;
                mb.transform = Matrix4x4::Translate({-origin.x, 0.f, -origin.y});
                mb.AddHeightField(*heights, i0, j0, std::min(i0 + tile, n - 1), std::min(j0 + tile, n - 1), colour,
                                  step, skirt);
                return mb.empty() ? nullptr : mb.Build("terrain");
            };
            auto coarse = level(4);
            if (!coarse) continue;
            GameObject* go = art::MeshObject("Terrain Tile", coarse, art::VertexColourMaterial(), ground->transform());
            auto* lod = go->AddComponent<LODGroup>();
            lod->levels = {{nullptr, tileSpan * 1.25f, [level] { return level(1); }},
                           {nullptr, tileSpan * 2.5f, [level] { return level(2); }}};
        }
}

}  // namespace

void Build(const Layout& l) {
    RenderSettings::fog = true;
    RenderSettings::fogMode = FogMode::Linear;
    RenderSettings::fogColor = Color::FromHex(0xB9D3EC);
    RenderSettings::fogStartDistance = 4000.f;
    RenderSettings::fogEndDistance = 26000.f;

    GameObject* sun = GameObject::Create("Sun");
    sun->transform()->setEulerAngles({50.f, -30.f, 0.f});
    auto* light = sun->AddComponent<Light>();
    light->intensity = 1.1f;

    // The sea: its object's height is the sea level; the collider lies just below it.
    GameObject* water = GameObject::Create("Water");
    water->setTag("Water");
    water->setLayer(layers::Ground);
    layers::IgnoreUnmetPairs();
    water->transform()->setPosition({0.f, l.seaLevel, 0.f});
    auto* seaBox = water->AddComponent<BoxCollider>();
    seaBox->setSize({l.seaSize.x, 2.f, l.seaSize.y});
    seaBox->setCenter({0.f, -1.f, 0.f});
    HeightField field = TerrainField(l);
    art::MeshObject("Sea Surface", SeaMesh(l, field), art::VertexColourMaterial(), water->transform());

    BuildTerrain(l, std::move(field));
    for (const Airport& a : l.airports) BuildRunway(a);
}

}  // namespace contrail::world
