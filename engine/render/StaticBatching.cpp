/*
 * Replaces many static meshes under one root by one mesh per material. Renderers are first
 * gathered into a builder per material, and the scene is changed only once at least two have been
 * found, so an early return leaves it as it was.
 */
#include "engine/render/StaticBatching.h"

#include <map>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"

namespace engine {

namespace {
Matrix4x4 LocalToWorld(const Transform* t) {
    Matrix4x4 local = Matrix4x4::TRS(t->localPosition(), t->localRotation(), t->localScale());
    return t->parent() ? LocalToWorld(t->parent()) * local : local;
}
}  // namespace

int CombineStatic(GameObject* root) {
    if (!root) return 0;
    // Materials are compared by pointer, so equal settings in two objects make two groups.
    std::map<std::shared_ptr<Material>, MeshBuilder> groups;
    std::vector<MeshRenderer*> merged;
    // The merged meshes live under the root, so bake relative to it.
    Matrix4x4 toRoot = LocalToWorld(root->transform()).inverse();
    for (MeshRenderer* mr : root->GetComponentsInChildren<MeshRenderer>()) {
        if (!mr->enabled()) continue;
        auto* mf = mr->GetComponent<MeshFilter>();
        if (!mf || !mf->sharedMesh || mf->sharedMesh->subMeshCount() != 1) continue;
        MeshBuilder& b = groups[mr->sharedMaterial()];
        // With an unrotated, unscaled root at x = 10, a mesh at x = 12 is baked at x = 2.
        b.transform = toRoot * LocalToWorld(mr->transform());
        b.Append(*mf->sharedMesh);
        merged.push_back(mr);
    }
    if (merged.size() < 2) return 0;  // nothing to gain
    for (MeshRenderer* mr : merged) mr->setEnabled(false);
    for (auto& [material, builder] : groups) {
        GameObject* go = GameObject::Create("Combined", root->transform());
        // An identity transform puts the root-relative vertices back in their old place.
        go->transform()->setLocalPosition({});
        go->transform()->setLocalRotation(Quaternion::identity());
        go->transform()->setLocalScale(Vector3::one());
        go->AddComponent<MeshFilter>()->sharedMesh = builder.Build("Combined");
        go->AddComponent<MeshRenderer>()->setSharedMaterial(material);
    }
    return static_cast<int>(merged.size());
}

}  // namespace engine
