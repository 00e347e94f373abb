/*
 * Owns a scene's game objects in a flat list, where each object remembers its own index in
 * sceneSlot_. Adopt and Take keep that index right, which makes removal constant time but lets the
 * list order change. Teardown destroys the objects before the extensions, so the scene's services
 * still exist while its objects go.
 */
#include "engine/core/Scene.h"

#include "engine/core/EngineImpl.h"
#include "engine/core/GameObject.h"

namespace engine {

Scene::Scene(std::string name, int buildIndex) : name_(std::move(name)), buildIndex_(buildIndex) {}

Scene::~Scene() {
    if (!objects_.empty()) DestroyAll();
    extensionOrder_.clear();
    extensions_.clear();
}

GameObject* Scene::CreateGameObject(std::string name, GameObject* parent) {
    auto go = std::unique_ptr<GameObject>(new GameObject(this, std::move(name)));
    GameObject* raw = go.get();
    Adopt(std::move(go));
    if (parent) raw->transform()->SetParent(parent->transform(), false);
    raw->RefreshActive(parent ? parent->activeInHierarchy() : true);
    return raw;
}

std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> out;
    for (auto& go : objects_)
        if (!go->transform()->parent()) out.push_back(go.get());
    return out;
}

void Scene::ForEachExtension(const std::function<void(SceneExtension&)>& fn) {
    // Indices: a call may add an extension, which then has its turn too.
    for (size_t i = 0; i < extensionOrder_.size(); ++i) fn(*extensionOrder_[i]);
}

std::unique_ptr<GameObject> Scene::Take(GameObject* go) {
    size_t slot = go->sceneSlot_;
    std::unique_ptr<GameObject> out = std::move(objects_[slot]);
    // The last object fills the gap: taking slot 1 of 5 moves slot 4 into slot 1. When the taken
    // object is itself the last, its slot has just been emptied and must not be dereferenced.
    if (slot + 1 != objects_.size()) {
        objects_[slot] = std::move(objects_.back());
        objects_[slot]->sceneSlot_ = slot;
    }
    objects_.pop_back();
    return out;
}

void Scene::Adopt(std::unique_ptr<GameObject> go) {
    go->scene_ = this;
    go->sceneSlot_ = objects_.size();
    objects_.push_back(std::move(go));
}

void Scene::DestroyAll() {
    // Roots first; each takes its subtree with it.
    for (GameObject* root : GetRootGameObjects())
        if (root->scene() == this) root->DestroyNow();
    objects_.clear();
    loaded_ = false;
}

}  // namespace engine
