/*
 * Keeps a fixed table of pads that the Feed functions write and the public getters read. Stick and
 * trigger values are cleaned up on the way in, so reads are plain lookups, and a pad that is out
 * of range or not connected reads as neutral. Button edges come from comparing two snapshots, so
 * BeginFrame has to run before the new frame's Button calls. Rumble goes the other way: one shared
 * request, plus a flag on each pad until the device side takes it.
 */
#include "engine/platform/Gamepad.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace engine {

namespace {
constexpr std::array<std::string_view, 15> kButtons = {
    "a", "b", "x", "y", "back", "guide", "start", "leftstick", "rightstick", "leftshoulder",
    "rightshoulder", "dpup", "dpdown", "dpleft", "dpright"};

// The index is also the button's slot in Pad::down and Pad::prev. Matching is exact and
// case-sensitive; an unknown name gives -1, which callers must check before indexing.
int ButtonIndex(std::string_view b) {
    for (size_t i = 0; i < kButtons.size(); ++i)
        if (kButtons[i] == b) return static_cast<int>(i);
    return -1;
}

struct Pad {
    bool connected = false;
    std::string name;
    Vector2 left, right;
    float lt = 0, rt = 0;
    std::array<bool, kButtons.size()> down{}, prev{};
    bool rumblePending = false;
};
std::array<Pad, Gamepad::kMaxPads> g_pads;
Gamepad::RumbleRequest g_rumble;

const Pad* Get(int pad) {
    if (pad < 0 || pad >= Gamepad::kMaxPads || !g_pads[static_cast<size_t>(pad)].connected) return nullptr;
    return &g_pads[static_cast<size_t>(pad)];
}
// Unlike Get, this ignores the connected flag, because Connect has to reach an empty slot.
Pad* GetMutable(int pad) {
    if (pad < 0 || pad >= Gamepad::kMaxPads) return nullptr;
    return &g_pads[static_cast<size_t>(pad)];
}

// Works on the stick's length, not on each axis, so direction is kept. Raw (0, -0.575) flips to y
// = 0.575, and (0.575 - 0.15) / 0.85 gives (0, 0.5). A corner such as (1, 1) has length 1.41 and
// comes out at length one.
Vector2 ApplyDeadZone(Vector2 rawYDown) {
    Vector2 v{Mathf::Clamp(rawYDown.x, -1.f, 1.f), -Mathf::Clamp(rawYDown.y, -1.f, 1.f)};
    float m = v.magnitude();
    if (m <= Gamepad::kDeadZone) return {};
    // Rescale so that the edge of the dead zone reads zero and full deflection reads one.
    float scaled = Mathf::Clamp01((m - Gamepad::kDeadZone) / (1.f - Gamepad::kDeadZone));
    return v * (scaled / m);
}
}  // namespace

int Gamepad::count() {
    int n = 0;
    for (auto& p : g_pads) n += p.connected ? 1 : 0;
    return n;
}
bool Gamepad::connected(int pad) { return Get(pad) != nullptr; }
std::string Gamepad::name(int pad) {
    const Pad* p = Get(pad);
    return p ? p->name : std::string{};
}
Vector2 Gamepad::leftStick(int pad) {
    const Pad* p = Get(pad);
    return p ? p->left : Vector2{};
}
Vector2 Gamepad::rightStick(int pad) {
    const Pad* p = Get(pad);
    return p ? p->right : Vector2{};
}
float Gamepad::leftTrigger(int pad) {
    const Pad* p = Get(pad);
    return p ? p->lt : 0.f;
}
float Gamepad::rightTrigger(int pad) {
    const Pad* p = Get(pad);
    return p ? p->rt : 0.f;
}
bool Gamepad::GetButton(std::string_view b, int pad) {
    const Pad* p = Get(pad);
    int i = ButtonIndex(b);
    return p && i >= 0 && p->down[static_cast<size_t>(i)];
}
bool Gamepad::GetButtonDown(std::string_view b, int pad) {
    const Pad* p = Get(pad);
    int i = ButtonIndex(b);
    return p && i >= 0 && p->down[static_cast<size_t>(i)] && !p->prev[static_cast<size_t>(i)];
}
bool Gamepad::GetButtonUp(std::string_view b, int pad) {
    const Pad* p = Get(pad);
    int i = ButtonIndex(b);
    return p && i >= 0 && !p->down[static_cast<size_t>(i)] && p->prev[static_cast<size_t>(i)];
}

void Gamepad::Rumble(float low, float high, float seconds) {
    // Written as a negation so that NaN is rejected along with zero and negative durations.
    if (!(seconds > 0.f)) return;
    g_rumble.low = Mathf::Clamp01(low);
    g_rumble.high = Mathf::Clamp01(high);
    g_rumble.seconds = std::min(seconds, 5.f);
    ++g_rumble.serial;
    for (auto& p : g_pads)
        if (p.connected) p.rumblePending = true;
}

Gamepad::RumbleRequest Gamepad::lastRumble() { return g_rumble; }

// Two rumbles asked for before a pad takes one yield only the newer, since the request is shared.
bool Gamepad::Feed::TakeRumble(int pad, RumbleRequest& out) {
    Pad* p = GetMutable(pad);
    if (!p || !p->connected || !p->rumblePending) return false;
    p->rumblePending = false;
    out = g_rumble;
    return true;
}

void Gamepad::Feed::Connect(int pad, std::string name) {
    if (Pad* p = GetMutable(pad)) {
        *p = Pad{};
        p->connected = true;
        p->name = std::move(name);
    }
}
// Clears held buttons too, so a button down at unplugging never reports GetButtonUp.
void Gamepad::Feed::Disconnect(int pad) {
    if (Pad* p = GetMutable(pad)) *p = Pad{};
}
void Gamepad::Feed::LeftStick(int pad, Vector2 raw) {
    if (Pad* p = GetMutable(pad)) p->left = ApplyDeadZone(raw);
}
void Gamepad::Feed::RightStick(int pad, Vector2 raw) {
    if (Pad* p = GetMutable(pad)) p->right = ApplyDeadZone(raw);
}
void Gamepad::Feed::Triggers(int pad, float l, float r) {
    if (Pad* p = GetMutable(pad)) {
        p->lt = Mathf::Clamp01(l);
        p->rt = Mathf::Clamp01(r);
    }
}
void Gamepad::Feed::Button(int pad, std::string_view b, bool down) {
    Pad* p = GetMutable(pad);
    int i = ButtonIndex(b);
    if (p && i >= 0) p->down[static_cast<size_t>(i)] = down;
}
void Gamepad::Feed::BeginFrame() {
    // Without this copy a held button would report GetButtonDown on every frame.
    for (auto& p : g_pads) p.prev = p.down;
}
void Gamepad::Feed::Reset() {
    for (auto& p : g_pads) p = Pad{};
    g_rumble = {};
}

}  // namespace engine
