/*
 * Builds the special parts of a mission's course as scene objects from the "layout" block of its
 * JSON text. Speed traps take two steps, ParseSpeedTraps for the data and BuildSpeedTraps for the
 * objects, while the carrier, yacht and stunt gates are parsed and built in one call. Positions
 * are given relative to the layout's "frame" ("Main" by default) and converted to the world before
 * anything is placed. Text that doesn't parse to an object gives an empty list or null, and
 * nothing is created. What is built hangs under the mission object, with a minimap marker for each
 * trap, gate and vessel.
 */
#include "missions/CourseMissions.h"

#include <cstdio>
#include <optional>

#include "art/ArtCommon.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshBuilder.h"
#include "engine/storage/Application.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/Json.h"
#include "engine/storage/JsonVectors.h"
#include "flightscene/FreeModeSpeedTrapPoint.h"
#include "flightscene/Minimap.h"
#include "art/CarrierArt.h"
#include "flight/BoatDrowning.h"
#include "flightscene/CarrierDeck.h"
#include "flightscene/MissionSpecs.h"
#include "flightscene/RacePoints.h"
#include "flightscene/StopPoint.h"
#include "missions/MissionLayout.h"

namespace contrail {

using namespace engine;

namespace {


/// A square frame to fly through, `size` across, in `colour`.
std::shared_ptr<Mesh> Frame(float size, float bar, Color colour) {
    MeshBuilder mb;
    mb.color = colour;
    const float h = size * 0.5f;
    // The level bars are longer by one bar's thickness so that they close the corners: for size
    // 120 and bar 3 they are 123 long, centred 60 above and below the middle, and the 120 long
    // uprights fit between them.
    mb.AddBox({0.f, h, 0.f}, {size + bar, bar, bar});
    mb.AddBox({0.f, -h, 0.f}, {size + bar, bar, bar});
    mb.AddBox({h, 0.f, 0.f}, {bar, size, bar});
    mb.AddBox({-h, 0.f, 0.f}, {bar, size, bar});
    return mb.Build("frame");
}

}  // namespace

std::vector<SpeedTrapLayout> ParseSpeedTraps(const std::string& text) {
    std::vector<SpeedTrapLayout> out;
    std::optional<Json> doc = Json::Parse(text);
    if (!doc || !doc->isObject()) return out;
    const Json& layout = (*doc)["layout"];
    const std::string frame = layout["frame"].asString("Main");
    const Json& list = layout["speedTraps"];
    std::vector<Vector3> at;
    // All positions are converted first, because the loop below needs the previous trap's world
    // position to work out each heading.
    for (const Json& t : list.elements()) at.push_back(LayoutAirPoint(frame, ReadVector3(t["at"])));
    size_t i = 0;
    for (const Json& t : list.elements()) {
        SpeedTrapLayout s;
        s.at = at[i];
        // Each trap faces along the way from the one before it.
        const Vector3 from = i > 0 ? at[i - 1] : LayoutAirPoint(frame, {0.f, s.at.y, 0.f});
        // The first trap has no predecessor and faces away from the frame's origin. The height
        // given to that origin doesn't matter, since y is cleared next to keep the heading level.
        Vector3 d = s.at - from;
        d.y = 0.f;
        // Degrees from world z towards x: a step of (100, 0, 100) gives 45, and (0, 0, -50) gives
        // 180. Two traps one above the other leave no direction, so the heading falls back to 0.
        s.heading = d.sqrMagnitude() > 0.f ? std::atan2(d.x, d.z) * Mathf::Rad2Deg : 0.f;
        // The struct's own 300 km/h serves as the default when the layout gives no speed.
        s.minimumSpeed = static_cast<float>(t["minimumSpeed"].asDouble(s.minimumSpeed));
        out.push_back(s);
        ++i;
    }
    return out;
}

std::vector<FreeModeSpeedTrapPoint*> BuildSpeedTraps(GameObject& missionObject, const std::vector<SpeedTrapLayout>& traps) {
    std::vector<FreeModeSpeedTrapPoint*> out;
    GameObject* group = GameObject::Create("SpeedTraps", missionObject.transform());
    const Color cyan = Color::FromHex(0x35D0E8);
    for (size_t i = 0; i < traps.size(); ++i) {
        GameObject* go = GameObject::Create("SpeedTrap " + std::to_string(i + 1), group->transform());
        go->transform()->SetPositionAndRotation(traps[i].at, Quaternion::Euler(0.f, traps[i].heading, 0.f));
        auto* box = go->AddComponent<BoxCollider>();
        // The trigger is 10 units wider and higher than the 120 frame drawn below, so a pass just
        // over the bars still counts as inside. The depth of 30 lies along the heading.
        box->setSize({130.f, 130.f, 30.f});
        box->setIsTrigger(true);
        auto* trap = go->AddComponent<FreeModeSpeedTrapPoint>();
        trap->minimumSpeed = traps[i].minimumSpeed;
        trap->m_ChangeMarkerSprite = Sprites::Ring(64, 12);
        trap->AddSign(75.f, 14.f);
        art::MeshObject("Frame", Frame(120.f, 3.f, cyan), art::VertexColourMaterial(), go->transform());
        auto* marker = go->AddComponent<MinimapMarker>();
        marker->kind = MinimapMarker::Kind::Checkpoint;
        marker->color = cyan;
        marker->markerImage = Sprites::Circle(64);
        marker->size = 28.f;
        out.push_back(trap);
    }
    return out;
}

CarrierDeck* BuildCarrierCourse(GameObject& missionObject, MissionSpecs& script, const std::string& text,
                                StopPoint** zone) {
    std::optional<Json> doc = Json::Parse(text);
    if (!doc || !doc->isObject()) return nullptr;
    const Json& layout = (*doc)["layout"];
    const Json& c = layout["carrier"];
    if (!c.isObject()) return nullptr;
    const std::string frame = layout["frame"].asString("Main");
    const Json& at = c["at"];
    // `at` holds two numbers, the place across and along the frame; the height comes from the
    // surface lookup.
    const Vector3 water = LayoutSurfacePoint(frame, static_cast<float>(at[0].asDouble()), static_cast<float>(at[1].asDouble()), true);
    CarrierDeck* ship = CarrierDeck::Build(missionObject.transform(), water,
                                           LayoutHeading(frame) + static_cast<float>(c["heading"].asDouble(0.0)),
                                           static_cast<float>(c["speed"].asDouble(2.5)));
    // The stop zone is painted on the deck and sails with it.
    const float from = static_cast<float>(c["stopFrom"].asDouble(180.0));
    // The two ends are measured along the ship from its origin. The defaults 180 and 440 put the
    // zone's centre at 310 and make it 260 long. `stopTo` must be the larger, as the length is
    // their difference.
    const float to = static_cast<float>(c["stopTo"].asDouble(440.0));
    GameObject* stop = GameObject::Create("DeckStopZone", ship->transform());
    // The box is 12 high and centred 6 above deckHeight, so its bottom lies level with the deck.
    // The zone is a child of the ship, hence the local position.
    stop->transform()->setLocalPosition({0.f, ship->deckHeight + 6.f, (from + to) * 0.5f});
    auto* box = stop->AddComponent<BoxCollider>();
    box->setSize({ship->deckWidth - 6.f, 12.f, to - from});
    box->setIsTrigger(true);
    auto* point = stop->AddComponent<StopPoint>();
    point->mission = &script;
    point->m_ChangeMarkerSprite = Sprites::Ring(64, 12);
    MeshBuilder paint;
    paint.color = Color::FromHex(0x2F9BFF);
    // Paint is placed relative to the zone's centre: 5.95 down from 6 above the deck is 0.05 above
    // it. With a thickness of 0.04 the strips span 0.03 to 0.07, clear of the deck surface. Two
    // strips run along the sides, 8 in from each edge, and two more close the ends.
    for (float side : {-1.f, 1.f}) paint.AddBox({side * (ship->deckWidth * 0.5f - 8.f), -5.95f, 0.f}, {1.2f, 0.04f, to - from});
    paint.AddBox({0.f, -5.95f, -(to - from) * 0.5f}, {ship->deckWidth - 16.f, 0.04f, 1.2f});
    paint.AddBox({0.f, -5.95f, (to - from) * 0.5f}, {ship->deckWidth - 16.f, 0.04f, 1.2f});
    art::MeshObject("Paint", paint.Build("deck zone"), art::VertexColourMaterial(), stop->transform());
    auto* marker = ship->gameObject()->AddComponent<MinimapMarker>();
    marker->kind = MinimapMarker::Kind::EndPoint;
    marker->color = Color::FromHex(0x2F9BFF);
    marker->markerImage = Sprites::Circle(64);
    marker->size = 34.f;
    // Written on success only. On the early null returns the caller's pointer keeps its old value,
    // so it should be initialised before the call.
    if (zone) *zone = point;
    return ship;
}

BoatDrowning* BuildYachtCourse(GameObject& missionObject, const std::string& text) {
    std::optional<Json> doc = Json::Parse(text);
    if (!doc || !doc->isObject()) return nullptr;
    const Json& layout = (*doc)["layout"];
    const Json& y = layout["yacht"];
    if (!y.isObject()) return nullptr;
    const std::string frame = layout["frame"].asString("Main");
    const Json& at = y["at"];
    const Vector3 water = LayoutSurfacePoint(frame, static_cast<float>(at[0].asDouble()), static_cast<float>(at[1].asDouble()), true);
    // The holder carries the world position and heading while the yacht hangs under it. The
    // sinking can then be described in local coordinates, and the marker on the holder doesn't
    // depend on the yacht's own movement.
    GameObject* holder = GameObject::Create("SinkingYacht", missionObject.transform());
    holder->transform()->SetPositionAndRotation(water, Quaternion::Euler(0.f, LayoutHeading(frame) + static_cast<float>(y["heading"].asDouble(0.0)), 0.f));
    GameObject* yacht = art::BuildYacht(holder->transform());
    yacht->setTag("Ground");
    auto* box = yacht->AddComponent<BoxCollider>();
    box->setSize({6.f, 6.f, 25.f});
    box->setCenter({0.f, 1.5f, 0.f});
    auto* boat = yacht->AddComponent<BoatDrowning>();
    boat->drownTime = static_cast<float>(y["drownTime"].asDouble(boat->drownTime));
    // A local position, 9 below where the yacht starts. It has to be taken from the yacht after it
    // was built under the holder.
    boat->DrownPostion = yacht->transform()->localPosition() - Vector3{0.f, 9.f, 0.f};
    auto* marker = holder->AddComponent<MinimapMarker>();
    marker->kind = MinimapMarker::Kind::EndPoint;
    marker->color = Color::FromHex(0xFF4D4D);
    marker->markerImage = Sprites::Circle(64);
    marker->size = 30.f;
    return boat;
}

std::vector<RacePoints*> BuildStuntGates(GameObject& missionObject, MissionSpecs& script, const std::string& text) {
    std::vector<RacePoints*> out;
    std::optional<Json> doc = Json::Parse(text);
    if (!doc || !doc->isObject()) return out;
    const Json& layout = (*doc)["layout"];
    const std::string frame = layout["frame"].asString("Main");
    GameObject* group = GameObject::Create("StuntGates", missionObject.transform());
    // Stands in for the gate before the first one: 100 up and 900 back along the frame's axis, so
    // the first gate faces an aircraft coming from there.
    Vector3 previous = LayoutAirPoint(frame, {0.f, 100.f, -900.f});
    int i = 0;
    for (const Json& g : layout["stuntGates"].elements()) {
        const Vector3 at = LayoutAirPoint(frame, ReadVector3(g["at"]));
        Vector3 dir = at - previous;
        // Without the height difference a gate stays upright even when the course climbs or dives.
        dir.y = 0.f;
        previous = at;
        const float minA = static_cast<float>(g["minRollAngle"].asDouble(-35.0));
        const float maxA = static_cast<float>(g["maxRollAngle"].asDouble(35.0));
        // A wing-down gate stands on its side: tall and narrow, the way the aircraft goes through.
        const bool onWing = minA >= 45.f || maxA <= -45.f;
        // A roll range of 60 to 120, or -120 to -60, makes a gate on its side, 80 wide and 90
        // high; the default -35 to 35 makes a level one, 90 wide and 60 high. The 45 degree limit
        // is tested on the end of the range nearest to level flight.
        const Vector3 size = onWing ? Vector3{80.f, 90.f, 40.f} : Vector3{90.f, 60.f, 40.f};
        GameObject* go = GameObject::Create("StuntGate " + std::to_string(++i), group->transform());
        // A gate straight above or below the last one has no horizontal direction, and normalising
        // a zero vector would give no usable rotation; it faces world forward instead.
        go->transform()->SetPositionAndRotation(at, Quaternion::LookRotation(dir.sqrMagnitude() > 0.f ? dir.normalized() : Vector3::forward()));
        auto* box = go->AddComponent<BoxCollider>();
        box->setSize(size);
        box->setIsTrigger(true);
        auto* gate = go->AddComponent<RacePoints>();
        gate->minRollAngle = minA;
        gate->maxRollAngle = maxA;
        gate->mission = &script;
        // Must come before the gate is added to `out`, or back() would be the gate itself. The
        // first gate keeps its preRacePoint as it is.
        if (!out.empty()) gate->preRacePoint = out.back();
        const Color c = onWing ? Color::FromHex(0xB45CFF) : art::Palette::Orange();
        MeshBuilder mb;
        mb.color = c;
        const float w = size.x * 0.5f, h = size.y * 0.5f, bar = 2.5f;
        mb.AddBox({0.f, h, 0.f}, {size.x + bar, bar, bar});
        mb.AddBox({0.f, -h, 0.f}, {size.x + bar, bar, bar});
        mb.AddBox({w, 0.f, 0.f}, {bar, size.y, bar});
        mb.AddBox({-w, 0.f, 0.f}, {bar, size.y, bar});
        // An arrow on the top bar shows which wing goes down.
        if (minA >= 45.f) mb.AddBox({-w * 0.5f, h + 4.f, 0.f}, {w, 2.f, 2.f});
        // Centred at w/2 and w long, this covers the positive x half of the top bar, 0 to 40 on a
        // gate 80 wide. The line above mirrors it for positive roll ranges.
        if (maxA <= -45.f) mb.AddBox({w * 0.5f, h + 4.f, 0.f}, {w, 2.f, 2.f});
        art::MeshObject("Frame", mb.Build("gate"), art::VertexColourMaterial(), go->transform());
        auto* marker = go->AddComponent<MinimapMarker>();
        marker->kind = MinimapMarker::Kind::Checkpoint;
        marker->color = c;
        marker->markerImage = Sprites::Circle(64);
        marker->size = 28.f;
        out.push_back(gate);
    }
    return out;
}

}  // namespace contrail
