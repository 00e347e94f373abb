#pragma once
// The weather's scene setup: skies, colours, fog, the surfaces' night materials, every
// airport's lights, the sun, the rain, the flash, the bolt and the thunder, made in code like
// the rest of the art.
#include <string>
#include <vector>

#include "environment/WeatherType.h"

namespace engine {
class Camera;
class Light;
class MeshRenderer;
class Transform;
}  // namespace engine

namespace contrail {

namespace world {
struct Layout;
}

class WeatherController;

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
