/*
 * Keeps a list of enabled shadows, which the renderer walks, and works out each one's place and
 * strength.
 */
#include "engine/render/BlobShadow.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/QualitySettings.h"

namespace engine {

namespace {
std::vector<BlobShadow*>& registry() {
    static std::vector<BlobShadow*> r;
    return r;
}
}  // namespace

const std::vector<BlobShadow*>& BlobShadow::all() { return registry(); }
void BlobShadow::OnEnable() {
    auto& r = registry();
    if (std::find(r.begin(), r.end(), this) == r.end()) r.push_back(this);
}
void BlobShadow::OnDisable() {
    auto& r = registry();
    r.erase(std::remove(r.begin(), r.end(), this), r.end());
}
BlobShadow::~BlobShadow() { OnDisable(); }

// Strength falls evenly with height: 15 up with maxHeight 60 gives 0.75. Down to 1 below the
// ground still counts as touching it, at full strength; a maxHeight of 0 is refused before the
// division.
bool BlobShadow::Placement(Vector3& centre, float& strength) const {
    if (!QualitySettings::shadows) return false;
    Vector3 p = transform()->position();
    float ground = groundLevel;
    if (probe && !probe(p, ground)) return false;
    float height = p.y - ground;
    if (height < -1.f || height > maxHeight || maxHeight <= 0) return false;
    strength = 1.f - Mathf::Clamp01(height / maxHeight);
    centre = {p.x, ground, p.z};
    return strength > 0.f;
}

}  // namespace engine
