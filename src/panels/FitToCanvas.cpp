/*
 * Scales an element down, never above its full size, to the canvas width less both margins.
 */
#include "panels/FitToCanvas.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/UI.h"

namespace contrail {

using namespace engine;

void FitToCanvas::Fit() {
    const Canvas* canvas = GetComponentInParent<Canvas>();
    RectTransform* rt = RectTransform::Of(gameObject());
    const float width = rt->rect().width;
    if (!canvas || width <= 0.f) return;
    const float room = canvas->size().x - 2.f * margin;
    // A 1200-wide element on a 1080-wide canvas has 1020 of room and gets 0.85.
    const float s = std::clamp(room / width, 0.1f, 1.f);
    if (transform()->localScale().x != s) transform()->setLocalScale(Vector3(s, s, 1.f));
}

}  // namespace contrail
