/*
 * Keeps a scrollbar and a named input axis in step both ways. A drag reaches the axis through the
 * listener, and Update copies the axis back to the scrollbar.
 */
#include "flight/MyInputAxisScrollbar.h"

#include "engine/input/Input.h"
#include "engine/ui/Slider.h"

namespace contrail {

using engine::Input;

MyInputAxisScrollbar* MyInputAxisScrollbar::instance = nullptr;

MyInputAxisScrollbar::MyInputAxisScrollbar() {
    instance = this;
}

MyInputAxisScrollbar::~MyInputAxisScrollbar() {
    // A newer lever may have taken over the pointer, which must then survive this one.
    if (instance == this) instance = nullptr;
}

const engine::InputAxis& MyInputAxisScrollbar::Axis() {
    if (axis_.name() != axisName) axis_ = engine::InputAxis(axisName);
    return axis_;
}

void MyInputAxisScrollbar::OnEnable() {
    // An axis that already exists keeps its current value.
    if (!Input::AxisExists(axisName)) Input::RegisterAxis(axisName, value);
    if (!scrollbar) scrollbar = GetComponent<engine::Scrollbar>();
    if (scrollbar && !listener_)
        listener_ = scrollbar->onValueChanged.AddListener([this](float v) { HandleInput(v); });
}

void MyInputAxisScrollbar::OnDisable() {
    if (scrollbar && listener_) scrollbar->onValueChanged.RemoveListener(listener_);
    // Zero marks the listener as absent, so the next OnEnable adds it again.
    listener_ = 0;
}

void MyInputAxisScrollbar::Update() {
    // The lever follows the axis, so that a mission setting the throttle moves it too.
    value = Input::GetAxis(Axis());
    // A notifying call would run HandleInput and write the axis again.
    if (scrollbar) scrollbar->SetValueWithoutNotify(value);
}

void MyInputAxisScrollbar::HandleInput(float newValue) {
    value = newValue;
    Input::SetAxis(Axis(), newValue);
}

}  // namespace contrail
