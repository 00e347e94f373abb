/*
 * Puts a mesh on a new object and supplies the material that vertex-coloured art shares.
 */
#include "art/ArtCommon.h"

#include "engine/render/MeshRenderer.h"

namespace contrail::art {

using namespace engine;

GameObject* MeshObject(const std::string& name, std::shared_ptr<Mesh> mesh,
                       std::shared_ptr<Material> material, Transform* parent) {
    GameObject* go = GameObject::Create(name, parent);
    go->AddComponent<MeshFilter>()->sharedMesh = std::move(mesh);
    go->AddComponent<MeshRenderer>()->setSharedMaterial(material ? std::move(material)
                                                                  : VertexColourMaterial());
    return go;
}

std::shared_ptr<Material> VertexColourMaterial() {
    // Created on the first call and kept for the whole run, so changing it alters every object
    // that uses it.
    static std::shared_ptr<Material> shared = Material::Create(Color::white(), "VertexColour");
    return shared;
}

}  // namespace contrail::art
