#pragma once
// Horizontal swipes on the swipe area raise the left and right swipe events; K and L do the
// same on a keyboard. A swipe must be long enough, mostly sideways and done within a second.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"

namespace contrail {

class SwipeInput : public engine::Behaviour,
                   public engine::IPointerDownHandler,
                   public engine::IPointerUpHandler {
public:
    /// Whether the swipe area (this object's widget) is pressed.
    bool touchAreaPressed = false;
    void OnPointerDown(engine::PointerEventData&) override { touchAreaPressed = true; }
    void OnPointerUp(engine::PointerEventData&) override { touchAreaPressed = false; }
    engine::Vector2 startPoint;
    engine::Vector2 endPoint;
    int dragDistance = 0;
    float timer = -1.f;

    void Start() override;
    void Update() override;

    enum class Result { None, Left, Right };
    /// One frame of swipe tracking over the given touches; raises nothing by itself.
    Result Track(const std::vector<engine::Touch>& touches, int screenHeight, float dt);
};

}  // namespace contrail
