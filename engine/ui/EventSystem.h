#pragma once
// Pointer events for user-interface components. Every frame the event system raycasts each
// pointer (every touch; the mouse plays finger 0) against the graphics that are raycast
// targets, topmost first, and calls the handler interfaces of the components on the object
// hit or on its nearest ancestor that has one:
//
//   class Stick : public Behaviour, public IPointerDownHandler, public IDragHandler { ... };
//
// A click reaches the object only when the same pointer went down and came up on it and did
// not become a drag of some other object (a scroll view) on the way.
#include <map>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace engine {

class Graphic;

struct PointerEventData {
    int pointerId = 0;
    Vector2 position;                 // pixels, origin bottom left (as touches)
    Vector2 delta;                    // since the last frame
    Vector2 pressPosition;            // where the pointer went down
    Ref<GameObject> pointerEnter;     // topmost object under the pointer with enter/exit handling
    Ref<GameObject> pointerPress;     // object that received the press
    Ref<GameObject> rawPointerPress;  // object hit at the press
    Ref<GameObject> pointerDrag;      // object receiving drag events
    Ref<GameObject> pointerCurrentRaycast;  // object hit this frame (null: none)
    bool eligibleForClick = false;
    bool dragging = false;
    /// Drags start only after the pointer moved the drag threshold; sliders switch this off.
    bool useDragThreshold = true;
    int clickCount = 0;
    float clickTime = 0;  // real time of the last click
    /// Objects the pointer is over, with enter sent, from the hit object up.
    std::vector<Ref<GameObject>> hovered;
    bool used = false;
    void Use() { used = true; }
};

struct IEventSystemHandler {
    virtual ~IEventSystemHandler() = default;
};
struct IPointerDownHandler : virtual IEventSystemHandler {
    virtual void OnPointerDown(PointerEventData& e) = 0;
};
struct IPointerUpHandler : virtual IEventSystemHandler {
    virtual void OnPointerUp(PointerEventData& e) = 0;
};
struct IPointerClickHandler : virtual IEventSystemHandler {
    virtual void OnPointerClick(PointerEventData& e) = 0;
};
struct IPointerEnterHandler : virtual IEventSystemHandler {
    virtual void OnPointerEnter(PointerEventData& e) = 0;
};
struct IPointerExitHandler : virtual IEventSystemHandler {
    virtual void OnPointerExit(PointerEventData& e) = 0;
};
struct IInitializePotentialDragHandler : virtual IEventSystemHandler {
    virtual void OnInitializePotentialDrag(PointerEventData& e) = 0;
};
struct IBeginDragHandler : virtual IEventSystemHandler {
    virtual void OnBeginDrag(PointerEventData& e) = 0;
};
struct IDragHandler : virtual IEventSystemHandler {
    virtual void OnDrag(PointerEventData& e) = 0;
};
struct IEndDragHandler : virtual IEventSystemHandler {
    virtual void OnEndDrag(PointerEventData& e) = 0;
};

/// One hit of a raycast, topmost first.
struct RaycastResult {
    Graphic* graphic = nullptr;
    GameObject* gameObject = nullptr;
    Vector2 screenPosition;
};

class EventSystem final : public EngineSystem {
public:
    /// The running engine's event system (created on first use).
    static EventSystem* current();

    /// True when the pointer is over a raycast target of the user interface (its touch then
    /// belongs to a widget, not to the world behind it). Without an id: any pointer.
    static bool IsPointerOverGameObject(int pointerId);
    static bool IsPointerOverGameObject();
    /// Every raycast target under a screen point (pixels, bottom-left origin), topmost first.
    static std::vector<RaycastResult> RaycastAll(Vector2 screenPosition);

    /// Pixels a pointer must travel before a drag begins.
    int pixelDragThreshold = 10;
    /// Switches pointer processing off (widgets then get no events).
    bool sendPointerEvents = true;
    /// State of a pointer that is down, or null.
    const PointerEventData* pointer(int pointerId) const;

    /// Reads the pointers and dispatches; runs at the start of every frame and again at its
    /// end, so that a touch the window reports after our start (down and up within one frame
    /// included) is handled in that same frame.
    void BeginFrame() override;
    void EndFrame() override;
    /// Runs the pointer pass now (tests that feed input in the middle of a frame).
    void Process();

private:
    void Press(PointerEventData& p, GameObject* hit);
    void Release(PointerEventData& p, GameObject* hit);
    void Drag(PointerEventData& p);
    void EnterExit(PointerEventData& p, GameObject* hit);
    std::map<int, PointerEventData> pointers_;
    std::map<int, long long> endedAt_;  // pointer id -> frame whose pass released it
    long long lastFrame_ = -1;
};

namespace ui {
/// Calls the handler H of every active and enabled component on `go`; true if any.
template <class H, class Fn>
bool Execute(GameObject* go, Fn&& fn) {
    if (!go || !go->activeInHierarchy()) return false;
    bool any = false;
    Ref<GameObject> keep(go);
    std::vector<Component*> list;
    for (auto& c : go->components()) list.push_back(c.get());
    for (Component* c : list) {
        if (!keep) break;
        if (auto* h = dynamic_cast<H*>(c)) {
            if (!c->isActiveAndEnabled()) continue;
            fn(*h);
            any = true;
        }
    }
    return any;
}
/// The object that would handle H for a hit on `go`: `go` or its nearest ancestor with an
/// active, enabled handler.
template <class H>
GameObject* GetEventHandler(GameObject* go) {
    for (Transform* t = go ? go->transform() : nullptr; t; t = t->parent()) {
        GameObject* g = t->gameObject();
        for (auto& c : g->components())
            if (dynamic_cast<H*>(c.get()) && c->isActiveAndEnabled()) return g;
    }
    return nullptr;
}
template <class H, class Fn>
GameObject* ExecuteHierarchy(GameObject* go, Fn&& fn) {
    GameObject* target = GetEventHandler<H>(go);
    if (target) Execute<H>(target, fn);
    return target;
}
}  // namespace ui

}  // namespace engine
