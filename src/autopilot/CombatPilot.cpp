#include "autopilot/CombatPilot.h"

#include <cmath>

#include "autopilot/Autopilot.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "flightscene/GamePlayManager.h"
#include "flightscene/Minimap.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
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

GameObject* CombatPilot::NearestTarget() const {
    GameObject* best = nullptr;
    float bestD = 1e30f;
    const Vector3 me = transform()->position();
    for (MinimapMarker* m : MinimapMarker::Active()) {
        if (!m || m->kind != MinimapMarker::Kind::Target || !m->isActiveAndEnabled()) continue;
        GameObject* g = m->gameObject();
        if (!g->CompareTag("BombTarget")) continue;
        Vector3 d = g->transform()->position() - me;
        d.y = 0.f;
        if (d.sqrMagnitude() < bestD) {
            bestD = d.sqrMagnitude();
            best = g;
        }
    }
    return best;
}

void CombatPilot::Bomb(GamePlayManager& gpm, Autopilot& ap, float dt) {
    sinceDrop_ += dt;
    const Vector3 me = transform()->position();
    const Vector3 nose = transform()->forward();
    Autopilot::Waypoint wp;
    wp.radius = 0.f;
    wp.speed = bombSpeed;
    GameObject* target = NearestTarget();
    if (!target) {
        wp.position = me + Vector3{nose.x, 0.f, nose.z}.normalized() * 1000.f;
        wp.position.y = me.y;
        ap.SetRoute({wp});
        return;
    }
    const Vector3 at = target->transform()->position();
    Vector3 flat = at - me;
    flat.y = 0.f;
    const float dist = flat.magnitude();
    const float off = Vector3::Angle(Vector3{nose.x, 0.f, nose.z}, flat);
    // Overshot or too tight to turn onto it: run on out and come back lined up.
    if (!extending_ && dist < 500.f && off > 45.f) {
        extending_ = true;
        extendTime_ = 0.f;
        extendDir_ = Vector3{nose.x, 0.f, nose.z}.normalized();
    }
    if (extending_) {
        extendTime_ += dt;
        if (dist > 1100.f || extendTime_ > maxExtend) extending_ = false;
        wp.position = me + extendDir_ * 1000.f;
    } else {
        wp.position = at;
    }
    wp.position.y = at.y + bombHeight;
    ap.SetRoute({wp});
    // Over the target with the button up: drop, as a player taps it seeing the depot below.
    GameObject* button = gpm.ActionButton.get();
    if (dist < dropRadius && button && button->activeInHierarchy() && sinceDrop_ > 2.f) {
        gpm.ActionButtonPressed();
        ++drops_;
        sinceDrop_ = 0.f;
    }
}

namespace {
/// A HUD button a finger can press: there and not locked.
bool Pressable(GameObject* button) {
    if (!button || !button->activeInHierarchy()) return false;
    auto* s = button->GetComponent<Selectable>();
    return !s || s->interactable();
}
}  // namespace

void CombatPilot::Update() {
    GamePlayManager* gpm = GamePlayManager::_Instance;
    if (!gpm || !hunting) return;
    // The timing beacon: tap the action button as the pointer crosses the middle of the bar.
    GameObject* bar = gpm->SpecialBarUIObject.get();
    Image* pointer = gpm->MultiUseLoaderBar.get();
    if (!bar || !bar->activeInHierarchy() || !pointer || !Pressable(gpm->ActionButton.get())) return;
    auto* rt = pointer->GetComponent<RectTransform>();
    if (rt && std::fabs(rt->anchoredPosition.x) < beaconAim) {
        gpm->ActionButtonPressed();
        ++actionPresses_;
    }
}

void CombatPilot::Gun(GamePlayManager& gpm, bool down) {
    if (down && !Pressable(gpm.ShootButton.get())) down = false;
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
        // ...and climbs and dives with the enemy rather than at a passenger's rates.
        ap->maxClimbRate = std::max(ap->maxClimbRate, combatClimbRate);
        ap->maxSinkRate = std::max(ap->maxSinkRate, combatClimbRate);
        ap->FlyRoute();
    }
    const float dt = Time::deltaTime();
    if (bombing) {
        Bomb(*gpm, *ap, dt);
        return;
    }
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
        // Behind it (its tail towards us): stay on it at its own speed and keep firing.
        const Vector3 theirNose = enemy->transform()->forward();
        const bool onItsTail = dist > 1.f && Vector3::Dot(theirNose, to / dist) > 0.5f;
        if (onItsTail && dist < 450.f) wp.speed = std::max(vel.magnitude() + 6.f, 50.f);
        const float tooClose = onItsTail ? tailClose : breakOff;
        if (!extending_ && dist < tooClose) {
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
            shoot = shoot && dist > tooClose;
        }
        GameObject* lock = gpm->crossHairMissile.get();
        if (lock && lock->activeInHierarchy() && dist < missileRange && sinceMissile_ > missileInterval &&
            Pressable(gpm->MissileSelect.get())) {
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
