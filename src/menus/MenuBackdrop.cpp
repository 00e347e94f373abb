#include "menus/MenuBackdrop.h"

#include <algorithm>
#include <cmath>

#include "art/AircraftArt.h"
#include "art/RunwayArt.h"
#include "art/SceneryArt.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/BlobShadow.h"
#include "engine/render/Camera.h"
#include "engine/render/StaticBatching.h"

namespace contrail::menu {

using namespace engine;
using namespace contrail::art;

namespace {

constexpr float kDegToRad = 3.14159265f / 180.f;
constexpr float kAirfield = 40.f;  // height of the level ground round the runway
// The apron east of the runway, where the aircraft wait.
constexpr Vector3 kApron{84.f, kAirfield, 10.f};

GameObject* Parked(GameObject* plane, Vector3 at, float heading, Vector2 shadow) {
    plane->transform()->SetPositionAndRotation(at, Quaternion::Euler(0, heading, 0));
    auto* s = plane->AddComponent<BlobShadow>();
    s->groundLevel = kAirfield;
    s->size = shadow;
    return plane;
}

}  // namespace

Vector3 MenuFlyby::PositionAt(float headingDegrees) const {
    // Turning right, the centre of the circle lies off the right wing.
    const float h = headingDegrees * kDegToRad;
    return centre + Vector3{-std::cos(h), 0.f, std::sin(h)} * radius;
}

void MenuFlyby::Start() {
    propeller_ = transform()->FindDeep("Propeller");
    Update();
}

void MenuFlyby::Update() {
    if (radius > 0.f) heading += speed / radius / kDegToRad * Time::deltaTime();
    if (heading > 360.f) heading -= 360.f;
    transform()->SetPositionAndRotation(PositionAt(heading),
                                        Quaternion::Euler(-2.f, heading, -bank));
    if (propeller_) propeller_->Rotate({0, 0, 8000.f * Time::deltaTime()});
}

void MenuOrbitCamera::Place(float seconds) {
    const float a = (angle + sweep * std::sin(seconds * 2.f * 3.14159265f / period)) * kDegToRad;
    const Vector3 at = focus + Vector3{std::sin(a) * distance, height, std::cos(a) * distance};
    const Vector3 toFocus = Vector3{focus.x - at.x, 0.f, focus.z - at.z}.normalized();
    const Vector3 right = Vector3::Cross(Vector3::up(), toFocus);
    transform()->setPosition(at);
    transform()->LookAt(focus + right * aimRight - Vector3::up() * aimDown);
}

void MenuOrbitCamera::LateUpdate() {
    time_ += Time::deltaTime();
    Place(time_);
}

void MenuRouteFlyer::Update() {
    WayPoints* r = route.get();
    if (!r) return;
    if (!started_) {
        started_ = true;
        propeller_ = transform()->FindDeep("Propeller");
    }
    const float dt = Time::deltaTime();
    distance += speed * dt;
    const RoutePoint p = r->GetRoutePoint(distance);
    const float heading = std::atan2(p.direction.x, p.direction.z) / kDegToRad;
    const float pitch = -std::asin(std::clamp(p.direction.y, -1.f, 1.f)) / kDegToRad;
    // Bank with the rate of turn, eased so the wings roll rather than snap.
    float turn = heading - lastHeading_;
    if (turn > 180.f) turn -= 360.f;
    if (turn < -180.f) turn += 360.f;
    lastHeading_ = heading;
    const float rate = dt > 0.f ? turn / dt : 0.f;  // degrees per second
    const float want = std::clamp(-rate * 2.f, -maxBank, maxBank);
    bank_ += (want - bank_) * std::min(1.f, dt * 2.f);
    transform()->SetPositionAndRotation(p.position, Quaternion::Euler(pitch, heading, bank_));
    if (propeller_) propeller_->Rotate({0, 0, 8000.f * dt});
}

BackdropParts BuildMenuBackdrop(bool withWorld) {
    GameObject* camGo = GameObject::Create("Main Camera");
    camGo->setTag("MainCamera");
    auto* cam = camGo->AddComponent<Camera>();
    cam->fieldOfView = 55.f;
    cam->nearClipPlane = 0.5f;
    cam->farClipPlane = 9000.f;
    auto* orbit = camGo->AddComponent<MenuOrbitCamera>();
    orbit->focus = kApron + Vector3{0.f, 1.5f, 0.f};
    orbit->Place(0.f);
    BackdropParts parts;
    parts.camera = camGo;
    if (!withWorld) return parts;

    SceneryDesc scenery;
    scenery.runwayCentre = {0, kAirfield, 0};
    scenery.terrain.centre = {2600.f, 600.f};  // the airfield near the west coast, the sea in view
    scenery.clouds = 40;
    BuildScenery(scenery);

    GameObject* apron = GameObject::Create("Apron");
    // Hangars down the apron, out of the camera's way, and the tower at its far end.
    BuildHangar({34, 11, 26}, Palette::Grey(), Palette::Red(), apron->transform())
        ->transform()
        ->SetPositionAndRotation({122, kAirfield, -96}, Quaternion::Euler(0, -90, 0));
    BuildHangar({34, 11, 26}, Palette::White(), Palette::Blue(), apron->transform())
        ->transform()
        ->SetPositionAndRotation({122, kAirfield, -140}, Quaternion::Euler(0, -90, 0));
    BuildControlTower(20.f, apron->transform())->transform()->setPosition({112, kAirfield, 110});
    CombineStatic(apron);  // the buildings never move: one mesh, one draw

    // The line-up: a trainer, a sports aircraft and a jet.
    AircraftStyle sport;
    sport.body = Palette::Yellow();
    sport.wing = Palette::Yellow();
    sport.accent = Palette::Navy();
    sport.stripe = Palette::Red();
    sport.highWing = false;
    Parked(BuildPropAircraft({}), kApron + Vector3{-6.f, 0.f, -24.f}, 125.f, {10.f, 8.f});
    Parked(BuildPropAircraft(sport), kApron + Vector3{-2.f, 0.f, 0.f}, 100.f, {10.f, 8.f});
    Parked(BuildJetFighter(), kApron + Vector3{-8.f, 0.f, 26.f}, 70.f, {11.f, 14.f});

    // And some in the air: one circling the field, two more flying a long loop over it.
    GameObject* air = GameObject::Create("Aeroplanes");
    parts.aircraft = air;
    AircraftStyle red;
    red.body = Palette::Red();
    red.wing = Palette::White();
    red.accent = Palette::White();
    red.stripe = Palette::Navy();
    red.gear = false;
    GameObject* flyer = BuildPropAircraft(red);
    flyer->transform()->SetParent(air->transform(), true);
    flyer->setName("Flyby");
    auto* flyby = flyer->AddComponent<MenuFlyby>();
    // Low over the field, so it passes just above the horizon in the camera's view.
    flyby->centre = kApron + Vector3{0.f, 11.f, 0.f};
    flyby->radius = 120.f;
    flyby->heading = 150.f;

    // The loop: out over the far side of the field, round, and back low past the apron.
    GameObject* routeGo = GameObject::Create("MenuRoute", air->transform());
    routeGo->SetActive(false);
    auto* route = routeGo->AddComponent<WayPoints>();
    route->waypointList.circuit = route;
    const Vector3 loop[] = {{-400, 120, -500}, {300, 150, -650}, {700, 130, -100},
                            {420, 90, 420},    {-120, 70, 380},  {-520, 100, 40}};
    for (const Vector3& at : loop) {
        GameObject* w = GameObject::Create("Waypoint", routeGo->transform());
        w->transform()->setPosition(kApron + at);
        route->waypointList.items.push_back(w->transform());
    }
    routeGo->SetActive(true);
    AircraftStyle blue;
    blue.body = Palette::White();
    blue.wing = Palette::Blue();
    blue.accent = Palette::Blue();
    blue.stripe = Palette::Red();
    blue.gear = false;
    for (int i = 0; i < 2; ++i) {
        GameObject* plane = i == 0 ? BuildPropAircraft(blue) : BuildJetFighter();
        plane->transform()->SetParent(air->transform(), true);
        plane->setName(i == 0 ? "RouteFlyer" : "RouteJet");
        auto* f = plane->AddComponent<MenuRouteFlyer>();
        f->route = route;
        f->speed = i == 0 ? 45.f : 70.f;
        f->distance = i == 0 ? 0.f : 1400.f;
    }
    return parts;
}

}  // namespace contrail::menu
