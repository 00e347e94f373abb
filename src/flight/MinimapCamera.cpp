/*
 * Keeps the camera height units above its target, following position but not rotation; without a
 * target it stays where it is.
 */
#include "flight/MinimapCamera.h"

#include "engine/core/Transform.h"

namespace contrail {

using namespace engine;

void MinimapCamera::Update() {
    Transform* t = target.get();
    if (!t) return;
    transform()->setPosition(t->position() + Vector3{0.f, height, 0.f});
}

}  // namespace contrail
