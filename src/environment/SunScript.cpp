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
    if (auto* glow = gameObject()->GetComponentInChildren<LightSprites>(true)) glow->color = flareColor;
}

}  // namespace contrail
