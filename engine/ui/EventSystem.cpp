/*
 * Turns touch and mouse readings into handler calls on interface objects. Process reads the
 * pointers, finds the topmost hit for each and runs it through Press, Drag, EnterExit and Release.
 * The state of a pointer lives in pointers_ from its first reading until its release, and endedAt_
 * remembers releases for the rest of the frame because a frame has more than one pass. The static
 * queries reuse the result of the last pass where it still fits and otherwise raycast afresh.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>
#include <set>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UISystem.h"

namespace engine {

namespace {

struct Sample {
    int id;
    Vector2 position;
    bool ended;
};

// The mouse plays finger 0 through the input layer's touch simulation; with that off, it
// still works as a pointer of its own.
constexpr int kMouseId = -1;

// Canceled touches count as ended, so they take the same release path as lifted ones. The separate
// mouse pointer is reported only while its button is held or has just come up, so moving the mouse
// with the button up produces no sample.
std::vector<Sample> ReadPointers() {
    std::vector<Sample> out;
    for (const Touch& t : Input::touches())
        out.push_back({t.fingerId, t.position,
                       t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled});
    if (!Input::simulateTouchWithMouse &&
        (Input::GetMouseButton(0) || Input::GetMouseButtonUp(0))) {
        Vector3 m = Input::mousePosition();
        out.push_back({kMouseId, {m.x, m.y}, !Input::GetMouseButton(0)});
    }
    return out;
}

// Tests run from flags to clip to shape. The clip rectangle counts y from the top while pointers
// count from the bottom, so on a screen 1080 high a pointer at y 1000 is tested at 80.
bool Hits(const UISystem::Item& item, Vector2 screen, float screenH) {
    Graphic* g = item.graphic;
    if (!g->raycastTarget || !item.blocksRaycasts) return false;
    if (item.clipped && !item.clip.Contains({screen.x, screenH - screen.y})) return false;
    Vector2 local;
    if (!item.ToLocal(screen, local)) return false;
    return item.rect.Contains(local) && g->HitTest(local);
}

// Walks the items backwards because the last one collected is the topmost.
GameObject* TopHit(const std::vector<UISystem::Item>& items, Vector2 screen) {
    float h = Canvas::screenSize().y;
    for (auto it = items.rbegin(); it != items.rend(); ++it)
        if (Hits(*it, screen, h)) return it->graphic->gameObject();
    return nullptr;
}

}  // namespace

// Null when no engine is running. Otherwise a missing system is created and looked up a second
// time.
EventSystem* EventSystem::current() {
    Engine* e = Engine::current();
    if (!e) return nullptr;
    if (auto* s = e->GetSystem<EventSystem>()) return s;
    ui::EnsureSystem();
    return e->GetSystem<EventSystem>();
}

std::vector<RaycastResult> EventSystem::RaycastAll(Vector2 screen) {
    std::vector<UISystem::Item> items;
    UISystem::Collect(items);
    std::vector<RaycastResult> out;
    float h = Canvas::screenSize().y;
    for (auto it = items.rbegin(); it != items.rend(); ++it)
        if (Hits(*it, screen, h)) out.push_back({it->graphic, it->graphic->gameObject(), screen});
    return out;
}

// A pointer with a reading is answered from the last pass only if that pass ran this frame and saw
// the same position. A tracked pointer without a reading keeps its last known hit, and an unknown
// one gives false.
bool EventSystem::IsPointerOverGameObject(int pointerId) {
    EventSystem* es = current();
    if (!es) return false;
    // Processed this frame at this position: the answer is already known.
    auto it = es->pointers_.find(pointerId);
    for (const Sample& s : ReadPointers()) {
        if (s.id != pointerId) continue;
        if (it != es->pointers_.end() && es->lastFrame_ == Time::frameCount() &&
            it->second.position == s.position)
            return static_cast<bool>(it->second.pointerCurrentRaycast);
        // A touch that arrived after our pass this frame: look now.
        return !RaycastAll(s.position).empty();
    }
    return it != es->pointers_.end() && static_cast<bool>(it->second.pointerCurrentRaycast);
}

bool EventSystem::IsPointerOverGameObject() {
    // Joins the ids being read now with those still tracked, since either set can hold a pointer
    // the other lacks.
    std::set<int> ids;
    for (const Sample& s : ReadPointers()) ids.insert(s.id);
    if (EventSystem* es = current())
        for (auto& [id, p] : es->pointers_) ids.insert(id);
    for (int id : ids)
        if (IsPointerOverGameObject(id)) return true;
    return false;
}

// The result points into the map entry, so it must not be kept past the pointer's release.
const PointerEventData* EventSystem::pointer(int pointerId) const {
    auto it = pointers_.find(pointerId);
    return it == pointers_.end() ? nullptr : &it->second;
}

void EventSystem::BeginFrame() {
    Process();
}
void EventSystem::EndFrame() {
    Process();
}

void EventSystem::Process() {
    const long long frame = Time::frameCount();
    lastFrame_ = frame;
    if (!sendPointerEvents) return;
    // Forgetting releases from earlier frames lets the same finger id be pressed again.
    std::erase_if(endedAt_, [frame](const auto& e) { return e.second != frame; });
    std::vector<Sample> samples = ReadPointers();
    // A touch that ended stays visible until the next frame: release it only once.
    std::erase_if(samples, [this](const Sample& s) {
        // Without this, a touch released by the first pass of a frame would look new to the
        // second, and be pressed and clicked again.
        return s.ended && endedAt_.count(s.id) && !pointers_.count(s.id);
    });
    // Tracked pointers with no samples still need the rest of the pass, which releases them.
    if (samples.empty() && pointers_.empty()) return;

    std::vector<UISystem::Item> items;
    UISystem::Collect(items);

    std::set<int> seen;
    for (const Sample& s : samples) {
        seen.insert(s.id);
        auto it = pointers_.find(s.id);
        bool isNew = it == pointers_.end();
        if (isNew) {
            it = pointers_.emplace(s.id, PointerEventData{}).first;
            it->second.pointerId = s.id;
            it->second.position = s.position;
        }
        PointerEventData& p = it->second;
        // Measured from the previous pass, so a second pass in the same frame sees zero if the
        // pointer did not move, and Drag then sends nothing.
        p.delta = isNew ? Vector2{} : s.position - p.position;
        p.position = s.position;
        p.used = false;
        GameObject* hit = TopHit(items, s.position);
        p.pointerCurrentRaycast = hit;
        // A touch that is both new and ended goes through Press and Release in this one pass, so a
        // quick tap still clicks.
        if (isNew) Press(p, hit);
        if (s.ended) {
            Release(p, hit);
            pointers_.erase(s.id);
            endedAt_[s.id] = frame;
            continue;
        }
        Drag(p);
        EnterExit(p, hit);
    }
    // Pointers that vanished without an end we saw (lifted between two of our passes) are
    // released where we saw them last.
    for (auto it = pointers_.begin(); it != pointers_.end();) {
        if (seen.count(it->first)) {
            ++it;
            continue;
        }
        PointerEventData& p = it->second;
        p.delta = {};
        GameObject* hit = TopHit(items, p.position);
        p.pointerCurrentRaycast = hit;
        Release(p, hit);
        it = pointers_.erase(it);
    }
}

// Enter events go out before the down event. A button inside a scroll view can become pointerPress
// while the scroll view becomes pointerDrag, because the two are looked up separately.
void EventSystem::Press(PointerEventData& p, GameObject* hit) {
    p.eligibleForClick = true;
    p.delta = {};
    p.dragging = false;
    p.useDragThreshold = true;
    p.pressPosition = p.position;
    EnterExit(p, hit);
    GameObject* pressed = ui::ExecuteHierarchy<IPointerDownHandler>(
        hit, [&p](IPointerDownHandler& h) { h.OnPointerDown(p); });
    // With no down handler in the chain, the nearest click handler takes the press, so an object
    // that handles only clicks can still be clicked.
    if (!pressed) pressed = ui::GetEventHandler<IPointerClickHandler>(hit);
    p.pointerPress = pressed;
    p.rawPointerPress = hit;
    p.pointerDrag = ui::GetEventHandler<IDragHandler>(hit);
    // Sent after the threshold flag was reset above, so a handler can clear it for this press
    // before any drag starts.
    if (GameObject* d = p.pointerDrag.get())
        ui::Execute<IInitializePotentialDragHandler>(
            d, [&p](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(p); });
}

// The order is up, click, end of drag, then exits. A click needs the nearest click handler under
// the pointer to be the very object that took the press.
void EventSystem::Release(PointerEventData& p, GameObject* hit) {
    if (GameObject* pressed = p.pointerPress.get())
        ui::Execute<IPointerUpHandler>(pressed, [&p](IPointerUpHandler& h) { h.OnPointerUp(p); });
    GameObject* clickHandler = ui::GetEventHandler<IPointerClickHandler>(hit);
    // Read again because the up handler may have destroyed the object, in which case the reference
    // is now null.
    GameObject* pressed = p.pointerPress.get();
    if (pressed && pressed == clickHandler && p.eligibleForClick) {
        float now = Time::unscaledTime();
        p.clickCount = (now - p.clickTime < 0.3f) ? p.clickCount + 1 : 1;
        p.clickTime = now;
        ui::Execute<IPointerClickHandler>(pressed,
                                          [&p](IPointerClickHandler& h) { h.OnPointerClick(p); });
    }
    if (GameObject* d = p.pointerDrag.get(); d && p.dragging)
        ui::Execute<IEndDragHandler>(d, [&p](IEndDragHandler& h) { h.OnEndDrag(p); });
    p.eligibleForClick = false;
    p.pointerPress = nullptr;
    p.rawPointerPress = nullptr;
    p.pointerDrag = nullptr;
    p.dragging = false;
    // A null hit empties the chain, so everything still hovered gets its exit.
    EnterExit(p, nullptr);
}

void EventSystem::Drag(PointerEventData& p) {
    GameObject* d = p.pointerDrag.get();
    if (!d || p.delta.sqrMagnitude() <= 0.f) return;
    if (!p.dragging) {
        float threshold = static_cast<float>(pixelDragThreshold);
        // Compares squares to avoid a root: with a threshold of 10, a move of 6 by 8 gives 100 and
        // starts the drag, while 6 by 7 gives 85 and does not.
        if (!p.useDragThreshold ||
            (p.pressPosition - p.position).sqrMagnitude() >= threshold * threshold) {
            ui::Execute<IBeginDragHandler>(d, [&p](IBeginDragHandler& h) { h.OnBeginDrag(p); });
            p.dragging = true;
        }
    }
    if (!p.dragging) return;
    // Once a drag of another object (a scroll view) has begun, the press no longer counts
    // as a click on what was pressed.
    if (GameObject* pressed = p.pointerPress.get(); pressed && pressed != d) {
        // Clearing pointerPress after this up event keeps Release from sending a second one.
        ui::Execute<IPointerUpHandler>(pressed, [&p](IPointerUpHandler& h) { h.OnPointerUp(p); });
        p.eligibleForClick = false;
        p.pointerPress = nullptr;
        p.rawPointerPress = nullptr;
    }
    // Fetched again since the handlers called above may have destroyed the dragged object.
    if (GameObject* drag = p.pointerDrag.get())
        ui::Execute<IDragHandler>(drag, [&p](IDragHandler& h) { h.OnDrag(p); });
}

// Compares the hit object and all its ancestors with the previous hover list. Moving between two
// buttons in one panel sends an exit to the first and an enter to the second, and nothing to the
// panel, which is in both chains.
void EventSystem::EnterExit(PointerEventData& p, GameObject* hit) {
    std::vector<GameObject*> chain;
    for (Transform* t = hit ? hit->transform() : nullptr; t; t = t->parent())
        chain.push_back(t->gameObject());
    auto inChain = [&chain](GameObject* g) {
        return std::find(chain.begin(), chain.end(), g) != chain.end();
    };
    // Works on a copy, as handlers receive the event data and could change its list during the
    // loop.
    std::vector<Ref<GameObject>> old = p.hovered;
    // Leave what the pointer left, innermost first.
    for (auto& r : old) {
        GameObject* g = r.get();
        if (!g || inChain(g)) continue;
        ui::Execute<IPointerExitHandler>(g, [&p](IPointerExitHandler& h) { h.OnPointerExit(p); });
    }
    std::vector<Ref<GameObject>> now;
    for (GameObject* g : chain) {
        bool wasIn = std::any_of(old.begin(), old.end(),
                                 [g](const Ref<GameObject>& r) { return r.get() == g; });
        if (!wasIn)
            ui::Execute<IPointerEnterHandler>(
                g, [&p](IPointerEnterHandler& h) { h.OnPointerEnter(p); });
        now.emplace_back(g);
    }
    p.hovered = std::move(now);
    p.pointerEnter = hit;
}

}  // namespace engine
