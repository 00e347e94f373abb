/*
 * Flies a pooled round along its own forward axis until it ages out or hits something. OnEnable
 * resets what the last flight left behind, because the same object is used again. A hit or old age
 * sets spent_, and the next update of either kind returns the round to the pool.
 */
#include "missions/EnemyBullet.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "missions/ProjectilePool.h"

namespace contrail {

using namespace engine;

void EnemyBullet::Awake() { rb = GetComponent<Rigidbody>(); }

void EnemyBullet::OnEnable() {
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

void EnemyBullet::FixedUpdate() {
    if (spent_) {
        ProjectilePool::Give(gameObject());
        return;
    }
    if (rb) rb->setVelocity(transform()->forward() * speed);
}

void EnemyBullet::Update() {
    age_ += Time::deltaTime();
    if (age_ >= destroyTime) spent_ = true;
    if (spent_) ProjectilePool::Give(gameObject());
}

// Only marks the round; giving it back waits for the next FixedUpdate or Update, outside the
// collision callback.
void EnemyBullet::OnCollisionEnter(const Collision&) { spent_ = true; }

}  // namespace contrail
