/*
 * Turns a JSON layout into a small airfield that can be flown. RegisterSandbox files a scene
 * builder, and when the scene is built BuildSandbox takes the cached layout from SandboxLayout,
 * registers the aircraft's prefab from it, lays out sea, ground and runway, and then creates the
 * aircraft and its camera. The launch argument decides whether an Autopilot, planned by
 * ConfigureCircuit, or the keyboard flies. The order matters: the prefab has to be registered
 * before it is instantiated, and the event hub has to exist before the objects that attach to it.
 */
#include "content/sandbox/Sandbox.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

#include "content/art/AircraftArt.h"
#include "content/art/ArtCommon.h"
#include "content/art/RunwayArt.h"
#include "content/art/SkyArt.h"
#include "content/autopilot/Autopilot.h"
#include "content/sandbox/SandboxControls.h"
#include "engine/core/Core.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/render/MeshBuilder.h"
#include "engine/storage/Application.h"
#include "engine/storage/Json.h"
#include "flight/AeroplaneCustomeController.h"
#include "flight/GroundAeroplane.h"
#include "flight/InputController.h"
#include "flightscene/Events.h"

namespace contrail {

using namespace engine;

namespace {

// Takes the array whole or not at all: [1, 2] or a missing value gives the fallback, never a mix
// of both.
Vector3 ReadVec3(const Json& j, Vector3 fallback) {
    if (!j.isArray() || j.size() != 3) return fallback;
    return {j[0].get<float>(), j[1].get<float>(), j[2].get<float>()};
}
Vector2 ReadVec2(const Json& j, Vector2 fallback) {
    if (!j.isArray() || j.size() != 2) return fallback;
    return {j[0].get<float>(), j[1].get<float>()};
}
// Zero is a number and so is kept; a string such as "12" is not, and gives the fallback.
float ReadFloat(const Json& j, float fallback) {
    return j.isNumber() ? static_cast<float>(j.asDouble()) : fallback;
}

}  // namespace

// Each value falls back to the default already in the struct, so a layout file needs to name only
// what it changes. Returns false when the text is not a JSON object or the result fails the check
// at the end.
bool ParseSandbox(const std::string& text, SandboxData& out) {
    auto parsed = Json::Parse(text);
    if (!parsed || !parsed->isObject()) return false;
    const Json& j = *parsed;
    // Filled in locally and moved to `out` only on success, so a refused layout leaves the
    // caller's data as it was.
    SandboxData d;
    d.seaLevel = ReadFloat(j["seaLevel"], d.seaLevel);
    const Json& g = j["ground"];
    d.groundTop = ReadFloat(g["top"], d.groundTop);
    d.groundSize = ReadVec2(g["size"], d.groundSize);
    d.groundThickness = ReadFloat(g["thickness"], d.groundThickness);
    d.seaSize = ReadVec2(j["sea"]["size"], d.seaSize);

    const Json& r = j["runway"];
    const Vector2 c = ReadVec2(r["centre"], {0, 0});
    d.runwayRaise = ReadFloat(r["raise"], d.runwayRaise);
    d.runway.length = ReadFloat(r["length"], d.runway.length);
    d.runway.width = ReadFloat(r["width"], d.runway.width);
    // Derived rather than read, so the strip follows the ground when its top is moved: a top of 3
    // with a raise of 0.1 puts the surface at 3.1. Both values have to be read before this.
    d.runway.surfaceY = d.groundTop + d.runwayRaise;
    // The layout gives the centre as a ground position, so its second number is the world's z, not
    // a height.
    d.runway.centre = {c.x, d.runway.surfaceY, c.y};
    // Degrees clockwise from +z as seen from above: 0 points the runway along (0, 0, 1) and 90
    // along (1, 0, 0). The direction therefore has unit length and no slope, which the distances
    // measured along it rely on.
    const float heading = ReadFloat(r["heading"], 0.f) * Mathf::Deg2Rad;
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
    for (const Json& pt : ci["route"].elements())
        if (pt.isArray() && pt.size() == 3) k.route.push_back(ReadVec3(pt, {}));

    // A layout that cannot be flown is refused whole rather than half used.
    if (d.runway.length < 100.f || d.runway.width < 5.f || d.aircraft.mass <= 0.f) return false;
    out = std::move(d);
    return true;
}

// Reads the file once, on the first call; later calls return the same object, so edits to the file
// show only in the next run. The reference stays valid until the program exits.
const SandboxData& SandboxLayout() {
    static const SandboxData data = [] {
        SandboxData d;
        const std::string path = Application::contentPath() + "/sandbox.json";
        std::ifstream in(path, std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        // After a failure `d` still holds the built-in defaults, because ParseSandbox writes to it
        // only when it succeeds.
        if (!in || !ParseSandbox(ss.str(), d))
            Log::Warning("sandbox: cannot read " + path + "; using the built-in airfield");
        return d;
    }();
    return data;
}

// --- the aircraft ----------------------------------------------------------------------------

void RegisterSandboxAircraft(const SandboxData& data) {
    // The builder below runs later, when the prefab is instantiated, so it captures its own copy
    // and does not depend on how long `data` lives.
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

        // Each box gets a child object of its own, so its centre is simply that child's position
        // in the aircraft's frame. The parts carry the same tag as the root.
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
        // Hands back the collider because the flight model and the input controller below both
        // need to refer to the wheels.
        auto addWheel = [&](const char* name, Vector3 at) {
            GameObject* w = GameObject::Create(name, holder->transform());
            w->transform()->setLocalPosition(at);
            auto* wc = w->AddComponent<WheelCollider>();
            wc->setRadius(a.wheelRadius);
            wc->setSuspensionDistance(a.suspension);
            wc->setSuspensionSpring({a.spring, a.damper});
            wc->setMass(a.wheelMass);
            return wc;
        };
        WheelCollider* nose = addWheel("NoseWheel", a.noseWheel);
        WheelCollider* left = addWheel("LeftWheel", a.leftWheel);
        WheelCollider* right = addWheel("RightWheel", a.rightWheel);

        // The ground sensor: a thin volume just under the wheels.
        GameObject* sensor = GameObject::Create("GroundSensor", root.transform());
        sensor->transform()->setLocalPosition(a.sensorCentre);
        auto* trigger = sensor->AddComponent<BoxCollider>();
        trigger->setSize(a.sensorSize);
        // A trigger, since this box is there to notice the ground and not to carry the aircraft;
        // the wheels do that.
        trigger->setIsTrigger(true);
        sensor->AddComponent<GroundAeroplane>();

        auto* model = root.AddComponent<AeroplaneCustomeController>();
        model->WheelTorque = a.wheelTorque;
        model->escalation = a.escalation;
        model->centerOfMass = a.centerOfMass;
        // The same three colliders made above, nose first, then left and right.
        model->m_WheelColliders = {nose, left, right};

        // The look: the art's light aircraft, its wheels on the ground where ours rest.
        GameObject* look = art::BuildPropAircraft({}, root.transform());
        // The art is shifted by the rest height while the colliders stay put, so changing that
        // value moves only what is seen and not how the aircraft stands.
        look->transform()->setLocalPosition({0.f, a.restHeight, 0.f});
        // The interior camera is optional: if the art has no such child, the model's field keeps
        // its default.
        if (Transform* cockpit = look->transform()->FindDeep("CockpitCamera"))
            model->InteriorCamera = cockpit->gameObject();

        auto* controls = root.AddComponent<InputController>();
        // Only the nose wheel is listed here, so the front wheel angle set below concerns it and
        // not the main wheels.
        controls->frontWheels = {nose};
        controls->frountWheelAgngle = a.frontWheelAngle;
        controls->m_HighAltitudeModeStart = a.highAltitudeModeStart;
    });
}

// --- the scene -------------------------------------------------------------------------------

namespace {

// A collider with no Rigidbody, for scenery that stays put. `centre` is the middle of the box, so
// a caller who knows the top surface has to go down by half the thickness: a top at 2 with a
// thickness of 4 needs a centre at 0.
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

// Translates the layout into the autopilot's own types and hands over the flight in the order it
// is flown: take-off, route, landing. The same runway serves for both ends, which makes the flight
// a circuit.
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
    std::vector<Autopilot::Waypoint> route;
    for (const Vector3& p : data.circuit.route) {
        Autopilot::Waypoint wp;
        // With heading 90 the direction is (1, 0, 0) and right is (0, 0, -1), so a point with x
        // 100 and z 300 lies 300 along world x and -100 along world z from the centre.
        wp.position = rw.centre + right * p.x + rw.direction * p.z;
        // Replaces the height inherited from the runway's centre: route heights count from sea
        // level, not from the runway's surface.
        wp.position.y = data.seaLevel + p.y;
        wp.speed = data.circuit.cruiseSpeed;
        wp.turnBank = data.circuit.turnBank;
        route.push_back(wp);
    }
    // The rotation speed is a field of the pilot and not part of the runway description, so it is
    // set separately, before the take-off is requested.
    pilot.rotateSpeed = data.circuit.rotateSpeed;
    pilot.TakeOff(runway);
    pilot.SetRoute(std::move(route));
    pilot.LandOn(runway);
}

// Builds everything in code from the layout. `autopilot` is the launch argument's value and
// matters only at the end, where the aircraft gets its pilot.
void BuildSandbox(Scene& scene, const std::string& autopilot) {
    (void)scene;
    const SandboxData& data = SandboxLayout();
    // Has to come before the Instantiate call below, which finds the aircraft by the prefab name
    // registered here.
    RegisterSandboxAircraft(data);

    // The hub comes first so that everything built after it can attach in its own start-up.
    GameObject::Create("Events")->AddComponent<Events>();

    // The three control axes exist from the start, at rest.
    for (const char* axis : {"Horizontal", "Pitch", "Throttle"}) Input::RegisterAxis(axis, 0.f);

    // The sea: its object's height is the sea level; the collider lies just below it.
    GameObject* sea = GameObject::Create("Sea");
    sea->setTag("Water");
    sea->transform()->setPosition({0.f, data.seaLevel, 0.f});
    auto* seaBox = sea->AddComponent<BoxCollider>();
    seaBox->setSize({data.seaSize.x, 2.f, data.seaSize.y});
    // The box is 2 high and its centre 1 below the object, so it spans from -2 to 0 and its top is
    // exactly the sea level.
    seaBox->setCenter({0.f, -1.f, 0.f});
    // The sea's art takes a single size, so the longer side is passed to cover the collider in
    // both directions.
    art::BuildSea(std::max(data.seaSize.x, data.seaSize.y), sea->transform());

    GameObject* ground =
        StaticBox("Ground", "Ground", {0.f, data.groundTop - data.groundThickness * 0.5f, 0.f},
                  {data.groundSize.x, data.groundThickness, data.groundSize.y});
    GameObject* grass = art::MeshObject(
        "Grass",
        Shapes::Plane(data.groundSize.x, data.groundSize.y, 1, 1, Color::FromHex(0x6A9A48)),
        art::VertexColourMaterial(), ground->transform());
    // The parent's origin is the middle of the ground box, so half the thickness brings the grass
    // back up to the ground's top.
    grass->transform()->setLocalPosition({0.f, data.groundThickness * 0.5f, 0.f});

    const SandboxRunway& rw = data.runway;
    // Turns local z onto the runway's direction. The box below therefore has its length in z, and
    // the aircraft can use the same rotation to face down the strip.
    const Quaternion runwayRotation = Quaternion::LookRotation(rw.direction);
    // The runway's centre lies on its surface; a box 1 thick has to sit 0.5 lower for its top to
    // match.
    GameObject* runway = StaticBox("Runway", "RunWay", rw.centre - Vector3{0.f, 0.5f, 0.f},
                                   {rw.width, 1.f, rw.length}, runwayRotation);
    art::RunwayStyle style;
    style.length = rw.length;
    style.width = rw.width;
    GameObject* strip = art::BuildRunway(style, runway->transform());
    // Undoes the 0.5 by which the parent box was lowered, so the visible strip lies at the surface
    // height.
    strip->transform()->setLocalPosition({0.f, 0.5f, 0.f});

    // The aircraft waits at the runway's start, pointing down it.
    const Vector3 start =
        rw.threshold() + rw.direction * data.aircraft.startDistance + Vector3{0.f, 1.2f, 0.f};
    // The start point includes an extra 1.2 of height, so the aircraft begins a little above the
    // strip and settles on its wheels. The result can be null, which the code below allows for.
    GameObject* plane = Instantiate(data.aircraft.prefab, start, runwayRotation);

    GameObject* cam = GameObject::Create("Main Camera");
    cam->setTag("MainCamera");
    // Starts behind and above the aircraft, so the first picture already looks along the runway
    // and the camera has no long way to travel.
    cam->transform()->setPosition(start - rw.direction * 14.f + Vector3{0.f, 4.f, 0.f});
    auto* chase = cam->AddComponent<ChaseCamera>();
    chase->target = plane ? plane->transform() : nullptr;
    AttachSandboxCamera(*cam);

    // Without an aircraft the scene still has its airfield and camera, but there is nothing to
    // attach a pilot to.
    if (!plane) return;
    // A bare --autopilot in the sandbox means its one flight: the circuit.
    if (autopilot == "circuit" || autopilot == "auto") {
        // The pilot and its report go on the same object because CircuitReport looks for the
        // Autopilot among its own object's components.
        auto* pilot = plane->AddComponent<Autopilot>();
        ConfigureCircuit(*pilot, data);
        plane->AddComponent<CircuitReport>();
    } else {
        // Any other value of the argument ends here, with the player flying.
        plane->AddComponent<SandboxKeyboard>();
    }
}

// Can be called more than once: a scene already registered under this name is left alone. The
// launch argument is read inside the builder, so it is looked up when the scene is built and not
// at registration.
void RegisterSandbox() {
    if (SceneManager::GetBuildIndex("sandbox") >= 0) return;
    SceneManager::RegisterScene(
        "sandbox", [](Scene& scene) { BuildSandbox(scene, LaunchArgs::Get("autopilot")); });
}

}  // namespace contrail
