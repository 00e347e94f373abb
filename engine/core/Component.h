#pragma once
#include <string>
#include <string_view>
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
    int liveIndex_ = -1;     // slot in the engine's list of live components
    bool destroyed_ = false;  // OnDestroy has run
};

}  // namespace engine
