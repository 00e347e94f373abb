#include "missions/MissionLayout.h"

#include <cmath>
#include <cstdio>
#include <map>
#include <optional>

#include "art/ArtCommon.h"
#include "flightscene/WorldLayout.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshBuilder.h"
#include "engine/storage/Application.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/Json.h"
#include "flightscene/Checkpoint.h"
#include "flightscene/Minimap.h"
#include "flightscene/MissionSpecs.h"
#include "flightscene/StarProp.h"
#include "flightscene/StopPoint.h"

namespace contrail {

using namespace engine;

namespace {

struct Frame {
    Vector3 centre;
    Vector3 dir{0, 0, 1};
    Vector3 right{1, 0, 0};
    float elevation = 40.f;
    float seaLevel = 36.f;
    float heading = 0.f;
    float length = 2000.f;
};

Frame FrameOf(const std::string& airport) {
    const world::Layout& w = world::Get();
    Frame f;
    f.seaLevel = w.seaLevel;
    if (const world::Airport* a = w.FindAirport(airport)) {
        f.centre = a->surfaceCentre();
        f.dir = a->direction();
        f.right = Vector3::Cross(Vector3::up(), f.dir);
        f.elevation = a->elevation;
        f.heading = a->heading;
        f.length = a->length;
    }
    return f;
}

bool Vec3(const Json& j, Vector3& out) {
    if (!j.isArray() || j.size() < 3) return false;
    out = {static_cast<float>(j[0].asDouble()), static_cast<float>(j[1].asDouble()),
           static_cast<float>(j[2].asDouble())};
    return true;
}

/// A point in the air: [x, height above the sea, z] in the frame.
Vector3 Air(const Frame& f, const Vector3& p) {
    Vector3 w = f.centre + f.right * p.x + f.dir * p.z;
    w.y = f.seaLevel + p.y;
    return w;
}

/// A point on the surface: [x, z] in the frame, on the runway's level or on the sea.
Vector3 Surface(const Frame& f, float x, float z, bool water) {
    Vector3 w = f.centre + f.right * x + f.dir * z;
    w.y = water ? f.seaLevel : f.elevation;
    return w;
}

}  // namespace

Vector3 LayoutAirPoint(const std::string& airport, const Vector3& p) { return Air(FrameOf(airport), p); }
Vector3 LayoutSurfacePoint(const std::string& airport, float x, float z, bool water) {
    return Surface(FrameOf(airport), x, z, water);
}
float LayoutHeading(const std::string& airport) { return FrameOf(airport).heading; }

MissionLayout ParseMissionLayout(const std::string& text) {
    MissionLayout L;
    std::optional<Json> doc = Json::Parse(text);
    if (!doc || !doc->isObject()) return L;
    const Json& root = *doc;
    const Json& j = root["layout"];
    if (!j.isObject()) return L;
    L.found = true;
    L.slot = root["slot"].asInt(0);
    L.aircraft = root["aircraft"].asInt(-1);
    L.frame = j["frame"].asString("Main");
    const Frame f = FrameOf(L.frame);
    L.heading = f.heading;
    L.safeTimer = j["safeTimer"].asInt(0);
    L.timeGoal = static_cast<float>(j["timeGoal"].asDouble(0.0));
    L.cruiseSpeed = static_cast<float>(j["cruiseSpeed"].asDouble(L.cruiseSpeed));
    Vec3(j["checkpointSize"], L.checkpointSize);
    L.starRadius = static_cast<float>(j["starRadius"].asDouble(L.starRadius));
    for (const Json& p : j["checkpoints"].elements()) {
        Vector3 v;
        if (Vec3(p, v)) L.checkpoints.push_back(Air(f, v));
    }
    for (const Json& p : j["stars"].elements()) {
        Vector3 v;
        if (Vec3(p, v)) L.stars.push_back(Air(f, v));
    }
    for (const Json& z : j["zones"].elements()) {
        MissionLayout::Zone zone;
        zone.name = z["name"].asString("StopZone");
        zone.kind = z["kind"].asString("stop");
        const bool water = z["surface"].asString("runway") == "water";
        const Json& at = z["at"];
        if (at.isArray() && at.size() >= 2)
            zone.centre = Surface(f, static_cast<float>(at[0].asDouble()), static_cast<float>(at[1].asDouble()), water);
        const Json& size = z["size"];
        if (size.isArray() && size.size() >= 2)
            zone.size = {static_cast<float>(size[0].asDouble()), 14.f, static_cast<float>(size[1].asDouble())};
        zone.heading = f.heading;
        L.zones.push_back(zone);
    }
    const Json& end = j["endPoint"];
    if (end.isArray() && end.size() >= 2) {
        L.hasEndPoint = true;
        L.endPoint = Surface(f, static_cast<float>(end[0].asDouble()), static_cast<float>(end[1].asDouble()), false);
    }
    // The autopilot's way: "c3" is checkpoint 3, "s1" star 1, or a point of its own.
    for (const Json& r : j["route"].elements()) {
        if (r.isString()) {
            const std::string s = r.asString();
            if (s.size() < 2) continue;
            const size_t i = static_cast<size_t>(std::atoi(s.c_str() + 1));
            const auto& list = s[0] == 'c' ? L.checkpoints : L.stars;
            if (i < list.size()) L.route.push_back(list[i]);
        } else {
            Vector3 v;
            if (Vec3(r, v)) L.route.push_back(Air(f, v));
        }
    }
    const Json& land = j["landing"];
    if (land.isObject()) {
        const Frame lf = FrameOf(land["airport"].asString(L.frame));
        L.landing.set = true;
        L.landing.water = land["water"].asBool(false);
        if (L.landing.water) {
            const Json& at = land["at"];
            const float x = at.isArray() && at.size() >= 2 ? static_cast<float>(at[0].asDouble()) : 0.f;
            const float z = at.isArray() && at.size() >= 2 ? static_cast<float>(at[1].asDouble()) : 0.f;
            L.landing.threshold = Surface(lf, x, z, true);
            L.landing.direction = lf.dir;
            L.landing.length = static_cast<float>(land["length"].asDouble(1500.0));
        } else {
            L.landing.threshold = lf.centre - lf.dir * (lf.length * 0.5f);
            L.landing.direction = lf.dir;
            L.landing.length = lf.length;
        }
        L.landing.finalLength = static_cast<float>(land["finalLength"].asDouble(3000.0));
        L.landing.stopAt = static_cast<float>(land["stopAt"].asDouble(-1.0));
    }
    return L;
}

const MissionLayout& LayoutOf(int slot) {
    static std::map<int, MissionLayout> cache;
    auto it = cache.find(slot);
    if (it != cache.end()) return it->second;
    char name[16];
    std::snprintf(name, sizeof name, "/%02d.json", slot);
    auto text = AtomicFile::ReadFile(Application::contentPath() + "/missions" + name);
    MissionLayout L = text ? ParseMissionLayout(*text) : MissionLayout{};
    return cache.emplace(slot, std::move(L)).first->second;
}

namespace {

GameObject* Group(const char* name, GameObject& parent) {
    GameObject* g = GameObject::Create(name, parent.transform());
    return g;
}

GameObject* Marked(GameObject* go, MinimapMarker::Kind kind, Color colour, float size) {
    auto* m = go->AddComponent<MinimapMarker>();
    m->kind = kind;
    m->color = colour;
    m->size = size;
    m->markerImage = kind == MinimapMarker::Kind::Star ? Sprites::Triangle(64) : Sprites::Circle(64);
    return go;
}

}  // namespace

MissionCourse BuildMissionCourse(GameObject& missionObject, MissionSpecs& script, const MissionLayout& L,
                                 bool chain) {
    MissionCourse course;
    const Color ringColour = art::Palette::Orange();
    const Color passedColour = Color::FromHex(0x7CFC9A);

    if (!L.checkpoints.empty()) {
        GameObject* group = Group("Checkpoints", missionObject);
        for (size_t i = 0; i < L.checkpoints.size(); ++i) {
            GameObject* go = GameObject::Create("Checkpoint " + std::to_string(i + 1), group->transform());
            // Each ring faces along the way from the one before it.
            const Vector3 from = i == 0 ? (L.checkpoints.size() > 1 ? L.checkpoints[0] * 2.f - L.checkpoints[1]
                                                                     : L.checkpoints[0] - Vector3::forward())
                                        : L.checkpoints[i - 1];
            Vector3 dir = L.checkpoints[i] - from;
            dir.y = 0.f;
            go->transform()->SetPositionAndRotation(L.checkpoints[i], Quaternion::LookRotation(dir.normalized()));
            auto* box = go->AddComponent<BoxCollider>();
            box->setSize(L.checkpointSize);
            box->setIsTrigger(true);
            auto* cp = go->AddComponent<Checkpoint>();
            cp->mission = &script;
            const float r = L.checkpointSize.x * 0.5f;
            cp->currentPartical = art::MeshObject("Ring", Shapes::Torus(r, 2.6f, 40, 8, ringColour),
                                                  art::VertexColourMaterial(), go->transform());
            cp->checkedPartical = art::MeshObject("RingPassed", Shapes::Torus(r, 1.6f, 40, 8, passedColour),
                                                  art::VertexColourMaterial(), go->transform());
            cp->checkedPartical->SetActive(false);
            cp->m_ChangeMarkerSprite = Sprites::Ring(64, 10);
            Marked(go, MinimapMarker::Kind::Checkpoint, ringColour, 30.f);
            if (chain && i > 0) go->SetActive(false);
            course.checkpoints.push_back(cp);
        }
    }
    if (!L.stars.empty()) {
        GameObject* group = Group("Stars", missionObject);
        for (size_t i = 0; i < L.stars.size(); ++i) {
            GameObject* go = GameObject::Create("Star " + std::to_string(i + 1), group->transform());
            go->transform()->setPosition(L.stars[i]);
            auto* sphere = go->AddComponent<SphereCollider>();
            sphere->setRadius(L.starRadius);
            sphere->setIsTrigger(true);
            auto* star = go->AddComponent<StarProp>();
            star->speed = 3;
            star->look = art::MeshObject("Look", Shapes::Star(7.f, 3.2f, 2.f, art::Palette::Gold()),
                                         art::VertexColourMaterial(), go->transform())
                             ->transform();
            Marked(go, MinimapMarker::Kind::Star, art::Palette::Gold(), 24.f);
            course.stars.push_back(star);
        }
    }
    if (!L.zones.empty()) {
        GameObject* group = Group("StopZones", missionObject);
        for (const MissionLayout::Zone& z : L.zones) {
            GameObject* go = GameObject::Create(z.name, group->transform());
            go->transform()->SetPositionAndRotation(z.centre + Vector3{0.f, z.size.y * 0.5f - 1.f, 0.f},
                                                    Quaternion::Euler(0.f, z.heading, 0.f));
            auto* box = go->AddComponent<BoxCollider>();
            box->setSize(z.size);
            box->setIsTrigger(true);
            auto* stop = go->AddComponent<StopPoint>();
            stop->mission = &script;
            stop->m_ChangeMarkerSprite = Sprites::Ring(64, 12);
            const Color c = z.kind == "green" ? Color::FromHex(0x34C77B)
                          : z.kind == "red"   ? Color::FromHex(0xE5484D)
                                              : Color::FromHex(0x2F9BFF);
            // A painted box on the surface so the zone can be seen from the approach.
            GameObject* paint = art::MeshObject("Paint", Shapes::Box({z.size.x, 0.08f, z.size.z}, Color{c.r, c.g, c.b, 1.f}),
                                                art::VertexColourMaterial(), go->transform());
            paint->transform()->setLocalPosition({0.f, -z.size.y * 0.5f + 1.06f, 0.f});
            Marked(go, MinimapMarker::Kind::StopZone, c, 30.f);
            if (chain) go->SetActive(false);
            course.zones.push_back(stop);
        }
    }
    if (L.hasEndPoint) {
        GameObject* go = GameObject::Create("EndPoint", missionObject.transform());
        go->transform()->setPosition(L.endPoint);
        Marked(go, MinimapMarker::Kind::EndPoint, Color::white(), 26.f);
        course.endPoint = go->transform();
    }
    return course;
}

}  // namespace contrail
