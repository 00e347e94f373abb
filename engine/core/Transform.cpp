/*
 * Stores a local pose per transform and works out world values on demand by walking the parent
 * chain, with no cached matrices. World setters convert into the parent's space and end in the
 * local setters, which call Touch to stamp a new version. Descendants are not visited on a change;
 * worldVersion finds it by looking upwards. SetParent keeps both sides of the parent link, the
 * version counters, the owning scene and the active state in step.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include "engine/core/GameObject.h"

namespace engine {

namespace {
// Shared by all transforms, so stamps from different objects can be compared and the largest one
// is the latest change.
uint64_t g_version = 0;
uint64_t g_hierarchyVersion = 1;
}  // namespace

uint64_t Transform::hierarchyVersion() { return g_hierarchyVersion; }

// Gives 0 when called with the transform itself; an ancestor that is not on the chain makes it
// walk to the root, like worldVersion.
uint64_t Transform::versionBelow(const Transform* ancestor) const {
    uint64_t v = 0;
    for (const Transform* t = this; t && t != ancestor; t = t->parent_) v = std::max(v, t->version_);
    return v;
}

void Transform::Touch() {
    hasChanged = true;
    version_ = ++g_version;
}

// With own stamp 7 and a parent stamped 12 the result is 12. It can jump by more than one, so
// compare it for equality with a saved value.
uint64_t Transform::worldVersion() const {
    uint64_t v = version_;
    for (const Transform* p = parent_; p; p = p->parent_) v = std::max(v, p->version_);
    return v;
}

void Transform::setLocalPosition(const Vector3& p) {
    localPosition_ = p;
    Touch();
}
void Transform::setLocalRotation(const Quaternion& q) {
    localRotation_ = q.normalized();
    Touch();
}
void Transform::setLocalScale(const Vector3& s) {
    localScale_ = s;
    Touch();
}

Vector3 Transform::position() const {
    return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_;
}

void Transform::setPosition(const Vector3& p) {
    setLocalPosition(parent_ ? parent_->InverseTransformPoint(p) : p);
}

Quaternion Transform::rotation() const {
    Quaternion q = localRotation_;
    // Parents multiply on the left, so the outermost rotation is applied last.
    for (const Transform* t = parent_; t; t = t->parent_) q = t->localRotation_ * q;
    return q;
}

void Transform::setRotation(const Quaternion& q) {
    setLocalRotation(parent_ ? Quaternion::Inverse(parent_->rotation()) * q : q);
}

void Transform::SetPositionAndRotation(const Vector3& p, const Quaternion& q) {
    setPosition(p);
    setRotation(q);
}

Vector3 Transform::lossyScale() const {
    Vector3 s = localScale_;
    for (const Transform* t = parent_; t; t = t->parent_) s = Vector3::Scale(s, t->localScale_);
    return s;
}

Vector3 Transform::TransformPoint(const Vector3& local) const {
    // Scale, then rotate, then offset: at local position x 1 with scale 2 and no rotation, local x
    // 1 lands on 2 + 1 = 3 in the parent's space.
    Vector3 p = localPosition_ + localRotation_ * Vector3::Scale(localScale_, local);
    return parent_ ? parent_->TransformPoint(p) : p;
}

// An axis with zero scale has no inverse; it gives 0 here, which keeps infinities and NaN from a
// division by zero out of the pose.
static Vector3 safeDivide(const Vector3& v, const Vector3& s) {
    return {s.x != 0 ? v.x / s.x : 0.f, s.y != 0 ? v.y / s.y : 0.f, s.z != 0 ? v.z / s.z : 0.f};
}

Vector3 Transform::InverseTransformPoint(const Vector3& world) const {
    // The outer spaces are undone first, then this transform's offset, rotation and scale, the
    // reverse of TransformPoint.
    Vector3 p = parent_ ? parent_->InverseTransformPoint(world) : world;
    return safeDivide(Quaternion::Inverse(localRotation_) * (p - localPosition_), localScale_);
}

Vector3 Transform::TransformVector(const Vector3& local) const {
    Vector3 v = localRotation_ * Vector3::Scale(localScale_, local);
    return parent_ ? parent_->TransformVector(v) : v;
}

Vector3 Transform::InverseTransformVector(const Vector3& world) const {
    Vector3 v = parent_ ? parent_->InverseTransformVector(world) : world;
    return safeDivide(Quaternion::Inverse(localRotation_) * v, localScale_);
}

void Transform::Translate(const Vector3& delta, Space relativeTo) {
    if (relativeTo == Space::World)
        setPosition(position() + delta);
    else
        setPosition(position() + TransformDirection(delta));
}

void Transform::Rotate(const Vector3& eulers, Space relativeTo) {
    Quaternion r = Quaternion::Euler(eulers);
    if (relativeTo == Space::Self)
        setLocalRotation(localRotation_ * r);
    else
        setRotation(r * rotation());
}

void Transform::Rotate(const Vector3& axis, float angle, Space relativeTo) {
    Quaternion r = Quaternion::AngleAxis(angle, axis);
    if (relativeTo == Space::Self)
        setLocalRotation(localRotation_ * r);
    else
        setRotation(r * rotation());
}

void Transform::RotateAround(const Vector3& point, const Vector3& axis, float angle) {
    Quaternion r = Quaternion::AngleAxis(angle, axis);
    Vector3 p = position();
    setPosition(point + r * (p - point));
    setRotation(r * rotation());
}

void Transform::LookAt(const Vector3& worldPosition, const Vector3& worldUp) {
    Vector3 d = worldPosition - position();
    // Closer than about 1e-6 units there is no usable direction, so the rotation stays as it is.
    if (d.sqrMagnitude() < 1e-12f) return;
    setRotation(Quaternion::LookRotation(d, worldUp));
}

void Transform::LookAt(const Transform* target, const Vector3& worldUp) {
    if (target) LookAt(target->position(), worldUp);
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    if (newParent && (newParent == this || newParent->IsChildOf(this))) return;  // no cycles
    Vector3 wp;
    Quaternion wr;
    Vector3 ws;
    // Read before parent_ changes, because these getters walk the old chain.
    if (worldPositionStays) {
        wp = position();
        wr = rotation();
        ws = lossyScale();
    }
    if (parent_) {
        auto& sib = parent_->children_;
        sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
    }
    parent_ = newParent;
    ++g_hierarchyVersion;
    ++GameObject::structureVersion_;
    if (parent_) parent_->children_.push_back(this);
    if (worldPositionStays) {
        setPosition(wp);
        setRotation(wr);
        // World scale 2 under a parent of scale 4 becomes local scale 0.5.
        setLocalScale(parent_ ? safeDivide(ws, parent_->lossyScale()) : ws);
    } else {
        // The local pose is unchanged but the world pose may not be, so cached world versions have
        // to go stale.
        Touch();
    }
    GameObject* go = gameObject();
    // A child lives in its parent's scene.
    if (parent_ && parent_->gameObject()->scene() != go->scene()) {
        // The whole subtree moves, object by object, because each one is owned by its scene's list
        // and not by its parent. Detaching to no parent skips this and leaves the objects in their
        // current scene.
        std::vector<Transform*> stack{this};
        while (!stack.empty()) {
            Transform* t = stack.back();
            stack.pop_back();
            GameObject* g = t->gameObject();
            parent_->gameObject()->scene()->Adopt(g->scene()->Take(g));
            for (Transform* ch : t->children_) stack.push_back(ch);
        }
    }
    go->RefreshActive(parent_ ? parent_->gameObject()->activeInHierarchy() : true);
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return t;
}

Transform* Transform::Find(std::string_view path) const {
    const Transform* cur = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view head = path.substr(0, slash);
        const Transform* next = nullptr;
        // The first child with a matching name is taken and there is no backtracking: if two
        // children are called "a" and just the second holds "b", "a/b" gives null.
        for (Transform* ch : cur->children_)
            if (ch->gameObject()->name() == head) {
                next = ch;
                break;
            }
        if (!next) return nullptr;
        cur = next;
        if (slash == std::string_view::npos) break;
        path.remove_prefix(slash + 1);
    }
    // An empty path ends up here with cur unmoved and gives null, not this transform.
    return const_cast<Transform*>(cur == this ? nullptr : cur);
}

// Goes down each branch before trying the next sibling, so a deep match under the first child wins
// over the second child itself.
Transform* Transform::FindDeep(std::string_view name) const {
    for (Transform* ch : children_) {
        if (ch->gameObject()->name() == name) return ch;
        if (Transform* t = ch->FindDeep(name)) return t;
    }
    return nullptr;
}

// A transform counts as its own child here; a null ancestor gives false.
bool Transform::IsChildOf(const Transform* ancestor) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == ancestor) return true;
    return false;
}

int Transform::GetSiblingIndex() const {
    if (!parent_) return 0;
    auto& sib = parent_->children_;
    return static_cast<int>(std::find(sib.begin(), sib.end(), this) - sib.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& sib = parent_->children_;
    ++GameObject::structureVersion_;
    sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
    // The index refers to the list without this transform: moving A to 1 in A, B, C gives B, A, C.
    index = std::clamp(index, 0, static_cast<int>(sib.size()));
    sib.insert(sib.begin() + index, this);
}

// The oversized index is clamped to the end of the list.
void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }

void Transform::DetachChildren() {
    // Iterates over a copy, since each SetParent call removes an entry from children_.
    auto kids = children_;
    for (Transform* ch : kids) ch->SetParent(nullptr, true);
}

}  // namespace engine
