/*
 * Steers an aircraft through its Rigidbody: each physics step sets the turn rate towards the
 * target and the velocity along the nose, then counts down the weapon timers and fills the health
 * bar. TryLaunchMissile and TryFireBurst test and restart those timers, so the rate of fire holds
 * however often they are called. Both take their shots from ProjectilePool and give them their
 * target afterwards.
 */
#include "missions/AeroplaneCustomAIController.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Image.h"
#include "flight/AeroplaneCustomeController.h"
#include "events/Events.h"
#include "flightscene/GamePlayManager.h"
#include "missions/EnemyBullet.h"
#include "missions/EnemyMissile.h"
#include "missions/Homing.h"
#include "missions/Missile.h"
#include "missions/ProjectilePool.h"
#include "progress/PlayerPrefsHelper.h"

namespace contrail {

using namespace engine;

// The player is looked up once, here; if there is none yet, a target set earlier stays in place.
void AeroplaneCustomAIController::Start() {
    if (isFollowPlayer)
        if (GamePlayManager* gpm = GamePlayManager::_Instance)
            if (AeroplaneCustomeController* p = gpm->_aeroplaneRef.get()) m_Target = p->transform();
    body_ = GetComponent<Rigidbody>();
    if (body_) body_->setUseGravity(false);
    soundStateChange();
}

void AeroplaneCustomAIController::OnEnable() {
    // The flag prevents a second subscription. Without a hub at this moment, the next try comes
    // when the component is enabled again.
    if (Events* hub = Events::_Instance; hub && !subscribed_) {
        hub->soundStateChange.Subscribe(this, &AeroplaneCustomAIController::soundStateChange);
        subscribed_ = true;
    }
}

void AeroplaneCustomAIController::OnDisable() {
    if (Events* hub = Events::_Instance; hub && subscribed_)
        hub->soundStateChange.Unsubscribe(this, &AeroplaneCustomAIController::soundStateChange);
    subscribed_ = false;
}

void AeroplaneCustomAIController::soundStateChange() {
    if (GameObject* s = soundObject.get()) s->SetActive(PlayerPrefsHelper::getSound());
}

void AeroplaneCustomAIController::FixedUpdate() {
    if (!body_) body_ = GetComponent<Rigidbody>();
    if (!body_) return;
    const float dt = Time::deltaTime();
    Transform* t = transform();
    if (Transform* target = m_Target.get()) {
        // With no target this block is skipped, and the aircraft flies on along its nose.
        const Vector3 d = (target->position() - t->position()).normalized();
        body_->setAngularVelocity(homing::TurnRate(d, t->forward(), rotationSpeed));
    }
    if (isLerpInSpeed) {
        // Closes a share of the gap each step: at dt 0.02 that is 4%, so from 0 towards 50 it goes
        // 2, then 3.92.
        currentSpeed = Mathf::Lerp(currentSpeed, speed, 2.f * dt);
        body_->setVelocity(t->forward() * currentSpeed);
    } else {
        body_->setVelocity(t->forward() * speed);
    }
    if (leftMissileTime > 0.f) leftMissileTime -= dt;
    if (leftTimeDiffranceInBullet > 0.f) leftTimeDiffranceInBullet -= dt;
    if (Image* bar = HelthBarImage.get()) bar->fillAmount = HelthBar * 0.01f;
}

void AeroplaneCustomAIController::TryLaunchMissile(GameObject& player) {
    if (!isMissileShoot || leftMissileTime > 0.f) return;
    // Restarted before the pool is asked, so a launch that gets no missile still costs the full
    // wait, though it is not counted.
    leftMissileTime = missileLaunchTime;
    Transform* mount = missile.get();
    // Without a mount the missile appears 8 units ahead of the aircraft, turned the same way.
    const Vector3 at = mount ? mount->position() : transform()->position() + transform()->forward() * 8.f;
    const Quaternion rot = mount ? mount->rotation() : transform()->rotation();
    GameObject* m = ProjectilePool::Take(missileTemplate, at, rot);
    if (!m) return;
    ++missiles_;
    ShowTrail(*m, true);
    auto* em = m->GetComponent<EnemyMissile>();
    if (!em) return;
    em->Target = &player;
    em->setEnabled(true);
    // The missile starts with the player's velocity, not the launcher's.
    if (em->rb)
        if (auto* pb = player.GetComponent<Rigidbody>()) em->rb->setVelocity(pb->velocity());
}

void AeroplaneCustomAIController::TryFireBurst(GameObject& aim) {
    if (!isBulletShoot || leftTimeDiffranceInBullet > 0.f) return;
    // One timer serves all the muzzles: a burst is one round from each, and it counts even if no
    // round came out.
    leftTimeDiffranceInBullet = timeDiffranceInBullet;
    ++bursts_;
    for (auto& ref : bulletSpwanPoints) {
        Transform* muzzle = ref.get();
        if (!muzzle) continue;
        if (GameObject* round = ProjectilePool::Take(bulletTemplate, muzzle->position(), muzzle->rotation()))
            if (auto* b = round->GetComponent<EnemyBullet>()) b->Target = &aim;
    }
}

}  // namespace contrail
