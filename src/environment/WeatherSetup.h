#pragma once
// The weather's scene setup: skies, colours, fog, the surfaces' night materials, every
// airport's lights, the sun, the rain, the flash, the bolt and the thunder, made in code like
// the rest of the art.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"

#include "environment/WeatherType.h"

namespace engine {
class Camera;
class GameObject;
class Light;
class MeshRenderer;
class Transform;
}  // namespace engine

namespace contrail {

namespace world {
struct Layout;
}

class Airport;
class WeatherController;

/// One airfield to light at night.
struct Airfield {
    std::string name;
    engine::GameObject* host = nullptr;  // carries the `Airport`
    engine::Vector3 centre;              // the runway's centre, on its surface
    engine::Vector3 direction{0.f, 0.f, 1.f};
    float length = 2000.f, width = 45.f;
    std::vector<engine::MeshRenderer*> surfaces;   // runway and apron: moonlit at night
    std::vector<engine::MeshRenderer*> buildings;  // their windows glow at night
    /// Floodlights over the apron: (metres right of the centre line, metres along it).
    std::vector<engine::Vector2> floods;
    float poolRaise = 0.1f;  // the floods' light pools, above the runway's surface
    /// The town beside the field, in the same frame; its lights only stand on land.
    engine::Vector2 town{800.f, 300.f};
    std::function<float(float, float)> groundAt;
    float seaLevel = 0.f;
    unsigned seed = 1;
    std::optional<engine::Vector3> beacon;  // where the rotating beacon stands, world
};

/// Gives `field` its night: the `Airport` with the surfaces' night materials and its lights.
Airport* DressAirfield(const Airfield& field);

struct WeatherScene {
    engine::Camera* camera = nullptr;
    /// What the sun, the rain and the flashes follow (the camera rig).
    engine::Transform* follow = nullptr;
    engine::Light* light = nullptr;
    std::vector<engine::MeshRenderer*> water;
    /// Surfaces that take a darker material at night (terrain, scenery).
    std::vector<engine::MeshRenderer*> environment;
};

/// Builds the controller and everything it switches for `scene`, with the type to use.
WeatherController* BuildWeather(const WeatherScene& scene, WeatherType type);

/// The flight world's weather: finds the sun, the sea, the terrain and the runways that
/// `world::Build` made, and gives every airport of `layout` its lights.
WeatherController* BuildFlightWeather(const world::Layout& layout, engine::Camera* camera,
                                      engine::Transform* follow, WeatherType type);

/// The weather a scene should start with: the command line's "weather" when given, else
/// `layoutName` (a mission layout's "weather"), else sunny. Unknown layout names are logged.
WeatherType ChooseWeather(const std::string& layoutName);
/// True when the command line names the weather (it then overrides every other choice).
bool WeatherForcedByLaunch();

}  // namespace contrail
