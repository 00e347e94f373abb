#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"

namespace engine {

// The class only holds and passes pointers to Scene, so this declaration is enough; the full
// header comes in further down, ahead of the scene-wide search.
class Scene;

/// A named node of a scene: a transform, a tag, a layer and a list of components.
class GameObject final : public Object {
public:
    /// Creates an object in the scene being built or, outside of a build, the active scene.
    static GameObject* Create(std::string name = "GameObject", Transform* parent = nullptr);

    Transform* transform() const { return transform_; }
    Scene* scene() const { return scene_; }

    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        auto c = std::unique_ptr<T>(new T(std::forward<Args>(args)...));
        T* raw = c.get();
        static_cast<Component*>(raw)->callbacks_ = Component::CallbacksOf<T>();
        static_cast<Component*>(raw)->contactHooks_ = Component::ContactHooksOf<T>();
        Attach(std::move(c));
        return raw;
    }
    template <class T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (!c->destroyed_)
                if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (!c->destroyed_)
                if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        for (Transform* ch : transform_->children())
            if (auto* t = ch->gameObject()->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren<T>(out, includeInactive);
        return out;
    }
    /// The first of GetComponentsInChildren<T>() that `accept` takes, found without listing
    /// the rest.
    template <class T, class Pred>
    T* FindComponentInChildren(const Pred& accept, bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) return nullptr;
        for (auto& c : components_)
            if (!c->destroyed_)
                if (auto* t = dynamic_cast<T*>(c.get()); t && accept(*t)) return t;
        for (Transform* ch : transform_->children())
            if (auto* t = ch->gameObject()->FindComponentInChildren<T>(accept, includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    T* GetComponentInParent() const {
        for (Transform* t = transform_; t; t = t->parent())
            if (auto* c = t->gameObject()->GetComponent<T>()) return c;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    /// Switches the object and, through it, its whole subtree on or off. Components receive
    /// Awake (the first time), OnEnable and OnDisable; running routines stop on the way off.
    void SetActive(bool value);

    const std::string& tag() const { return tag_; }
    void setTag(std::string t) { tag_ = std::move(t); }
    bool CompareTag(std::string_view t) const { return tag_ == t; }
    int layer() const { return layer_; }
    void setLayer(int l) {
        if (layer_ == l) return;
        layer_ = l;
        ++structureVersion_;
    }

    /// Increments whenever, anywhere, an object gains or loses a component, changes parent or
    /// place among its siblings, is switched on or off in the hierarchy, changes layer or is
    /// destroyed: what a search of a hierarchy found stands while this stays the same.
    static uint64_t structureVersion() { return structureVersion_; }

    /// First active object with this name, in any loaded scene; a path "a/b" walks children.
    static GameObject* Find(std::string_view name);
    static GameObject* FindWithTag(std::string_view tag);
    static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);

    ~GameObject() override;

private:
    friend class Scene;
    friend class Transform;
    friend class Component;
    friend class Engine;
    friend struct Engine::Impl;
    // Private, so code outside the class and its friends has to go through Create.
    GameObject(Scene* scene, std::string name);
    void Attach(std::unique_ptr<Component> c);
    void RefreshActive(bool parentActive);
    void DestroyNow() override;
    void DestroyComponent(Component* c);
    // Appends to the caller's vector depth first, so an object's components come before those of
    // its children.
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy()) return;
        for (auto* t : GetComponents<T>()) out.push_back(t);
        for (Transform* ch : transform_->children())
            ch->gameObject()->CollectInChildren<T>(out, includeInactive);
    }

    static inline uint64_t structureVersion_ = 1;

    Scene* scene_;
    size_t sceneSlot_ = 0;
    // The downward searches dereference this without a check, so it must be set before they run.
    Transform* transform_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    // Starts false while activeSelf_ starts true, so active-only searches pass over an object
    // until this is set.
    bool activeInHierarchy_ = false;
};

/// Every component of type T in the loaded scenes (active objects only unless asked).
template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false);
template <class T>
T* FindObjectOfType(bool includeInactive = false) {
    // Gathers every match and keeps the first, so a call costs as much as the full search.
    auto all = FindObjectsOfType<T>(includeInactive);
    return all.empty() ? nullptr : all.front();
}

template <class T>
T* Component::GetComponent() const {
    return gameObject_->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent() const {
    return gameObject_->GetComponentInParent<T>();
}
template <class T>
std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
    return gameObject_->GetComponentsInChildren<T>(includeInactive);
}

}  // namespace engine

#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"

namespace engine {
// Results follow scene order, then each scene's object list, then component order within an
// object.
template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive) {
    std::vector<T*> out;
    for (Scene* s : SceneManager::GetLoadedScenes())
        for (auto& go : s->objects())
            if (includeInactive || go->activeInHierarchy())
                for (auto* c : go->template GetComponents<T>())
                    out.push_back(c);
    return out;
}
}  // namespace engine
