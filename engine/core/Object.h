#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>

#include "engine/core/Engine.h"

namespace engine {

/// Base of everything that lives in a scene. Objects are owned by the engine's object store
/// (a scene owns its game objects, a game object its components); game code holds plain
/// pointers for the duration of a call and `Ref<T>` for anything it keeps.
class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    const std::string& name() const { return name_; }
    virtual void setName(std::string n) { name_ = std::move(n); }
    uint64_t GetInstanceID() const { return id_; }

    /// Destroys the object at the end of this frame, or after `delay` seconds of game time.
    /// A game object takes its components and children with it.
    static void Destroy(Object* obj, float delay = 0.f);
    /// Keeps a root game object (or the root of a component's object) alive across scene loads.
    static void DontDestroyOnLoad(Object* obj);

    /// True once Destroy has been called and the end of frame has not yet come.
    bool isPendingDestroy() const { return pendingDestroy_; }

    /// Shared liveness flag: false once the object is gone. `Ref` reads it.
    const std::shared_ptr<bool>& aliveToken() const { return alive_; }

protected:
    virtual void DestroyNow() = 0;  // called by the engine at the end of the frame
    friend class Engine;
    friend struct Engine::Impl;
    friend class Scene;
    friend class GameObject;

private:
    std::string name_;
    uint64_t id_;
    std::shared_ptr<bool> alive_;
    bool pendingDestroy_ = false;
};

/// A pointer that reads as null once its object is destroyed, like the editor's references.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) : ptr_(p), alive_(p ? static_cast<const Object*>(p)->aliveToken() : nullptr) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& o) : Ref(o.get()) {}

    T* get() const { return alive_ && *alive_ ? ptr_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    operator T*() const { return get(); }
    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(const T* p) const { return get() == p; }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }
    void reset() { *this = Ref(); }

private:
    T* ptr_ = nullptr;
    std::shared_ptr<bool> alive_;
};

}  // namespace engine
