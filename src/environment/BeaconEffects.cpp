#include "environment/BeaconEffects.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

namespace contrail {

using namespace engine;

Vector2 BeaconEffects::OffsetAt(EffectType type, float t, float ox, float oy) {
    switch (type) {
        case One: return {0.f, t * oy};
        case Two: return {t * ox, t * oy};
        case Three: return {t * ox, 0.f};
    }
    return {};
}

void BeaconEffects::Start() {
    if (material) return;
    if (auto* r = gameObject()->GetComponent<MeshRenderer>()) material = r->GetMaterial(0);
}

void BeaconEffects::Update() {
    if (!material) return;
    // Kept inside one texture repeat so that the offset stays precise over a long flight.
    Vector2 o = OffsetAt(effectType, Time::time(), offsetx, offsety);
    material->mainTextureOffset = {Mathf::Repeat(o.x, 1.f), Mathf::Repeat(o.y, 1.f)};
}

}  // namespace contrail
