#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Mesh.h"
#include "engine/render/QualitySettings.h"

namespace engine {

/// Coarser meshes for an object far from the camera. The renderer draws the first level whose
/// `maxDistance` is beyond the camera's distance to the object's bounds centre, and the
/// MeshFilter's own mesh when no level applies. Levels go from near to far.
class LODGroup : public Component {
public:
    struct Level {
        std::shared_ptr<Mesh> mesh;
        float maxDistance;
        /// Makes `mesh` the first time the level is wanted, when it is left empty: a big world
        /// keeps only the detail that has been seen.
        std::function<std::shared_ptr<Mesh>()> make = nullptr;
    };
    std::vector<Level> levels;
    /// Scales every distance: below 1 switches to coarse levels sooner. The quality's own bias
    /// applies on top.
    float bias = 1.f;

    /// The mesh to draw at `distance`, or null for the MeshFilter's mesh.
    const std::shared_ptr<Mesh>* Select(float distance) {
        for (Level& l : levels)
            if (distance <= l.maxDistance * bias * QualitySettings::lodBias) {
                if (!l.mesh && l.make) {
                    l.mesh = l.make();
                    l.make = nullptr;
                }
                return &l.mesh;
            }
        return nullptr;
    }
};

}  // namespace engine
