#pragma once
// The airframe every flyable aircraft is built on: body, collision boxes, wheels, ground
// sensor, flight model, controls and systems. Its measures come from data/airframe.json; each
// aircraft of the list retunes it (mass, drag, power) and wears its own look.
#include <string>

#include "engine/core/Math.h"

namespace contrail {

struct Airframe {
    std::string prefab = "Airframe";
    float mass = 1.f, drag = 0.5f, angularDrag = 0.02f;
    engine::Vector3 inertia{2.5f, 3.5f, 1.5f};  // pitch, yaw, roll
    engine::Vector3 centerOfMass{};
    float wheelTorque = 3.f, escalation = 1.5f;
    engine::Vector3 fuselageSize{1.4f, 1.4f, 8.f}, fuselageCentre{};
    engine::Vector3 wingSize{10.f, 0.3f, 1.6f}, wingCentre{};
    engine::Vector3 tailSize{3.6f, 0.2f, 1.f}, tailCentre{};
    float wheelRadius = 0.35f, suspension = 0.3f;
    float spring = 40.f, damper = 5.f, wheelMass = 0.05f;
    float noseSpring = 120.f, noseDamper = 10.f;
    engine::Vector3 noseWheel{}, leftWheel{}, rightWheel{};
    engine::Vector3 sensorSize{3.f, 0.6f, 4.f}, sensorCentre{};
    float highAltitudeModeStart = 1500.f;
    float frontWheelAngle = 20.f;
    float restHeight = -1.15f;  // where the ground is, seen from the aircraft resting on it
};

/// Reads an airframe from JSON text; false (and `out` untouched) when the text is not a usable
/// airframe.
bool ParseAirframe(const std::string& jsonText, Airframe& out);
/// The airframe from the game's data folder, read once; the built-in measures when the file is
/// missing or broken.
const Airframe& AirframeLayout();
/// Registers the template `a.prefab`: the bare airframe with the light aircraft's look.
void RegisterAirframe(const Airframe& a);

}  // namespace contrail
