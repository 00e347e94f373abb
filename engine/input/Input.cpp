#include "engine/input/Input.h"

#include <algorithm>
#include <map>
#include <string>

#include "engine/core/Engine.h"

namespace engine {

namespace {

// One edge-tracked boolean: held now, went down this frame, went up this frame.
struct Edge {
    bool held = false;
    bool down = false;
    bool up = false;
    void Set(bool on) {
        if (on && !held) down = true;
        if (!on && held) up = true;
        held = on;
    }
    void Age() { down = up = false; }
};

// Axes and buttons live in slots that are never taken back while the state lasts, so that a
// handle's slot stays its own; the maps only turn names into slots.
struct AxisSlot {
    float value = 0.f;
    bool exists = false;
};

struct State {
    std::map<std::string, int, std::less<>> axisSlots;
    std::vector<AxisSlot> axes;
    std::map<std::string, int, std::less<>> buttonSlots;
    std::vector<Edge> buttons;
    std::map<std::string, Edge, std::less<>> keys;
    Edge mouse[3];
    Vector3 mousePos;
    Vector2 scroll;
    Vector3 virtualMouse;
    std::vector<Touch> touches;
    // Fingers from the device, and the finger the mouse plays when it stands in for touch.
    bool mouseFingerDown = false;
    Vector3 accel;
    int screenW = 1280, screenH = 720;
};

State& S() {
    static State s;
    return s;
}

// Counts the states handed out: a handle from an older one looks its name up again.
unsigned g_generation = 1;

/// The slot of `name` in `values`, a new one when asked to make it; -1 when there is none.
template <class Slots, class Values>
int SlotOf(Slots& slots, Values& values, std::string_view name, bool create) {
    auto it = slots.find(name);
    if (it != slots.end()) return it->second;
    if (!create) return -1;
    const int slot = static_cast<int>(values.size());
    values.push_back({});
    slots.emplace(std::string(name), slot);
    return slot;
}

int AxisSlotOf(std::string_view name, bool create) { return SlotOf(S().axisSlots, S().axes, name, create); }
int ButtonSlotOf(std::string_view name, bool create) { return SlotOf(S().buttonSlots, S().buttons, name, create); }

void EnsureHook() {
    // Registration is idempotent; doing it from every entry point keeps it working even if the
    // linker drops a static initialiser of this file.
    static bool once = [] {
        FrameHooks::AddBeginFrame(&Input::Feed::BeginFrame);
        return true;
    }();
    (void)once;
}

[[maybe_unused]] const bool g_hooked = (EnsureHook(), true);

Touch* FindTouch(int finger) {
    for (auto& t : S().touches)
        if (t.fingerId == finger) return &t;
    return nullptr;
}

void TouchDownImpl(int finger, Vector2 p) {
    auto& s = S();
    if (Touch* t = FindTouch(finger)) {
        // A finger that went down again before we saw it lift: treat it as a fresh touch.
        t->position = p;
        t->deltaPosition = {};
        t->phase = TouchPhase::Began;
        return;
    }
    Touch t;
    t.fingerId = finger;
    t.position = p;
    t.phase = TouchPhase::Began;
    s.touches.push_back(t);
}

void TouchMoveImpl(int finger, Vector2 p) {
    Touch* t = FindTouch(finger);
    if (!t || t->phase == TouchPhase::Ended || t->phase == TouchPhase::Canceled) return;
    t->deltaPosition += p - t->position;
    t->position = p;
    // A touch that began this frame stays Began so that its start is never missed.
    if (t->phase != TouchPhase::Began) t->phase = TouchPhase::Moved;
}

void TouchUpImpl(int finger, Vector2 p) {
    Touch* t = FindTouch(finger);
    if (!t) return;
    t->deltaPosition += p - t->position;
    t->position = p;
    t->phase = TouchPhase::Ended;
}

}  // namespace

bool Input::simulateTouchWithMouse = true;
bool Input::multiTouchEnabled = true;

void Input::RegisterAxis(std::string_view name, float initial) {
    EnsureHook();
    // Replaces an existing axis of that name.
    S().axes[static_cast<size_t>(AxisSlotOf(name, true))] = {initial, true};
}

void Input::UnregisterAxis(std::string_view name) {
    const int slot = AxisSlotOf(name, false);
    if (slot >= 0) S().axes[static_cast<size_t>(slot)] = {};
}

bool Input::AxisExists(std::string_view name) {
    const int slot = AxisSlotOf(name, false);
    return slot >= 0 && S().axes[static_cast<size_t>(slot)].exists;
}

void Input::SetAxis(std::string_view name, float value) {
    // Writing an axis nobody registered creates it: a control scheme that comes up after the
    // aircraft still reaches it, and readers of a missing axis read 0 either way.
    S().axes[static_cast<size_t>(AxisSlotOf(name, true))] = {value, true};
}

float Input::GetAxis(std::string_view name) {
    const int slot = AxisSlotOf(name, false);
    if (slot < 0) return 0.f;
    const AxisSlot& a = S().axes[static_cast<size_t>(slot)];
    return a.exists ? a.value : 0.f;
}

namespace {
// A handle's slot in the current state, looked up (and made) only when the state is new to it.
AxisSlot& SlotOf(const InputAxis& axis, int& slot, unsigned& generation) {
    if (generation != g_generation) {
        slot = AxisSlotOf(axis.name(), true);
        generation = g_generation;
    }
    return S().axes[static_cast<size_t>(slot)];
}
Edge& SlotOf(const InputButton& button, int& slot, unsigned& generation) {
    if (generation != g_generation) {
        slot = ButtonSlotOf(button.name(), true);
        generation = g_generation;
    }
    return S().buttons[static_cast<size_t>(slot)];
}
}  // namespace

bool Input::AxisExists(const InputAxis& axis) { return SlotOf(axis, axis.slot_, axis.generation_).exists; }

void Input::SetAxis(const InputAxis& axis, float value) {
    SlotOf(axis, axis.slot_, axis.generation_) = {value, true};
}

float Input::GetAxis(const InputAxis& axis) {
    const AxisSlot& a = SlotOf(axis, axis.slot_, axis.generation_);
    return a.exists ? a.value : 0.f;
}

void Input::SetButton(std::string_view name, bool down) {
    EnsureHook();
    S().buttons[static_cast<size_t>(ButtonSlotOf(name, true))].Set(down);
}

void Input::SetButton(const InputButton& button, bool down) {
    EnsureHook();
    SlotOf(button, button.slot_, button.generation_).Set(down);
}
bool Input::GetButton(const InputButton& button) { return SlotOf(button, button.slot_, button.generation_).held; }
bool Input::GetButtonDown(const InputButton& button) {
    return SlotOf(button, button.slot_, button.generation_).down;
}
bool Input::GetButtonUp(const InputButton& button) { return SlotOf(button, button.slot_, button.generation_).up; }

static const Edge* FindEdge(const std::map<std::string, Edge, std::less<>>& m, std::string_view n) {
    auto it = m.find(n);
    return it == m.end() ? nullptr : &it->second;
}

static const Edge* FindButton(std::string_view name) {
    const int slot = ButtonSlotOf(name, false);
    return slot < 0 ? nullptr : &S().buttons[static_cast<size_t>(slot)];
}

bool Input::GetButton(std::string_view name) {
    auto* e = FindButton(name);
    return e && e->held;
}
bool Input::GetButtonDown(std::string_view name) {
    auto* e = FindButton(name);
    return e && e->down;
}
bool Input::GetButtonUp(std::string_view name) {
    auto* e = FindButton(name);
    return e && e->up;
}

Vector3 Input::virtualMousePosition() {
    return S().virtualMouse;
}
void Input::SetVirtualMousePosition(const Vector3& p) {
    S().virtualMouse = p;
}

bool Input::GetKey(std::string_view key) {
    auto* e = FindEdge(S().keys, key);
    return e && e->held;
}
bool Input::GetKeyDown(std::string_view key) {
    auto* e = FindEdge(S().keys, key);
    return e && e->down;
}
bool Input::GetKeyUp(std::string_view key) {
    auto* e = FindEdge(S().keys, key);
    return e && e->up;
}
bool Input::anyKey() {
    for (auto& [k, e] : S().keys)
        if (e.held) return true;
    for (auto& m : S().mouse)
        if (m.held) return true;
    return false;
}

Vector3 Input::mousePosition() {
    return S().mousePos;
}
bool Input::GetMouseButton(int button) {
    return button >= 0 && button < 3 && S().mouse[button].held;
}
bool Input::GetMouseButtonDown(int button) {
    return button >= 0 && button < 3 && S().mouse[button].down;
}
bool Input::GetMouseButtonUp(int button) {
    return button >= 0 && button < 3 && S().mouse[button].up;
}
Vector2 Input::mouseScrollDelta() {
    return S().scroll;
}

int Input::touchCount() {
    return static_cast<int>(S().touches.size());
}
Touch Input::GetTouch(int index) {
    auto& t = S().touches;
    if (index < 0 || index >= static_cast<int>(t.size())) return Touch{};
    return t[static_cast<size_t>(index)];
}
const std::vector<Touch>& Input::touches() {
    return S().touches;
}

Vector3 Input::acceleration() {
    return S().accel;
}

int Input::screenWidth() {
    return S().screenW;
}
int Input::screenHeight() {
    return S().screenH;
}

// --- device side -----------------------------------------------------------------------------

void Input::Feed::BeginFrame() {
    auto& s = S();
    for (auto& [k, e] : s.keys) e.Age();
    for (auto& e : s.buttons) e.Age();
    for (auto& m : s.mouse) m.Age();
    s.scroll = {};
    // Touches that ended last frame are gone; the others settle until they move again.
    std::erase_if(s.touches, [](const Touch& t) {
        return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    });
    for (auto& t : s.touches) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = {};
    }
}

void Input::Feed::Key(std::string_view key, bool down) {
    EnsureHook();
    auto& k = S().keys;
    auto it = k.find(key);
    if (it == k.end()) it = k.emplace(std::string(key), Edge{}).first;
    it->second.Set(down);
}

// The mouse plays finger 0 only while no real finger 0 is down.
static constexpr int kMouseFinger = 0;

void Input::Feed::MouseMove(Vector2 p) {
    auto& s = S();
    s.mousePos = {p.x, p.y, 0};
    if (s.mouseFingerDown) TouchMoveImpl(kMouseFinger, p);
}

void Input::Feed::MouseButton(int button, bool down) {
    EnsureHook();
    auto& s = S();
    if (button < 0 || button >= 3) return;
    s.mouse[button].Set(down);
    if (button != 0 || !simulateTouchWithMouse) return;
    Vector2 p{s.mousePos.x, s.mousePos.y};
    if (down && !s.mouseFingerDown && !FindTouch(kMouseFinger)) {
        s.mouseFingerDown = true;
        TouchDownImpl(kMouseFinger, p);
    } else if (!down && s.mouseFingerDown) {
        s.mouseFingerDown = false;
        TouchUpImpl(kMouseFinger, p);
    }
}

void Input::Feed::MouseWheel(Vector2 delta) {
    S().scroll += delta;
}

void Input::Feed::TouchDown(int finger, Vector2 p) {
    EnsureHook();
    if (!multiTouchEnabled) {
        // Single-touch devices report the first finger only.
        for (auto& t : S().touches)
            if (t.fingerId != finger && t.phase != TouchPhase::Ended) return;
    }
    TouchDownImpl(finger, p);
}
void Input::Feed::TouchMove(int finger, Vector2 p) {
    TouchMoveImpl(finger, p);
}
void Input::Feed::TouchUp(int finger, Vector2 p) {
    TouchUpImpl(finger, p);
}

void Input::Feed::Acceleration(const Vector3& g) {
    S().accel = g;
}

void Input::Feed::ScreenSize(int w, int h) {
    if (w > 0) S().screenW = w;
    if (h > 0) S().screenH = h;
}

void Input::Feed::Reset() {
    S() = State{};
    ++g_generation;
}

}  // namespace engine
