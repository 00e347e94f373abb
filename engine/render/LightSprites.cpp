/*
 * Keeps one list of raw pointers to the enabled instances; enabling adds an instance once, and
 * both disabling and destruction remove it, so the list does not outlive its objects.
 */
#include "engine/render/LightSprites.h"

#include <algorithm>

namespace engine {

namespace {
std::vector<LightSprites*>& registry() {
    static std::vector<LightSprites*> r;
    return r;
}
}  // namespace

const std::vector<LightSprites*>& LightSprites::all() { return registry(); }
void LightSprites::OnEnable() {
    auto& r = registry();
    if (std::find(r.begin(), r.end(), this) == r.end()) r.push_back(this);
}
void LightSprites::OnDisable() {
    auto& r = registry();
    r.erase(std::remove(r.begin(), r.end(), this), r.end());
}
LightSprites::~LightSprites() { OnDisable(); }

}  // namespace engine
