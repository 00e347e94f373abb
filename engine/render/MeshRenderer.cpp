/*
 * Keeps a program-wide list of enabled renderers, manages their material slots and works out world
 * bounds. OnEnable enters a renderer in the list once, and both OnDisable and the destructor take
 * it out, so the list holds no pointer to a destroyed renderer. The bounds come from the mesh in
 * the object's MeshFilter.
 */
#include "engine/render/MeshRenderer.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Matrix4x4.h"

namespace engine {

namespace {
std::vector<MeshRenderer*>& registry() {
    static std::vector<MeshRenderer*> r;
    return r;
}
void Unregister(MeshRenderer* m) {
    auto& r = registry();
    r.erase(std::remove(r.begin(), r.end(), m), r.end());
}
}  // namespace

const std::vector<MeshRenderer*>& MeshRenderer::all() { return registry(); }
void MeshRenderer::OnEnable() {
    auto& r = registry();
    if (std::find(r.begin(), r.end(), this) == r.end()) r.push_back(this);
}
void MeshRenderer::OnDisable() { Unregister(this); }
MeshRenderer::~MeshRenderer() { Unregister(this); }

void MeshRenderer::setMaterial(int i, std::shared_ptr<Material> m) {
    if (i < 0) return;
    if (static_cast<size_t>(i) >= materials_.size()) materials_.resize(static_cast<size_t>(i) + 1);
    materials_[static_cast<size_t>(i)] = std::move(m);
    // The incoming material may be shared with other renderers, so the next material() call has to
    // clone it again.
    if (i == 0) ownsFirst_ = false;
}

bool MeshRenderer::visible() const {
    return enabled() && gameObject() && gameObject()->activeInHierarchy();
}

std::shared_ptr<Material> MeshRenderer::GetMaterial(int i) const {
    if (i < 0 || static_cast<size_t>(i) >= materials_.size()) return nullptr;
    return materials_[static_cast<size_t>(i)];
}

// The first call replaces slot 0 with a clone, or with a new material if it is null; ownsFirst_
// then stops further cloning.
std::shared_ptr<Material> MeshRenderer::material() {
    if (materials_.empty()) materials_.push_back(Material::Create());
    if (!ownsFirst_) {
        if (materials_[0]) materials_[0] = materials_[0]->Clone();
        else materials_[0] = Material::Create();
        ownsFirst_ = true;
    }
    return materials_[0];
}

Bounds MeshRenderer::worldBounds() const {
    auto* mf = GetComponent<MeshFilter>();
    if (!mf || !mf->sharedMesh) return Bounds(transform()->position(), Vector3::zero());
    const Bounds& b = mf->sharedMesh->bounds();
    const Transform* t = transform();
    Matrix4x4 m = Matrix4x4::TRS(t->position(), t->rotation(), t->lossyScale());
    Vector3 c = m.MultiplyPoint3x4(b.center);
    Vector3 e;
    // Absolute matrix entries give the axis-aligned box around the turned one: extents (1, 1, 1)
    // turned 45 degrees about y become about (1.41, 1, 1.41).
    for (int r = 0; r < 3; ++r)
        e[r] = std::fabs(m.at(r, 0)) * b.extents.x + std::fabs(m.at(r, 1)) * b.extents.y +
               std::fabs(m.at(r, 2)) * b.extents.z;
    Bounds out;
    out.center = c;
    out.extents = e;
    return out;
}

}  // namespace engine
