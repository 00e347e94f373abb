#pragma once
// The sandbox: an airfield on a flat island in the sea, with one light aircraft on the runway.
// Everything about it comes from data/sandbox.json.
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {
class Scene;
class GameObject;
}  // namespace engine

namespace contrail {

namespace art {
struct TerrainDesc;
}
class Autopilot;

struct SandboxRunway {
    engine::Vector3 centre;     // on the surface
    engine::Vector3 direction;  // along the runway, horizontal
    float length = 2000.f;
    float width = 45.f;
    float surfaceY = 40.f;
    engine::Vector3 threshold() const { return centre - direction * (length * 0.5f); }
};

struct SandboxAircraft {
    std::string prefab = "SandboxPlane";
    float startDistance = 60.f;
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

struct SandboxCircuit {
    float cruiseSpeed = 65.f;
    float approachSpeed = 52.f;
    float rotateSpeed = 38.f;
    float glideSlope = 3.5f;
    float finalLength = 3000.f;
    float touchdown = 350.f;
    float turnBank = 55.f;               // the circuit's turns are flown steep
    std::vector<engine::Vector3> route;  // relative to the runway's centre and direction
};

struct SandboxData {
    float seaLevel = 36.f;
    float groundTop = 40.f;
    engine::Vector2 groundSize{8000.f, 12000.f};
    float groundThickness = 4.f;
    engine::Vector2 seaSize{40000.f, 40000.f};
    float runwayRaise = 0.1f;
    SandboxRunway runway;
    SandboxAircraft aircraft;
    SandboxCircuit circuit;
};

/// Reads the sandbox layout from the given JSON text; false (and `out` untouched) when the text
/// is not a usable layout.
bool ParseSandbox(const std::string& jsonText, SandboxData& out);
/// The layout from the game's data folder, read once; the built-in defaults when the file is
/// missing or broken.
const SandboxData& SandboxLayout();

/// Registers the scene "sandbox" and the aircraft template.
void RegisterSandbox();
/// Fills a scene with the sandbox. With `autopilot` "circuit" (or "auto") the aircraft flies a
/// circuit by itself and ends the run when it has stopped on the runway; otherwise the player
/// flies it with the desktop controls and the on-screen cockpit.
void BuildSandbox(engine::Scene& scene, const std::string& autopilot);
/// Sets up an autopilot for one take-off, the circuit of the layout and a landing.
void ConfigureCircuit(Autopilot& pilot, const SandboxData& data);
/// Registers the aircraft template named by the layout (the bare airframe: body, wheels,
/// flight model, controls and look).
void RegisterSandboxAircraft(const SandboxData& data);
/// The island around the runway: flat under the airfield and the circuit, hills and mountains
/// beyond, the sea close to the runway's left.
art::TerrainDesc SandboxTerrain(const SandboxData& data);

}  // namespace contrail
