#pragma once
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Texture2D.h"

namespace engine {

/// Many small glowing points drawn from one batch of positions: airfield lights, a town at
/// night, the ground light field of the night weathers. Each point is a camera-facing glow of
/// `size` metres, added onto what is behind it, so it reads as light.
class LightSprites : public Behaviour {
public:
    /// Points in the object's space (or world space with `useWorldSpace`).
    std::vector<Vector3> positions;
    bool useWorldSpace = false;
    Color color{1.f, 0.85f, 0.5f, 1.f};
    float size = 2.f;
    /// Keeps far points readable: a point never shrinks below this many pixels on screen.
    float minPixels = 2.f;
    std::shared_ptr<Texture2D> texture;  // null: a soft round glow

    static const std::vector<LightSprites*>& all();
    void OnEnable() override;
    void OnDisable() override;
    ~LightSprites() override;
};

}  // namespace engine
