/*
 * Creates scene objects, switches them and their components on and off, and takes them apart
 * again. An object is active only when its own flag and its parents' state both say so, and
 * RefreshActive carries each change down the tree. Destruction works on a whole subtree in phases:
 * disable everything, call OnDestroy, unlink, then free from the leaves up. The lookups at the end
 * scan the loaded scenes and see only active objects.
 */
#include "engine/core/GameObject.h"

#include "engine/core/EngineImpl.h"
#include "engine/core/Log.h"

#include <algorithm>

namespace engine {

// The transform is the first component: components_ owns it, and transform_ is a plain pointer to
// it.
GameObject::GameObject(Scene* scene, std::string name) : scene_(scene) {
    Object::setName(std::move(name));
    auto t = std::unique_ptr<Transform>(new Transform());
    t->gameObject_ = this;
    transform_ = t.get();
    components_.push_back(std::move(t));
}

GameObject::~GameObject() {
    // Components go in reverse order of attachment; the transform, attached first, goes last.
    while (!components_.empty()) components_.pop_back();
}

// A child goes into its parent's scene, whichever scene is active or being built.
GameObject* GameObject::Create(std::string name, Transform* parent) {
    Engine::Impl* m = CurrentImpl();
    if (!m) {
        Log::Error("GameObject::Create without an engine");
        return nullptr;
    }
    Scene& s = parent ? *parent->gameObject()->scene() : m->SceneForNewObject();
    return s.CreateGameObject(std::move(name), parent ? parent->gameObject() : nullptr);
}

// Takes ownership. The owner pointer and the list entry are set before activation, so that
// callbacks find the component attached. On an inactive object, activation waits for
// RefreshActive.
void GameObject::Attach(std::unique_ptr<Component> c) {
    Component* raw = c.get();
    raw->gameObject_ = this;
    components_.push_back(std::move(c));
    ++structureVersion_;
    if (activeInHierarchy_) raw->ActivateInternal();
}

// Under an inactive parent this only records the flag; the object becomes active when the parent
// does. A root counts as having an active parent.
void GameObject::SetActive(bool value) {
    if (activeSelf_ == value) return;
    activeSelf_ = value;
    Transform* p = transform_->parent();
    RefreshActive(p ? p->gameObject()->activeInHierarchy() : true);
}

void GameObject::RefreshActive(bool parentActive) {
    bool now = activeSelf_ && parentActive;
    // Also ends the descent: a child switched off by its own flag does not change, so its subtree
    // is not visited.
    if (now == activeInHierarchy_) return;
    activeInHierarchy_ = now;
    ++structureVersion_;
    if (now) {
        // Indices, not iterators: Awake and OnEnable may add components or children.
        for (size_t i = 0; i < components_.size(); ++i) components_[i]->ActivateInternal();
        for (size_t i = 0; i < transform_->children().size(); ++i)
            transform_->children()[i]->gameObject()->RefreshActive(true);
    } else {
        for (size_t i = 0; i < components_.size(); ++i) components_[i]->DeactivateInternal();
        if (Engine::Impl* m = CurrentImpl())
            for (auto& c : components_)
                if (auto* b = dynamic_cast<Behaviour*>(c.get())) m->StopCoroutinesOf(b);
        for (size_t i = 0; i < transform_->children().size(); ++i)
            transform_->children()[i]->gameObject()->RefreshActive(false);
    }
}

void GameObject::DestroyNow() {
    ++structureVersion_;
    // Gather the subtree first; callbacks below must not see half-deleted objects.
    std::vector<GameObject*> subtree;
    // A parent is listed before its descendants. For A with children B and C the order is A, C, B,
    // so the reverse walk below frees B, C, A.
    std::vector<Transform*> stack{transform_};
    while (!stack.empty()) {
        Transform* t = stack.back();
        stack.pop_back();
        subtree.push_back(t->gameObject());
        for (Transform* ch : t->children()) stack.push_back(ch);
    }
    Engine::Impl* m = CurrentImpl();
    // The whole subtree is disabled and its routines stopped before the first OnDestroy, so no
    // handler runs beside a component that is still enabled.
    for (GameObject* g : subtree) {
        if (g->activeInHierarchy_)
            for (size_t i = 0; i < g->components_.size(); ++i) g->components_[i]->DeactivateInternal();
        g->activeInHierarchy_ = false;
        if (m)
            for (auto& c : g->components_)
                if (auto* b = dynamic_cast<Behaviour*>(c.get())) m->StopCoroutinesOf(b);
    }
    for (GameObject* g : subtree)
        for (size_t i = 0; i < g->components_.size(); ++i) {
            Component* c = g->components_[i].get();
            // Components that never awoke get no OnDestroy. The flag is set before the call, so a
            // nested destroy cannot call it twice.
            if (c->awoken_ && !c->destroyed_) {
                c->destroyed_ = true;
                c->OnDestroy();
            }
        }
    // Only the top object has a parent that survives, so only that parent's child list needs the
    // entry removed.
    if (Transform* p = transform_->parent()) {
        auto& sib = p->children_;
        sib.erase(std::remove(sib.begin(), sib.end(), transform_), sib.end());
        transform_->parent_ = nullptr;
    }
    // Children before parents so no transform outlives the one it points to.
    for (auto it = subtree.rbegin(); it != subtree.rend(); ++it) {
        GameObject* g = *it;
        g->transform_->children_.clear();
        g->transform_->parent_ = nullptr;
        // Take hands the object over from its scene, and the reset frees it. The last round frees
        // this object itself, so no member may be used after the loop.
        std::unique_ptr<GameObject> owned = g->scene_->Take(g);
        owned.reset();
    }
}

// The transform cannot be removed on its own. OnDestroy runs while the component is still
// attached.
void GameObject::DestroyComponent(Component* c) {
    if (c == transform_) return;
    ++structureVersion_;
    c->DeactivateInternal();
    if (auto* b = dynamic_cast<Behaviour*>(c))
        if (Engine::Impl* m = CurrentImpl()) m->StopCoroutinesOf(b);
    if (c->awoken_ && !c->destroyed_) {
        c->destroyed_ = true;
        c->OnDestroy();
    }
    // Searched for only now, because OnDestroy may have added or removed components and moved the
    // entries.
    for (auto it = components_.begin(); it != components_.end(); ++it)
        if (it->get() == c) {
            components_.erase(it);
            return;
        }
}

// For "Door/Handle", each active object named "Door" is tried, with "Handle" looked up below it;
// if that fails, the search goes on to the next "Door". The object found must be active too.
static GameObject* findByPath(std::string_view name) {
    size_t slash = name.find('/');
    std::string_view head = slash == std::string_view::npos ? name : name.substr(0, slash);
    for (Scene* s : SceneManager::GetLoadedScenes())
        for (auto& go : s->objects()) {
            if (!go->activeInHierarchy() || go->name() != head) continue;
            if (slash == std::string_view::npos) return go.get();
            Transform* t = go->transform()->Find(name.substr(slash + 1));
            if (t && t->gameObject()->activeInHierarchy()) return t->gameObject();
        }
    return nullptr;
}

// One leading slash is dropped, so "/Door" finds the same object as "Door".
GameObject* GameObject::Find(std::string_view name) {
    if (!name.empty() && name[0] == '/') name.remove_prefix(1);
    return findByPath(name);
}

// Returns the first match in scene order, or null when no active object has the tag.
GameObject* GameObject::FindWithTag(std::string_view tag) {
    for (Scene* s : SceneManager::GetLoadedScenes())
        for (auto& go : s->objects())
            if (go->activeInHierarchy() && go->tag_ == tag) return go.get();
    return nullptr;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
    std::vector<GameObject*> out;
    for (Scene* s : SceneManager::GetLoadedScenes())
        for (auto& go : s->objects())
            if (go->activeInHierarchy() && go->tag_ == tag) out.push_back(go.get());
    return out;
}

}  // namespace engine
