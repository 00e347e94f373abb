/*
 * Builds an aircraft to be followed from a mission's layout text, and a tanker from that same
 * aircraft. ParseFollowLayout turns the JSON into world positions and flight settings, with a
 * default for each missing number. BuildFollowPlane creates the circuit, the plane and the
 * waypoint target, and wires tracker and controller to that one target. BuildTanker calls it and
 * hangs a hose, a drogue and a refuelling zone on the result.
 */
#include "missions/FollowMission.h"

#include <cstdlib>
#include <optional>

#include "art/AircraftArt.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/storage/Json.h"
#include "engine/storage/JsonVectors.h"
#include "flight/WayPointTracker.h"
#include "flight/WayPoints.h"
#include "flightscene/Minimap.h"
#include "missions/AeroplaneCustomAIController.h"
#include "missions/MissionLayout.h"
#include "art/ArtCommon.h"
#include "engine/render/MeshBuilder.h"
#include "flightscene/ReFuelingArea.h"

namespace contrail {

using namespace engine;

// Text that does not parse, or has no "follow" object, gives a default layout with found still
// false, so callers must check found before using it.
FollowLayout ParseFollowLayout(const std::string& text) {
    FollowLayout L;
    std::optional<Json> doc = Json::Parse(text);
    if (!doc || !doc->isObject()) return L;
    const Json& layout = (*doc)["layout"];
    const Json& f = layout["follow"];
    if (!f.isObject()) return L;
    L.found = true;
    const std::string frame = layout["frame"].asString("Main");
    // Circuit points and the start are written relative to the named frame and converted here, so
    // the builders can use them as world positions.
    for (const Json& p : f["circuit"].elements()) L.circuit.push_back(LayoutAirPoint(frame, ReadVector3(p)));
    L.start = LayoutAirPoint(frame, ReadVector3(f["start"]));
    // The file's heading is relative to the frame: a frame heading of 90 and a value of 15 give
    // 105.
    L.heading = LayoutHeading(frame) + static_cast<float>(f["heading"].asDouble(0.0));
    L.speed = static_cast<float>(f["speed"].asDouble(L.speed));
    L.rotationSpeed = static_cast<float>(f["rotationSpeed"].asDouble(L.rotationSpeed));
    L.minDistance = static_cast<float>(f["minDistance"].asDouble(L.minDistance));
    L.maxDistance = static_cast<float>(f["maxDistance"].asDouble(L.maxDistance));
    L.timeToFollow = static_cast<float>(f["timeToFollow"].asDouble(L.timeToFollow));
    const std::string hex = f["colour"].asString("E23B2E");
    // The text is read as hexadecimal digits, so "E23B2E" becomes 0xE23B2E; text with no hex
    // digits gives 0.
    L.colour = Color::FromHex(static_cast<uint32_t>(std::strtoul(hex.c_str(), nullptr, 16)));
    L.length = static_cast<float>(f["length"].asDouble(L.length));
    L.wingspan = static_cast<float>(f["wingspan"].asDouble(L.wingspan));
    return L;
}

AeroplaneCustomAIController* BuildFollowPlane(GameObject& missionObject, const FollowLayout& L) {
    GameObject* circuitObj = GameObject::Create("FollowCircuit", missionObject.transform());
    auto* circuit = circuitObj->AddComponent<WayPoints>();
    for (size_t i = 0; i < L.circuit.size(); ++i) {
        GameObject* w = GameObject::Create("Waypoint " + std::to_string(i), circuitObj->transform());
        w->transform()->setPosition(L.circuit[i]);
        // The order of this list is the order of the circuit in the layout.
        circuit->waypointList.items.push_back(w->transform());
    }
    GameObject* plane = GameObject::Create("PlaneToFollow", missionObject.transform());
    plane->transform()->SetPositionAndRotation(L.start, Quaternion::Euler(0.f, L.heading, 0.f));
    auto* rb = plane->AddComponent<Rigidbody>();
    // With gravity and drag off, neither pulls the plane off its height nor slows it between
    // steps.
    rb->setUseGravity(false);
    rb->setDrag(0.f);
    rb->setAngularDrag(0.f);
    // The collider is a little smaller than the plane, at 0.9 of span and length. Its height grows
    // with length: 8 gives 1.6 and 10 gives 2.
    plane->AddComponent<BoxCollider>()->setSize({L.wingspan * 0.9f, 1.6f * L.length / 8.f, L.length * 0.9f});
    plane->setTag("NormalEnemy");
    art::AircraftStyle style;
    style.body = L.colour;
    style.wing = L.colour;
    style.accent = Color::white();
    style.length = L.length;
    style.wingspan = L.wingspan;
    style.chord = 1.6f * L.length / 8.f;
    GameObject* look = art::BuildPropAircraft(style, plane->transform());
    look->transform()->setLocalPosition({0.f, -1.2f, 0.f});
    auto* tracker = plane->AddComponent<WayPointTracker>();
    tracker->circuit = circuit;
    // A long lead keeps its line smooth at cruise speed.
    tracker->lookAheadForTargetOffset = 60.f;
    tracker->lookAheadForTargetFactor = 0.5f;
    // The target is a child of the mission object and not of the plane, as a child would be
    // carried along with the plane chasing it.
    GameObject* target = GameObject::Create("PlaneToFollow Waypoint Target", missionObject.transform());
    // Placed 100 units straight ahead, so the plane has a point to fly at along its heading from
    // the start.
    target->transform()->setPosition(L.start + plane->transform()->forward() * 100.f);
    tracker->target = target->transform();
    auto* ai = plane->AddComponent<AeroplaneCustomAIController>();
    // Tracker and controller share this transform: it is what the tracker has as its target and
    // what the plane flies towards.
    ai->m_Target = target->transform();
    ai->speed = L.speed;
    ai->rotationSpeed = L.rotationSpeed;
    auto* marker = plane->AddComponent<MinimapMarker>();
    marker->kind = MinimapMarker::Kind::Target;
    marker->color = L.colour;
    marker->markerImage = Sprites::Triangle(64);
    marker->size = 30.f;
    return ai;
}

}  // namespace contrail

namespace contrail {

// The tanker is a follow plane with parts added as children, so hose, drogue and zone move with
// it. The caller may pass null for area when it does not need the zone.
AeroplaneCustomAIController* BuildTanker(GameObject& missionObject, const FollowLayout& L, ReFuelingArea** area) {
    AeroplaneCustomAIController* tanker = BuildFollowPlane(missionObject, L);
    tanker->gameObject()->setName("Tanker");
    Transform* t = tanker->transform();
    // The hose sags from the tail to the drogue.
    MeshBuilder hose;
    hose.color = Color::FromHex(0x30353C);
    const Vector3 from{0.f, 0.2f, -L.length * 0.5f}, to{0.f, -kDrogueBelow, -kDrogueBehind};
    // Twelve short boxes stand in for a curve; more would make it smoother at the cost of more
    // geometry.
    const int n = 12;
    for (int i = 0; i < n; ++i) {
        const float a = static_cast<float>(i) / n, b = static_cast<float>(i + 1) / n;
        // The sag term is 0 at both ends and largest halfway, where 1.2 * 0.5 * 0.5 lowers the
        // hose by 0.3, so it still meets the tail and the drogue exactly.
        const Vector3 p = Vector3::Lerp(from, to, a) - Vector3{0.f, 1.2f * a * (1.f - a), 0.f};
        const Vector3 q = Vector3::Lerp(from, to, b) - Vector3{0.f, 1.2f * b * (1.f - b), 0.f};
        // The extra 0.05 makes neighbouring boxes overlap slightly, leaving no gap along the hose.
        hose.AddBox((p + q) * 0.5f, {0.25f, 0.25f, (q - p).magnitude() + 0.05f});
    }
    hose.color = Color::FromHex(0xF5C518);
    hose.AddCone(to - Vector3{0.f, 0.f, 1.2f}, 1.1f, 1.4f, 12);
    art::MeshObject("Hose", hose.Build("hose"), art::VertexColourMaterial(), t);
    GameObject* drogue = GameObject::Create("Drogue", t);
    drogue->transform()->setLocalPosition(to);
    // The area a receiving aircraft must hold: round the drogue, a little behind it.
    GameObject* zone = GameObject::Create("RefuellingArea", t);
    // The box is 26 long and centred 6 behind the drogue, so it reaches from 7 ahead of the drogue
    // to 19 behind it, and 9 to each side.
    zone->transform()->setLocalPosition(to + Vector3{0.f, 0.f, -6.f});
    auto* box = zone->AddComponent<BoxCollider>();
    box->setSize({18.f, 12.f, 26.f});
    // As a trigger the zone reports an aircraft without pushing it away.
    box->setIsTrigger(true);
    auto* fuel = zone->AddComponent<ReFuelingArea>();
    fuel->pipeLastPoint = drogue;
    if (area) *area = fuel;
    return tanker;
}

}  // namespace contrail
