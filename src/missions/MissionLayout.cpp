/*
 * Turns a mission's JSON text into world positions and settings, and keeps the result per slot.
 * Points in the text are relative to a named airport, so parsing first builds that airport's frame
 * and then passes each point through it, either as a point in the air or as one on a surface.
 * LayoutOf reads a slot's file on first request and hands out the cached result from then on.
 * World positions are therefore fixed at that first request, and the world layout must be in place
 * before it.
 */
#include "missions/MissionLayout.h"

#include <cmath>
#include <cstdio>
#include <map>
#include <optional>

#include "engine/storage/Application.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/Json.h"
#include "flightscene/WorldLayout.h"

namespace contrail {

using namespace engine;

namespace {

// Axes and levels of one airport: x runs along right, z along dir, both from the centre of the
// runway surface. The defaults describe a runway pointing along +z.
struct Frame {
    Vector3 centre;
    Vector3 dir{0, 0, 1};
    Vector3 right{1, 0, 0};
    float elevation = 40.f;
    float seaLevel = 36.f;
    float heading = 0.f;
    float length = 2000.f;
};

// An unknown airport name is no error: the frame keeps its defaults, centred on the world origin,
// and only the sea level comes from the world.
Frame FrameOf(const std::string& airport) {
    const world::Layout& w = world::Get();
    Frame f;
    f.seaLevel = w.seaLevel;
    if (const world::Airport* a = w.FindAirport(airport)) {
        f.centre = a->surfaceCentre();
        f.dir = a->direction();
        // Up cross dir keeps right level and on the same side as in the defaults: dir (0,0,1)
        // gives (1,0,0).
        f.right = Vector3::Cross(Vector3::up(), f.dir);
        f.elevation = a->elevation;
        f.heading = a->heading;
        f.length = a->length;
    }
    return f;
}

// On failure out is left untouched, so callers that ignore the result keep the default already in
// the field. Elements past the third are ignored.
bool Vec3(const Json& j, Vector3& out) {
    if (!j.isArray() || j.size() < 3) return false;
    out = {static_cast<float>(j[0].asDouble()), static_cast<float>(j[1].asDouble()),
           static_cast<float>(j[2].asDouble())};
    return true;
}

/// A point in the air: [x, height above the sea, z] in the frame.
Vector3 Air(const Frame& f, const Vector3& p) {
    Vector3 w = f.centre + f.right * p.x + f.dir * p.z;
    // Height counts from the sea, not from the runway: with the sea at 36, a y of 170 ends up at
    // 206.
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

// Text that doesn't parse to an object gives a default layout with read false. Valid text without
// a "layout" object gives read true but found false, with the general mission fields still filled
// in.
MissionLayout ParseMissionLayout(const std::string& text) {
    MissionLayout L;
    std::optional<Json> doc = Json::Parse(text);
    if (!doc || !doc->isObject()) return L;
    const Json& root = *doc;
    L.read = true;
    L.slot = root["slot"].asInt(0);
    L.script = root["script"].asString();
    L.aircraft = root["aircraft"].asInt(-1);
    const Json& st = root["start"];
    L.start.airport = st["airport"].asString(L.start.airport);
    L.start.air = st["air"].asBool(false);
    Vec3(st["offset"], L.start.offset);
    L.start.startDistance = static_cast<float>(st["startDistance"].asDouble(L.start.startDistance));
    L.isInAir = root["isInAir"].asBool(false);
    L.isSwipeable = root["isSwipeable"].asBool(false);
    L.showHealth = root["showHealth"].asBool(false);
    L.waitTime = static_cast<float>(root["waitTime"].asDouble(1.0));
    // A weather at the top level wins; the one inside "layout" is only the fallback.
    L.weather = root["weather"].asString(root["layout"]["weather"].asString());
    L.missionDescription = root["missionDescription"].asString();
    L.missionDescription_ch = root["missionDescription_ch"].asString();
    L.fullDescription = root["fullDescription"].asString();
    L.fullDescription_ch = root["fullDescription_ch"].asString();
    for (size_t i = 0; i < 3; ++i) {
        L.objectives[i] = root["objectives"][i].asString();
        L.objectives_ch[i] = root["objectives_ch"][i].asString();
    }
    const Json& j = root["layout"];
    if (!j.isObject()) return L;
    L.found = true;
    L.frame = j["frame"].asString("Main");
    const Frame f = FrameOf(L.frame);
    L.heading = f.heading;
    L.safeTimer = j["safeTimer"].asInt(0);
    L.timeGoal = static_cast<float>(j["timeGoal"].asDouble(0.0));
    L.cruiseSpeed = static_cast<float>(j["cruiseSpeed"].asDouble(L.cruiseSpeed));
    Vec3(j["checkpointSize"], L.checkpointSize);
    L.starRadius = static_cast<float>(j["starRadius"].asDouble(L.starRadius));
    // Checkpoints and stars must be filled before the route, which refers to them by index.
    // Malformed entries are dropped, so an index counts the kept points.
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
        // A zone with a missing position or size is still added with its defaults, which keeps the
        // indices in step for ZoneOfKind.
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
            // Indices start at zero, so "c3" is the fourth kept checkpoint. A negative number
            // turns into a huge size_t and fails the range check below.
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
        // The landing may be at another airport than the mission's frame, so its points use their
        // own frame.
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
            // The threshold lies half a runway behind the centre: 1000 units back for a length of
            // 2000.
            L.landing.threshold = lf.centre - lf.dir * (lf.length * 0.5f);
            L.landing.direction = lf.dir;
            L.landing.length = lf.length;
        }
        L.landing.finalLength = static_cast<float>(land["finalLength"].asDouble(3000.0));
        L.landing.stopAt = static_cast<float>(land["stopAt"].asDouble(-1.0));
    }
    return L;
}

// A missing file is cached too, as a default layout, and isn't looked for again. The returned
// reference stays valid because map entries don't move when others are added.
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

// Relies on zones being in the same order as L.zones. If no kind matches, the first zone is
// returned whatever its kind; callers must handle null when there are no zones.
StopPoint* MissionCourse::ZoneOfKind(const MissionLayout& L, const std::string& kind) const {
    for (size_t i = 0; i < L.zones.size() && i < zones.size(); ++i)
        if (L.zones[i].kind == kind) return zones[i];
    return zones.empty() ? nullptr : zones.front();
}

}  // namespace contrail
