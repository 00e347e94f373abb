/*
 * Derives a canvas's scale and size from the current screen size at each call, caching neither,
 * and fits root canvases to the screen. Awake links a canvas or group to its object's
 * RectTransform and OnDestroy unlinks it, while enabling and disabling maintain the shared list of
 * canvases.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

namespace engine {

namespace {
std::vector<Canvas*>& Registry() {
    static std::vector<Canvas*> list;
    return list;
}
}  // namespace

// Works per axis in powers of two: a 3840x1080 screen against 1920x1080 gives logs 1 and 0, so a
// match of 0.5 blends to 0.5 and a scale of about 1.41. Any size of zero or less gives 1, which
// keeps the logarithms defined.
float Canvas::ScaleFor(Vector2 screen, Vector2 ref, float match) {
    if (screen.x <= 0 || screen.y <= 0 || ref.x <= 0 || ref.y <= 0) return 1.f;
    // Blending in log space makes a screen twice as wide and half as tall come out at 1.
    float logW = std::log2(screen.x / ref.x);
    float logH = std::log2(screen.y / ref.y);
    float blended = logW + (logH - logW) * Mathf::Clamp01(match);
    return std::pow(2.f, blended);
}

Vector2 Canvas::screenSize() {
    return {static_cast<float>(Input::screenWidth()), static_cast<float>(Input::screenHeight())};
}

float Canvas::scaleFactor() const {
    if (scaleMode == ScaleMode::ConstantPixelSize)
        return constantScaleFactor > 0 ? constantScaleFactor : 1.f;
    return ScaleFor(screenSize(), referenceResolution, matchWidthOrHeight);
}

Vector2 Canvas::size() const {
    float s = scaleFactor();
    Vector2 px = screenSize();
    return {px.x / s, px.y / s};
}

// Starts at the parent, so the canvas's own RectTransform does not count.
bool Canvas::isRootCanvas() const {
    for (Transform* t = transform()->parent(); t; t = t->parent())
        if (auto* rt = RectTransform::Find(t->gameObject()); rt && rt->canvas()) return false;
    return true;
}

const std::vector<Canvas*>& Canvas::all() {
    return Registry();
}

void Canvas::Awake() {
    RectTransform::Of(gameObject())->canvas_ = this;
    ui::EnsureSystem();
}

void Canvas::OnEnable() {
    auto& r = Registry();
    if (std::find(r.begin(), r.end(), this) == r.end()) r.push_back(this);
}

void Canvas::OnDisable() {
    std::erase(Registry(), this);
}
void Canvas::OnDestroy() {
    std::erase(Registry(), this);
    // Clears the link only while it still names this canvas, so a later owner keeps its own.
    if (auto* rt = RectTransform::Find(gameObject()); rt && rt->canvas_ == this)
        rt->canvas_ = nullptr;
}

void CanvasGroup::Awake() {
    RectTransform::Of(gameObject())->group_ = this;
}
void CanvasGroup::OnDestroy() {
    if (auto* rt = RectTransform::Find(gameObject()); rt && rt->group_ == this)
        rt->group_ = nullptr;
}

void Canvas::SyncTransform() const {
    if (!isRootCanvas()) return;
    float s = scaleFactor();
    Vector2 px = screenSize();
    Transform* t = transform();
    Vector3 centre{px.x * 0.5f, px.y * 0.5f, 0};
    // Only real changes are written: every write moves the world version of the whole tree.
    if (t->parent()) {
        // The squared limit means offsets up to a thousandth of a unit are left alone.
        if ((t->position() - centre).sqrMagnitude() > 1e-6f) t->setPosition(centre);
    } else if (t->localPosition() != centre) {
        t->setLocalPosition(centre);
    }
    Vector3 scale{s, s, s};
    if (t->localScale() != scale) t->setLocalScale(scale);
    if (auto* rt = RectTransform::Find(gameObject())) {
        // With both anchors at the lower corner, a 3840x2160 screen at scale 2 gives size
        // 1920x1080 and position 960, 540.
        rt->anchorMin = rt->anchorMax = {0, 0};
        rt->pivot = {0.5f, 0.5f};
        rt->sizeDelta = size();
        rt->anchoredPosition = {centre.x / s, centre.y / s};
    }
}

}  // namespace engine
