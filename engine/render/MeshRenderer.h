#pragma once
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace engine {

/// Holds the mesh an object shows.
class MeshFilter : public Component {
public:
    std::shared_ptr<Mesh> sharedMesh;
    std::shared_ptr<Mesh> mesh() const { return sharedMesh; }
    void setMesh(std::shared_ptr<Mesh> m) { sharedMesh = std::move(m); }
};

/// Draws the object's MeshFilter with one material per sub-mesh. Material slots can be
/// swapped while the game runs (night materials, damage, skins).
class MeshRenderer : public Component {
public:
    const std::vector<std::shared_ptr<Material>>& materials() const { return materials_; }
    void setMaterials(std::vector<std::shared_ptr<Material>> m) { materials_ = std::move(m); }
    /// Puts `m` into slot `i`, growing the slot list as needed.
    void setMaterial(int i, std::shared_ptr<Material> m);
    std::shared_ptr<Material> GetMaterial(int i) const;
    /// The first slot.
    std::shared_ptr<Material> sharedMaterial() const { return GetMaterial(0); }
    void setSharedMaterial(std::shared_ptr<Material> m) { setMaterial(0, std::move(m)); }
    /// The first slot as this renderer's own copy: changes to it touch no other renderer.
    std::shared_ptr<Material> material();

    /// Drawn to the screen at all (keeps the slot list when hidden).
    bool visible() const;

    /// World-space bounds of the mesh as last drawn.
    Bounds worldBounds() const;

    static const std::vector<MeshRenderer*>& all();
    void OnEnable() override;
    void OnDisable() override;
    ~MeshRenderer() override;

private:
    std::vector<std::shared_ptr<Material>> materials_;
    bool ownsFirst_ = false;
};

}  // namespace engine
