/*
 * Turns collisions of an enemy aircraft into damage and, at the end, into its removal.
 * OnCollisionEnter filters out repeated contacts with one object within a physics step, Hit lowers
 * the AI controller's health or judges the impact speed, and Explode finishes the aircraft. The
 * step counter advanced in FixedUpdate tells the filter when to start afresh.
 */
#include "missions/EnemyAeroplaneExplossion.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "events/Events.h"
#include "missions/AeroplaneCustomAIController.h"
#include "missions/ProjectilePool.h"

namespace contrail {

using namespace engine;

void EnemyAeroplaneExplossion::Awake() {
    if (!_AI) _AI = GetComponent<AeroplaneCustomAIController>();
}

void EnemyAeroplaneExplossion::OnCollisionEnter(const Collision& collision) {
    const Collider* other = collision.collider;
    const std::string& tag = other ? other->gameObject()->tag() : collision.gameObject->tag();
    if (collision.gameObject) {
        // The list is cleared lazily, at the first contact of a new step, so the same object can
        // count again later.
        if (struckStep_ != step_) {
            struckThisStep_.clear();
            struckStep_ = step_;
        }
        const uint64_t id = collision.gameObject->GetInstanceID();
        for (uint64_t seen : struckThisStep_)
            if (seen == id) return;
        struckThisStep_.push_back(id);
    }
    Hit(tag, collision.relativeVelocity.magnitude());
}

void EnemyAeroplaneExplossion::Hit(const std::string& tag, float impactSpeed) {
    if (destroyed) return;
    // Shots are judged by tag and never by speed. From 40 health a missile leaves 10, and two
    // rounds then bring it to 0.
    if (tag == "PlayerBullet") {
        if (_AI) _AI->HelthBar -= 5.f;
    } else if (tag == "PlayerMissile") {
        if (_AI) _AI->HelthBar -= 30.f;
    } else if (impactSpeed > minimumExplosion) {
        Explode();
        return;
    }
    if (_AI && _AI->HelthBar <= 0.f) Explode();
}

void EnemyAeroplaneExplossion::Explode() {
    // Set before the wreck and the event, so a repeated call can't raise _enemyDestroy twice.
    if (isExplode) return;
    isExplode = true;
    if (!m_BurntPlane.empty() && Prefabs::Exists(m_BurntPlane))
        ProjectilePool::Take(m_BurntPlane, transform()->position(), transform()->rotation());
    destroyed = true;
    if (Events* hub = Events::_Instance) hub->_enemyDestroy.Raise();
    Object::Destroy(gameObject());
}

}  // namespace contrail
