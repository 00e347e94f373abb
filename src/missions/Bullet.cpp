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
    // pylon sends the shot a few metres past the side of the fuselage.
    const CapsuleCollider* own = target.FindComponentInChildren<CapsuleCollider>(
        [](const CapsuleCollider& c) { return c.gameObject()->layer() != layers::Shots; });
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
