#pragma once
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"

namespace engine {

/// An on-screen stick: the knob follows the finger within `movementRange` canvas units of its
/// rest position and writes the deflection (-1..1 on each axis) into two named virtual axes;
/// it springs back to the centre, and the axes to 0, when the finger lifts.
class Joystick : public Behaviour,
                 public IPointerDownHandler,
                 public IDragHandler,
                 public IPointerUpHandler {
public:
    enum class AxisOption { Both, OnlyHorizontal, OnlyVertical };

    /// The knob; the object's own rectangle when left null.
    Ref<RectTransform> handle;
    float movementRange = 100.f;
    AxisOption axesToUse = AxisOption::Both;
    std::string horizontalAxisName = "Horizontal";
    std::string verticalAxisName = "Vertical";

    Vector2 value() const { return value_; }

    void OnEnable() override;
    void OnDisable() override;
    void OnPointerDown(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;

private:
    void MoveTo(Vector2 screen);
    void Write(Vector2 v);
    RectTransform* knob() const;
    Vector2 rest_{};
    bool restKnown_ = false;
    int pointerId_ = -999;
    Vector2 value_{};
};

}  // namespace engine
