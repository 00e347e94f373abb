#pragma once
// The flight scene's world from data/world.json: islands and hills over the sea, airports with
// their runways, where aircraft start, how each kind of aircraft is tuned and where the
// autopilot flies.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {
class Mesh;
class Scene;
struct HeightField;
}

namespace contrail::world {

struct Bump {
    engine::Vector2 centre;
    float radius = 1000.f;
    float height = 40.f;
};

struct Airport {
    std::string name;
    engine::Vector2 centre;
    float heading = 0.f;  // degrees, 0 along +z
    float length = 2000.f;
    float width = 45.f;
    float elevation = 40.f;
    engine::Vector2 apron{500.f, 700.f};  // flat ground beside and beyond the runway

    engine::Vector3 direction() const;
    engine::Vector3 surfaceCentre() const { return {centre.x, elevation, centre.y}; }
    /// Centre of the runway's start, on the surface.
    engine::Vector3 threshold() const;
    /// Where an aircraft stands to take off: `distance` past the threshold, `raise` above it.
    engine::Vector3 startPoint(float distance, float raise) const;
};

struct FlightTuning {
    float mass = 1.f, drag = 0.5f, angularDrag = 0.02f, wheelTorque = 3.f, escalation = 1.5f;
    float maxEnginePower = 40.f, highAltitudeModeStart = 1500.f;
};

struct Layout {
    float seaLevel = 36.f;
    engine::Vector2 seaSize{60000.f, 60000.f};
    engine::Color seaColour = engine::Color::FromHex(0x2A7FBF);
    engine::Vector2 terrainOrigin{-8000.f, -8000.f};
    float terrainSize = 16000.f;
    int terrainResolution = 129;
    float seabed = 14.f;
    float snowLine = 320.f;
    std::vector<Bump> islands, hills;
    std::vector<Airport> airports;
    std::string startAirport = "Main";
    float startDistance = 60.f, startRaise = 1.2f;
    float airStartHeight = 180.f;
    FlightTuning prop, jet, fighter;
    float cruiseSpeed = 65.f, approachSpeed = 52.f, rotateSpeed = 38.f;
    std::vector<engine::Vector3> route;  // relative to the start airport's centre and heading
    /// The bank of every turn when the circuit is flown on its own (`--autopilot circuit`):
    /// steep, so that one circuit shows the aircraft in hard turns both ways.
    float circuitBank = 55.f;
    /// That circuit's own route (relative like `route`), through the refuelling ring of the
    /// downwind leg so that the free flight's tank lasts it; `route` when empty.
    std::vector<engine::Vector3> circuitRoute;
    float crashClimbTo = 90.f, crashAwayFrom = 1400.f, crashBearing = 90.f;

    const Airport* FindAirport(const std::string& name) const;
    /// Height of the ground (or seabed) at a world x, z.
    float TerrainHeight(float x, float z) const;
};

/// Reads a layout from JSON text; false when the text is not a layout.
bool Parse(const std::string& jsonText, Layout& out);
/// data/world.json, read once; built-in defaults when it is missing or broken.
const Layout& Get();

/// Builds sea, terrain, airports, sun and sky into the scene being built.
void Build(const Layout& layout);

/// The sea's surface, in the water object's space (its height is the sea level): the whole
/// `seaSize` square but for the ground tiles of `field` that stand above the water everywhere.
std::shared_ptr<engine::Mesh> SeaMesh(const Layout& layout, const engine::HeightField& field);

}  // namespace contrail::world
