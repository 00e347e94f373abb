/*
 * Flies a homing missile and cycles it through its pool. Enabling it starts a flight: FixedUpdate
 * steers, Update counts its age, and a collision or old age leads to Explosion, which leaves a
 * burst and then either remounts a pooled missile or destroys the object. OnEnable and Mount are
 * the two ends of that cycle, so state added to a flight has to be reset in them.
 */
#include "missions/Missile.h"

#include "engine/core/Prefab.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "missions/Homing.h"
#include "missions/ProjectilePool.h"

namespace contrail {

using namespace engine;

void ShowTrail(GameObject& shot, bool on) {
    if (Transform* trail = shot.transform()->Find("Trail")) trail->gameObject()->SetActive(on);
}

void Missile::Awake() { rb = GetComponent<Rigidbody>(); }

void Missile::OnEnable() {
    isMissileLaunch = true;
    isExplosion = false;
    pendingExplosion_ = false;
    age_ = 0.f;
    if (transform()->parent()) transform()->SetParent(nullptr, true);
    if (auto* c = GetComponent<CapsuleCollider>()) c->setEnabled(true);
    if (rb) rb->setIsKinematic(false);
}

void Missile::Mount() {
    setEnabled(false);
    isMissileLaunch = false;
    isExplosion = false;
    pendingExplosion_ = false;
    Target.reset();
    age_ = 0.f;
    if (auto* c = GetComponent<CapsuleCollider>()) c->setEnabled(false);
    if (rb) {
        rb->setVelocity({});
        rb->setAngularVelocity({});
        rb->setIsKinematic(true);
    }
    ShowTrail(*gameObject(), false);
}

void Missile::FixedUpdate() {
    // A hit noted by OnCollisionEnter is acted on by the next FixedUpdate or Update, whichever
    // runs first. Return afterwards, since Explosion may have remounted the missile and zeroed its
    // velocity.
    if (pendingExplosion_) {
        Explosion();
        return;
    }
    if (!isMissileLaunch || !rb) return;
    if (GameObject* t = Target.get()) {
        const Vector3 d = (homing::AimPoint(*t) - transform()->position()).normalized();
        rb->setAngularVelocity(homing::TurnRate(d, transform()->forward(), rotateSpeed));
    }
    // Velocity is rewritten along the nose on each step, so turning the body is what bends the
    // path.
    rb->setVelocity(transform()->forward() * speed);
}

void Missile::Update() {
    if (!isMissileLaunch) return;
    age_ += Time::deltaTime();
    if (age_ >= destroyTime || pendingExplosion_) Explosion();
}

void Missile::OnCollisionEnter(const Collision&) {
    // After the step, so that the enemy it struck hears of it first.
    if (isMissileLaunch) pendingExplosion_ = true;
}

void Missile::Explosion() {
    if (isExplosion) return;
    isExplosion = true;
    if (!m_BurntMissile.empty() && Prefabs::Exists(m_BurntMissile))
        ProjectilePool::Take(m_BurntMissile, transform()->position(), transform()->rotation());
    GameObject* go = gameObject();
    if (ProjectilePool::Pooled(go)) {
        Mount();
        ProjectilePool::Give(go);
    } else {
        isMissileLaunch = false;
        Object::Destroy(go);
    }
}

}  // namespace contrail
