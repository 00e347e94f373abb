#include "autopilot/CombatPilot.h"

#include <cmath>

#include "autopilot/Autopilot.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "flightscene/GamePlayManager.h"
#include "flightscene/Minimap.h"
#include "flightscene/WorldLayout.h"

namespace contrail {

using namespace engine;

GameObject* CombatPilot::NearestEnemy() const {
    GameObject* best = nullptr;
    float bestD = 1e30f;
    const Vector3 me = transform()->position();
    // Enemies are what the radar shows as targets that fly.
    for (MinimapMarker* m : MinimapMarker::Active()) {
        if (!m || m->kind != MinimapMarker::Kind::Target || !m->isActiveAndEnabled()) continue;
        GameObject* g = m->gameObject();
        if (!g->CompareTag("Enemy") || g->isPendingDestroy() || !g->GetComponent<Rigidbody>()) continue;
        const float d = (g->transform()->position() - me).sqrMagnitude();
        if (d < bestD) {
            bestD = d;
            best = g;
        }
    }
    return best;
}

void CombatPilot::Gun(GamePlayManager& gpm, bool down) {
    if (down == gunDown_) return;
    gunDown_ = down;
    if (down) ++gunPresses_;
    gpm.ShootBulletDown(down);
}

void CombatPilot::OnDisable() {
    if (GamePlayManager* gpm = GamePlayManager::_Instance) Gun(*gpm, false);
}

void CombatPilot::FixedUpdate() {
    Autopilot* ap = pilot.get();
    GamePlayManager* gpm = GamePlayManager::_Instance;
    if (!ap || !gpm || !hunting) return;
    if (!started_) {
        started_ = true;
        // A fighter pilot turns harder than the cruising robot does.
        ap->maxBank = std::max(ap->maxBank, combatBank);
        ap->FlyRoute();
    }
    const float dt = Time::deltaTime();
    sinceMissile_ += dt;
    const Vector3 me = transform()->position();
    const Vector3 nose = transform()->forward();
    const world::Layout& w = world::Get();
    const float ground = std::max(w.seaLevel, w.TerrainHeight(me.x, me.z));

    Autopilot::Waypoint wp;
    wp.radius = 0.f;  // never "reached": the point moves with the enemy
    wp.speed = cruiseSpeed;
    GameObject* enemy = NearestEnemy();
    bool shoot = false;
    if (enemy) {
        const Vector3 at = enemy->transform()->position();
        const Vector3 to = at - me;
        const float dist = to.magnitude();
        Vector3 vel;
        if (auto* rb = enemy->GetComponent<Rigidbody>()) vel = rb->velocity();
        // Lead the target by the time a round takes to get there.
        wp.position = at + vel * Mathf::Clamp(dist / 420.f, 0.f, 1.5f);
        // Close in, pass a little above it: the rounds find it, the airframes do not meet.
        if (dist < 700.f) wp.position.y += passAbove;
        const float angle = Vector3::Angle(nose, to);
        shoot = angle < gunCone && dist < gunRange;
        // Too close to turn with it: extend straight away until there is room to come round
        // and meet it nose on (a collision would end the flight).
        if (!extending_ && dist < breakOff) {
            extending_ = true;
            extendTime_ = 0.f;
            Vector3 away = me - at;
            away.y = 0.f;
            extendDir_ = (Vector3{nose.x, 0.f, nose.z}.normalized() * 2.f + away.normalized()).normalized();
        }
        if (extending_) {
            extendTime_ += dt;
            if (dist > extendTo || extendTime_ > maxExtend) extending_ = false;
            wp.position = me + extendDir_ * 1000.f;
            wp.position.y = std::max(me.y, at.y);
            shoot = shoot && dist > breakOff;
        }
        GameObject* lock = gpm->crossHairMissile.get();
        if (lock && lock->activeInHierarchy() && dist < missileRange && sinceMissile_ > missileInterval) {
            gpm->ShootMissle();
            ++missilePresses_;
            sinceMissile_ = 0.f;
        }
    } else {
        // Circle the fight's centre until an enemy shows up.
        const Vector3 off = me - holdAt;
        const Vector3 side = Vector3::Cross(Vector3::up(), Vector3{off.x, 0.f, off.z}.normalized());
        wp.position = holdAt + Vector3{off.x, 0.f, off.z}.normalized() * 900.f + side * 600.f;
        wp.position.y = holdAt.y;
    }
    // Never chase into the ground.
    const float minY = ground + floor;
    if (wp.position.y < minY) wp.position.y = minY;
    if (me.y < minY && nose.y < 0.15f) {
        wp.position = me + Vector3{nose.x, 0.f, nose.z}.normalized() * 800.f;
        wp.position.y = minY + 250.f;
        shoot = false;
    }
    ap->SetRoute({wp});
    Gun(*gpm, shoot);
}

}  // namespace contrail
