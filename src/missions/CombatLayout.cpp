/*
 * Turns the combat block of a mission's JSON text into world positions and settings, and prepares
 * an autopilot to fight there. CombatLayoutOf reads a slot's text and keeps the parsed result in a
 * static cache; ParseCombatLayout does the parsing, each position going through Vec3 for its
 * numbers and Air for its place in the world. PlanCombatFlight takes a finished layout and acts
 * only when its found flag is set.
 */
#include "missions/CombatLayout.h"

#include <cstdio>
#include <map>
#include <optional>

#include "engine/storage/Application.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/Json.h"
#include "flightscene/WorldLayout.h"
#include "autopilot/Autopilot.h"
#include "autopilot/CombatPilot.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "flight/AeroplaneCustomeController.h"

namespace contrail {

using namespace engine;

namespace {

struct Frame {
    Vector3 centre, dir{0, 0, 1}, right{1, 0, 0};
    float seaLevel = 36.f, elevation = 40.f;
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
    }
    return f;
}

// Writes nothing to `out` on failure, which lets targetAreaSize keep its default of 600 by 300 by
// 600 when the key is absent. Elements past the third are ignored.
bool Vec3(const Json& j, Vector3& out) {
    if (!j.isArray() || j.size() < 3) return false;
    out = {static_cast<float>(j[0].asDouble()), static_cast<float>(j[1].asDouble()), static_cast<float>(j[2].asDouble())};
    return true;
}

// Height counts from the sea, so the centre's own y is overwritten: with the sea at 36, a point of
// y 100 ends up at world y 136.
Vector3 Air(const Frame& f, const Vector3& p) {
    Vector3 w = f.centre + f.right * p.x + f.dir * p.z;
    w.y = f.seaLevel + p.y;
    return w;
}

}  // namespace

CombatLayout ParseCombatLayout(const std::string& text) {
    CombatLayout L;
    std::optional<Json> doc = Json::Parse(text);
    if (!doc || !doc->isObject()) return L;
    const Json& j = (*doc)["combat"];
    if (!j.isObject()) return L;
    L.found = true;
    const Frame f = FrameOf(j["frame"].asString("Main"));
    L.kind = j["kind"].asInt(0);
    L.timeGoal = j["timeGoal"].asInt(0);
    L.enemySpeed = static_cast<float>(j["enemySpeed"].asDouble(0.0));
    L.prefectEjectTimer = static_cast<float>(j["prefectEjectTimer"].asDouble(L.prefectEjectTimer));
    L.cruiseSpeed = static_cast<float>(j["cruiseSpeed"].asDouble(L.cruiseSpeed));
    for (const Json& c : j["circuits"].elements()) {
        std::vector<Vector3> circuit;
        for (const Json& p : c.elements()) {
            Vector3 v;
            if (Vec3(p, v)) circuit.push_back(Air(f, v));
        }
        // An entry with fewer than two usable points is dropped whole, so the default enemy count
        // below covers just the circuits kept.
        if (circuit.size() >= 2) L.circuits.push_back(std::move(circuit));
    }
    L.noOfEnemy = j["noOfEnemy"].asInt(static_cast<int>(L.circuits.size()));
    auto points = [&](const char* key, std::vector<Vector3>& out) {
        for (const Json& p : j[key].elements()) {
            Vector3 v;
            if (Vec3(p, v)) out.push_back(Air(f, v));
        }
    };
    points("targets", L.targets);
    points("sites", L.sites);
    points("stars", L.stars);
    Vector3 area;
    if (Vec3(j["targetArea"], area)) L.targetArea = Air(f, area);
    Vec3(j["targetAreaSize"], L.targetAreaSize);
    return L;
}

const CombatLayout& CombatLayoutOf(int slot) {
    static std::map<int, CombatLayout> cache;
    auto it = cache.find(slot);
    if (it != cache.end()) return it->second;
    char name[16];
    std::snprintf(name, sizeof name, "/%02d.json", slot);
    auto text = AtomicFile::ReadFile(Application::contentPath() + "/missions" + name);
    // A text that can't be read is stored as an empty layout, so it isn't tried again. Map
    // elements don't move on later insertions, so the returned reference stays valid.
    return cache.emplace(slot, text ? ParseCombatLayout(*text) : CombatLayout{}).first->second;
}

bool PlanCombatFlight(Autopilot& pilot, AeroplaneCustomeController& plane, const CombatLayout& L) {
    if (!L.found) return false;
    auto* hands = plane.gameObject()->AddComponent<CombatPilot>();
    hands->pilot = &pilot;
    hands->cruiseSpeed = L.cruiseSpeed;
    hands->bombing = !L.targets.empty();
    engine::Vector3 centre;
    int n = 0;
    for (const auto& c : L.circuits)
        for (const engine::Vector3& p : c) {
            centre = centre + p;
            ++n;
        }
    // The mean of all waypoints, so a circuit with more points pulls harder: x values 0, 0 and 300
    // give 100. Without waypoints the plane's present position is used.
    hands->holdAt = n ? centre / static_cast<float>(n) : plane.transform()->position();
    return true;
}

}  // namespace contrail
