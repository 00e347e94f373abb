/*
 * Turns fire events and enemy sightings from the Events hub into gun bursts, missile launches and
 * moving cross-hairs. Start subscribes the handlers and switches the camera's view volumes on;
 * OnDestroy undoes both. The sighting handlers only store a target and a flag, which CrossHairs
 * reads in each Update to place the cross-hairs and set the aiming flags. A missile shot has two
 * stages: Fire mounts the missile and starts the slide, and Update later detaches it and lets it
 * fly.
 */
#include "missions/FighterAeroplane.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "events/Events.h"
#include "flight/CameraViewPortForMissile.h"
#include "flightscene/GamePlayManager.h"
#include "missions/Bullet.h"
#include "missions/Missile.h"
#include "missions/ProjectilePool.h"
#include "services/SoundManager.h"

namespace contrail {

using namespace engine;

FighterAeroplane* FighterAeroplane::instance = nullptr;

namespace {

/// Puts a HUD element at a screen point (pixels from the bottom left).
void PlaceAt(GameObject* go, Vector2 px) {
    auto* rt = go ? go->GetComponent<RectTransform>() : nullptr;
    if (!rt) return;
    Canvas* canvas = rt->rootCanvas();
    // Anchored positions are in canvas units, so pixels are divided by the scale: at scale 1.5,
    // pixel 960 becomes 640. A missing canvas or a scale of 0 counts as 1, which avoids dividing
    // by zero.
    const float scale = canvas && canvas->scaleFactor() > 0.f ? canvas->scaleFactor() : 1.f;
    // Both anchors go to the bottom left corner so that the position is measured from the same
    // origin as the screen point.
    rt->anchorMin = rt->anchorMax = {0.f, 0.f};
    rt->anchoredPosition = px / scale;
}

void Aiming(GameObject* go, bool on) {
    if (!go) return;
    if (auto* a = go->GetComponent<Animator>(); a && a->HasParameter("isAiming")) a->SetBool("isAiming", on);
}

void WeaponViews(bool on) {
    // The search includes inactive objects, otherwise holders switched off earlier could not be
    // found and switched on again.
    for (auto* v : FindObjectsOfType<CameraViewPortForMissile>(true))
        if (Transform* holder = v->transform()->parent()) holder->gameObject()->SetActive(on);
}

float ScreenW() { return static_cast<float>(Camera::screenWidth()); }
float ScreenH() { return static_cast<float>(Camera::screenHeight()); }

}  // namespace

FighterAeroplane::FighterAeroplane() { instance = this; }
FighterAeroplane::~FighterAeroplane() {
    if (instance == this) instance = nullptr;
}

void FighterAeroplane::Start() {
    body_ = GetComponent<Rigidbody>();
    if (GamePlayManager* gpm = GamePlayManager::_Instance) {
        // References set beforehand win; the manager's cross-hairs only fill the gaps.
        if (!crossHairMissile) crossHairMissile = gpm->crossHairMissile;
        if (!crossHairBullet) crossHairBullet = gpm->crossHairBullet;
    }
    // The default of -1 asks for a height of 40 pixels above the middle: 580 on a screen 1080
    // high.
    if (yPostionCrossHair < 0.f) yPostionCrossHair = ScreenH() * 0.5f + 40.f;
    // The camera's view volumes look for enemies only while an armed aircraft flies.
    WeaponViews(true);
    for (auto& flash : bulletSpwanPartical)
        if (GameObject* f = flash.get()) f->SetActive(false);
    Subscribe();
}

void FighterAeroplane::OnDestroy() {
    Unsubscribe();
    if (instance == this) instance = nullptr;
    WeaponViews(false);
}

void FighterAeroplane::Subscribe() {
    Events* hub = Events::_Instance;
    // subscribed_ keeps a repeated call from registering the handlers twice, and lets Unsubscribe
    // skip a hub it never joined.
    if (!hub || subscribed_) return;
    subscribed_ = true;
    hub->_shootMissle.Subscribe(this, &FighterAeroplane::shootMissile);
    hub->_shootBullet.Subscribe(this, &FighterAeroplane::shootBullet);
    hub->_enemyFound.Subscribe(this, &FighterAeroplane::EnemyFoundMissile);
    hub->_enemyGone.Subscribe(this, &FighterAeroplane::EnemyGoneMissile);
    hub->_enemyFoundForBullet.Subscribe(this, &FighterAeroplane::EnemyFoundBullet);
    hub->_enemyGoneForBullet.Subscribe(this, &FighterAeroplane::EnemyGoneBullet);
}

void FighterAeroplane::Unsubscribe() {
    Events* hub = Events::_Instance;
    if (!hub || !subscribed_) return;
    subscribed_ = false;
    hub->_shootMissle.Unsubscribe(this, &FighterAeroplane::shootMissile);
    hub->_shootBullet.Unsubscribe(this, &FighterAeroplane::shootBullet);
    hub->_enemyFound.Unsubscribe(this, &FighterAeroplane::EnemyFoundMissile);
    hub->_enemyGone.Unsubscribe(this, &FighterAeroplane::EnemyGoneMissile);
    hub->_enemyFoundForBullet.Unsubscribe(this, &FighterAeroplane::EnemyFoundBullet);
    hub->_enemyGoneForBullet.Unsubscribe(this, &FighterAeroplane::EnemyGoneBullet);
}

// The latest sighting replaces the earlier target, even while that one is still in view.
void FighterAeroplane::EnemyFoundMissile(GameObject* enemy) {
    isEnmeyFoundMissile = true;
    targetMissle = enemy;
}
void FighterAeroplane::EnemyGoneMissile(GameObject* enemy) {
    // Names decide: a look-alike leaving the view clears the lock too.
    if (GameObject* t = targetMissle.get(); t && enemy && t->name() == enemy->name()) {
        targetMissle.reset();
        isEnmeyFoundMissile = false;
    }
}
void FighterAeroplane::EnemyFoundBullet(GameObject* enemy) {
    isEnmeyFoundBullet = true;
    targetbullet = enemy;
}
void FighterAeroplane::EnemyGoneBullet(GameObject* enemy) {
    if (GameObject* t = targetbullet.get(); t && enemy && t->name() == enemy->name()) {
        targetbullet.reset();
        isEnmeyFoundBullet = false;
    }
}

void FighterAeroplane::CrossHairs() {
    Camera* cam = Camera::main();
    GameObject* missileCross = crossHairMissile.get();
    // Each cross-hair has three cases: no enemy, so return to rest once; a live target, so follow
    // it; or a flag whose target is gone. The aiming flag remembers the last state, so the
    // animator and visibility change only on a transition.
    if (!isEnmeyFoundMissile) {
        if (isAimingMissile) {
            Aiming(missileCross, false);
            PlaceAt(missileCross, {ScreenW() / 2.f, ScreenH() / 2.f});
            if (missileCross) missileCross->SetActive(false);
        }
        isAimingMissile = false;
    } else if (GameObject* t = targetMissle.get()) {
        if (cam) {
            const Vector3 vp = cam->WorldToViewportPoint(t->transform()->position());
            PlaceAt(missileCross, {vp.x * ScreenW(), vp.y * ScreenH()});
        }
        if (!isAimingMissile && missileCross) {
            missileCross->SetActive(true);
            Aiming(missileCross, true);
        }
        isAimingMissile = true;
    } else {
        // The target was destroyed without a gone event. Dropping the flag here lets the next
        // Update take the first branch and put the cross-hair back to rest.
        isEnmeyFoundMissile = false;
    }

    GameObject* gunCross = crossHairBullet.get();
    if (!isEnmeyFoundBullet) {
        // Unlike the missile's, the gun cross-hair stays visible at rest and returns to its own
        // height.
        if (isAimingBullet) {
            Aiming(gunCross, false);
            PlaceAt(gunCross, {std::floor(ScreenW() / 2.f), yPostionCrossHair});
        }
        isAimingBullet = false;
    } else if (GameObject* t = targetbullet.get()) {
        if (cam) {
            const Vector3 sp = cam->WorldToScreenPoint(t->transform()->position());
            PlaceAt(gunCross, {sp.x, sp.y});
        }
        if (!isAimingBullet) Aiming(gunCross, true);
        isAimingBullet = true;
    } else {
        isEnmeyFoundBullet = false;
    }
}

void FighterAeroplane::Update() {
    CrossHairs();
    const float dt = Time::deltaTime();
    // The muzzle flashes last as long as the reload: they are hidden in the first Update that
    // finds the timer run out.
    if (bulletShootTime > 0.f) {
        bulletShootTime -= dt;
    } else {
        bool anyShown = false;
        for (auto& flash : bulletSpwanPartical)
            if (GameObject* f = flash.get(); f && f->activeSelf()) {
                f->SetActive(false);
                anyShown = true;
            }
        // The sound is stopped only when a flash was still showing, so idle frames do not call the
        // sound manager again and again.
        if (anyShown)
            if (SoundManager* sm = SoundManager::_Instance) sm->stopShootFx();
    }
    if (isShootStart) {
        Missile* m = currentMissile.get();
        // The missile may be destroyed while it slides; the shot is then dropped so that the next
        // one is not blocked.
        if (!m) {
            isShootStart = false;
        } else if (shootAnimTime < 0.f) {
            isShootStart = false;
            // Detached with its world pose kept, then enabled, then given the aircraft's velocity
            // so that it does not fall behind at release.
            m->transform()->SetParent(nullptr, true);
            m->setEnabled(true);
            if (m->rb && body_) m->rb->setVelocity(body_->velocity());
        } else {
            // Still on its parent, the missile creeps forward at one unit a second, about one unit
            // over the whole slide.
            m->transform()->setPosition(m->transform()->position() + m->transform()->forward() * dt);
        }
        shootAnimTime -= dt;
    }
}

void FighterAeroplane::shootBullet() {
    // The fire event may arrive more often than the gun can shoot; calls during the reload are
    // ignored. With 0.5 seconds that allows at most two bursts a second.
    if (bulletShootTime > 0.f) return;
    bulletShootTime = timeDiffranceInBullet;
    ++bursts_;
    SoundManager* sm = SoundManager::_Instance;
    for (size_t i = 0; i < bulletSpwanPoints.size(); ++i) {
        Transform* muzzle = bulletSpwanPoints[i].get();
        if (!muzzle) continue;
        // The round takes the current gun target, which is null when no enemy is in view.
        if (GameObject* round = ProjectilePool::Take(bulletTemplate, muzzle->position(), muzzle->rotation()))
            if (auto* b = round->GetComponent<Bullet>()) b->Target = targetbullet;
        // Flashes pair with muzzles by index, and there may be fewer flashes than muzzles.
        if (i < bulletSpwanPartical.size())
            if (GameObject* f = bulletSpwanPartical[i].get()) f->SetActive(true);
        if (sm) sm->playShootFx();
    }
}

int FighterAeroplane::missilesLeft() const {
    if (!isLimitedMissile) return -1;
    // With four missiles mounted and index 1, three are left. The floor of 0 covers an index
    // beyond the list.
    return std::max(0, static_cast<int>(MissileObjects.size()) - currentMissileIndex);
}

void FighterAeroplane::shootMissile() {
    if (isShootStart) return;  // still sliding: ignored, not queued
    if (isLimitedMissile) {
        if (currentMissileIndex >= static_cast<int>(MissileObjects.size())) return;
        GameObject* m = MissileObjects[static_cast<size_t>(currentMissileIndex)].get();
        // The index moves on before the missile is checked, so an empty slot uses up one press and
        // does not block the ones behind it.
        ++currentMissileIndex;
        if (m) Fire(*m);
        return;
    }
    if (Transform* rail = MissileSpwanPoint.get())
        if (GameObject* m = ProjectilePool::Take(missileTemplate, {}, {}, rail)) Fire(*m);
}

void FighterAeroplane::Fire(GameObject& missileObject) {
    Missile* m = missileObject.GetComponent<Missile>();
    if (!m) return;
    m->Mount();
    currentMissile = m;
    isShootStart = true;
    // Loads the slide time that Update runs down; the missile is released once it falls below 0.
    shootAnimTime = 1.f;
    ++missilesFired_;
    if (SoundManager* sm = SoundManager::_Instance) sm->playMissileLaunch();
    ShowTrail(missileObject, true);
    // The target is fixed at the press, not at release, and only when the cross-hair was already
    // aiming. Otherwise Target is left as Mount leaves it.
    if (isAimingMissile) m->Target = targetMissle;
}

}  // namespace contrail
