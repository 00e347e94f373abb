/*
 * Keeps a HUD marker on its target by projecting the target through the main camera, applying the
 * edge rules and converting the pixels to canvas units. A separate test, the angle between the
 * aircraft's nose and the target, decides whether the marker is visible. Update runs both each
 * frame, and removes the marker's object once the target is gone.
 */
#include "flightscene/ObjectivePointer.h"

#include <cmath>

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "flight/AeroplaneCustomeController.h"
#include "flightscene/GamePlayManager.h"

namespace contrail {

using namespace engine;

// The rules run in order, and later ones see the x and y left by earlier ones. On 1920 x 1080,
// (1.2, 0.5) projects to (2304, 540) and is pinned to (1920, 540). At the bottom edge x is scaled
// to a width 100 pixels smaller, so (0.5, -0.2) gives (910, 0).
Vector2 ObjectivePointer::Place(float vx, float vy, float W, float H) {
    float x = vx * W, y = vy * H;
    if (x >= W) { x = W; y = vy * H; }
    if (x <= 0) { x = 0; y = vy * H; }
    if (y >= H) { x = vx * W; y = H; }
    if (y <= 0) { x = vx * (W - 100.f); y = 0; }
    if (x <= 0 && y <= 0) { x = 0; y = 0; }
    // The last rule only bites on a screen taller than wide, with the target above and to the
    // right: the marker goes to the top-right corner, where the player looks for it, instead of
    // back to the raw projection far off the screen.
    if (y >= W && x >= H) { x = std::fmin(x, W); y = std::fmin(y, H); }
    if (x >= W && y <= 0) { x = vx * W; y = 0; }
    if (x <= 0 && y >= H) { x = 0; y = vy * H; }
    return {x, y};
}

int ObjectivePointer::Visibility(float a) {
    // Exactly 50 or 120 keeps the marker as it was; 49 shows it and 60 hides it.
    if (a == 50.f || a == 120.f) return 0;
    return a < 50.f ? 1 : -1;
}

void ObjectivePointer::Start() {
    _camera = Camera::main();
    image = GetComponent<Image>();
    if (!m_Image) m_Image = image;
    if (Text* h = health.get()) h->gameObject()->SetActive(showHealth);
}

void ObjectivePointer::Show(bool on) {
    shown_ = on;
    // Only the components are disabled, not their objects, so Update can go on running and show
    // the marker again.
    if (Image* m = m_Image.get()) m->setEnabled(on);
    if (Text* h = health.get()) h->setEnabled(on);
    if (Image* b = helthBar.get()) b->setEnabled(on);
}

void ObjectivePointer::Update() {
    GameObject* t = target.get();
    if (!t) {
        Object::Destroy(gameObject());
        return;
    }
    // The fraction is cut, not rounded: a fill of 0.999 reads "99%".
    if (Text* h = health.get(); h && helthBar)
        h->text = std::to_string(static_cast<int>(helthBar->fillAmount * 100.f)) + "%";
    if (!_camera) _camera = Camera::main();
    if (_camera) {
        const Vector3 vp = _camera->WorldToViewportPoint(t->transform()->position());
        const float W = static_cast<float>(Camera::screenWidth());
        const float H = static_cast<float>(Camera::screenHeight());
        position_ = Place(vp.x, vp.y, W, H);
        if (Image* m = m_Image.get()) {
            auto* rt = m->GetComponent<RectTransform>();
            Canvas* canvas = rt ? rt->rootCanvas() : nullptr;
            const float scale = canvas ? canvas->scaleFactor() : 1.f;
            if (rt) {
                // Pixels from the screen's bottom left, in the canvas's own units.
                rt->anchorMin = rt->anchorMax = {0.f, 0.f};
                // At a canvas scale of 2, pixel 1920 becomes 960 units. A scale of zero or less
                // counts as 1, which avoids dividing by zero.
                rt->anchoredPosition = position_ / (scale > 0.f ? scale : 1.f);
            }
        }
    }
    Transform* from = aircraft.get();
    // Looked up each frame and not stored in `aircraft`, so a replaced aircraft is picked up. With
    // none, the marker keeps its last visibility.
    if (!from)
        if (GamePlayManager* gpm = GamePlayManager::_Instance)
            if (AeroplaneCustomeController* p = gpm->_aeroplaneRef.get()) from = p->transform();
    if (from) {
        angle = Vector3::Angle(from->forward(), t->transform()->position() - from->position());
        const int v = Visibility(angle);
        if (v != 0) Show(v > 0);
    }
}

}  // namespace contrail
