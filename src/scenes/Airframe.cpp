/*
 * Turns a JSON description of an aircraft's measures into a prefab that can be instantiated.
 * AirframeLayout reads the text from the content folder once and hands it to ParseAirframe, which
 * lays the values it finds over the built-in ones. RegisterAirframe takes an airframe, from the
 * file or changed in code, and keeps a copy in a builder. That builder puts the body, boxes,
 * wheels, sensor, flight model, look and controls together for each new aircraft.
 */
#include "scenes/Airframe.h"

#include <fstream>
#include <sstream>

#include "art/AircraftArt.h"
#include "engine/core/Core.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/storage/Application.h"
#include "engine/storage/Json.h"
#include "engine/storage/JsonVectors.h"
#include "flight/AeroplaneCustomeController.h"
#include "flight/AircraftSystems.h"
#include "flight/GroundAeroplane.h"
#include "flight/InputController.h"

namespace contrail {

using namespace engine;

namespace {

// Anything but a JSON number gives the fallback, even "12" in quotes, so one bad entry costs only
// itself.
float ReadFloat(const Json& j, float fallback) {
    return j.isNumber() ? static_cast<float>(j.asDouble()) : fallback;
}

}  // namespace

// Works on a local airframe that starts from the struct's defaults, so {"mass": 2} gives mass 2
// and keeps drag at 0.5. What `out` held before is replaced, not merged. It is assigned only after
// the last check, which is what leaves it alone on failure; that check is written as !(x > 0) so
// that NaN is refused along with zero and negatives.
bool ParseAirframe(const std::string& text, Airframe& out) {
    auto parsed = Json::Parse(text);
    if (!parsed || !parsed->isObject()) return false;
    const Json& a = *parsed;
    Airframe p;
    if (a["prefab"].isString()) p.prefab = a["prefab"].str();
    p.mass = ReadFloat(a["mass"], p.mass);
    p.drag = ReadFloat(a["drag"], p.drag);
    p.angularDrag = ReadFloat(a["angularDrag"], p.angularDrag);
    p.inertia = ReadVector3(a["inertia"], p.inertia);
    p.centerOfMass = ReadVector3(a["centerOfMass"], p.centerOfMass);
    p.wheelTorque = ReadFloat(a["wheelTorque"], p.wheelTorque);
    p.escalation = ReadFloat(a["escalation"], p.escalation);
    p.fuselageSize = ReadVector3(a["fuselage"]["size"], p.fuselageSize);
    p.fuselageCentre = ReadVector3(a["fuselage"]["centre"], p.fuselageCentre);
    p.wingSize = ReadVector3(a["wing"]["size"], p.wingSize);
    p.wingCentre = ReadVector3(a["wing"]["centre"], p.wingCentre);
    p.tailSize = ReadVector3(a["tail"]["size"], p.tailSize);
    p.tailCentre = ReadVector3(a["tail"]["centre"], p.tailCentre);
    const Json& w = a["wheels"];
    p.wheelRadius = ReadFloat(w["radius"], p.wheelRadius);
    p.suspension = ReadFloat(w["suspension"], p.suspension);
    p.spring = ReadFloat(w["spring"], p.spring);
    p.damper = ReadFloat(w["damper"], p.damper);
    p.wheelMass = ReadFloat(w["mass"], p.wheelMass);
    p.noseSpring = ReadFloat(w["noseSpring"], p.noseSpring);
    p.noseDamper = ReadFloat(w["noseDamper"], p.noseDamper);
    p.noseWheel = ReadVector3(w["nose"], p.noseWheel);
    p.leftWheel = ReadVector3(w["left"], p.leftWheel);
    p.rightWheel = ReadVector3(w["right"], p.rightWheel);
    p.sensorSize = ReadVector3(a["sensor"]["size"], p.sensorSize);
    p.sensorCentre = ReadVector3(a["sensor"]["centre"], p.sensorCentre);
    p.highAltitudeModeStart = ReadFloat(a["highAltitudeModeStart"], p.highAltitudeModeStart);
    p.frontWheelAngle = ReadFloat(a["frontWheelAngle"], p.frontWheelAngle);
    p.restHeight = ReadFloat(a["restHeight"], p.restHeight);

    // An airframe that cannot fly is refused whole rather than half used.
    if (!(p.mass > 0.f) || !(p.wheelRadius > 0.f)) return false;
    out = std::move(p);
    return true;
}

const Airframe& AirframeLayout() {
    // The lambda runs on the first call only, so contentPath() has to be right by then, and later
    // edits to the file are not picked up while the program runs.
    static const Airframe frame = [] {
        Airframe a;
        const std::string path = Application::contentPath() + "/airframe.json";
        std::ifstream in(path, std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        // A file that did not open skips the parser. When the parse fails, `a` still holds the
        // defaults, because ParseAirframe writes only on success.
        if (!in || !ParseAirframe(ss.str(), a))
            Log::Warning("airframe: cannot read " + path + "; using the built-in one");
        return a;
    }();
    return frame;
}

void RegisterAirframe(const Airframe& frame) {
    // The builder runs later, for each instance, so it captures its own copy; changing or
    // destroying the caller's frame afterwards does not touch the prefab.
    const Airframe a = frame;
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

        // Each box is a child, so its centre is simply a local position. The tag is repeated
        // because it is set per object: whatever strikes the wing finds "Player" there as well as
        // on the root.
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

        // The holder gets no offset, so wheel positions read as positions in the aircraft's own
        // space.
        GameObject* holder = GameObject::Create("Wheels", root.transform());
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
        // addWheel has already set the common spring, so the nose values must follow it; by
        // default 120 and 10 replace 40 and 5.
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
        // A trigger reports overlaps without pushing back, so the volume can dip into the ground
        // while the wheels carry the weight.
        trigger->setIsTrigger(true);
        sensor->AddComponent<GroundAeroplane>();

        auto* model = root.AddComponent<AeroplaneCustomeController>();
        model->WheelTorque = a.wheelTorque;
        model->escalation = a.escalation;
        model->centerOfMass = a.centerOfMass;
        // All three wheels go to the flight model, nose first; the controls further down get the
        // nose wheel alone.
        model->m_WheelColliders = {nose, left, right};

        // The look: the art's light aircraft, its wheels on the ground where ours rest.
        GameObject* look = art::BuildPropAircraft({}, root.transform());
        // With the default of -1.15 the look is lowered by that much, putting its origin at ground
        // level when the aircraft is at rest.
        look->transform()->setLocalPosition({0.f, a.restHeight, 0.f});
        if (Transform* cockpit = look->transform()->FindDeep("CockpitCamera"))
            model->InteriorCamera = cockpit->gameObject();

        auto* controls = root.AddComponent<InputController>();
        controls->frontWheels = {nose};
        controls->frountWheelAgngle = a.frontWheelAngle;
        controls->m_HighAltitudeModeStart = a.highAltitudeModeStart;

        // Runs last, so the body, flight model and controls are already on the root.
        AddAircraftSystems(root);
    });
}

}  // namespace contrail
