/*
 * Implements two draggable widgets that turn a pointer position into a value along one axis. A
 * press stores where the handle was grabbed, UpdateDrag() converts the pointer to a fraction of
 * the surrounding rectangle, and Set() limits the value, stores it, moves the visuals and then
 * notifies. The visuals are expressed purely as anchors, that is as fractions of the parent, so
 * they follow the parent's size. Slider maps the fraction onto a range of its own, while Scrollbar
 * stays within 0..1 and takes the handle's length into account.
 */
#include "engine/ui/Slider.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace engine {

namespace {
// Picks x for axis 0 and y otherwise, so the same code serves horizontal and vertical widgets.
float& At(Vector2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}
float At(const Vector2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}

RectTransform* ParentRect(RectTransform* rt) {
    if (!rt || !rt->transform()->parent()) return nullptr;
    return RectTransform::Find(rt->transform()->parent()->gameObject());
}

// Where inside `handle` the pointer went down, relative to the handle's centre, so that
// grabbing a handle off-centre does not make it jump.
Vector2 GrabOffset(RectTransform* handle, Vector2 screen) {
    Vector2 local;
    if (!handle || !handle->ScreenPointToLocal(screen, local) || !handle->rect().Contains(local))
        return {};
    return local - handle->rect().center();
}
}  // namespace

// --- Slider --------------------------------------------------------------------------------

float Slider::ClampValue(float v) const {
    // Sorting the bounds keeps the clamp valid when minValue is larger than maxValue.
    float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    v = Mathf::Clamp(v, lo, hi);
    if (wholeNumbers) v = std::round(v);
    return v;
}

// Clamps again on reading, so a range changed after the last Set() is respected although value_
// still holds the old number.
float Slider::value() const {
    return ClampValue(value_);
}
void Slider::setValue(float v) {
    Set(v, true);
}
void Slider::SetValueWithoutNotify(float v) {
    Set(v, false);
}

float Slider::normalizedValue() const {
    if (minValue == maxValue) return 0.f;
    return Mathf::InverseLerp(minValue, maxValue, value());
}

// With a range of 10 to 20, 0.25 gives 12.5, which wholeNumbers then rounds to 13.
void Slider::setNormalizedValue(float n) {
    setValue(Mathf::LerpUnclamped(minValue, maxValue, Mathf::Clamp01(n)));
}

void Slider::Set(float v, bool notify) {
    v = ClampValue(v);
    // An unchanged value does not notify, which also stops a listener that sets the same value
    // back from looping. The visuals are still refreshed because the range or direction may have
    // changed.
    if (v == value_) {
        UpdateVisuals();
        return;
    }
    value_ = v;
    UpdateVisuals();
    if (notify) onValueChanged.Invoke(v);
}

void Slider::UpdateVisuals() {
    int a = axis(), o = 1 - a;
    float n = normalizedValue();
    if (fillRect) {
        Vector2 mn{0, 0}, mx{1, 1};
        Image* img = nullptr;
        for (Graphic* g : fillRect->graphics())
            if ((img = dynamic_cast<Image*>(g))) break;
        if (img && img->type == ImageType::Filled) {
            img->fillAmount = n;
        } else if (reverse()) {
            // At 0.3 the fill spans 0 to 0.3, or 0.7 to 1 when reversed. A filled image keeps the
            // full rectangle and changes only its fill amount.
            At(mn, a) = 1 - n;
        } else {
            At(mx, a) = n;
        }
        At(mn, o) = 0;
        At(mx, o) = 1;
        fillRect->anchorMin = mn;
        fillRect->anchorMax = mx;
    }
    if (handleRect) {
        Vector2 mn{0, 0}, mx{1, 1};
        // Both anchors meet at one point on the axis, so the handle's length does not depend on
        // the value.
        At(mn, a) = At(mx, a) = reverse() ? 1 - n : n;
        handleRect->anchorMin = mn;
        handleRect->anchorMax = mx;
    }
}

void Slider::UpdateDrag(const PointerEventData& e) {
    // The handle's parent is preferred because the handle's anchors are fractions of exactly that
    // rectangle.
    RectTransform* area = ParentRect(handleRect);
    if (!area) area = ParentRect(fillRect);
    if (!area) area = RectTransform::Of(gameObject());
    Vector2 local;
    if (!area->ScreenPointToLocal(e.position, local)) return;
    local -= offset_;
    UIRect r = area->rect();
    float n = Mathf::InverseLerp(At(r.min(), axis()), At(r.max(), axis()), At(local, axis()));
    setNormalizedValue(reverse() ? 1 - n : n);
}

void Slider::OnPointerDown(PointerEventData& e) {
    Selectable::OnPointerDown(e);
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    offset_ = GrabOffset(handleRect, e.position);
    // A zero offset is what GrabOffset() returns for a press outside the handle, so the value
    // jumps there. A handle grabbed off-centre stays put until the first drag.
    if (offset_ == Vector2{}) UpdateDrag(e);
}

void Slider::OnDrag(PointerEventData& e) {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    UpdateDrag(e);
}

// --- Scrollbar -----------------------------------------------------------------------------

void Scrollbar::setValue(float v) {
    Set(v, true);
}
void Scrollbar::SetValueWithoutNotify(float v) {
    Set(v, false);
}

void Scrollbar::setSize(float s) {
    size_ = Mathf::Clamp01(s);
    UpdateVisuals();
}

void Scrollbar::Set(float v, bool notify) {
    v = Mathf::Clamp01(v);
    if (numberOfSteps > 1) {
        // Five steps leave four intervals: 0.3 becomes round(1.2) / 4 = 0.25.
        float steps = static_cast<float>(numberOfSteps - 1);
        v = std::round(v * steps) / steps;
    }
    if (v == value_) {
        UpdateVisuals();
        return;
    }
    value_ = v;
    UpdateVisuals();
    if (notify) onValueChanged.Invoke(v);
}

void Scrollbar::UpdateVisuals() {
    if (!handleRect) return;
    int a = axis(), o = 1 - a;
    float v = reverse() ? 1 - value_ : value_;
    // The handle can travel only the part of the track it does not cover. With size 0.2 and value
    // 0.5 it spans 0.4 to 0.6, and at value 1 it ends exactly at 1.
    float start = (1 - size_) * v;
    Vector2 mn{0, 0}, mx{1, 1};
    At(mn, a) = start;
    At(mx, a) = start + size_;
    At(mn, o) = 0;
    At(mx, o) = 1;
    handleRect->anchorMin = mn;
    handleRect->anchorMax = mx;
}

void Scrollbar::UpdateDrag(const PointerEventData& e) {
    RectTransform* track = ParentRect(handleRect);
    if (!track) return;
    Vector2 local;
    if (!track->ScreenPointToLocal(e.position, local)) return;
    UIRect r = track->rect();
    int a = axis();
    float length = At(r.size(), a), handle = length * size_, room = length - handle;
    // A handle as long as the track has nowhere to go, and the division below would be by zero.
    if (room <= 0) return;
    float centre = At(local, a) - At(offset_, a);
    // Inverts UpdateVisuals(): on a track from -100 to 100 with size 0.2 the handle is 40 long and
    // has 160 of room, so a centre at 0 gives (0 + 100 - 20) / 160 = 0.5.
    float v = (centre - At(r.min(), a) - handle * 0.5f) / room;
    setValue(reverse() ? 1 - Mathf::Clamp01(v) : Mathf::Clamp01(v));
}

void Scrollbar::OnPointerDown(PointerEventData& e) {
    Selectable::OnPointerDown(e);
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    offset_ = GrabOffset(handleRect, e.position);
    // A tap beside the handle moves the handle there, as a lever would.
    if (!handleRect || !handleRect->ContainsScreenPoint(e.position)) UpdateDrag(e);
}

// Nothing to prepare, as OnPointerDown() has already stored the grab offset.
void Scrollbar::OnBeginDrag(PointerEventData&) {}

void Scrollbar::OnDrag(PointerEventData& e) {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    UpdateDrag(e);
}

}  // namespace engine
