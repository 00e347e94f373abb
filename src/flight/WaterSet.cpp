/*
 * Scrolls the two water layers by elapsed time and switches the top layer's tint by camera height.
 */
#include "flight/WaterSet.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"

namespace contrail {

using namespace engine;

void WaterSet::Update() {
    // At a scrollSpeed of 0.01 the shift reaches 1, a full texture width, after 100 seconds.
    const float shift = Time::time() * scrollSpeed;
    if (MeshRenderer* r = waterPlane2.get())
        if (auto m = r->material()) m->mainTextureOffset = {-shift, 0.f};
    MeshRenderer* top = waterPlane1.get();
    if (!top) return;
    auto m = top->material();
    if (!m) return;
    m->mainTextureOffset = {shift, 0.f};
    Camera* cam = Camera::main();
    // With no main camera the height test fails and the top layer stays clear.
    const bool low = cam && cam->transform()->position().y <= minHeight;
    m->color =
        low ? Color(103.f / 255.f, 103.f / 255.f, 103.f / 255.f, 122.f / 255.f) : Color::clear();
}

}  // namespace contrail
