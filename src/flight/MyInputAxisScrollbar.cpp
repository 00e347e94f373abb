#include "flight/MyInputAxisScrollbar.h"

#include "engine/input/Input.h"

namespace contrail {

using engine::Input;

MyInputAxisScrollbar* MyInputAxisScrollbar::instance = nullptr;

MyInputAxisScrollbar::MyInputAxisScrollbar() { instance = this; }

MyInputAxisScrollbar::~MyInputAxisScrollbar() {
    if (instance == this) instance = nullptr;
}

void MyInputAxisScrollbar::OnEnable() {
    if (!Input::AxisExists(axisName)) Input::RegisterAxis(axisName, value);
}

void MyInputAxisScrollbar::Update() { value = Input::GetAxis(axisName); }

void MyInputAxisScrollbar::HandleInput(float newValue) {
    value = newValue;
    Input::SetAxis(axisName, newValue);
}

}  // namespace contrail
