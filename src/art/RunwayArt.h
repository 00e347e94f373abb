#pragma once
// Runways with their markings painted into textures made in code: threshold bars, the
// runway numbers, touchdown marks, a dashed centre line and edge lines.
#include <memory>
#include <string>

#include "art/ArtCommon.h"
#include "engine/core/Texture2D.h"

namespace contrail::art {

struct RunwayStyle {
    float length = 2000.f;
    float width = 45.f;
    /// Numbers painted at each end: `numberStart` at the -z end (read by a pilot landing
    /// towards +z), `numberEnd` at the +z end.
    int numberStart = 36;
    int numberEnd = 18;
    /// Height of the slab; its top face is at y = 0 of the runway object.
    float thickness = 0.4f;
    /// Grass-free border of packed earth each side, metres.
    float shoulder = 6.f;
};

/// A runway along the object's z axis, centred on it, top surface at local y = 0.
engine::GameObject* BuildRunway(const RunwayStyle& style = {}, engine::Transform* parent = nullptr);

/// A hangar with a pitched roof and a dark door facing -z, `size` metres (width, height, depth).
engine::GameObject* BuildHangar(const engine::Vector3& size = {30, 10, 24},
                                const engine::Color& walls = Palette::Grey(),
                                const engine::Color& roof = Palette::Red(),
                                engine::Transform* parent = nullptr);
/// A control tower with a glass cab.
engine::GameObject* BuildControlTower(float height = 18.f, engine::Transform* parent = nullptr);

/// The painted end of a runway: threshold bars, number, touchdown marks (rows from the far
/// side to the threshold, so it reads upright for a pilot landing over the threshold).
std::shared_ptr<engine::Texture2D> RunwayEndTexture(int number);
/// A repeating stretch of runway: one centre-line dash and its gap, with the edge lines.
std::shared_ptr<engine::Texture2D> RunwayMiddleTexture();

}  // namespace contrail::art
