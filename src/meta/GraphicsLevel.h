#pragma once
// The stored graphics level ("Graphic_Quailty": 0 low, 1 high, 2 ultra high) applied to the
// drawing: view distance, terrain detail, the objects only shown above low, multisampling,
// particle counts, cloud density and shadows. Menus and the flight apply it when they open and
// again whenever the player picks another level.
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace engine {
class ParticleSystem;
}

namespace contrail {

struct GraphicsLevelSettings {
    float farDistance = 0.f;     // the main camera's far view distance, metres
    float heightMapError = 0.f;  // the terrain's detail tolerance in pixels: smaller is finer
    bool highQualityObjects = false;
    int antiAliasing = 1;        // samples a pixel
    float particleBudget = 1.f;  // share of every particle system's emission and cap
    float cloudDensity = 1.f;    // share of the cloud field shown
    bool shadows = true;
    float lodBias = 1.f;         // scales the distances at which meshes turn coarse
};

class GraphicsLevel {
public:
    static constexpr int kLow = 0, kHigh = 1, kUltraHigh = 2;
    static float lowQualityFarDistance;
    static float HighQualityFarDistance;
    static float UltraHighQualityFarDistance;

    /// The settings of `level` (0 to 2).
    static GraphicsLevelSettings For(int level);
    /// The stored level, clamped into 0..2. An out-of-range value is logged (once per value)
    /// and left in the store as it is.
    static int Stored();
    /// Applies the stored level (the settings' `changeGraphics`).
    static void changeGraphics();
    /// Applies `level` to the renderer, the main camera and the registered objects.
    static void Apply(int level);
    /// The level last applied; -1 before any.
    static int applied();

    /// Shown only above low quality (airfield clutter, extra scenery).
    static void AddHighQualityObject(engine::GameObject* object);
    /// One cloud of a field, shown while its `rank` (0 to 1, spread evenly over the field) is
    /// below the level's cloud density.
    static void AddCloud(engine::GameObject* cloud, float rank);
    /// A layer of cloud puffs (the one streaming past the camera): it emits, and keeps alive,
    /// the level's cloud density of what it was built with. Takes the current level at once.
    static void AddCloudLayer(engine::ParticleSystem* layer);
    /// Forgets every registered object (scene changes, tests).
    static void ClearObjects();
};

}  // namespace contrail
