/*
 * Keeps one bin of copies for each template name, so that objects which come and go quickly are
 * reused rather than created again. Take pops a living copy off the bin's free list or makes one,
 * poses it, then switches it on; Give retires the copy and puts it back. A stamp component on each
 * copy remembers its template and whether it is free, so Give needs nothing but the object. The
 * bins outlive scenes, so entries whose objects have gone are dropped along the way.
 */
#include "missions/ProjectilePool.h"

#include <algorithm>
#include <map>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Prefab.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"

namespace contrail {

using namespace engine;

namespace {

/// The pool's stamp on each copy: which template it belongs to.
class PooledCopy : public Behaviour {
public:
    std::string prefab;
    bool free = false;
    // Copied from the bin when the copy is made, so Park has to be called before a template's
    // first Warm or Take to cover all of its copies.
    bool park = false;
    int serial = 0;
};

struct Bin {
    std::vector<Ref<GameObject>> all;
    // A subset of `all`: a copy is entered there when it is made and here only while it waits.
    std::vector<Ref<GameObject>> free;
    bool park = false;
    int made = 0;
    long long taken = 0;
};

// The transparent comparator lets a string_view be looked up without building a string for each
// shot.
std::map<std::string, Bin, std::less<>>& Bins() {
    static std::map<std::string, Bin, std::less<>> bins;
    return bins;
}

// Creates an empty bin for a name not seen before. Map entries stay where they are when others are
// added, so the reference can be held.
Bin& BinOf(std::string_view prefab) {
    auto& bins = Bins();
    auto it = bins.find(prefab);
    if (it == bins.end()) it = bins.emplace(std::string(prefab), Bin{}).first;
    return it->second;
}

/// Drops copies that went with their scene.
void Prune(Bin& b) {
    auto dead = [](const Ref<GameObject>& r) { return !r || r->isPendingDestroy(); };
    // Testing `all` is enough, because whatever is on the free list is also in it.
    if (std::any_of(b.all.begin(), b.all.end(), dead)) {
        b.all.erase(std::remove_if(b.all.begin(), b.all.end(), dead), b.all.end());
        b.free.erase(std::remove_if(b.free.begin(), b.free.end(), dead), b.free.end());
    }
}

GameObject* Make(std::string_view prefab, Bin& b) {
    GameObject* go = Instantiate(prefab);
    if (!go) return nullptr;
    auto* stamp = go->AddComponent<PooledCopy>();
    stamp->prefab = std::string(prefab);
    stamp->park = b.park;
    stamp->serial = ++b.made;
    b.all.emplace_back(go);
    return go;
}

// Leaves the stamp alone and switches the other behaviours on this object; children are not
// visited.
void Behaviours(GameObject* go, bool on) {
    for (const auto& c : go->components())
        if (auto* be = dynamic_cast<Behaviour*>(c.get()); be && !dynamic_cast<PooledCopy*>(be)) be->setEnabled(on);
}

/// Far below the sea and apart from each other, so that parked copies meet nothing.
void ParkAway(GameObject* go, int serial) {
    if (auto* rb = go->GetComponent<Rigidbody>()) {
        // Without this a retired body would carry its last shot's motion away from its parking
        // place.
        rb->setVelocity({});
        rb->setAngularVelocity({});
    }
    // Rows of 400, 20 m apart: serial 805 goes to x = 100 (805 % 400 = 5) and y = -20040 (805 /
    // 400 = 2).
    go->transform()->setPosition({static_cast<float>(serial % 400) * 20.f, -20000.f - static_cast<float>(serial / 400) * 20.f, 0.f});
}

/// Takes a copy out of use: parked, or switched off.
void Retire(GameObject* go, PooledCopy& stamp) {
    // Detached first, keeping its world pose, so a waiting copy no longer hangs on the object it
    // was fired from.
    if (go->transform()->parent()) go->transform()->SetParent(nullptr, true);
    if (stamp.park) {
        Behaviours(go, false);
        ParkAway(go, stamp.serial);
    } else {
        go->SetActive(false);
    }
}

}  // namespace

GameObject* ProjectilePool::Take(std::string_view prefab, const Vector3& position, const Quaternion& rotation,
                                 Transform* parent) {
    Bin& b = BinOf(prefab);
    GameObject* go = nullptr;
    // Pops until a living copy turns up; entries that died with their scene are simply discarded.
    while (!b.free.empty() && !go) {
        GameObject* cand = b.free.back().get();
        b.free.pop_back();
        if (cand && !cand->isPendingDestroy()) go = cand;
    }
    if (!go) {
        Prune(b);
        go = Make(prefab, b);
        if (!go) return nullptr;
        // Brings a new copy to the same retired state as a reused one, so it too is posed before
        // it is switched on.
        if (auto* stamp = go->GetComponent<PooledCopy>()) Retire(go, *stamp);
    }
    auto* stamp = go->GetComponent<PooledCopy>();
    if (stamp) stamp->free = false;
    ++b.taken;
    Transform* t = go->transform();
    if (parent) {
        t->SetParent(parent, false);
        t->setLocalPosition(position);
        t->setLocalRotation(rotation);
    } else {
        if (t->parent()) t->SetParent(nullptr, true);
        t->SetPositionAndRotation(position, rotation);
    }
    go->SetActive(true);
    // A parked copy never lost its active state, so its behaviours have to be switched on
    // separately.
    if (stamp && stamp->park) Behaviours(go, true);
    return go;
}

void ProjectilePool::Give(GameObject* go) {
    if (!go || go->isPendingDestroy()) return;
    auto* stamp = go->GetComponent<PooledCopy>();
    if (!stamp) {
        Object::Destroy(go);
        return;
    }
    // A second Give of the same copy is ignored; otherwise it would be listed twice and handed to
    // two shots at once.
    if (stamp->free) return;
    stamp->free = true;
    Retire(go, *stamp);
    BinOf(stamp->prefab).free.emplace_back(go);
}

// Stops at the first failed copy. The copies go straight to the free list and do not count as
// taken.
void ProjectilePool::Warm(std::string_view prefab, int count) {
    Bin& b = BinOf(prefab);
    Prune(b);
    b.all.reserve(b.all.size() + static_cast<size_t>(count));
    b.free.reserve(b.all.size() + static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        GameObject* go = Make(prefab, b);
        if (!go) return;
        auto* stamp = go->GetComponent<PooledCopy>();
        Retire(go, *stamp);
        stamp->free = true;
        b.free.emplace_back(go);
    }
}

int ProjectilePool::Made(std::string_view prefab) {
    Bin& b = BinOf(prefab);
    Prune(b);
    return static_cast<int>(b.all.size());
}

long long ProjectilePool::Taken(std::string_view prefab) { return BinOf(prefab).taken; }

int ProjectilePool::Free(std::string_view prefab) {
    Bin& b = BinOf(prefab);
    Prune(b);
    return static_cast<int>(b.free.size());
}

bool ProjectilePool::Pooled(const GameObject* go) { return go && go->GetComponent<PooledCopy>(); }

void ProjectilePool::Park(std::string_view prefab) { BinOf(prefab).park = true; }

}  // namespace contrail
