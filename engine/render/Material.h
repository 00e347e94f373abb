#pragma once
#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Texture2D.h"

namespace engine {

/// How a surface looks: a colour that multiplies the mesh's vertex colours, an optional
/// texture, an emission added after lighting, and a texture offset/scale that scripts scroll
/// (water, beacons). Materials are shared: editing one changes every renderer using it.
class Material {
public:
    Material() = default;
    explicit Material(Color c, std::string n = {}) : name(std::move(n)), color(c) {}
    static std::shared_ptr<Material> Create(Color c = Color::white(), std::string name = {}) {
        return std::make_shared<Material>(c, std::move(name));
    }
    /// A copy that can be changed without touching the original (per-renderer instances).
    std::shared_ptr<Material> Clone() const { return std::make_shared<Material>(*this); }

    std::string name;
    Color color = Color::white();
    std::shared_ptr<Texture2D> mainTexture;
    Color emission = Color::black();
    Vector2 mainTextureOffset{0, 0};
    Vector2 mainTextureScale{1, 1};
    /// Blended over what is behind it, drawn after opaque surfaces from back to front.
    bool transparent = false;
    /// Ignores the sun and ambient light (sky props, glowing signs, particles).
    bool unlit = false;
    /// Drawn from both sides (thin sheets: propeller discs, flags).
    bool doubleSided = false;
    /// Fog does not tint it (sun disc, far horizon props).
    bool ignoreFog = false;
    /// Higher draws later inside its pass (transparent surfaces layering on each other).
    int renderQueue = 0;
};

}  // namespace engine
