/*
 * Moves a component between idle and live, calling Awake, OnEnable and OnDisable on the way.
 * setEnabled leads to ActivateInternal or DeactivateInternal, and live_ keeps repeated calls from
 * firing a hook twice. The small accessors forward to the game object, which must already be set.
 */
#include "engine/core/Component.h"

#include "engine/core/EngineImpl.h"
#include "engine/core/GameObject.h"

namespace engine {

Transform* Component::transform() const { return gameObject_->transform(); }
const std::string& Component::tag() const { return gameObject_->tag(); }
bool Component::CompareTag(std::string_view t) const { return gameObject_->CompareTag(t); }
const std::string& Component::name() const { return gameObject_->name(); }
void Component::setName(std::string n) { gameObject_->setName(std::move(n)); }

bool Component::isActiveAndEnabled() const {
    return enabled_ && awoken_ && !destroyed_ && gameObject_->activeInHierarchy();
}

void Component::setEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    // On an inactive object only the flag changes; no hook runs.
    if (!gameObject_ || !gameObject_->activeInHierarchy() || destroyed_) return;
    if (on)
        ActivateInternal();
    else
        DeactivateInternal();
}

void Component::ActivateInternal() {
    if (destroyed_ || !gameObject_->activeInHierarchy()) return;
    if (!awoken_) {
        // Set before the call, so that Awake toggling enabled cannot run Awake again.
        awoken_ = true;
        Awake();
        // Awake may have switched the object off again.
        if (!gameObject_->activeInHierarchy() || destroyed_) return;
    }
    // The transform gets Awake but never joins the live list.
    if (static_cast<const Component*>(gameObject_->transform()) == this) return;
    if (enabled_ && !live_) {
        live_ = true;
        if (Engine::Impl* m = CurrentImpl()) m->AddLive(this);
        OnEnable();
    }
}

void Component::DeactivateInternal() {
    if (!live_) return;
    live_ = false;
    if (Engine::Impl* m = CurrentImpl()) m->RemoveLive(this);
    OnDisable();
}

void Component::DestroyNow() { gameObject_->DestroyComponent(this); }

}  // namespace engine
