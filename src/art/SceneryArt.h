#pragma once
// A whole day-time world in one call: sky, sun, fog, terrain around a level airfield, the
// runway on it, the sea and a field of clouds. Scenes that show a world without
// flying in it (the menu's backdrop, the art preview) call it for what the player sees.
#include <vector>

#include "art/ArtCommon.h"
#include "art/RunwayArt.h"
#include "art/TerrainArt.h"
#include "engine/render/MeshBuilder.h"

namespace contrail::art {

struct SceneryDesc {
    float seaLevel = 36.f;
    /// The runway: centre on its surface, direction along it (horizontal).
    engine::Vector3 runwayCentre{0, 40.f, 0};
    engine::Vector3 runwayDirection{0, 0, 1};
    RunwayStyle runway;
    /// Level ground around the runway, metres beyond its edges and ends.
    engine::Vector2 airfieldMargin{130.f, 300.f};
    /// More level areas (a physics ground that is flat, other airports).
    std::vector<FlatArea> extraFlats;
    /// The island: its centre (x, z) and the terrain's settings.
    TerrainDesc terrain;
    float seaSize = 40000.f;
    int clouds = 46;
    float cloudBase = 320.f, cloudTop = 620.f;
};

struct Scenery {
    engine::GameObject* terrain = nullptr;
    engine::GameObject* runway = nullptr;
    engine::GameObject* sea = nullptr;
    engine::GameObject* clouds = nullptr;
    engine::GameObject* sun = nullptr;
    /// The ground's heights, for a terrain collider or for placing things on the ground.
    engine::HeightField heights;
};

/// The bright day look: sky gradient, ambient light, haze.
void ApplyDayLook();
Scenery BuildScenery(const SceneryDesc& desc = {});

}  // namespace contrail::art
