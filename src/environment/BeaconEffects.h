#pragma once
// Scrolls a renderer's texture with the time since the game started: the sweep of a rotating
// beacon, the chase of approach lights.
#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

namespace engine {
class Material;
}

namespace contrail {

class BeaconEffects : public engine::Behaviour {
public:
    enum EffectType { One = 0, Two = 1, Three = 2 };
    EffectType effectType = One;
    float offsetx = 1.f;
    float offsety = 1.f;
    /// The material scrolled; the renderer's first material when left empty.
    std::shared_ptr<engine::Material> material;

    void Start() override;
    void Update() override;
    /// The texture offset of `type` at time `t`.
    static engine::Vector2 OffsetAt(EffectType type, float t, float offsetx, float offsety);
};

}  // namespace contrail
