/*
 * Turns the race section of a mission document into world positions and builds the course from
 * them. Parsing yields a RaceLayout, which has no points when there is no usable race; building
 * makes a trigger box, ring and map marker for each point, then a circuit and an aircraft for each
 * rival. Points are linked backwards as they are made, so their order in the document is the order
 * of the race. Rivals are built with their controllers off and do not race until the caller
 * enables them.
 */
#include "missions/RaceCourse.h"

#include <cstdlib>
#include <optional>
#include <string>

#include "art/AircraftArt.h"
#include "art/ArtCommon.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "flight/AeroplaneRaceAIController.h"
#include "flight/WayPointTracker.h"
#include "flight/WayPoints.h"
#include "flightscene/EnemyRacePoints.h"
#include "flightscene/Minimap.h"
#include "flightscene/MissionSpecs.h"
#include "flightscene/RaceCheckedPoint.h"
#include "missions/MissionLayout.h"
#include "missions/MissionTable.h"
#include "engine/storage/Application.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/Json.h"
#include "engine/storage/JsonVectors.h"
#include "services/GameSounds.h"

namespace contrail {

using namespace engine;

namespace {

// Drops the height, so that directions taken from the result stay level however much the course
// climbs.
Vector3 Flat(Vector3 v) {
    v.y = 0.f;
    return v;
}

/// How far a rival flies straight on past the finish, metres.
constexpr float kRunOut = 3000.f;

/// The way the course arrives at point `i`, level.
Vector3 ArrivalDirection(const RaceLayout& L, size_t i) {
    // The first point has no predecessor, so its leg is measured from the lift-off point.
    const Vector3 from = i == 0 ? L.liftOff : L.points[i - 1];
    Vector3 d = Flat(L.points[i] - from);
    // Two points straight above one another leave no level direction; a fixed one keeps the
    // rotations and lanes built from it defined.
    if (d.sqrMagnitude() < 1e-4f) d = Vector3::forward();
    return d.normalized();
}

GameObject* Ring(const char* name, float radius, float tube, Color c, Transform* parent) {
    return art::MeshObject(name, Shapes::Torus(radius, tube, 48, 8, c), art::VertexColourMaterial(), parent);
}

// Makes one rival: a body with a box collider that carries tracker, controller, sound and map
// marker, and a child node holding the visible model. `index` counts from 1 and is also handed to
// the controller.
GameObject* BuildRival(Transform* parent, int index, const RaceLayout::Rival& r, WayPoints* circuit) {
    GameObject* go = GameObject::Create("Rival " + std::to_string(index), parent);
    go->setTag("NormalEnemy");
    // The body sits 1 m above its start and the model node 1 m below the body, so the aircraft is
    // drawn at the start height itself.
    go->transform()->SetPositionAndRotation(r.start + Vector3{0.f, 1.f, 0.f}, Quaternion::Euler(0.f, r.heading, 0.f));
    auto* rb = go->AddComponent<Rigidbody>();
    // With gravity and both drags off, the body keeps whatever velocity it is given until
    // something changes it.
    rb->setUseGravity(false);
    rb->setDrag(0.f);
    rb->setAngularDrag(0.f);
    rb->setMass(1.f);
    auto* box = go->AddComponent<BoxCollider>();
    box->setSize({9.f, 1.4f, 7.f});
    box->setCenter({0.f, 0.6f, 0.f});
    // The look leans into turns on its own node; the body steers flat.
    GameObject* lean = GameObject::Create("Model", go->transform());
    lean->transform()->setLocalPosition({0.f, -1.f, 0.f});
    art::AircraftStyle style;
    style.body = r.colour;
    style.wing = r.colour;
    style.accent = Color::white();
    style.highWing = false;
    art::BuildPropAircraft(style, lean->transform());

    auto* tracker = go->AddComponent<WayPointTracker>();
    tracker->circuit = circuit;
    // The tracker works through the circuit one waypoint after another; the distance that counts
    // as reaching one is set by BuildRaceCourse, not here.
    tracker->progressStyle = WayPointTracker::ProgressStyle::PointToPoint;
    auto* ai = go->AddComponent<AeroplaneRaceAIController>();
    ai->EnmeyIndex = index;
    ai->_wayPointsTracker = tracker;
    ai->speed = r.speed;
    ai->TakeOffSpeed = r.takeOffSpeed;
    ai->startingStopTime = r.startingStopTime;
    ai->rotationSpeed = r.rotationSpeed;
    // The controller gets the model node to bank, so the collider on the parent stays level while
    // the aircraft leans.
    ai->bankedModel = lean->transform();
    // Off until StartRivals enables it, so that the rival waits on the runway during the
    // countdown.
    ai->setEnabled(false);

    GameObject* sound = GameObject::Create("EngineSound", go->transform());
    auto* engine = sound->AddComponent<AudioSource>();
    engine->setClip(AudioClips::Load(SoundPaths::PropellerEngine));
    engine->setLoop(true);
    engine->setPlayOnAwake(true);
    engine->setVolume(0.6f);
    engine->setSpatialBlend(1.f);
    engine->setMinDistance(15.f);
    engine->setMaxDistance(600.f);
    ai->soundObject = sound;

    auto* marker = go->AddComponent<MinimapMarker>();
    marker->kind = MinimapMarker::Kind::Target;
    marker->color = r.colour;
    marker->markerImage = Sprites::Triangle(64);
    marker->size = 26.f;
    return go;
}


}  // namespace

// Text that is not valid JSON, or a document without a race object, gives a default layout with no
// points. Optional numbers fall back to the defaults in the struct, so a document needs to name
// only what differs.
RaceLayout ParseRaceLayout(const std::string& text) {
    RaceLayout L;
    std::optional<Json> doc = Json::Parse(text);
    if (!doc || !doc->isObject()) return L;
    const Json& layout = (*doc)["layout"];
    const Json& race = layout["race"];
    if (!race.isObject()) return L;
    const std::string frame = layout["frame"].asString("Main");
    // Document coordinates are relative to the layout's frame, so points are converted to world
    // space here and the rest of the code deals in world positions only.
    for (const Json& p : race["points"].elements()) L.points.push_back(LayoutAirPoint(frame, ReadVector3(p)));
    L.pointSize = ReadVector3(race["pointSize"], L.pointSize);
    L.liftOff = LayoutAirPoint(frame, ReadVector3(race["liftOff"]));
    L.reachRadius = static_cast<float>(race["reachRadius"].asDouble(L.reachRadius));
    L.enemyPoints = race["outOfTurnLoses"].asBool(false);
    const float heading = LayoutHeading(frame);
    for (const Json& r : race["rivals"].elements()) {
        RaceLayout::Rival rival;
        const Json& at = r["start"];
        rival.start = LayoutSurfacePoint(frame, static_cast<float>(at[0].asDouble()), static_cast<float>(at[1].asDouble()), false);
        // Rivals have no heading of their own: all of them face the way the frame does.
        rival.heading = heading;
        rival.speed = static_cast<float>(r["speed"].asDouble(rival.speed));
        rival.takeOffSpeed = static_cast<float>(r["takeOffSpeed"].asDouble(rival.takeOffSpeed));
        rival.startingStopTime = static_cast<float>(r["startDelay"].asDouble(rival.startingStopTime));
        rival.rotationSpeed = static_cast<float>(r["rotationSpeed"].asDouble(rival.rotationSpeed));
        const Json& lane = r["lane"];
        // A lane needs both numbers, right and up; with fewer the rival keeps the struct's own
        // lane.
        if (lane.isArray() && lane.size() >= 2)
            rival.lane = {static_cast<float>(lane[0].asDouble()), static_cast<float>(lane[1].asDouble())};
        const std::string hex = r["colour"].asString("E23B2E");
        // The colour is written as hex digits without a prefix, hence base 16: "E23B2E" becomes
        // 0xE23B2E.
        rival.colour = Color::FromHex(static_cast<uint32_t>(std::strtoul(hex.c_str(), nullptr, 16)));
        L.rivals.push_back(rival);
    }
    return L;
}

// Returns one waypoint for lift-off, one for each race point and, if there are points, one past
// the finish: five points give seven waypoints.
std::vector<Vector3> RivalWaypoints(const RaceLayout& L, const RaceLayout::Rival& r) {
    std::vector<Vector3> out;
    // Here right is taken across the run from the start to lift-off, and only the sideways part of
    // the lane is applied; the height part begins at the first race point.
    out.push_back(L.liftOff + Vector3::Cross(Vector3::up(), Flat(L.liftOff - r.start).normalized()) * r.lane.x);
    for (size_t i = 0; i < L.points.size(); ++i) {
        const Vector3 right = Vector3::Cross(Vector3::up(), ArrivalDirection(L, i));
        // Up crossed with the level arrival direction points right. Arriving along +z at (0, 300,
        // 1000) with lane (20, 5) gives (20, 305, 1000).
        out.push_back(L.points[i] + right * r.lane.x + Vector3::up() * r.lane.y);
    }
    // Past the finish a rival flies on out before it turns for home: turning back at once would
    // sweep it across the last gate just as the racers behind it come through.
    if (!L.points.empty()) out.push_back(out.back() + ArrivalDirection(L, L.points.size() - 1) * kRunOut);
    return out;
}

// Fills `points` in either case, but only one of `checked` and `enemy`, chosen by `enemyPoints`; a
// caller that reads the other list finds it empty.
RaceCourse BuildRaceCourse(GameObject& missionObject, MissionSpecs& script, const RaceLayout& L) {
    RaceCourse course;
    GameObject* group = GameObject::Create("RacePoints", missionObject.transform());
    const Color current = art::Palette::Orange();
    const Color passed = Color::FromHex(0x7CFC9A);
    // The ring is as wide as the trigger box: a width of 110 gives a radius of 55.
    const float radius = L.pointSize.x * 0.5f;
    for (size_t i = 0; i < L.points.size(); ++i) {
        GameObject* go = GameObject::Create("RacePoint " + std::to_string(i + 1), group->transform());
        // The box is turned to face the arriving leg, so its width and height lie across the
        // flight path and its depth along it.
        go->transform()->SetPositionAndRotation(L.points[i], Quaternion::LookRotation(ArrivalDirection(L, i)));
        auto* box = go->AddComponent<BoxCollider>();
        box->setSize(L.pointSize);
        box->setIsTrigger(true);
        auto* marker = go->AddComponent<MinimapMarker>();
        marker->kind = MinimapMarker::Kind::Checkpoint;
        marker->color = current;
        marker->markerImage = Sprites::Circle(64);
        marker->size = 30.f;
        // Markers start hidden, so a new course does not show all its points on the map at once.
        marker->setEnabled(false);
        if (L.enemyPoints) {
            auto* p = go->AddComponent<EnemyRacePoints>();
            p->mission = &script;
            p->currentPartical = Ring("Ring", radius, 3.f, current, go->transform());
            // This kind of point has two rings with their colours baked in and swaps between them,
            // so the passed one starts switched off.
            p->changePartical = Ring("RingPassed", radius, 2.f, passed, go->transform());
            p->changePartical->SetActive(false);
            // Links to the point before, which lets a point tell whether it is being taken in
            // turn. The first point keeps no link.
            if (!course.enemy.empty()) p->preRacePoint = course.enemy.back();
            course.enemy.push_back(p);
        } else {
            auto* p = go->AddComponent<RaceCheckedPoint>();
            p->mission = &script;
            // White in the mesh so the point's colour calls tint it.
            GameObject* ring = Ring("Ring", radius, 3.f, Color::white(), go->transform());
            p->sprite = ring->GetComponent<MeshRenderer>();
            // Gives the white ring its first tint; the other kind of point needs no such call.
            p->setRed();
            if (!course.checked.empty()) p->preRacePoint = course.checked.back();
            course.checked.push_back(p);
        }
        course.points.push_back(go->transform());
    }
    GameObject* circuits = GameObject::Create("Circuits", missionObject.transform());
    GameObject* rivals = GameObject::Create("Rivals", missionObject.transform());
    for (size_t k = 0; k < L.rivals.size(); ++k) {
        const RaceLayout::Rival& r = L.rivals[k];
        GameObject* c = GameObject::Create("Circuit " + std::to_string(k + 1), circuits->transform());
        auto* wp = c->AddComponent<WayPoints>();
        // Each rival gets its own waypoint objects, since its lane shifts them.
        const std::vector<Vector3> pts = RivalWaypoints(L, r);
        for (size_t i = 0; i < pts.size(); ++i) {
            GameObject* w = GameObject::Create("Waypoint " + std::to_string(i), c->transform());
            w->transform()->setPosition(pts[i]);
            // The index wraps round, so the last waypoint faces the first.
            const Vector3 next = pts[(i + 1) % pts.size()];
            // Waypoints that coincide give no direction to look along, so such a waypoint keeps
            // its default rotation.
            if ((next - pts[i]).sqrMagnitude() > 1e-4f) w->transform()->setRotation(Quaternion::LookRotation((next - pts[i]).normalized()));
            wp->waypointList.items.push_back(w->transform());
        }
        GameObject* rival = BuildRival(rivals->transform(), static_cast<int>(k) + 1, r, wp);
        auto* tracker = rival->GetComponent<WayPointTracker>();
        // Set from the layout after the rival is built, and before its controller is enabled.
        tracker->pointToPointThreshold = L.reachRadius;
        course.rivals.push_back(rival->GetComponent<AeroplaneRaceAIController>());
    }
    return course;
}

// A file that cannot be read gives the same empty layout as a document without a race.
RaceLayout ReadRaceLayout(int slot) {
    auto text = engine::AtomicFile::ReadFile(engine::Application::contentPath() + "/" + missiontable::DataFileOf(slot));
    return text ? ParseRaceLayout(*text) : RaceLayout{};
}

}  // namespace contrail
