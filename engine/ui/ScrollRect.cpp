/*
 * Moves a content rectangle behind a masked viewport by drag, glide, spring-back or scroll bar.
 * Bounds measures both rectangles in the viewport's local space, and the offset, normalized
 * position and scroll bar code build on it. Drag events place the content directly, while
 * LateUpdate derives velocity_ from that movement and, once the drag ends, uses it to coast or
 * return to an edge. prevPosition_ links the frames: it feeds the velocity and decides whether
 * onValueChanged fires.
 */
#include "engine/ui/ScrollRect.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Slider.h"

namespace engine {

namespace {
float& At(Vector2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}
float At(const Vector2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}

// How far an over-stretched view actually moves: less and less the further it is pulled.
float RubberDelta(float overStretching, float viewSize) {
    if (viewSize <= 0) return 0;
    // In a view of 100, a pull of 100 past the edge shows as about 35: 1 - 1/1.55 = 0.355, times
    // 100. The result approaches the view size but does not reach it.
    return (1 - (1 / ((std::fabs(overStretching) * 0.55f / viewSize) + 1))) * viewSize *
           Mathf::Sign(overStretching);
}
}  // namespace

void RectMask2D::Awake() {
    RectTransform::Of(gameObject())->mask_ = this;
}
void RectMask2D::OnDestroy() {
    if (auto* rt = RectTransform::Find(gameObject()); rt && rt->mask_ == this) rt->mask_ = nullptr;
}

RectTransform* ScrollRect::viewRect() const {
    return viewport ? viewport.get() : RectTransform::Of(gameObject());
}

void ScrollRect::Awake() {
    RectTransform::Of(gameObject());
}

void ScrollRect::Start() {
    // A scroll view that shows its content outside its frame is never what anyone wants.
    GameObject* v = viewRect()->gameObject();
    if (!v->GetComponent<RectMask2D>()) v->AddComponent<RectMask2D>();
    WireScrollbars();
    // Baseline for the first LateUpdate; without it, content that starts away from zero would be
    // reported as moved.
    prevPosition_ = content ? content->anchoredPosition : Vector2{};
}

void ScrollRect::WireScrollbars() {
    // Start and LateUpdate both call this, and a second pass would add every listener twice.
    if (wired_) return;
    wired_ = true;
    // The scroll bars may outlive the view: their listeners check that it is still there.
    Ref<ScrollRect> self(this);
    if (horizontalScrollbar)
        horizontalScrollbar->onValueChanged.AddListener([self](float v) {
            // A bar drives one axis, so the other is handed back its present value.
            if (ScrollRect* s = self.get())
                s->setNormalizedPosition({v, s->normalizedPosition().y});
        });
    if (verticalScrollbar)
        verticalScrollbar->onValueChanged.AddListener([self](float v) {
            if (ScrollRect* s = self.get())
                s->setNormalizedPosition({s->normalizedPosition().x, v});
        });
}

// Transforms the content's world corners into the view's space and takes their axis-aligned box,
// so scaled or rotated content is measured as it appears. Without content the two rectangles are
// equal and nothing counts as hidden.
void ScrollRect::Bounds(UIRect& view, UIRect& contentBounds) const {
    RectTransform* vr = viewRect();
    view = vr->rect();
    if (!content) {
        contentBounds = view;
        return;
    }
    Vector3 c[4];
    content->GetWorldCorners(c);
    Transform* vt = vr->transform();
    Vector2 mn{INFINITY, INFINITY}, mx{-INFINITY, -INFINITY};
    for (auto& w : c) {
        Vector3 p = vt->InverseTransformPoint(w);
        mn = {std::min(mn.x, p.x), std::min(mn.y, p.y)};
        mx = {std::max(mx.x, p.x), std::max(mx.y, p.y)};
    }
    Vector2 size = mx - mn, centre = (mn + mx) * 0.5f;
    // Content smaller than the view behaves as if it filled the view, placed by its pivot.
    for (int a = 0; a < 2; ++a) {
        float excess = At(view.size(), a) - At(size, a);
        if (excess > 0) {
            // Padding goes to the side away from the pivot. Content 40 high with pivot.y 1 at the
            // top of a 100-high view has an excess of 60, so its centre drops by 30 and the box
            // covers the view exactly.
            At(centre, a) -= excess * (At(content->pivot, a) - 0.5f);
            At(size, a) = At(view.size(), a);
        }
    }
    contentBounds = {centre.x - size.x * 0.5f, centre.y - size.y * 0.5f, size.x, size.y};
}

// Returns the correction that closes any gap between content and view after a move by delta. For a
// view from 0 to 100 and content from -200 to 100, a delta of -30 leaves the right edge at 70, so
// the offset is +30. Bounds makes the content at least as large as the view, so an axis cannot
// have gaps at both ends.
Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
    Vector2 offset{};
    if (movementType == MovementType::Unrestricted || !content) return offset;
    UIRect view, cb;
    Bounds(view, cb);
    Vector2 mn = cb.min() + delta, mx = cb.max() + delta;
    if (horizontal) {
        if (mn.x > view.xMin())
            offset.x = view.xMin() - mn.x;
        else if (mx.x < view.xMax())
            offset.x = view.xMax() - mx.x;
    }
    if (vertical) {
        if (mx.y < view.yMax())
            offset.y = view.yMax() - mx.y;
        else if (mn.y > view.yMin())
            offset.y = view.yMin() - mn.y;
    }
    return offset;
}

Vector2 ScrollRect::normalizedPosition() const {
    UIRect view, cb;
    Bounds(view, cb);
    Vector2 out;
    for (int a = 0; a < 2; ++a) {
        // Content 300 wide in a view of 100 hides 200; with its left edge 50 beyond the view's,
        // the position is 0.25. When almost nothing is hidden, the division is avoided and the
        // result is 0 or 1.
        float hidden = At(cb.size(), a) - At(view.size(), a);
        At(out, a) = hidden > 1e-4f ? (At(view.min(), a) - At(cb.min(), a)) / hidden
                                    : (At(view.min(), a) > At(cb.min(), a) ? 1.f : 0.f);
    }
    return out;
}

void ScrollRect::setNormalizedPosition(Vector2 p) {
    if (!content) return;
    UIRect view, cb;
    Bounds(view, cb);
    Vector2 pos = content->anchoredPosition;
    for (int a = 0; a < 2; ++a) {
        float hidden = At(cb.size(), a) - At(view.size(), a);
        // The inverse of normalizedPosition: 0.25 with 200 hidden puts the content's minimum 50
        // below the view's.
        float wantMin = At(view.min(), a) - At(p, a) * hidden;
        At(pos, a) += wantMin - At(cb.min(), a);
    }
    content->anchoredPosition = pos;
    // Leftover glide would carry the content away from the requested position.
    velocity_ = {};
    SyncScrollbars();
}

void ScrollRect::SetContentPosition(Vector2 p) {
    if (!content) return;
    if (!horizontal) p.x = content->anchoredPosition.x;
    if (!vertical) p.y = content->anchoredPosition.y;
    content->anchoredPosition = p;
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData&) {
    velocity_ = {};
}

void ScrollRect::OnBeginDrag(PointerEventData& e) {
    if (!isActiveAndEnabled() || !content) return;
    Vector2 local;
    if (!viewRect()->ScreenPointToLocal(e.position, local)) return;
    // Both start values are kept so that OnDrag works from the total finger movement and errors do
    // not add up from event to event.
    pointerStart_ = local;
    contentStart_ = content->anchoredPosition;
    dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& e) {
    if (!dragging_ || !isActiveAndEnabled() || !content) return;
    Vector2 local;
    if (!viewRect()->ScreenPointToLocal(e.position, local)) return;
    Vector2 pos = contentStart_ + (local - pointerStart_);
    if (!horizontal) pos.x = content->anchoredPosition.x;
    if (!vertical) pos.y = content->anchoredPosition.y;
    // Bounds sees the content where it is now, so the wanted position is passed as a difference
    // from that.
    Vector2 offset = CalculateOffset(pos - content->anchoredPosition);
    pos += offset;
    // pos now sits at the edge, and the damped part of the pull is given back. Pulled 80 too far
    // in a view of 100, offset is -80 and the content ends about 31 past the edge.
    if (movementType == MovementType::Elastic) {
        UIRect view = viewRect()->rect();
        if (offset.x != 0) pos.x -= RubberDelta(offset.x, view.width);
        if (offset.y != 0) pos.y -= RubberDelta(offset.y, view.height);
    }
    SetContentPosition(pos);
}

void ScrollRect::OnEndDrag(PointerEventData&) {
    dragging_ = false;
}

void ScrollRect::LateUpdate() {
    if (!content) return;
    if (!wired_) WireScrollbars();
    float dt = Time::unscaledDeltaTime();
    Vector2 offset = CalculateOffset({});
    if (!dragging_ && (offset != Vector2{} || velocity_ != Vector2{}) && dt > 0) {
        Vector2 pos = content->anchoredPosition;
        for (int a = 0; a < 2; ++a) {
            bool on = a == 0 ? horizontal : vertical;
            if (!on) {
                At(velocity_, a) = 0;
                continue;
            }
            if (movementType == MovementType::Elastic && At(offset, a) != 0) {
                // The spring continues from the current velocity, so a fast release first carries
                // on outward before it returns.
                float speed = At(velocity_, a);
                At(pos, a) = Mathf::SmoothDamp(At(pos, a), At(pos, a) + At(offset, a), speed,
                                               elasticity, dt);
                if (std::fabs(speed) < 1) speed = 0;
                At(velocity_, a) = speed;
            } else if (inertia) {
                // Raising the rate to dt makes the slowdown independent of frame rate: at a rate
                // of 0.25, two steps of half a second each halve the speed, the same as one step
                // of a second.
                At(velocity_, a) *= std::pow(decelerationRate, dt);
                if (std::fabs(At(velocity_, a)) < 1) At(velocity_, a) = 0;
                At(pos, a) += At(velocity_, a) * dt;
            } else {
                At(velocity_, a) = 0;
            }
        }
        // Glide may have passed an edge; pos is not applied yet, so the correction is worked out
        // for the pending move.
        if (movementType == MovementType::Clamped)
            pos += CalculateOffset(pos - content->anchoredPosition);
        SetContentPosition(pos);
    }
    if (dragging_ && inertia && dt > 0) {
        Vector2 v = (content->anchoredPosition - prevPosition_) / dt;
        // Blends towards the measured speed, a fifth of the way at a dt of 0.02, so one jerky
        // frame before release does not set the whole glide.
        velocity_ = Vector2::Lerp(velocity_, v, dt * 10);
    }
    // Compares positions instead of tracking causes, so drags, glides and scroll bars are all
    // reported here, at most once a frame.
    if (content->anchoredPosition != prevPosition_) onValueChanged.Invoke(normalizedPosition());
    // Every frame: the content may have grown (rows added) without moving.
    SyncScrollbars();
    // Stored after the listeners ran, so a move made by one of them does not fire the event again
    // next frame.
    prevPosition_ = content->anchoredPosition;
}

void ScrollRect::SyncScrollbars() {
    if (!horizontalScrollbar && !verticalScrollbar) return;
    UIRect view, cb;
    Bounds(view, cb);
    Vector2 n = normalizedPosition();
    if (horizontalScrollbar) {
        // The bar's size is the visible share: a view of 100 over content of 400 gives 0.25.
        // Content that fits was padded to the view by Bounds and gives 1.
        horizontalScrollbar->setSize(cb.width > 0 ? Mathf::Clamp01(view.width / cb.width) : 1.f);
        horizontalScrollbar->SetValueWithoutNotify(n.x);
    }
    if (verticalScrollbar) {
        verticalScrollbar->setSize(cb.height > 0 ? Mathf::Clamp01(view.height / cb.height) : 1.f);
        verticalScrollbar->SetValueWithoutNotify(n.y);
    }
}

}  // namespace engine
