/*
 * Computes interface rectangles from anchors, pivot, size and position, and keeps each element's
 * Transform in step with them. Rectangles are resolved by climbing to the root canvas, whose size
 * is the starting point, while the sync methods turn the result into local positions. A shared
 * registry maps each awake object to its RectTransform, so these climbs avoid component searches.
 * The screen-space queries call ForceUpdate first, because they convert through Transforms that
 * may still hold an older layout.
 */
#include "engine/ui/RectTransform.h"

#include <unordered_map>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ScrollRect.h"

namespace engine {

namespace {
Vector2 Mul(Vector2 a, Vector2 b) {
    return {a.x * b.x, a.y * b.y};
}
Vector2 LerpV(Vector2 a, Vector2 b, Vector2 t) {
    return {a.x + (b.x - a.x) * t.x, a.y + (b.y - a.y) * t.y};
}

std::unordered_map<const GameObject*, RectTransform*>& Registry() {
    static std::unordered_map<const GameObject*, RectTransform*> map;
    return map;
}

Canvas* RootCanvasOn(const GameObject* go) {
    RectTransform* rt = RectTransform::Find(go);
    Canvas* c = rt ? rt->canvas() : nullptr;
    return c && c->isRootCanvas() ? c : nullptr;
}
}  // namespace

RectTransform* RectTransform::Find(const GameObject* go) {
    if (!go) return nullptr;
    auto& r = Registry();
    auto it = r.find(go);
    if (it != r.end()) return it->second;
    // Not awake yet (an object that was never active): the slow way.
    return go->GetComponent<RectTransform>();
}

RectTransform* RectTransform::Of(GameObject* go) {
    if (!go) return nullptr;
    if (auto* rt = Find(go)) return rt;
    return go->AddComponent<RectTransform>();
}

void RectTransform::Awake() {
    Registry()[gameObject()] = this;
}

// Returns at once while the component count equals the last one seen. Of several groups, masks or
// canvases on one object the first found is used; graphics are all kept.
void RectTransform::RefreshParts() const {
    const GameObject* go = gameObject();
    if (!go || go->components().size() == seenComponents_) return;
    seenComponents_ = go->components().size();
    graphics_ = go->GetComponents<Graphic>();
    auto groups = go->GetComponents<CanvasGroup>();
    group_ = groups.empty() ? nullptr : groups.front();
    auto masks = go->GetComponents<RectMask2D>();
    mask_ = masks.empty() ? nullptr : masks.front();
    auto canvases = go->GetComponents<Canvas>();
    canvas_ = canvases.empty() ? nullptr : canvases.front();
}

// The entry is erased only if it still points here, since another RectTransform on the same object
// may have replaced it in Awake.
void RectTransform::OnDestroy() {
    auto& r = Registry();
    auto it = r.find(gameObject());
    if (it != r.end() && it->second == this) r.erase(it);
}

RectTransform* RectTransform::Create(std::string name, Transform* parent) {
    GameObject* go = GameObject::Create(std::move(name), parent);
    if (!go) return nullptr;
    if (parent) go->transform()->SetParent(parent, false);
    return Of(go);
}

Vector2 RectTransform::offsetMin() const {
    return anchoredPosition - Mul(sizeDelta, pivot);
}
Vector2 RectTransform::offsetMax() const {
    return anchoredPosition + Mul(sizeDelta, Vector2{1, 1} - pivot);
}
// Moves the lower-left corner and leaves offsetMax alone. With pivot 0.5, raising the minimum by
// 10 shrinks sizeDelta by 10 and shifts the position by 5, so the upper-right corner stays put.
void RectTransform::setOffsetMin(Vector2 v) {
    Vector2 change = v - offsetMin();
    sizeDelta -= change;
    anchoredPosition += Mul(change, Vector2{1, 1} - pivot);
}
void RectTransform::setOffsetMax(Vector2 v) {
    Vector2 change = v - offsetMax();
    sizeDelta += change;
    anchoredPosition += Mul(change, pivot);
}

// Zero position and size make both offsets zero, whatever the pivot. Each setter then changes its
// own corner and keeps the other, so their order does not matter.
void RectTransform::Stretch(Vector2 offMin, Vector2 offMax) {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    anchoredPosition = {};
    sizeDelta = {};
    setOffsetMin(offMin);
    setOffsetMax(offMax);
}

void RectTransform::Place(Vector2 anchor, Vector2 position, Vector2 size, Vector2 pivotAt) {
    anchorMin = anchorMax = anchor;
    // A negative x, as in the default argument, means the pivot is taken from the anchor; y is not
    // tested.
    pivot = pivotAt.x < 0 ? anchor : pivotAt;
    anchoredPosition = position;
    sizeDelta = size;
}

void RectTransform::SetSizeWithCurrentAnchors(RectAxis axis, float size) {
    int i = axis == RectAxis::Horizontal ? 0 : 1;
    // In a parent 800 wide with anchors 0.25 and 0.75 the anchored part is 400, so a requested
    // width of 300 gives a sizeDelta.x of -100.
    Vector2 parent = parentRect().size();
    float anchored =
        i == 0 ? parent.x * (anchorMax.x - anchorMin.x) : parent.y * (anchorMax.y - anchorMin.y);
    if (i == 0)
        sizeDelta.x = size - anchored;
    else
        sizeDelta.y = size - anchored;
}

// Without a parent that has a RectTransform the result is an empty rectangle at the origin, so
// anchors add nothing and the size is sizeDelta alone.
UIRect RectTransform::parentRect() const {
    Transform* p = transform()->parent();
    if (!p) return {};
    auto* prt = Find(p->gameObject());
    return prt ? prt->rect() : UIRect{};
}

UIRect RectTransform::rect() const {
    // A root canvas ignores its own anchors, pivot and sizeDelta: its rectangle is the canvas size
    // centred on the origin. This also ends the recursion through parentRect.
    if (Canvas* c = RootCanvasOn(gameObject())) {
        Vector2 size = c->size();
        return {-0.5f * size.x, -0.5f * size.y, size.x, size.y};
    }
    return RectIn(parentRect());
}

UIRect RectTransform::RectIn(const UIRect& parent) const {
    // In a parent 400 wide, anchors 0 to 1 and a sizeDelta of -20 give a width of 380; with pivot
    // 0.5 the left edge is at -190.
    Vector2 size = Mul(parent.size(), anchorMax - anchorMin) + sizeDelta;
    return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

Vector2 RectTransform::anchorReferencePoint() const {
    UIRect p = parentRect();
    return p.min() + Mul(p.size(), LerpV(anchorMin, anchorMax, pivot));
}

// The climb goes on after a hit, so with nested canvases the outermost one is returned.
Canvas* RectTransform::rootCanvas() const {
    Canvas* found = nullptr;
    for (Transform* t = transform(); t; t = t->parent())
        if (auto* rt = Find(t->gameObject()); rt && rt->canvas_) found = rt->canvas_;
    return found;
}

void RectTransform::SyncWithParent() const {
    if (Canvas* c = RootCanvasOn(gameObject())) {
        c->SyncTransform();
        return;
    }
    SyncWithParentRect(parentRect());
}

// Reconciles both directions. On the first call the layout wins; later, a Transform whose x or y
// differs from what was last written overrides anchoredPosition, even if that was changed too. The
// const_cast is needed because this adoption happens inside a const layout call.
void RectTransform::SyncWithParentRect(const UIRect& parent) const {
    auto* self = const_cast<RectTransform*>(this);
    Transform* t = transform();
    Vector2 ref = parent.min() + Mul(parent.size(), LerpV(anchorMin, anchorMax, pivot));
    Vector3 lp = t->localPosition();
    // Someone moved the Transform since we last placed it: the new local position wins, and
    // the anchored position follows it.
    if (written_ && (lp.x != writtenLocal_.x || lp.y != writtenLocal_.y))
        self->anchoredPosition = {lp.x - ref.x, lp.y - ref.y};
    // The layout decides x and y only; z is passed through from the Transform.
    Vector3 want{ref.x + anchoredPosition.x, ref.y + anchoredPosition.y, lp.z};
    if (want.x != lp.x || want.y != lp.y) t->setLocalPosition(want);
    written_ = true;
    // Read back rather than copied from want, so the next call compares with what the Transform
    // really holds.
    writtenLocal_ = t->localPosition();
}

// Collects the element and its ancestors, then syncs them in reverse, so each parent is placed
// before its child. The climb stops at the first ancestor without a RectTransform.
void RectTransform::ForceUpdate() const {
    std::vector<const RectTransform*> chain;
    for (const RectTransform* rt = this; rt;) {
        chain.push_back(rt);
        Transform* p = rt->transform()->parent();
        rt = p ? Find(p->gameObject()) : nullptr;
    }
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) (*it)->SyncWithParent();
}

void RectTransform::GetWorldCorners(Vector3 corners[4]) const {
    ForceUpdate();
    UIRect r = rect();
    Transform* t = transform();
    corners[0] = t->TransformPoint({r.xMin(), r.yMin(), 0});
    corners[1] = t->TransformPoint({r.xMin(), r.yMax(), 0});
    corners[2] = t->TransformPoint({r.xMax(), r.yMax(), 0});
    corners[3] = t->TransformPoint({r.xMax(), r.yMin(), 0});
}

Rect RectTransform::screenRectTopLeft() const {
    Vector3 c[4];
    GetWorldCorners(c);
    // All four corners are compared, because under rotation any of them can be the lowest or the
    // leftmost.
    float minX = c[0].x, maxX = c[0].x, minY = c[0].y, maxY = c[0].y;
    for (int i = 1; i < 4; ++i) {
        minX = std::min(minX, c[i].x);
        maxX = std::max(maxX, c[i].x);
        minY = std::min(minY, c[i].y);
        maxY = std::max(maxY, c[i].y);
    }
    float h = Canvas::screenSize().y;
    // Flips y: on a screen 1080 high, a top edge at 1000 from the bottom becomes 80 from the top.
    return {minX, h - maxY, maxX - minX, maxY - minY};
}

bool RectTransform::ScreenPointToLocal(Vector2 screen, Vector2& local) const {
    ForceUpdate();
    Vector3 s = transform()->lossyScale();
    // A zero scale cannot be inverted; local is left unwritten then, so callers must check the
    // result before reading it.
    if (s.x == 0 || s.y == 0) return false;
    Vector3 p = transform()->InverseTransformPoint({screen.x, screen.y, 0});
    local = {p.x, p.y};
    return true;
}

bool RectTransform::ContainsScreenPoint(Vector2 screen) const {
    Vector2 local;
    return ScreenPointToLocal(screen, local) && rect().Contains(local);
}

}  // namespace engine
