/*
 * Turns the trigger events of a ground site's volume into messages and timed missile launches.
 * Entering and leaving only change the running mission's info text; staying drives the countdown
 * in currentTime, which calls Launch once it has run out. Launch takes a missile from the pool,
 * points it at the object that owns the player's body and enables its homing.
 */
#include "missions/EnemyBaseCamp.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "missions/EnemyMissile.h"
#include "missions/Missile.h"
#include "missions/MissionScript.h"
#include "missions/ProjectilePool.h"

namespace contrail {

using namespace engine;

namespace {
bool IsPlayer(const Collider* c) { return c && c->gameObject()->CompareTag("Player"); }

void Say(const char* ch, const char* en) {
    auto* mission = dynamic_cast<MissionScript*>(MissionSpecs::Running());
    if (!mission) return;
    mission->SetInfo(ch, en);
    mission->OpenInfo();
}
}  // namespace

void EnemyBaseCamp::OnTriggerEnter(Collider* other) {
    if (IsPlayer(other)) Say("躲避敌人的导弹", "Dodge the Enemy Missiles");
}

void EnemyBaseCamp::OnTriggerStay(Collider* other) {
    if (!IsPlayer(other)) return;
    // The aircraft is several colliders; the site counts its time once per frame.
    if (Time::frameCount() == lastStayFrame_) return;
    lastStayFrame_ = Time::frameCount();
    // The countdown moves only in stay calls, so it stands still while the player is outside. From
    // 0 the first stay launches and loads 6; the first later stay to find it at 0 or below
    // launches again.
    if (currentTime > 0.f) {
        currentTime -= Time::deltaTime();
    } else {
        Launch(other);
        currentTime = timeDiffrance;
    }
}

void EnemyBaseCamp::OnTriggerExit(Collider* other) {
    if (IsPlayer(other)) Say("到达标记的降落区域", "Reach the Marked Drop Zone");
}

void EnemyBaseCamp::Launch(Collider* other) {
    Transform* spawn = missileSpawn ? missileSpawn.get() : transform();
    GameObject* m = ProjectilePool::Take(MissileObject, spawn->position(), spawn->rotation());
    // A failed take is not counted in launched_, yet the caller still reloads the timer, so the
    // next try comes a full interval later.
    if (!m) return;
    ++launched_;
    ShowTrail(*m, true);
    Rigidbody* playerBody = other->attachedRigidbody();
    GameObject* root = playerBody ? playerBody->gameObject() : other->transform()->root()->gameObject();
    if (auto* em = m->GetComponent<EnemyMissile>()) {
        em->Target = root;
        em->setEnabled(true);
        if (em->rb && playerBody) em->rb->setVelocity(playerBody->velocity());
    }
}

}  // namespace contrail
