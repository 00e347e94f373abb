#pragma once
// Island terrain: rolling hills and a ridge of mountains, falling into the sea at its edges,
// with flat, level areas where airports sit. Split into square chunks so the renderer can skip
// the ones out of view.
#include <vector>

#include "art/ArtCommon.h"
#include "engine/render/MeshBuilder.h"

namespace contrail::art {

/// A level rectangle cut into the terrain (an airport), blended into the hills around it.
struct FlatArea {
    engine::Vector2 centre;      // world x, z
    engine::Vector2 halfSize{150, 1200};
    float headingDegrees = 0.f;  // long side along this heading (0 = +z)
    float height = 40.f;
    float blend = 250.f;         // metres over which the hills rise out of the flat
};

struct TerrainDesc {
    engine::Vector2 centre{0, 0};
    float size = 12000.f;        // metres per side
    int cells = 96;              // grid cells per side
    int chunkCells = 16;         // cells per chunk side
    float seaLevel = 36.f;
    float landHeight = 44.f;     // typical lowland height
    float hillHeight = 90.f;
    float mountainHeight = 420.f;
    float snowLine = 330.f;
    /// The coast: land inside this radius, sea floor beyond `islandRadius` + `coastWidth`.
    float islandRadius = 4200.f;
    float coastWidth = 900.f;
    unsigned seed = 7;
    /// Small woods per chunk (nearest detail level only).
    int copsesPerChunk = 6;
    std::vector<FlatArea> flats;
};

/// Heights of the terrain (world heights, sea floor below the sea level).
engine::HeightField MakeTerrainHeights(const TerrainDesc& desc);
/// The terrain's chunks under one root object named "Terrain".
engine::GameObject* BuildTerrain(const TerrainDesc& desc, const engine::HeightField& heights,
                                 engine::Transform* parent = nullptr);

}  // namespace contrail::art
