/*
 * Pointer events set two flags, down and inside, and the shown state is worked out afresh from
 * those flags and the interactable checks each time it is asked for. ApplyState compares that
 * state with the last one shown and, on a change, fades the graphic's colour or swaps its sprite.
 * Events call it at once, and Update calls it again while the engine is presenting, which catches
 * changes in canvas groups that send no event here.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"

namespace engine {

void Selectable::setInteractable(bool on) {
    interactable_ = on;
    ApplyState(false);
}

bool Selectable::IsInteractable() const {
    // The walk starts at the widget's own object. A group's own flag is tested before
    // ignoreParentGroups ends the climb, so such a group can still block the widget while those
    // above it cannot.
    if (!interactable_) return false;
    for (Transform* t = transform(); t; t = t->parent()) {
        RectTransform* rt = RectTransform::Find(t->gameObject());
        CanvasGroup* g = rt ? rt->group() : nullptr;
        if (!g) continue;
        if (!g->interactable) return false;
        if (g->ignoreParentGroups) break;
    }
    return true;
}

bool Selectable::IsPressed() const {
    return isActiveAndEnabled() && pointerDown_ && pointerInside_;
}

Selectable::SelectionState Selectable::currentSelectionState() const {
    // The order sets the priority: a disabled widget under a held finger shows Disabled, not
    // Pressed.
    if (!IsInteractable()) return SelectionState::Disabled;
    if (IsPressed()) return SelectionState::Pressed;
    if (pointerInside_) return SelectionState::Highlighted;
    return SelectionState::Normal;
}

void Selectable::Awake() {
    if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
}

void Selectable::OnEnable() {
    ApplyState(true);
}

void Selectable::OnDisable() {
    pointerDown_ = pointerInside_ = false;
    hasLastState_ = false;
    if (targetGraphic && transition == Transition::ColorTint)
        targetGraphic->CrossFadeColor(colors.normalColor * colors.colorMultiplier, 0, true, true);
}

void Selectable::Update() {
    // The tint follows the state for the eye only; clicks ask the state itself.
    if (Engine::presenting()) ApplyState(false);
}

void Selectable::ApplyState(bool instant) {
    if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
    SelectionState s = currentSelectionState();
    // Without this test the call from Update would start the fade again each frame.
    if (hasLastState_ && s == lastState_ && !instant) return;
    hasLastState_ = true;
    lastState_ = s;
    if (!targetGraphic) return;
    if (transition == Transition::ColorTint) {
        Color c = s == SelectionState::Disabled      ? colors.disabledColor
                  : s == SelectionState::Pressed     ? colors.pressedColor
                  : s == SelectionState::Highlighted ? colors.highlightedColor
                                                     : colors.normalColor;
        targetGraphic->CrossFadeColor(c * colors.colorMultiplier,
                                      instant ? 0.f : colors.fadeDuration, true, true);
    } else if (transition == Transition::SpriteSwap) {
        auto* img = dynamic_cast<Image*>(targetGraphic.get());
        if (!img) return;
        // The sprite is saved once, before the first swap, or a state sprite would be taken for
        // the base. A sprite put on the image later is replaced at the next change of state.
        if (!baseSpriteSaved_) {
            baseSprite_ = img->sprite;
            baseSpriteSaved_ = true;
        }
        const Sprite* pick = &baseSprite_;
        if (s == SelectionState::Disabled && spriteState.disabledSprite)
            pick = &spriteState.disabledSprite;
        if (s == SelectionState::Pressed && spriteState.pressedSprite)
            pick = &spriteState.pressedSprite;
        if (s == SelectionState::Highlighted && spriteState.highlightedSprite)
            pick = &spriteState.highlightedSprite;
        img->sprite = *pick;
    }
}

void Selectable::OnPointerDown(PointerEventData&) {
    pointerDown_ = true;
    ApplyState(false);
}
void Selectable::OnPointerUp(PointerEventData&) {
    pointerDown_ = false;
    ApplyState(false);
}
void Selectable::OnPointerEnter(PointerEventData&) {
    pointerInside_ = true;
    ApplyState(false);
}
void Selectable::OnPointerExit(PointerEventData&) {
    pointerInside_ = false;
    ApplyState(false);
}

void Button::OnPointerClick(PointerEventData&) {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    onClick.Invoke();
}

}  // namespace engine
