#include "missions/Bullet.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "flight/PhysicsLayers.h"
#include "missions/Homing.h"
#include "missions/ProjectilePool.h"

namespace contrail {

using namespace engine;

Vector3 homing::AimPoint(const GameObject& target) {
    // The aircraft's own capsule, not one of the missiles hanging under its wings: aiming at a
    // pylon sends the shot a few metres past the side of the fuselage. Finding it walks the
    // target's whole model, every shot every step; what was found stands until the scene's
    // structure changes, so the last few targets' answers are kept.
    struct Found {
        uint64_t target = 0, version = 0;
        Ref<CapsuleCollider> capsule;
        bool none = false;
    };
    static Found found[4];
    static size_t next = 0;
    const uint64_t id = target.GetInstanceID(), version = GameObject::structureVersion();
    for (const Found& f : found) {
        if (f.target != id || f.version != version) continue;
        if (f.none) return target.transform()->position();
        if (const CapsuleCollider* own = f.capsule.get()) return own->bounds().center;
    }
    CapsuleCollider* own = target.FindComponentInChildren<CapsuleCollider>(
        [](const CapsuleCollider& c) { return c.gameObject()->layer() != layers::Shots; });
    found[next++ % 4] = {id, version, own, own == nullptr};
    return own ? own->bounds().center : target.transform()->position();
}

void Bullet::Awake() { rb = GetComponent<Rigidbody>(); }

void Bullet::OnEnable() {
    age_ = 0.f;
    spent_ = false;
    if (transform()->parent()) transform()->SetParent(nullptr, true);
    if (auto* c = GetComponent<CapsuleCollider>()) c->setEnabled(true);
    if (rb) {
        rb->setIsKinematic(false);
        rb->setAngularVelocity({});
        rb->setVelocity(transform()->forward() * speed);
    }
}

void Bullet::FixedUpdate() {
    if (spent_) {
        ProjectilePool::Give(gameObject());
        return;
    }
    if (GameObject* t = Target.get()) transform()->LookAt(homing::AimPoint(*t));
    if (rb) {
        rb->setAngularVelocity({});
        rb->setVelocity(transform()->forward() * speed);
    }
}

void Bullet::Update() {
    age_ += Time::deltaTime();
    if (spent_ || age_ >= destroyTime) Spend();
    if (spent_) ProjectilePool::Give(gameObject());
}

void Bullet::OnCollisionEnter(const Collision&) {
    // Handed back after the step, so that what it struck still hears of the hit.
    spent_ = true;
}

void Bullet::Spend() { spent_ = true; }

}  // namespace contrail
