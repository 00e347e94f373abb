/*
 * Decides which screen of buttons reads the keys, and moves a highlight among its buttons.
 * OnEnable puts a navigator on top of a shared stack, OnDisable and OnDestroy take it off, and
 * hasKeys looks for the topmost active one. Update first repairs the highlight, then, if this
 * navigator has the keys, turns one key into Move, Press or onBack. Move and FocusOn redraw the
 * rim through ShowRing.
 */
#include "panels/KeyNav.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/platform/Gamepad.h"
#include "engine/ui/UI.h"
#include "panels/UiKit.h"
#include "services/NativeOverlay.h"

namespace contrail {

using namespace engine;

namespace {

// Enabled navigators, oldest first; the last active one has the keys.
std::vector<Ref<KeyNav>>& Stack() {
    static std::vector<Ref<KeyNav>> s;
    return s;
}
long long lastHandOver = -1;

// Also drops entries whose object is gone, and stamps the frame even when nothing was removed, so
// OnEnable starts a hand-over through it too.
void Forget(KeyNav* nav) {
    auto& s = Stack();
    std::erase_if(s, [nav](const Ref<KeyNav>& r) { return !r || r.get() == nav; });
    lastHandOver = Time::frameCount();
}

bool Usable(const Button* b) {
    return b && b->gameObject()->activeInHierarchy() && b->IsInteractable();
}

}  // namespace

bool KeyNav::ConfirmDown() {
    return Input::GetKeyDown("return") || Input::GetKeyDown("space") || Gamepad::GetButtonDown("a");
}

bool KeyNav::BackDown() {
    return Input::GetKeyDown("escape") || Gamepad::GetButtonDown("b");
}

int KeyNav::StepDown() {
    if (Input::GetKeyDown("left") || Input::GetKeyDown("up") || Gamepad::GetButtonDown("dpleft") ||
        Gamepad::GetButtonDown("dpup"))
        return -1;
    if (Input::GetKeyDown("right") || Input::GetKeyDown("down") || Input::GetKeyDown("tab") ||
        Gamepad::GetButtonDown("dpright") || Gamepad::GetButtonDown("dpdown"))
        return 1;
    return 0;
}

void KeyNav::OnEnable() {
    // Removing first keeps one entry per navigator and brings a re-enabled one back to the top.
    Forget(this);
    Stack().push_back(Ref<KeyNav>(this));
}

void KeyNav::OnDisable() { Forget(this); }

void KeyNav::OnDestroy() { Forget(this); }

bool KeyNav::hasKeys() const {
    if (!enabled() || !gameObject()->activeInHierarchy()) return false;
    const auto& s = Stack();
    // Inactive entries are passed over, so the newest active navigator below them gets the keys.
    for (auto it = s.rbegin(); it != s.rend(); ++it) {
        KeyNav* nav = it->get();
        if (nav && nav->enabled() && nav->gameObject()->activeInHierarchy()) return nav == this;
    }
    return false;
}

Button* KeyNav::focused() const {
    if (focus < 0 || focus >= static_cast<int>(buttons.size())) return nullptr;
    return buttons[static_cast<size_t>(focus)].get();
}

void KeyNav::Move(int step) {
    const int n = static_cast<int>(buttons.size());
    if (n == 0 || step == 0) return;
    // `focus` is public and the list can shrink, so the start is brought back into range first.
    int at = std::clamp(focus, 0, n - 1);
    // At most n tries, so the loop ends even when no button is usable; `focus` then keeps its
    // value.
    for (int tries = 0; tries < n; ++tries) {
        // The remainder of a negative number is negative in C++, hence the added n: from 0 with
        // step -1 and n = 4, -1 becomes 3.
        at = ((at + step) % n + n) % n;
        if (Usable(buttons[static_cast<size_t>(at)].get())) {
            focus = at;
            break;
        }
    }
    ShowRing();
}

void KeyNav::FocusOn(const Button* button) {
    for (size_t i = 0; i < buttons.size(); ++i)
        if (buttons[i].get() == button) focus = static_cast<int>(i);
    ShowRing();
}

void KeyNav::Press() {
    Button* b = focused();
    if (!Usable(b)) return;
    b->onClick.Invoke();
}

void KeyNav::ShowRing() {
    Button* b = focused();
    if (!b || !b->transform()->parent()) {
        if (ring_) ring_->gameObject()->SetActive(false);
        return;
    }
    // A lighter rounded card just behind the button, a little larger: it shows as a rim.
    if (!ring_) {
        RectTransform* rt = RectTransform::Create("FocusRing", b->transform()->parent());
        auto* img = rt->gameObject()->AddComponent<Image>();
        img->sprite = Sprites::RoundedRect(34);
        img->type = ImageType::Sliced;
        img->color = Color{1, 1, 1, 0.9f};
        img->raycastTarget = false;
        ring_ = img;
    }
    Transform* t = ring_->transform();
    // Buttons may have different parents; the copied anchors and position only fit under the same
    // one.
    if (t->parent() != b->transform()->parent()) t->SetParent(b->transform()->parent(), false);
    const RectTransform* from = RectTransform::Of(b->gameObject());
    RectTransform* to = RectTransform::Of(ring_->gameObject());
    to->anchorMin = from->anchorMin;
    to->anchorMax = from->anchorMax;
    to->pivot = from->pivot;
    const Vector2 grow{16, 16};
    to->sizeDelta = from->sizeDelta + grow;
    // The ring is 8 units larger on each side. A centred pivot needs no shift, while a pivot of
    // (1, 1) would grow the ring only left and down, so it moves by (8, 8).
    to->anchoredPosition = from->anchoredPosition +
                           Vector2{(from->pivot.x - 0.5f) * grow.x, (from->pivot.y - 0.5f) * grow.y};
    t->setLocalScale(b->transform()->localScale());
    const int at = b->transform()->GetSiblingIndex();
    const int mine = t->GetSiblingIndex();
    // Taking the ring out from before the button moves the button down one place. With the ring at
    // 1 and the button at 4, the ring goes to 3 and the button ends at 4 again, drawn over it.
    t->SetSiblingIndex(mine < at ? at - 1 : at);
    ring_->gameObject()->SetActive(true);
}

void KeyNav::Update() {
    // Runs without the keys too, so the highlight leaves a button that was hidden or disabled even
    // while a dialog is on top.
    if (!Usable(focused())) Move(1);
    else if (!ring_ || !ring_->gameObject()->activeSelf()) ShowRing();
    if (!hasKeys() || Time::frameCount() == lastHandOver) return;
    if (NativeOverlay::ownsKeys()) return;
    if (const int step = StepDown()) {
        Move(step);
    } else if (ConfirmDown()) {
        Press();
    } else if (BackDown() && onBack) {
        onBack();
    }
}

}  // namespace contrail
