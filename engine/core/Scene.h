#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/Engine.h"

namespace engine {

class GameObject;
class Component;

/// Per-scene service that lives and dies with its scene (the physics world is one).
/// The engine calls FixedStep after every round of FixedUpdate.
class SceneExtension {
public:
    // Virtual because the scene deletes extensions through base pointers.
    virtual ~SceneExtension() = default;
    virtual void FixedStep(float dt) {}
    /// Called before the scene's objects are destroyed.
    virtual void OnSceneUnload() {}
};

/// A loaded scene: owns its game objects.
class Scene {
public:
    Scene(std::string name, int buildIndex);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    int buildIndex() const { return buildIndex_; }
    bool isLoaded() const { return loaded_; }

    GameObject* CreateGameObject(std::string name, GameObject* parent = nullptr);
    std::vector<GameObject*> GetRootGameObjects() const;
    // Positions are not stable: removing an object moves the last one into its place.
    const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }
    int objectCount() const { return static_cast<int>(objects_.size()); }

    template <class T>
    T& GetOrAddExtension() {
        auto it = extensions_.find(typeid(T));
        if (it == extensions_.end()) {
            it = extensions_.emplace(typeid(T), std::make_unique<T>(*this)).first;
            extensionOrder_.push_back(it->second.get());
        }
        return static_cast<T&>(*it->second);
    }
    template <class T>
    T* GetExtension() const {
        auto it = extensions_.find(typeid(T));
        return it == extensions_.end() ? nullptr : static_cast<T*>(it->second.get());
    }
    void ForEachExtension(const std::function<void(SceneExtension&)>& fn);

private:
    friend class GameObject;
    friend class Transform;
    friend class Object;
    friend class Component;
    friend class Engine;
    friend struct Engine::Impl;
    friend class SceneManager;
    // Precondition: `go` belongs to this scene, since its slot is used as an index without a
    // check. The caller receives ownership.
    std::unique_ptr<GameObject> Take(GameObject* go);
    void Adopt(std::unique_ptr<GameObject> go);
    void DestroyAll();

    std::string name_;
    int buildIndex_;
    bool loaded_ = true;
    std::vector<std::unique_ptr<GameObject>> objects_;
    std::unordered_map<std::type_index, std::unique_ptr<SceneExtension>> extensions_;
    std::vector<SceneExtension*> extensionOrder_;  // the same, in the order they were added
};

}  // namespace engine
