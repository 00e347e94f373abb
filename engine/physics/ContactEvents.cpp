/*
 * Compares the touching collider pairs of the step just run with those kept from the step before
 * and turns the difference into enter, stay and exit hooks on components. Process sorts the raw
 * touches, folds them into pairs, merges the two sorted pair lists into an event list and only
 * then calls Deliver for its entries. Events refer to their contact points by index range, so the
 * touches must keep their order until delivery is over. Colliders are held as plain pointers, and
 * whether one is still in a world is asked again during delivery, because hooks may change that.
 */
#include "engine/physics/ContactEvents.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

// A pair keeps reporting while at least one side is moving: two sleeping (or static) parties
// have nothing new to say.
bool ContactEvents::Awake(const Collider* c) {
    const Rigidbody* rb = c->attachedRigidbody();
    return rb && (rb->isKinematic() || !rb->IsSleeping());
}
Vector3 ContactEvents::VelocityOf(const Collider* c) {
    const Rigidbody* rb = c->attachedRigidbody();
    // A collider without a body counts as standing still, so the relative velocity against it
    // comes from the other side alone.
    return rb ? rb->preStepVelocity_ : Vector3{};
}
bool ContactEvents::Registered(const Collider* c) { return c->world_ != nullptr; }

void ContactEvents::Clear() {
    touches_.clear();
    pairs_.clear();
    current_.clear();
    events_.clear();
}

void ContactEvents::Forget(const Collider* c) {
    // remove_if keeps the order of the remaining pairs, which the merge in Process needs. Events
    // already queued are not touched here; the Registered checks in delivery deal with those.
    pairs_.erase(std::remove_if(pairs_.begin(), pairs_.end(), [c](const Pair& p) { return p.a == c || p.b == c; }),
                 pairs_.end());
}

void ContactEvents::Process() {
    // Order each touch by instance id so a pair has one key whichever way Bullet listed it.
    for (Touch& t : touches_)
        if (t.a->GetInstanceID() > t.b->GetInstanceID()) {
            std::swap(t.a, t.b);
            // The normal points from b towards a, so swapping the sides must flip it. The impulse
            // is a scalar along that normal and stays as it is.
            t.normalOnB = -t.normalOnB;
        }
    // Sorting puts all touches of one pair next to each other for the grouping below, and leaves
    // the pairs in the key order that the merge relies on.
    std::sort(touches_.begin(), touches_.end(), [](const Touch& x, const Touch& y) {
        uint64_t xa = x.a->GetInstanceID(), ya = y.a->GetInstanceID();
        if (xa != ya) return xa < ya;
        return x.b->GetInstanceID() < y.b->GetInstanceID();
    });
    current_.clear();
    for (size_t i = 0; i < touches_.size();) {
        Pair p;
        p.a = touches_[i].a;
        p.b = touches_[i].b;
        p.idA = p.a->GetInstanceID();
        p.idB = p.b->GetInstanceID();
        p.trigger = touches_[i].trigger;
        p.first = static_cast<int>(i);
        while (i < touches_.size() && touches_[i].a == p.a && touches_[i].b == p.b) {
            // Contact impulses add up as vectors: two points with normal (0, 1, 0) and impulses 2
            // and 3 give (0, 5, 0) on a.
            p.impulse += touches_[i].normalOnB * touches_[i].impulse;
            ++i;
        }
        p.count = static_cast<int>(i) - p.first;
        current_.push_back(p);
    }

    // Last step's pairs against this step's, both sorted by key.
    events_.clear();
    auto key = [](const Pair& p) { return std::make_pair(p.idA, p.idB); };
    size_t i = 0, j = 0;
    // With old keys (1,2), (1,5) and new keys (1,5), (3,4) this yields Exit for (1,2), Stay for
    // (1,5) and Enter for (3,4).
    while (i < pairs_.size() || j < current_.size()) {
        bool takeOld = j == current_.size() || (i < pairs_.size() && key(pairs_[i]) < key(current_[j]));
        bool takeNew = i == pairs_.size() || (j < current_.size() && key(current_[j]) < key(pairs_[i]));
        if (takeOld) {
            const Pair& p = pairs_[i++];
            if (Registered(p.a) && Registered(p.b))
                events_.push_back({Phase::Exit, p.trigger, p.a, p.b, 0, 0, {}});
        } else if (takeNew) {
            const Pair& p = current_[j++];
            events_.push_back({Phase::Enter, p.trigger, p.a, p.b, p.first, p.count, p.impulse});
        } else {
            const Pair& p = current_[j++];
            ++i;
            // A pair at rest gets no Stay but remains in the list, so waking up resumes Stay
            // instead of reporting a second Enter.
            if (Awake(p.a) || Awake(p.b))
                events_.push_back({Phase::Stay, p.trigger, p.a, p.b, p.first, p.count, p.impulse});
        }
    }
    // Swap before any hook runs: a Forget made from a hook must prune the list that the next step
    // compares against.
    pairs_.swap(current_);

    // Hooks may switch colliders off (which prunes pairs_) or make new ones; the event list
    // and the touches stay as they are until every hook has run.
    for (const Event& e : events_) Deliver(e);
    events_.clear();
    touches_.clear();
}

void ContactEvents::Deliver(const Event& e) {
    if (e.trigger) {
        // Each side hears about the other while it is still in the world.
        if (Registered(e.a)) {
            CallTrigger(e.a->gameObject(), e.phase, e.b);
            Rigidbody* rb = e.a->attachedRigidbody();
            // A body on another object hears the event too; the object comparison prevents a
            // double call. Registration is tested again because the first call may have removed
            // the collider.
            if (rb && rb->gameObject() != e.a->gameObject() && Registered(e.a)) CallTrigger(rb->gameObject(), e.phase, e.b);
        }
        if (Registered(e.b)) {
            CallTrigger(e.b->gameObject(), e.phase, e.a);
            Rigidbody* rb = e.b->attachedRigidbody();
            if (rb && rb->gameObject() != e.b->gameObject() && Registered(e.b)) CallTrigger(rb->gameObject(), e.phase, e.a);
        }
        return;
    }
    DeliverCollision(e, true);
    DeliverCollision(e, false);
}

void ContactEvents::DeliverCollision(const Event& e, bool toA) {
    Collider* self = toA ? e.a : e.b;
    Collider* other = toA ? e.b : e.a;
    if (!Registered(self)) return;
    Collision& c = scratch_;
    c.collider = other;
    c.rigidbody = other->attachedRigidbody();
    c.gameObject = c.rigidbody ? c.rigidbody->gameObject() : other->gameObject();
    c.transform = c.gameObject->transform();
    // Seen from self: falling at (0, -3, 0) onto a static collider gives (0, 3, 0).
    c.relativeVelocity = VelocityOf(other) - VelocityOf(self);
    // Touches and impulses are stored from a's point of view, so b gets both negated.
    float sign = toA ? 1.f : -1.f;
    c.impulse = e.impulse * sign;
    c.contacts.clear();
    // Exit events carry an empty range, so their contact list is empty.
    for (int k = e.first; k < e.first + e.count; ++k) {
        const Touch& t = touches_[static_cast<size_t>(k)];
        c.contacts.push_back({t.point, t.normalOnB * sign, t.separation, self, other});
    }
    CallCollision(self->gameObject(), e.phase, c);
    Rigidbody* rb = self->attachedRigidbody();
    if (rb && rb->gameObject() != self->gameObject() && Registered(self)) CallCollision(rb->gameObject(), e.phase, c);
}

void ContactEvents::CallTrigger(GameObject* go, Phase phase, Collider* other) {
    if (!go || !go->activeInHierarchy()) return;
    const auto& comps = go->components();
    const std::uint8_t hook = phase == Phase::Enter  ? Component::kTriggerEnter
                              : phase == Phase::Stay ? Component::kTriggerStay
                                                     : Component::kTriggerExit;
    // Indices, not iterators: a hook may add components to its own object.
    for (size_t i = 0; i < comps.size(); ++i) {
        Component* c = comps[i].get();
        // The mask skips components that do not have this hook's bit set.
        if (!(c->contactHooks() & hook) || !c->isAwake()) continue;
        switch (phase) {
            case Phase::Enter: c->OnTriggerEnter(other); break;
            case Phase::Stay: c->OnTriggerStay(other); break;
            case Phase::Exit: c->OnTriggerExit(other); break;
        }
        // The hook may have deactivated the object; its remaining components then hear nothing.
        if (!go->activeInHierarchy()) return;
    }
}

void ContactEvents::CallCollision(GameObject* go, Phase phase, const Collision& col) {
    if (!go || !go->activeInHierarchy()) return;
    const auto& comps = go->components();
    const std::uint8_t hook = phase == Phase::Enter  ? Component::kCollisionEnter
                              : phase == Phase::Stay ? Component::kCollisionStay
                                                     : Component::kCollisionExit;
    // The size is read anew on each pass, so the loop stays in bounds if a hook changes the list.
    for (size_t i = 0; i < comps.size(); ++i) {
        Component* c = comps[i].get();
        if (!(c->contactHooks() & hook) || !c->isAwake()) continue;
        switch (phase) {
            case Phase::Enter: c->OnCollisionEnter(col); break;
            case Phase::Stay: c->OnCollisionStay(col); break;
            case Phase::Exit: c->OnCollisionExit(col); break;
        }
        if (!go->activeInHierarchy()) return;
    }
}

}  // namespace engine
