/*
 * Keeps one list of the enabled lights: OnEnable adds a light, OnDisable and the destructor take
 * it out, and sun() scans the list for the brightest.
 */
#include "engine/render/Light.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace engine {

namespace {
std::vector<Light*>& registry() {
    static std::vector<Light*> r;
    return r;
}
void Unregister(Light* l) {
    auto& r = registry();
    r.erase(std::remove(r.begin(), r.end(), l), r.end());
}
}  // namespace

const std::vector<Light*>& Light::all() { return registry(); }
void Light::OnEnable() {
    auto& r = registry();
    // The search keeps a repeated enable from listing a light twice.
    if (std::find(r.begin(), r.end(), this) == r.end()) r.push_back(this);
}
void Light::OnDisable() { Unregister(this); }
Light::~Light() { Unregister(this); }

Vector3 Light::direction() const { return transform()->forward(); }

Light* Light::sun() {
    Light* best = nullptr;
    for (Light* l : registry()) {
        if (l->type != LightType::Directional) continue;
        float lum = (l->color.r + l->color.g + l->color.b) * l->intensity;
        // Starting from -1 lets a light of zero intensity still be chosen when it is the only one.
        float bestLum = best ? (best->color.r + best->color.g + best->color.b) * best->intensity : -1.f;
        if (lum > bestLum) best = l;
    }
    return best;
}

}  // namespace engine
