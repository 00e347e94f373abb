/*
 * Keeps a process-wide map from template names to builder functions and turns a name into a live
 * object. Both Instantiate overloads go through build, which looks the builder up, switches a
 * fresh root off, parents it, runs the builder, places the root and switches it on. An unknown
 * name logs an error and gives null.
 */
#include "engine/core/Prefab.h"

#include <map>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {

namespace {
std::map<std::string, Prefabs::Builder, std::less<>>& prefabs() {
    // Constructed on the first call, so a Register made from another file's static initialiser
    // finds the map ready.
    static std::map<std::string, Prefabs::Builder, std::less<>> p;
    return p;
}
}  // namespace

void Prefabs::Register(std::string name, Builder builder) { prefabs()[std::move(name)] = std::move(builder); }
bool Prefabs::Exists(std::string_view name) { return prefabs().find(name) != prefabs().end(); }
Prefabs::Builder Prefabs::Get(std::string_view name) {
    auto it = prefabs().find(name);
    return it == prefabs().end() ? Builder{} : it->second;
}
void Prefabs::Clear() { prefabs().clear(); }
void Prefabs::Unregister(std::string_view name) {
    if (auto it = prefabs().find(name); it != prefabs().end()) prefabs().erase(it);
}

static GameObject* build(std::string_view prefab, Transform* parent,
                         const std::function<void(Transform*)>& place) {
    auto it = prefabs().find(prefab);
    if (it == prefabs().end()) {
        Log::Error("no template named '" + std::string(prefab) + "'");
        return nullptr;
    }
    GameObject* root = GameObject::Create(std::string(prefab), nullptr);
    if (!root) return nullptr;
    // Built switched off so that Awake sees the finished hierarchy.
    root->SetActive(false);
    if (parent) root->transform()->SetParent(parent, false);
    it->second(*root);
    // The pose goes on after the builder has run, so it replaces a root pose set there; it is a
    // world pose even under a parent.
    place(root->transform());
    root->SetActive(true);
    return root;
}

GameObject* Instantiate(std::string_view prefab, const Vector3& position, const Quaternion& rotation,
                        Transform* parent) {
    return build(prefab, parent, [&](Transform* t) { t->SetPositionAndRotation(position, rotation); });
}

GameObject* Instantiate(std::string_view prefab, Transform* parent) {
    return build(prefab, parent, [](Transform*) {});
}

}  // namespace engine
