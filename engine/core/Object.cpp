/*
 * Gives objects an id and a shared life flag, queues their destruction, and moves whole
 * hierarchies into the persistent scene.
 */
#include "engine/core/Object.h"

#include "engine/core/EngineImpl.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

#include <algorithm>

namespace engine {

namespace {
uint64_t g_nextId = 1;
}

Object::Object() : id_(g_nextId++), alive_(std::make_shared<bool>(true)) {}

// The flag is shared, so anyone holding it can still read it after the object is gone.
Object::~Object() { *alive_ = false; }

void Object::Destroy(Object* obj, float delay) {
    if (!obj) return;
    Engine::Impl* m = CurrentImpl();
    if (!m) return;
    if (dynamic_cast<Transform*>(obj)) {
        Log::Warning("a transform cannot be destroyed on its own; destroy its game object");
        return;
    }
    // Only an immediate request marks the object now; a delayed one just enters the queue with its
    // due time.
    if (delay <= 0) obj->pendingDestroy_ = true;
    m->destroyQueue.push_back({Ref<Object>(obj), m->time + std::max(0.f, delay)});
}

void Object::DontDestroyOnLoad(Object* obj) {
    Engine::Impl* m = CurrentImpl();
    if (!obj || !m) return;
    GameObject* go = dynamic_cast<GameObject*>(obj);
    if (!go)
        if (auto* c = dynamic_cast<Component*>(obj)) go = c->gameObject();
    if (!go) return;
    Transform* root = go->transform()->root();
    GameObject* rootGo = root->gameObject();
    // Already there, so a repeated call does nothing.
    if (rootGo->scene() == m->persistent.get()) return;
    // Move the whole subtree, keeping the store's ownership rules.
    std::vector<GameObject*> subtree;
    // The tree is listed completely before the first move, so the walk never runs while objects
    // change scenes.
    std::vector<Transform*> stack{root};
    while (!stack.empty()) {
        Transform* t = stack.back();
        stack.pop_back();
        subtree.push_back(t->gameObject());
        for (Transform* ch : t->children()) stack.push_back(ch);
    }
    for (GameObject* g : subtree) {
        Scene* from = g->scene();
        m->persistent->Adopt(from->Take(g));
    }
}

}  // namespace engine
