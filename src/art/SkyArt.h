#pragma once
// The sea, the clouds and the markers the player flies to: scenery that is not the ground.
#include <memory>

#include "art/ArtCommon.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Texture2D.h"

namespace contrail::art {

/// Scrolls a material's texture offset: running water, beacon lights.
class TextureScroller : public engine::Behaviour {
public:
    std::shared_ptr<engine::Material> material;
    engine::Vector2 speed{0.01f, 0.02f};  // texture repeats per second
    void Update() override;
};

/// Turns its object about the world vertical: stars and pickups waiting to be collected.
class Spinner : public engine::Behaviour {
public:
    float degreesPerSecond = 90.f;
    void Update() override;
};

/// Ripples of two blues, tiling.
std::shared_ptr<engine::Texture2D> WaterTexture();

/// A sea surface `size` metres square at the object's height, its texture drifting.
engine::GameObject* BuildSea(float size, engine::Transform* parent = nullptr);

/// One puffy cloud about `size` metres across, built from a few faceted puffs.
std::shared_ptr<engine::Mesh> CloudMesh(unsigned seed, float size);
/// `count` clouds scattered in a ring around `centre`, between heights `minY` and `maxY`.
engine::GameObject* BuildCloudField(const engine::Vector3& centre, float radius, int count,
                                    float minY, float maxY, unsigned seed,
                                    engine::Transform* parent = nullptr);
/// The material clouds share: white, lit softly from inside so they never turn grey.
std::shared_ptr<engine::Material> CloudMaterial();

/// A checkpoint gate: a ring of `radius` metres in alternating orange and yellow, to fly
/// through along its z axis.
engine::GameObject* BuildCheckpointRing(float radius = 9.f, engine::Transform* parent = nullptr);
/// A gold star to collect, turning slowly.
engine::GameObject* BuildStar(float size = 2.f, engine::Transform* parent = nullptr);

}  // namespace contrail::art
