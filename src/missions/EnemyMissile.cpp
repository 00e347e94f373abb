/*
 * Steers a pooled missile at its Target and keeps the player's lock warning in step with it.
 * OnEnable starts a flight and counts it, FixedUpdate turns and drives the body, and a collision
 * or old age leads to Explosion, which undoes the launch state and returns the object to the pool.
 * Each flight counted in OnEnable is taken off again by Gone, through Explosion or OnDestroy.
 */
#include "missions/EnemyMissile.h"

#include "engine/core/Prefab.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "flight/InputController.h"
#include "flightscene/GamePlayManager.h"
#include "flightscene/Minimap.h"
#include "missions/Homing.h"
#include "missions/Missile.h"
#include "missions/ProjectilePool.h"

namespace contrail {

using namespace engine;

namespace {
int g_inFlight = 0;
}

int EnemyMissile::inFlight() { return g_inFlight; }

void EnemyMissile::Awake() { rb = GetComponent<Rigidbody>(); }

void EnemyMissile::OnEnable() {
    isMissileLaunch = true;
    isExplosion = false;
    pending_ = false;
    age_ = 0.f;
    ++g_inFlight;
    if (transform()->parent()) transform()->SetParent(nullptr, true);
    if (auto* c = GetComponent<CapsuleCollider>()) c->setEnabled(true);
    if (rb) rb->setIsKinematic(false);
    if (auto* marker = GetComponent<MinimapMarker>()) marker->setEnabled(true);
    if (GamePlayManager* gpm = GamePlayManager::_Instance)
        if (GameObject* lock = gpm->missileLockUI.get()) lock->SetActive(true);
}

void EnemyMissile::FixedUpdate() {
    // A collision only sets pending_, so the explosion and the return to the pool run here or in
    // Update and not inside the physics callback.
    if (pending_) {
        Explosion();
        return;
    }
    if (!isMissileLaunch || !rb) return;
    // Without a target the missile is not steered, but it still flies forward at full speed.
    if (GameObject* t = Target.get()) {
        const Vector3 d = (homing::AimPoint(*t) - transform()->position()).normalized();
        rb->setAngularVelocity(homing::TurnRate(d, transform()->forward(), rotateSpeed));
    }
    // Set in every step, so a flag cleared by another missile's end comes back while this one
    // flies.
    if (GamePlayManager* gpm = GamePlayManager::_Instance) gpm->isMissileLock = true;
    rb->setVelocity(transform()->forward() * speed);
}

void EnemyMissile::Update() {
    if (!isMissileLaunch) return;
    age_ += Time::deltaTime();
    if (age_ >= destroyTime || pending_) Explosion();
}

void EnemyMissile::OnCollisionEnter(const Collision&) {
    if (isMissileLaunch) pending_ = true;
}

void EnemyMissile::Explosion() {
    // The guard keeps a second call from spawning another burst or lowering the count twice in one
    // flight.
    if (isExplosion) return;
    isExplosion = true;
    if (!m_BurntMissile.empty() && Prefabs::Exists(m_BurntMissile))
        ProjectilePool::Take(m_BurntMissile, transform()->position(), transform()->rotation());
    Gone();
    GameObject* go = gameObject();
    isMissileLaunch = false;
    Target.reset();
    if (rb) {
        rb->setVelocity({});
        rb->setAngularVelocity({});
    }
    ShowTrail(*go, false);
    // Left disabled, the component waits for its launcher to enable it again, as
    // EnemyBaseCamp::Launch does.
    setEnabled(false);
    ProjectilePool::Give(go);
}

void EnemyMissile::OnDestroy() {
    // Covers a missile destroyed in mid-flight, which never reached Explosion and is still
    // counted.
    if (isMissileLaunch && !isExplosion) Gone();
}

void EnemyMissile::Gone() {
    if (g_inFlight > 0) --g_inFlight;
    // Any enemy missile going clears the warning, even while another still flies.
    if (GamePlayManager* gpm = GamePlayManager::_Instance) {
        gpm->isMissileLock = false;
        if (GameObject* lock = gpm->missileLockUI.get()) lock->SetActive(false);
        if (InputController* ic = gpm->inputController()) ic->isDanger = false;
    }
}

}  // namespace contrail
