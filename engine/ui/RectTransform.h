#pragma once
// Layout data of a user-interface element, a component beside the object's Transform.
//
// Canvas units have y up and the origin at the parent's pivot. The rectangle follows the
// parent's rectangle through the anchors (fractions of the parent, 0..1); `sizeDelta` is what
// the element adds to the anchored area and `anchoredPosition` moves its pivot away from the
// anchor point. The layout writes the element's local position into the Transform; the
// Transform's local rotation and scale apply on top. Writing the Transform's local position
// directly moves the element as well (the anchored position follows).
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/DrawList2D.h"
#include "engine/core/Math.h"

namespace engine {

class Canvas;
class CanvasGroup;
class Graphic;
class RectMask2D;

enum class RectAxis { Horizontal, Vertical };

/// A rectangle in canvas units, y up: (x, y) is the lower-left corner.
struct UIRect {
    float x = 0, y = 0, width = 0, height = 0;
    float xMin() const { return x; }
    float yMin() const { return y; }
    float xMax() const { return x + width; }
    float yMax() const { return y + height; }
    Vector2 min() const { return {x, y}; }
    Vector2 max() const { return {x + width, y + height}; }
    Vector2 size() const { return {width, height}; }
    Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    bool Contains(Vector2 p) const {
        return p.x >= x && p.y >= y && p.x <= x + width && p.y <= y + height;
    }
    bool operator==(const UIRect&) const = default;
};

class RectTransform final : public Component {
public:
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 anchoredPosition{0, 0};
    Vector2 sizeDelta{100, 100};

    /// The RectTransform of `go`, added if it has none.
    static RectTransform* Of(GameObject* go);
    /// A new interface object under `parent` (a canvas or another element).
    static RectTransform* Create(std::string name, Transform* parent = nullptr);

    /// Lower-left corner relative to the lower-left anchor, and upper-right relative to the
    /// upper-right anchor.
    Vector2 offsetMin() const;
    Vector2 offsetMax() const;
    void setOffsetMin(Vector2 v);
    void setOffsetMax(Vector2 v);

    /// Anchors at the parent's corners with zero offsets: the element fills its parent.
    void Stretch(Vector2 offsetMin = {}, Vector2 offsetMax = {});
    /// Anchors and pivot at one point of the parent (0..1 each), at `position` from it.
    void Place(Vector2 anchor, Vector2 position, Vector2 size, Vector2 pivotAt = {-1, -1});
    /// Changes sizeDelta so that the rectangle gets `size` along `axis` with the current anchors.
    void SetSizeWithCurrentAnchors(RectAxis axis, float size);

    /// The rectangle in local space: origin at the pivot, y up.
    UIRect rect() const;
    /// The anchor point of the pivot in the parent's space; the local position is this plus
    /// anchoredPosition.
    Vector2 anchorReferencePoint() const;

    /// The four corners in screen pixels, origin at the bottom left of the screen (the space
    /// of touches and of the Transform's world position): bottom-left, top-left, top-right,
    /// bottom-right.
    void GetWorldCorners(Vector3 corners[4]) const;
    /// The axis-aligned bounds of the world corners, in pixels with the origin at the TOP left
    /// (the draw list's space).
    Rect screenRectTopLeft() const;
    /// Converts a screen point (pixels, bottom-left origin) into this element's local space.
    /// False when the element is degenerate (zero scale).
    bool ScreenPointToLocal(Vector2 screen, Vector2& local) const;
    bool ContainsScreenPoint(Vector2 screen) const;

    /// Writes the layout of this element and of its ancestors into their Transforms. The UI
    /// system does this every frame; call it to read a fresh Transform position mid-frame.
    void ForceUpdate() const;

    /// The root canvas this element belongs to, or null.
    Canvas* rootCanvas() const;

    // Internal: lays out this element within an already laid-out parent (whose rectangle
    // the UI system's walk passes down, saving a climb up the tree for every element).
    void SyncWithParent() const;
    void SyncWithParentRect(const UIRect& parent) const;
    UIRect RectIn(const UIRect& parent) const;

    /// The RectTransform of `go` or null, without a search through its components.
    static RectTransform* Find(const GameObject* go);
    // The interface parts on this object, registered by the parts themselves so that the
    // per-frame walk needs no type lookups.
    const std::vector<Graphic*>& graphics() const {
        RefreshParts();
        return graphics_;
    }
    CanvasGroup* group() const {
        RefreshParts();
        return group_;
    }
    RectMask2D* mask() const {
        RefreshParts();
        return mask_;
    }
    Canvas* canvas() const {
        RefreshParts();
        return canvas_;
    }

    void Awake() override;
    void OnDestroy() override;

private:
    friend class Canvas;
    friend class CanvasGroup;
    friend class Graphic;
    friend class RectMask2D;
    UIRect parentRect() const;
    // Whenever the object's list of components changes size, the parts are looked up
    // afresh: the registry then never misses a part whose hooks did not run.
    void RefreshParts() const;
    mutable std::vector<Graphic*> graphics_;
    mutable CanvasGroup* group_ = nullptr;
    mutable RectMask2D* mask_ = nullptr;
    mutable Canvas* canvas_ = nullptr;
    mutable size_t seenComponents_ = 0;
    mutable bool written_ = false;
    mutable Vector3 writtenLocal_{};
};

}  // namespace engine
