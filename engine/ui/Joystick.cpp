/*
 * Turns one finger's drag into a knob offset and two virtual axis values. A press claims the
 * pointer and, the first time, records the knob's rest position; drags from that pointer go
 * through MoveTo, and lifting it or disabling the component clears the claim and zeroes the axes
 * in use. Write sets value_ and the axes together, so they stay in step.
 */
#include "engine/ui/Joystick.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"

namespace engine {

RectTransform* Joystick::knob() const {
    return handle ? handle.get() : RectTransform::Of(gameObject());
}

void Joystick::OnEnable() {
    if (axesToUse != AxisOption::OnlyVertical) Input::RegisterAxis(horizontalAxisName);
    if (axesToUse != AxisOption::OnlyHorizontal) Input::RegisterAxis(verticalAxisName);
    Write({});
}

void Joystick::OnDisable() {
    // A stick switched off mid-drag must not leave the aircraft banking.
    if (restKnown_ && knob()) knob()->anchoredPosition = rest_;
    pointerId_ = -999;
    Write({});
}

void Joystick::OnPointerDown(PointerEventData& e) {
    if (pointerId_ != -999) return;  // one finger at a time
    pointerId_ = e.pointerId;
    if (!restKnown_) {
        rest_ = knob()->anchoredPosition;
        restKnown_ = true;
    }
    MoveTo(e.position);
}

void Joystick::OnDrag(PointerEventData& e) {
    if (e.pointerId == pointerId_) MoveTo(e.position);
}

void Joystick::OnPointerUp(PointerEventData& e) {
    if (e.pointerId != pointerId_) return;
    pointerId_ = -999;
    knob()->anchoredPosition = rest_;
    Write({});
}

void Joystick::MoveTo(Vector2 screen) {
    RectTransform* k = knob();
    Transform* parent = k->transform()->parent();
    if (!parent) return;
    // Finger and rest position in the knob's parent space, where anchored positions live.
    Vector3 local = parent->InverseTransformPoint({screen.x, screen.y, 0});
    // The knob returns to rest before measuring, because the offset must run from its rest place,
    // not from where the last drag left it.
    k->anchoredPosition = rest_;
    k->ForceUpdate();
    Vector3 restLocal = k->transform()->localPosition();
    Vector2 delta{local.x - restLocal.x, local.y - restLocal.y};
    if (axesToUse == AxisOption::OnlyHorizontal) delta.y = 0;
    if (axesToUse == AxisOption::OnlyVertical) delta.x = 0;
    float range = movementRange > 0 ? movementRange : 1.f;
    // With a range of 100, a delta of (300, 400) has length 500 and becomes (60, 80), so Write
    // gets (0.6, 0.8).
    if (delta.magnitude() > range) delta = delta.normalized() * range;
    k->anchoredPosition = rest_ + delta;
    Write(delta / range);
}

void Joystick::Write(Vector2 v) {
    value_ = v;
    if (axesToUse != AxisOption::OnlyVertical) Input::SetAxis(horizontalAxisName, v.x);
    if (axesToUse != AxisOption::OnlyHorizontal) Input::SetAxis(verticalAxisName, v.y);
}

}  // namespace engine
