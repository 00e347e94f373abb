#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"

namespace engine {

class GameObject;
class Transform;
class Collider;
struct Collision;

/// Something attached to a game object. The engine calls the hooks below in a fixed order:
/// Awake when the object first becomes active, OnEnable/OnDisable as the component and its
/// object switch on and off, Start once before the first FixedUpdate or Update, then every
/// physics step FixedUpdate, every frame Update and, after all updates, LateUpdate.
class Component : public Object {
public:
    GameObject* gameObject() const { return gameObject_; }
    Transform* transform() const;
    const std::string& tag() const;
    bool CompareTag(std::string_view t) const;

    /// Components that can be switched off (scripts, colliders, renderers) honour this;
    /// a disabled component keeps its state and receives no per-frame calls.
    bool enabled() const { return enabled_; }
    void setEnabled(bool on);
    /// Enabled, awake and on an object that is active in the hierarchy.
    bool isActiveAndEnabled() const;

    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;

    const std::string& name() const;
    void setName(std::string n) override;

    // Lifecycle hooks, public so that the engine's systems (physics, UI) can forward events.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter(Collider* other) {}
    virtual void OnTriggerStay(Collider* other) {}
    virtual void OnTriggerExit(Collider* other) {}
    virtual void OnCollisionEnter(const Collision& collision) {}
    virtual void OnCollisionStay(const Collision& collision) {}
    virtual void OnCollisionExit(const Collision& collision) {}

    bool isAwake() const { return awoken_; }
    bool isStarted() const { return started_; }

    /// The per-frame hooks a component type defines, as bits: the engine's frame passes visit
    /// a component only for the hooks its type overrides.
    enum Callback : std::uint8_t { kFixedUpdate = 1, kUpdate = 2, kLateUpdate = 4, kAllCallbacks = 7 };
    template <class T>
    static constexpr std::uint8_t CallbacksOf();
    std::uint8_t callbacks() const { return callbacks_; }
    /// The same for the trigger and collision hooks: contacts reach a component only through
    /// the hooks its type overrides.
    enum ContactHook : std::uint8_t {
        kTriggerEnter = 1,
        kTriggerStay = 2,
        kTriggerExit = 4,
        kCollisionEnter = 8,
        kCollisionStay = 16,
        kCollisionExit = 32,
        kAllContactHooks = 63
    };
    template <class T>
    static constexpr std::uint8_t ContactHooksOf();
    std::uint8_t contactHooks() const { return contactHooks_; }

protected:
    Component() = default;
    void DestroyNow() override;

private:
    void ActivateInternal();
    void DeactivateInternal();

    friend class GameObject;
    friend class Scene;
    friend class Engine;
    friend struct Engine::Impl;
    friend class Behaviour;
    GameObject* gameObject_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool live_ = false;      // between OnEnable and OnDisable
    std::uint8_t callbacks_ = kAllCallbacks;  // set by AddComponent from the concrete type
    std::uint8_t contactHooks_ = kAllContactHooks;  // likewise
    int passSlot_[4] = {-1, -1, -1, -1};       // slots in the engine's pass lists (start, fixed, update, late)
    bool destroyed_ = false;  // OnDestroy has run
};

namespace detail {
// True unless the hook found through T is Component's own empty one. A hook T declares where
// it cannot be named from here (private) counts as defined.
#define CONTRAIL_OVERRIDES_HOOK(Hook, Signature)                                       \
    template <class T>                                                                \
    constexpr bool Overrides##Hook() {                                                \
        if constexpr (requires { &T::Hook; })                                         \
            return !std::is_same_v<decltype(&T::Hook), Signature>;                    \
        else                                                                          \
            return true;                                                              \
    }
CONTRAIL_OVERRIDES_HOOK(FixedUpdate, void (Component::*)())
CONTRAIL_OVERRIDES_HOOK(Update, void (Component::*)())
CONTRAIL_OVERRIDES_HOOK(LateUpdate, void (Component::*)())
CONTRAIL_OVERRIDES_HOOK(OnTriggerEnter, void (Component::*)(Collider*))
CONTRAIL_OVERRIDES_HOOK(OnTriggerStay, void (Component::*)(Collider*))
CONTRAIL_OVERRIDES_HOOK(OnTriggerExit, void (Component::*)(Collider*))
CONTRAIL_OVERRIDES_HOOK(OnCollisionEnter, void (Component::*)(const Collision&))
CONTRAIL_OVERRIDES_HOOK(OnCollisionStay, void (Component::*)(const Collision&))
CONTRAIL_OVERRIDES_HOOK(OnCollisionExit, void (Component::*)(const Collision&))
#undef CONTRAIL_OVERRIDES_HOOK
}  // namespace detail

template <class T>
constexpr std::uint8_t Component::CallbacksOf() {
    return static_cast<std::uint8_t>((detail::OverridesFixedUpdate<T>() ? kFixedUpdate : 0) |
                                     (detail::OverridesUpdate<T>() ? kUpdate : 0) |
                                     (detail::OverridesLateUpdate<T>() ? kLateUpdate : 0));
}

template <class T>
constexpr std::uint8_t Component::ContactHooksOf() {
    return static_cast<std::uint8_t>((detail::OverridesOnTriggerEnter<T>() ? kTriggerEnter : 0) |
                                     (detail::OverridesOnTriggerStay<T>() ? kTriggerStay : 0) |
                                     (detail::OverridesOnTriggerExit<T>() ? kTriggerExit : 0) |
                                     (detail::OverridesOnCollisionEnter<T>() ? kCollisionEnter : 0) |
                                     (detail::OverridesOnCollisionStay<T>() ? kCollisionStay : 0) |
                                     (detail::OverridesOnCollisionExit<T>() ? kCollisionExit : 0));
}

}  // namespace engine
