#include "environment/SunScript.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/LightSprites.h"

namespace contrail {

using namespace engine;

void SunScript::FixedUpdate() {
    if (Transform* t = target.get()) transform()->setPosition(t->position() - offset);
}

void SunScript::Update() {
    // The flare is the glow drawn on the sun's object.
    // Found again only after a change of parent somewhere, or once it is gone.
    if (!glow_ || glowFoundAt_ != Transform::hierarchyVersion()) {
        glow_ = gameObject()->GetComponentInChildren<LightSprites>(true);
        glowFoundAt_ = Transform::hierarchyVersion();
    }
    if (LightSprites* glow = glow_.get()) glow->color = flareColor;
}

}  // namespace contrail
