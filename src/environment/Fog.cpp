/*
 * Holds the object at a fixed world-space offset from its target, measured once in Start.
 */
#include "environment/Fog.h"

#include "engine/core/Transform.h"

namespace contrail {

using namespace engine;

void Fog::Start() {
    // Without a target here the offset stays zero.
    if (Transform* t = target.get()) offset_ = transform()->position() - t->position();
    started_ = true;
}

void Fog::Update() {
    if (!started_) return;
    if (Transform* t = target.get()) transform()->setPosition(t->position() + offset_);
}

}  // namespace contrail
