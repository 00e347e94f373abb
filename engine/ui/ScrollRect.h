#pragma once
#include "engine/core/Behaviour.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class Scrollbar;

/// Clips the graphics of its subtree to its rectangle, for drawing and for raycasts.
class RectMask2D : public Behaviour {
public:
    void Awake() override;
    void OnDestroy() override;
};

/// A view onto content larger than itself, dragged with the finger, with inertia and an
/// elastic (or hard) stop at the content's edges. Its viewport clips the content.
class ScrollRect : public Behaviour,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler {
public:
    enum class MovementType { Unrestricted, Elastic, Clamped };

    Ref<RectTransform> content;
    /// The visible area; the scroll view's own rectangle when null.
    Ref<RectTransform> viewport;
    bool horizontal = true, vertical = true;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f;
    bool inertia = true;
    float decelerationRate = 0.135f;
    Ref<Scrollbar> horizontalScrollbar;
    Ref<Scrollbar> verticalScrollbar;
    UIEvent<Vector2> onValueChanged;

    Vector2 velocity() const { return velocity_; }
    void setVelocity(Vector2 v) { velocity_ = v; }
    void StopMovement() { velocity_ = {}; }
    bool isDragging() const { return dragging_; }
    /// 0 at the left or bottom end of the content, 1 at the right or top end.
    Vector2 normalizedPosition() const;
    void setNormalizedPosition(Vector2 p);

    void Awake() override;
    void Start() override;
    void LateUpdate() override;
    void OnInitializePotentialDrag(PointerEventData& e) override;
    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;

    /// How far the content must move (in viewport units) to be back within bounds after
    /// moving by `delta`.
    Vector2 CalculateOffset(Vector2 delta) const;

private:
    RectTransform* viewRect() const;
    void Bounds(UIRect& view, UIRect& content) const;
    void SetContentPosition(Vector2 p);
    void WireScrollbars();
    void SyncScrollbars();
    Vector2 velocity_{}, prevPosition_{}, pointerStart_{}, contentStart_{};
    bool dragging_ = false, wired_ = false;
};

}  // namespace engine
