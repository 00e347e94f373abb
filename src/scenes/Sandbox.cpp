/*
 * Reads an airfield, an aircraft and a flying circuit from a JSON file and builds a playable scene
 * from them. The layout is loaded once and shared; each field not given there keeps its built-in
 * value. Building the scene registers the aircraft's prefab, lays out sea, island, runway and
 * buildings, then places the aircraft, the camera, the weather and the display. The order matters,
 * because later steps look up earlier objects by name or need their pointers. The aircraft is
 * flown by the player or by an autopilot that takes off, follows the route and lands on the same
 * runway.
 */
#include "scenes/Sandbox.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

#include "art/AircraftArt.h"
#include "art/ArtCommon.h"
#include "art/RunwayArt.h"
#include "art/SkyArt.h"
#include "art/TerrainArt.h"
#include "autopilot/Autopilot.h"
#include "flight/DesktopControls.h"
#include "scenes/SandboxControls.h"
#include "scenes/SandboxHud.h"
#include "engine/core/Core.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/render/Light.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "environment/Airport.h"
#include "environment/WeatherController.h"
#include "environment/WeatherSetup.h"
#include "meta/GraphicsLevel.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/RenderSettings.h"
#include "engine/storage/Application.h"
#include "engine/storage/Json.h"
#include "flight/AeroplaneCustomeController.h"
#include "flight/AircraftSystems.h"
#include "flight/CameraFollow.h"
#include "flight/GearController.h"
#include "flight/GroundAeroplane.h"
#include "flight/InputController.h"
#include "events/Events.h"

namespace contrail {

using namespace engine;

namespace {

// The fallback is used for anything but an array of exactly three entries. Callers pass the
// field's present value as the fallback, so a missing or misshapen entry leaves the default
// standing.
Vector3 ReadVec3(const Json& j, Vector3 fallback) {
    if (!j.isArray() || j.size() != 3) return fallback;
    return {j[0].get<float>(), j[1].get<float>(), j[2].get<float>()};
}
Vector2 ReadVec2(const Json& j, Vector2 fallback) {
    if (!j.isArray() || j.size() != 2) return fallback;
    return {j[0].get<float>(), j[1].get<float>()};
}
float ReadFloat(const Json& j, float fallback) {
    // Takes numbers only: text such as "12" keeps the fallback.
    return j.isNumber() ? static_cast<float>(j.asDouble()) : fallback;
}

}  // namespace

// Fills a local copy and hands it over at the end, so `out` is untouched whenever this returns
// false.
bool ParseSandbox(const std::string& text, SandboxData& out) {
    auto parsed = Json::Parse(text);
    if (!parsed || !parsed->isObject()) return false;
    const Json& j = *parsed;
    SandboxData d;
    d.seaLevel = ReadFloat(j["seaLevel"], d.seaLevel);
    const Json& g = j["ground"];
    d.groundTop = ReadFloat(g["top"], d.groundTop);
    d.groundSize = ReadVec2(g["size"], d.groundSize);
    d.groundThickness = ReadFloat(g["thickness"], d.groundThickness);
    d.seaSize = ReadVec2(j["sea"]["size"], d.seaSize);

    const Json& r = j["runway"];
    // A pair on the ground plane: the second number becomes the world's z, not its y.
    const Vector2 c = ReadVec2(r["centre"], {0, 0});
    d.runwayRaise = ReadFloat(r["raise"], d.runwayRaise);
    d.runway.length = ReadFloat(r["length"], d.runway.length);
    d.runway.width = ReadFloat(r["width"], d.runway.width);
    // Needs the ground height and the raise, so both are read before this line. With the ground at
    // 3 and a raise of 0.2, the runway's surface lies at 3.2.
    d.runway.surfaceY = d.groundTop + d.runwayRaise;
    d.runway.centre = {c.x, d.runway.surfaceY, c.y};
    const float heading = ReadFloat(r["heading"], 0.f) * Mathf::Deg2Rad;
    // Heading 0 points along +z and 90 along +x, so the angle grows clockwise seen from above. The
    // result has length 1 and no vertical part, which the offsets built from it below count on.
    d.runway.direction = {std::sin(heading), 0.f, std::cos(heading)};

    const Json& a = j["aircraft"];
    SandboxAircraft& p = d.aircraft;
    if (a["prefab"].isString()) p.prefab = a["prefab"].str();
    p.startDistance = ReadFloat(a["startDistance"], p.startDistance);
    p.mass = ReadFloat(a["mass"], p.mass);
    p.drag = ReadFloat(a["drag"], p.drag);
    p.angularDrag = ReadFloat(a["angularDrag"], p.angularDrag);
    p.inertia = ReadVec3(a["inertia"], p.inertia);
    p.centerOfMass = ReadVec3(a["centerOfMass"], p.centerOfMass);
    p.wheelTorque = ReadFloat(a["wheelTorque"], p.wheelTorque);
    p.escalation = ReadFloat(a["escalation"], p.escalation);
    p.fuselageSize = ReadVec3(a["fuselage"]["size"], p.fuselageSize);
    p.fuselageCentre = ReadVec3(a["fuselage"]["centre"], p.fuselageCentre);
    p.wingSize = ReadVec3(a["wing"]["size"], p.wingSize);
    p.wingCentre = ReadVec3(a["wing"]["centre"], p.wingCentre);
    p.tailSize = ReadVec3(a["tail"]["size"], p.tailSize);
    p.tailCentre = ReadVec3(a["tail"]["centre"], p.tailCentre);
    const Json& w = a["wheels"];
    p.wheelRadius = ReadFloat(w["radius"], p.wheelRadius);
    p.suspension = ReadFloat(w["suspension"], p.suspension);
    p.spring = ReadFloat(w["spring"], p.spring);
    p.damper = ReadFloat(w["damper"], p.damper);
    p.wheelMass = ReadFloat(w["mass"], p.wheelMass);
    p.noseSpring = ReadFloat(w["noseSpring"], p.noseSpring);
    p.noseDamper = ReadFloat(w["noseDamper"], p.noseDamper);
    p.noseWheel = ReadVec3(w["nose"], p.noseWheel);
    p.leftWheel = ReadVec3(w["left"], p.leftWheel);
    p.rightWheel = ReadVec3(w["right"], p.rightWheel);
    p.sensorSize = ReadVec3(a["sensor"]["size"], p.sensorSize);
    p.sensorCentre = ReadVec3(a["sensor"]["centre"], p.sensorCentre);
    p.highAltitudeModeStart = ReadFloat(a["highAltitudeModeStart"], p.highAltitudeModeStart);
    p.frontWheelAngle = ReadFloat(a["frontWheelAngle"], p.frontWheelAngle);
    p.restHeight = ReadFloat(a["restHeight"], p.restHeight);

    const Json& ci = j["circuit"];
    SandboxCircuit& k = d.circuit;
    k.cruiseSpeed = ReadFloat(ci["cruiseSpeed"], k.cruiseSpeed);
    k.approachSpeed = ReadFloat(ci["approachSpeed"], k.approachSpeed);
    k.rotateSpeed = ReadFloat(ci["rotateSpeed"], k.rotateSpeed);
    k.glideSlope = ReadFloat(ci["glideSlope"], k.glideSlope);
    k.finalLength = ReadFloat(ci["finalLength"], k.finalLength);
    k.touchdown = ReadFloat(ci["touchdown"], k.touchdown);
    k.turnBank = ReadFloat(ci["turnBank"], k.turnBank);
    // A malformed point is skipped and the rest of the route is kept. The points stay in the
    // runway's frame until ConfigureCircuit places them.
    for (const Json& pt : ci["route"].elements())
        if (pt.isArray() && pt.size() == 3) k.route.push_back(ReadVec3(pt, {}));

    // A layout that cannot be flown is refused whole rather than half used.
    if (d.runway.length < 100.f || d.runway.width < 5.f || d.aircraft.mass <= 0.f) return false;
    out = std::move(d);
    return true;
}

const SandboxData& SandboxLayout() {
    // Runs on the first call only, so a change to the file shows after a restart. The reference
    // returned stays good for the rest of the program.
    static const SandboxData data = [] {
        SandboxData d;
        const std::string path = Application::contentPath() + "/sandbox.json";
        std::ifstream in(path, std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        if (!in || !ParseSandbox(ss.str(), d))
            Log::Warning("sandbox: cannot read " + path + "; using the built-in airfield");
        // After a failed read or parse this is still the default layout, since ParseSandbox writes
        // to `d` only on success.
        return d;
    }();
    return data;
}

// --- the aircraft ----------------------------------------------------------------------------

void RegisterSandboxAircraft(const SandboxData& data) {
    // The builder below runs later, at each instantiation, so it carries its own copy of the
    // numbers and does not depend on `data` still being there.
    const SandboxAircraft a = data.aircraft;
    Prefabs::Register(a.prefab, [a](GameObject& root) {
        root.setName("Aeroplane");
        root.setTag("Player");

        auto* body = root.AddComponent<Rigidbody>();
        body->setMass(a.mass);
        body->setDrag(a.drag);
        body->setAngularDrag(a.angularDrag);
        // The flight model's torques are tuned for a light body; its turning inertia is set
        // here rather than left to the collider boxes.
        body->setInertiaTensor(a.inertia);

        // Each box sits on its own child, so it can be placed by the child's position. The child
        // repeats the root's tag, because a tag belongs to one object and is not passed down to
        // the part that holds the collider.
        auto addBox = [&root](const char* name, Vector3 centre, Vector3 size) {
            GameObject* part = GameObject::Create(name, root.transform());
            part->setTag("Player");
            part->transform()->setLocalPosition(centre);
            auto* box = part->AddComponent<BoxCollider>();
            box->setSize(size);
        };
        addBox("Fuselage", a.fuselageCentre, a.fuselageSize);
        addBox("Wing", a.wingCentre, a.wingSize);
        addBox("Tail", a.tailCentre, a.tailSize);

        // The cockpit's roll and flip buttons spin the aircraft about this child's axes.
        GameObject::Create("RollingAngle", root.transform());

        GameObject* holder = GameObject::Create("Wheels", root.transform());
        auto addWheel = [&](const char* name, Vector3 at) {
            GameObject* w = GameObject::Create(name, holder->transform());
            w->transform()->setLocalPosition(at);
            auto* wc = w->AddComponent<WheelCollider>();
            wc->setRadius(a.wheelRadius);
            wc->setSuspensionDistance(a.suspension);
            // The common spring, given to all three wheels; the nose wheel's is replaced after it
            // is made.
            wc->setSuspensionSpring({a.spring, a.damper});
            wc->setMass(a.wheelMass);
            return wc;
        };
        WheelCollider* nose = addWheel("NoseWheel", a.noseWheel);
        // The nose leg takes the braking load, so it is the stiffer one.
        nose->setSuspensionSpring({a.noseSpring, a.noseDamper});
        WheelCollider* left = addWheel("LeftWheel", a.leftWheel);
        WheelCollider* right = addWheel("RightWheel", a.rightWheel);

        // The ground sensor: a thin volume just under the wheels.
        GameObject* sensor = GameObject::Create("GroundSensor", root.transform());
        sensor->transform()->setLocalPosition(a.sensorCentre);
        auto* trigger = sensor->AddComponent<BoxCollider>();
        trigger->setSize(a.sensorSize);
        // A trigger reports contact without pushing back, so the volume below the wheels does not
        // hold the aircraft up.
        trigger->setIsTrigger(true);
        sensor->AddComponent<GroundAeroplane>();

        auto* model = root.AddComponent<AeroplaneCustomeController>();
        model->WheelTorque = a.wheelTorque;
        model->escalation = a.escalation;
        model->centerOfMass = a.centerOfMass;
        // The order is nose, left, right; keep it when changing the wheels, as the list itself
        // carries no names.
        model->m_WheelColliders = {nose, left, right};

        // The look: the art's light aircraft, its wheels on the ground where ours rest.
        GameObject* look = art::BuildPropAircraft({}, root.transform());
        look->transform()->setLocalPosition({0.f, a.restHeight, 0.f});
        // The interior camera is optional: a look without that child leaves the field as it was,
        // and BuildSandbox passes on whatever it holds.
        if (Transform* cockpit = look->transform()->FindDeep("CockpitCamera"))
            model->InteriorCamera = cockpit->gameObject();

        auto* controls = root.AddComponent<InputController>();
        controls->frontWheels = {nose};
        controls->frountWheelAgngle = a.frontWheelAngle;
        controls->m_HighAltitudeModeStart = a.highAltitudeModeStart;

        // Comes last, when the body, wheels, flight model, look and controls are already on the
        // root.
        AddAircraftSystems(root);
    });
}

// --- the scene -------------------------------------------------------------------------------

namespace {

// Makes a collider without a look or a rigid body, so it stays where it is put; the caller adds
// what is drawn. `centre` is the middle of the box, not its top.
GameObject* StaticBox(const char* name, const char* tag, Vector3 centre, Vector3 size,
                      Quaternion rotation = {}) {
    GameObject* go = GameObject::Create(name);
    go->setTag(tag);
    go->transform()->SetPositionAndRotation(centre, rotation);
    auto* box = go->AddComponent<BoxCollider>();
    box->setSize(size);
    return go;
}

}  // namespace

// Gives the pilot its whole flight in order: take-off, route, landing. One runway description
// serves both ends, so the aircraft lands in the direction it took off.
void ConfigureCircuit(Autopilot& pilot, const SandboxData& data) {
    const SandboxRunway& rw = data.runway;
    Autopilot::Runway runway;
    runway.threshold = rw.threshold();
    runway.direction = rw.direction;
    runway.length = rw.length;
    runway.touchdown = data.circuit.touchdown;
    runway.glideSlope = data.circuit.glideSlope;
    runway.finalLength = data.circuit.finalLength;
    runway.approachSpeed = data.circuit.approachSpeed;

    // Route points are given in the runway's frame: x to its right, z along it.
    const Vector3 right = Vector3::Cross(Vector3::up(), rw.direction);
    // The cross product of up and the runway's direction points to its right: for a runway along
    // +z it is +x.
    std::vector<Autopilot::Waypoint> route;
    for (const Vector3& p : data.circuit.route) {
        Autopilot::Waypoint wp;
        // With the runway's centre at the origin and heading 90, the direction is (1, 0, 0) and
        // right is (0, 0, -1). A route point with x = 900 and z = 1500 then lands at x = 1500, z =
        // -900. Turning the runway in the layout thus turns the whole circuit with it.
        wp.position = rw.centre + right * p.x + rw.direction * p.z;
        // Replaces the height taken from the runway's centre: route heights count from the sea, so
        // raising the airfield does not lift the circuit.
        wp.position.y = data.seaLevel + p.y;
        wp.speed = data.circuit.cruiseSpeed;
        wp.turnBank = data.circuit.turnBank;
        route.push_back(wp);
    }
    pilot.rotateSpeed = data.circuit.rotateSpeed;
    pilot.TakeOff(runway);
    pilot.SetRoute(std::move(route));
    pilot.LandOn(runway);
}

namespace {

/// The sky, the haze and the light of a clear afternoon.
void SetLook() {
    RenderSettings::skybox.top = Color::FromHex(0x2F74D0);
    RenderSettings::skybox.horizon = Color::FromHex(0xB7D9F2);
    RenderSettings::skybox.bottom = Color::FromHex(0xA9CDE8);
    RenderSettings::skybox.horizonExponent = 3.f;
    RenderSettings::ambientLight = Color(0.55f, 0.6f, 0.68f);
    RenderSettings::ambientIntensity = 1.f;
    RenderSettings::fog = true;
    RenderSettings::fogMode = FogMode::ExponentialSquared;
    RenderSettings::fogColor = Color::FromHex(0xB2D4EE);
    RenderSettings::fogDensity = 0.00022f;

    // BuildSandboxWeather finds this light by its name, so the two must be renamed together.
    GameObject* sun = GameObject::Create("Directional Light");
    sun->transform()->setEulerAngles({42, 28, 0});
    auto* light = sun->AddComponent<Light>();
    light->color = Color(1.f, 0.96f, 0.88f);
    light->intensity = 0.85f;
}

/// The aircraft the sandbox flies: the shared airframe (which carries the systems: moving
/// surfaces, propeller, engine and wind, crash handling) with retractable gear on top.
void RegisterSandboxPlane(const SandboxData& data) {
    // Works on a copy, because the airframe must be registered under a name of its own while
    // `data` keeps the name the scene instantiates.
    SandboxData airframe = data;
    airframe.aircraft.prefab = data.aircraft.prefab + "/Airframe";
    RegisterSandboxAircraft(airframe);
    // Fetched right after registration, and held by the lambda below as a copy. Instantiating the
    // plane therefore runs the airframe's builder and then adds the gear to the same root, with no
    // second object in between.
    Prefabs::Builder base = Prefabs::Get(airframe.aircraft.prefab);
    Prefabs::Register(data.aircraft.prefab, [base](GameObject& root) {
        if (base) base(root);
        root.AddComponent<GearController>();
    });
}

/// The airfield's buildings, beside the runway's start.
void BuildApron(const SandboxRunway& rw) {
    const Vector3 right = Vector3::Cross(Vector3::up(), rw.direction);
    // Turns the direction back into the heading in degrees, the reverse of the sine and cosine in
    // ParseSandbox: (1, 0, 0) gives 90.
    const float heading = std::atan2(rw.direction.x, rw.direction.z) * Mathf::Rad2Deg;
    // Maps metres to the right of the runway and along it from its centre to a world position;
    // negative `along` lies towards the start. The last term swaps the centre's height for that of
    // the surface, so the buildings stand level with the runway.
    auto at = [&](float side, float along) {
        return rw.centre + right * side + rw.direction * along -
               Vector3{0.f, rw.centre.y - rw.surfaceY, 0.f};
    };
    // These offsets do not scale with the runway's length. They count from its centre, so for a
    // runway 1600 long, which starts at -800, a hangar at -760 stands 40 past the start. The
    // quarter turn off the heading faces it back towards the strip.
    art::BuildHangar({34, 11, 26}, art::Palette::Grey(), art::Palette::Red())
        ->transform()
        ->SetPositionAndRotation(at(120.f, -760.f), Quaternion::Euler(0, heading - 90.f, 0));
    art::BuildHangar({34, 11, 26}, art::Palette::White(), art::Palette::Blue())
        ->transform()
        ->SetPositionAndRotation(at(120.f, -712.f), Quaternion::Euler(0, heading - 90.f, 0));
    art::BuildControlTower(20.f)->transform()->setPosition(at(112.f, -640.f));
    art::AircraftStyle parked;
    parked.body = parked.wing = art::Palette::Yellow();
    parked.accent = art::Palette::Navy();
    parked.stripe = art::Palette::Red();
    art::BuildPropAircraft(parked)->transform()->SetPositionAndRotation(
        at(78.f, -800.f), Quaternion::Euler(0, heading - 60.f, 0));
}

/// The weather the command line asks for (sunny otherwise), with the airfield's night lights.
WeatherController* BuildSandboxWeather(const SandboxData& data, const HeightField& heights, GameObject* runway,
                         GameObject* strip, GameObject* clouds, CameraFollow* rig) {
    const SandboxRunway& rw = data.runway;
    Airfield f;
    f.name = "Sandbox";
    f.host = runway;
    f.centre = {rw.centre.x, rw.surfaceY, rw.centre.z};
    f.direction = rw.direction;
    f.length = rw.length;
    f.width = rw.width;
    // The strip's own renderers are listed for the airfield, so it has to be built before this
    // function is called.
    for (MeshRenderer* r : strip->GetComponentsInChildren<MeshRenderer>(true)) f.surfaces.push_back(r);
    f.floods = {{95.f, -780.f}, {95.f, -700.f}, {95.f, -630.f}};
    f.town = {1100.f, 900.f};
    f.groundAt = [&heights](float x, float z) { return heights.Sample(x, z); };
    f.seaLevel = data.seaLevel;
    f.seed = 0x51u;
    Airport* airport = DressAirfield(f);

    WeatherScene sc;
    Transform* camT = rig->CameraTransform.get();
    // Without a camera transform both fields are null and the weather is still built.
    sc.camera = camT ? camT->GetComponent<Camera>() : nullptr;
    sc.follow = camT;
    // The light, the sea and the terrain are looked up by name among the objects already in the
    // scene, so they must exist by now. One that is not found is left out without a message.
    if (GameObject* sun = GameObject::Find("Directional Light")) sc.light = sun->GetComponent<Light>();
    if (GameObject* sea = GameObject::Find("Sea"))
        for (MeshRenderer* r : sea->GetComponentsInChildren<MeshRenderer>(true)) sc.water.push_back(r);
    if (GameObject* terrain = GameObject::Find("Terrain"))
        for (MeshRenderer* r : terrain->GetComponentsInChildren<MeshRenderer>(true)) sc.environment.push_back(r);
    // Clouds lit from within by day are dark shapes at night.
    for (MeshRenderer* r : clouds->GetComponentsInChildren<MeshRenderer>(true)) sc.environment.push_back(r);
    WeatherController* wc = BuildWeather(sc, ChooseWeather(""));
    // Joins the airfield to the weather when dressing it gave an airport.
    if (airport) wc->_airports.emplace_back(airport);
    return wc;
}

}  // namespace

// Depends on the layout and on fixed numbers, seed included, so the same layout describes the same
// island each time. The island's centre is a fixed world position, while the flat patches below
// follow the runway.
art::TerrainDesc SandboxTerrain(const SandboxData& data) {
    art::TerrainDesc td;
    td.seaLevel = data.seaLevel;
    // The land in general is set 4 above the airfield; the flat patches bring it to the ground
    // height of the layout.
    td.landHeight = data.groundTop + 4.f;
    // The island lies east of the runway: the sea is close on the left of the take-off run,
    // and the hills and mountains rise beyond the circuit on the right.
    td.centre = {4100.f, 1500.f};
    td.size = 12000.f;
    td.islandRadius = 4000.f;
    td.coastWidth = 900.f;
    td.seed = 5;
    const SandboxRunway& rw = data.runway;
    const float heading = std::atan2(rw.direction.x, rw.direction.z) * Mathf::Rad2Deg;
    // The airfield, long enough for the final approach, and the farmland the circuit crosses.
    const Vector3 field = rw.centre - rw.direction * 700.f;
    // The patch is centred 700 back from the runway's centre, so it reaches further before the
    // start, where the final approach comes in, than beyond the far end. Its height is that of the
    // ground, not of the runway, which stands above it by the raise.
    td.flats.push_back(
        {{field.x, field.z}, {260.f, rw.length * 0.5f + 1100.f}, heading, data.groundTop, 320.f});
    const Vector3 right = Vector3::Cross(Vector3::up(), rw.direction);
    const Vector3 farm = rw.centre + right * 900.f + rw.direction * 2600.f;
    td.flats.push_back({{farm.x, farm.z}, {900.f, 1800.f}, heading, data.groundTop, 900.f});
    return td;
}

void BuildSandbox(Scene& scene, const std::string& autopilot) {
    (void)scene;
    const SandboxData& data = SandboxLayout();
    // Must come before the aircraft is instantiated below, as that goes by the prefab's name.
    RegisterSandboxPlane(data);
    // Two values hand the flight to the autopilot; any other text, or none, leaves it to the
    // player.
    const bool flownByPlayer = !(autopilot == "circuit" || autopilot == "auto");

    // The hub comes first so that everything built after it can attach in its own start-up.
    GameObject::Create("Events")->AddComponent<Events>();

    // The three control axes exist from the start, at rest.
    for (const char* axis : {"Horizontal", "Pitch", "Throttle"}) Input::RegisterAxis(axis, 0.f);

    SetLook();

    // The sea: its object's height is the sea level; the collider lies just below it.
    GameObject* sea = GameObject::Create("Sea");
    sea->setTag("Water");
    sea->transform()->setPosition({0.f, data.seaLevel, 0.f});
    auto* seaBox = sea->AddComponent<BoxCollider>();
    seaBox->setSize({data.seaSize.x, 2.f, data.seaSize.y});
    // The box is 2 high and centred 1 below the object, so its top is exactly the sea level: for a
    // level of 0 it reaches from -2 to 0.
    seaBox->setCenter({0.f, -1.f, 0.f});
    // The drawn sea gets the longer of the two sides for its size, while the collider keeps both
    // as given.
    art::BuildSea(std::max(data.seaSize.x, data.seaSize.y), sea->transform());

    // The island: what is drawn is what the wheels and the crash handler meet.
    const art::TerrainDesc td = SandboxTerrain(data);
    // One height field feeds both the drawn terrain and the collider, so the two cannot drift
    // apart.
    const HeightField heights = art::MakeTerrainHeights(td);
    art::BuildTerrain(td, heights);
    GameObject* ground = GameObject::Create("Ground");
    ground->setTag("Ground");
    // Moves the collider to the height field's own origin in x and z, in step with the drawn land.
    ground->transform()->setPosition({heights.origin.x, 0.f, heights.origin.z});
    auto* land = ground->AddComponent<TerrainCollider>();
    land->SetHeights(heights.samplesX, heights.samplesZ, heights.heights);
    land->setSize({heights.width(), 0.f, heights.depth()});

    const SandboxRunway& rw = data.runway;
    const Quaternion runwayRotation = Quaternion::LookRotation(rw.direction);
    // The box is 1 thick and sunk by half of that, so its top meets the runway's surface: for a
    // surface at 3 it is centred at 2.5 and reaches from 2 to 3.
    GameObject* runway = StaticBox("Runway", "RunWay", rw.centre - Vector3{0.f, 0.5f, 0.f},
                                   {rw.width, 1.f, rw.length}, runwayRotation);
    art::RunwayStyle style;
    style.length = rw.length;
    style.width = rw.width;
    GameObject* strip = art::BuildRunway(style, runway->transform());
    // The strip is a child of the sunken box, so half a metre up brings it back to the surface
    // where the wheels roll.
    strip->transform()->setLocalPosition({0.f, 0.5f, 0.f});
    BuildApron(rw);
    GameObject* clouds = art::BuildCloudField(rw.centre, 6000.f, 46, 320.f, 620.f, 11u);
    {
        // The graphics level shows a share of them, spread evenly over the sky.
        const auto& cs = clouds->transform()->children();
        // Each cloud gets its place in the list as a share from 0 to just under 1: number 23 of
        // 46, counted from 0, gets 0.5.
        for (size_t i = 0; i < cs.size(); ++i)
            GraphicsLevel::AddCloud(cs[i]->gameObject(), static_cast<float>(i) / static_cast<float>(cs.size()));
    }

    // The aircraft waits at the runway's start, pointing down it.
    const Vector3 start =
        rw.threshold() + rw.direction * data.aircraft.startDistance + Vector3{0.f, 1.2f, 0.f};
    // The start point is a little above the runway, so the aircraft settles onto its wheels in the
    // first moments. Its rotation is the runway's, which points it down the strip. The lines below
    // allow for a null result.
    GameObject* plane = Instantiate(data.aircraft.prefab, start, runwayRotation);
    auto* model = plane ? plane->GetComponent<AeroplaneCustomeController>() : nullptr;
    auto* input = plane ? plane->GetComponent<InputController>() : nullptr;

    // The chase camera, already settled behind the aircraft.
    CameraRigSetup rigSetup;
    // 14 behind the aircraft along the runway and 4 above it, so the view does not have to swing
    // in from elsewhere.
    rigSetup.position = start - rw.direction * 14.f + Vector3{0.f, 4.f, 0.f};
    rigSetup.farClip = 20000.f;
    CameraFollow* rig = BuildCameraRig(rigSetup);
    // Placed after the sun, sea, terrain, clouds and camera, all of which it gathers.
    WeatherController* weather = BuildSandboxWeather(data, heights, runway, strip, clouds, rig);
    // Follows the cloud list above, so the level is applied with the clouds already entered.
    GraphicsLevel::changeGraphics();
    if (plane) weather->strikeTarget = plane->transform();
    rig->SetLevelStartEffect(true);
    rig->SetFraming(15.f, 4.2f, false, 9.f, 9.f);
    if (plane)
        rig->SetAircraft(plane, model ? model->InteriorCamera.get() : nullptr, model, input,
                         model ? model->MaxEnginePower() : 0.f);

    // Stays null when the autopilot flies, so no desktop controls compete with it for the
    // aircraft; the display is told of both cases.
    DesktopControls* controls = nullptr;
    if (flownByPlayer)
        controls = GameObject::Create("DesktopControls")->AddComponent<DesktopControls>();
    BuildSandboxHud(model, rig, controls, flownByPlayer);

    // Without an aircraft the scene still has its scenery, camera and display, but there is
    // nothing for a pilot to steer.
    if (!plane) return;
    if (!flownByPlayer) {
        auto* pilot = plane->AddComponent<Autopilot>();
        ConfigureCircuit(*pilot, data);
        plane->AddComponent<CircuitReport>();
    }
}

void RegisterSandbox() {
    // A second call finds the name taken and changes nothing. The autopilot's mode is read inside
    // the lambda, when the scene is built, and not at registration.
    if (SceneManager::GetBuildIndex("sandbox") >= 0) return;
    SceneManager::RegisterScene(
        "sandbox", [](Scene& scene) { BuildSandbox(scene, LaunchArgs::Get("autopilot")); });
}

}  // namespace contrail
