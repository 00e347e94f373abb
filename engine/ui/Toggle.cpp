/*
 * Switches toggles on and off and keeps those that share a group exclusive. Clicks and setters all
 * pass through Set, which lets the group correct the new state, then fades the check mark and
 * tells the listeners. Toggle and group point at each other without owning, so each OnDestroy cuts
 * the link.
 */
#include "engine/ui/Toggle.h"

#include <algorithm>

namespace engine {

void Toggle::setIsOn(bool on) {
    Set(on, true);
}
void Toggle::SetIsOnWithoutNotify(bool on) {
    Set(on, false);
}

// isOn_ is written before the group is asked, because AnyTogglesOn has to see the new state.
// Switching off the last one finds none on, so isOn_ goes back to true, equals before, and neither
// fade nor event follows.
void Toggle::Set(bool on, bool notify) {
    bool before = isOn_;
    isOn_ = on;
    if (group_ && group_->isActiveAndEnabled() && isActiveAndEnabled()) {
        // The last toggle on in a group that needs one stays on.
        if (isOn_ || (!group_->AnyTogglesOn() && !group_->allowSwitchOff)) {
            isOn_ = true;
            group_->NotifyToggleOn(this, notify);
        }
    }
    if (isOn_ == before) return;
    UpdateGraphic(false);
    if (notify) onValueChanged.Invoke(isOn_);
}

void Toggle::setGroup(ToggleGroup* g) {
    if (group_) group_->UnregisterToggle(this);
    group_ = g;
    if (g) {
        g->RegisterToggle(this);
        if (isOn_ && isActiveAndEnabled()) g->NotifyToggleOn(this);
    }
}

void Toggle::OnPointerClick(PointerEventData&) {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    setIsOn(!isOn_);
}

void Toggle::Start() {
    UpdateGraphic(true);
}

void Toggle::OnDestroy() {
    if (group_) group_->UnregisterToggle(this);
    group_ = nullptr;
}

void Toggle::UpdateGraphic(bool instant) {
    if (graphic) graphic->CrossFadeAlpha(isOn_ ? 1.f : 0.f, instant ? 0.f : 0.1f, true);
}

void ToggleGroup::RegisterToggle(Toggle* t) {
    if (t && std::find(toggles_.begin(), toggles_.end(), t) == toggles_.end())
        toggles_.push_back(t);
}
void ToggleGroup::UnregisterToggle(Toggle* t) {
    std::erase(toggles_, t);
}

void ToggleGroup::NotifyToggleOn(Toggle* on, bool notify) {
    // Set may run listeners that change toggles_, so the loop walks a copy.
    for (Toggle* t : std::vector<Toggle*>(toggles_))
        if (t != on && t->isOn()) t->Set(false, notify);
}

bool ToggleGroup::AnyTogglesOn() const {
    return std::any_of(toggles_.begin(), toggles_.end(), [](Toggle* t) { return t->isOn(); });
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> out;
    for (Toggle* t : toggles_)
        if (t->isOn()) out.push_back(t);
    return out;
}

void ToggleGroup::SetAllTogglesOff(bool notify) {
    // With switch-off allowed for the moment, Set does not put the last toggle back on.
    bool keep = allowSwitchOff;
    allowSwitchOff = true;
    for (Toggle* t : std::vector<Toggle*>(toggles_)) t->Set(false, notify);
    allowSwitchOff = keep;
}

void ToggleGroup::EnsureValidState() {
    if (allowSwitchOff || toggles_.empty()) return;
    auto on = ActiveToggles();
    if (on.empty()) {
        toggles_.front()->setIsOn(true);
        return;
    }
    // The first one on, in order of registration, wins.
    for (size_t i = 1; i < on.size(); ++i) on[i]->setIsOn(false);
}

void ToggleGroup::OnDestroy() {
    for (Toggle* t : toggles_) t->group_ = nullptr;
    toggles_.clear();
}

}  // namespace engine
