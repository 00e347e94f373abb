#include "flight/AeroplaneExplossion.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Prefab.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsTypes.h"
#include "flight/AeroplaneCustomeController.h"
#include "flight/CameraShaker.h"
#include "flight/GroundAeroplane.h"
#include "flight/HelthDameImageEffect.h"
#include "flight/InputController.h"
#include "events/Events.h"
#include "flight/FlightLinks.h"
#include "progress/PlayerPrefsHelper.h"
#include "services/SoundManager.h"
#include "services/Vibration.h"

namespace contrail {

using namespace engine;

AeroplaneCustomeController* AeroplaneExplossion::Plane() {
    if (!plane_) plane_ = GetComponent<AeroplaneCustomeController>();
    return plane_;
}

InputController* AeroplaneExplossion::Controls() {
    if (!input_) input_ = GetComponent<InputController>();
    return input_;
}

// Looked up on first use and again while the reference is empty, so a shaker that appears later is
// still found.
CameraShaker* AeroplaneExplossion::Shaker() {
    if (!shaker_) shaker_ = FindObjectOfType<CameraShaker>();
    return shaker_.get();
}

void AeroplaneExplossion::Start() {
    Plane();
    Controls();
    Subscribe();
}

void AeroplaneExplossion::OnDestroy() {
    Unsubscribe();
}

// The flag keeps BreakApply from being registered twice and tells Unsubscribe whether there is
// anything to remove.
void AeroplaneExplossion::Subscribe() {
    if (subscribed_ || !Events::_Instance) return;
    Events::_Instance->_breakDelegate.Subscribe(this, &AeroplaneExplossion::BreakApply);
    subscribed_ = true;
}

void AeroplaneExplossion::Unsubscribe() {
    if (!subscribed_) return;
    if (Events::_Instance)
        Events::_Instance->_breakDelegate.Unsubscribe(this, &AeroplaneExplossion::BreakApply);
    subscribed_ = false;
}

AeroplaneExplossion::Impact AeroplaneExplossion::Classify(const std::string& tag,
                                                          float speed) const {
    if (tag == "EnemyBullet") return Impact::Bullet;
    if (tag == "EnemyMissile") return Impact::Missile;
    // Our own rounds leave the aircraft faster than it flies; meeting one is no crash.
    if (tag == "PlayerBullet" || tag == "PlayerMissile" || tag == "PlayerBomb") return Impact::None;
    // The comparison is strict: with the default of 10, an impact at exactly 10 m/s does nothing
    // and one at 10.5 is a crash. Bullets and missiles were sorted out above, whatever their
    // speed.
    return speed > minimumExplosion ? Impact::Crash : Impact::None;
}

void AeroplaneExplossion::Hit(const std::string& tag, float speed) {
    switch (Classify(tag, speed)) {
        case Impact::Bullet:
            if (SoundManager::_Instance) SoundManager::_Instance->playBulletHitFx();
            if (HelthDameImageEffect::_instance)
                HelthDameImageEffect::_instance->bulletShootEffect();
            vibration::Hit();
            Damage(5);
            break;
        case Impact::Missile:
            // One missile's worth of damage per two seconds, however many arrive.
            if (isMissileCollide) break;
            isMissileCollide = true;
            vibration::HeavyHit();
            Damage(30);
            Invoke([this] { isMissileCollide = false; }, 2.f, "missile");
            break;
        case Impact::Crash:
            Explosion();
            break;
        case Impact::None:
            break;
    }
}

float AeroplaneExplossion::ImpactSpeed(const std::string& tag, const Collision& collision) {
    // Against the ground and the runway only the speed into the surface counts: an airframe
    // that brushes the runway (a tail dragging on the take-off roll, a wing tip on a flat
    // landing) slides along it at the whole of its ground speed without striking it.
    if ((tag != "Ground" && tag != "RunWay") || collision.contacts.empty())
        return collision.relativeVelocity.magnitude();
    float closing = 0.f;
    for (const ContactPoint& c : collision.contacts)
        closing = std::max(closing, Vector3::Dot(collision.relativeVelocity, c.normal));
    return closing;
}

void AeroplaneExplossion::OnCollisionEnter(const Collision& collision) {
    if (isExplode) return;
    GameObject* other = collision.gameObject;
    const std::string tag =
        collision.collider ? collision.collider->tag() : (other ? other->tag() : "");
    const float speed = ImpactSpeed(tag, collision);
    if (Classify(tag, speed) == Impact::Crash && (tag == "Ground" || tag == "RunWay")) {
        // The airframe can meet the surface before the sensor under it does; tell the sensor
        // what was hit so that the failed screen can say why.
        if (auto* sensor = gameObject()->GetComponentInChildren<GroundAeroplane>(true))
            sensor->EnterSurface(tag, collision.collider ? collision.collider->GetInstanceID()
                                                         : other->GetInstanceID());
        if (isExplode) return;  // the sensor's own rule already wrecked it
    }
    if (Classify(tag, speed) == Impact::Crash)
        Log::Info("aircraft hit '" + tag + "' at " + std::to_string(speed) + " m/s");
    Hit(tag, speed);
}

void AeroplaneExplossion::Damage(int value) {
    AeroplaneCustomeController* plane = Plane();
    if (!plane) return;
    plane->HEALTH -= static_cast<float>(value);
    // From 100 points, fourteen bullets leave 30, which already counts as badly damaged at the
    // default minHealth; twenty leave 0 and explode.
    if (plane->HEALTH <= static_cast<float>(minHealth)) {
        isMissileHitMission = true;
        if (CameraShaker* s = Shaker()) s->isCameraSHake = true;
        if (GameObject* smoke = damagePartical.get()) smoke->SetActive(true);
        // Move multiplies the pitch and roll angles by these gains when an input is exactly zero.
        // With both at zero a released stick no longer rights the aircraft; only the banked-turn
        // pitch term remains.
        plane->m_AutoPitchLevel = 0.f;
        plane->m_AutoRollLevel = 0.f;
    }
    if (plane->HEALTH <= 0.f) Explosion();
}

void AeroplaneExplossion::Explosion() {
    if (isExplode) return;
    isExplode = true;
    vibration::Crash();
    if (AeroplaneCustomeController* plane = Plane()) plane->Immobilize(true);

    Transform* t = transform();
    GameObject* burnt = nullptr;
    if (!m_BurntPlane.empty() && Prefabs::Exists(m_BurntPlane))
        burnt = Instantiate(m_BurntPlane, t->position(), t->rotation());
    if (!burnt) {
        // Without a wreck template the camera still needs something to look at.
        burnt = GameObject::Create("Wreck");
        burnt->transform()->SetPositionAndRotation(t->position(), t->rotation());
    }
    wreck_ = burnt;
    if (!PlayerPrefsHelper::getSound())
        for (AudioSource* s : burnt->GetComponentsInChildren<AudioSource>(true))
            s->setEnabled(false);

    // The failed screen and the running mission hear of it.
    for (IAircraftLoss* l : FindObjectsOfType<IAircraftLoss>()) l->AircraftLost(burnt, isJanKiBaji);
    if (Events::_Instance) Events::_Instance->_planeDestroyed.Raise();
    Object::Destroy(gameObject());
}

void AeroplaneExplossion::Update() {
    GameObject* smoke = damagePartical.get();
    // Without active smoke nothing is written, so the shake and alarm flags keep their values.
    if (!smoke || !smoke->activeSelf()) return;
    AeroplaneCustomeController* plane = Plane();
    InputController* input = Controls();
    // Damage switches the shake on even on the ground; there the other branch clears it again,
    // along with the alarm. A missing aircraft is treated as grounded.
    if (plane && plane->isInAir) {
        if (input) input->isDanger = true;
    } else {
        if (CameraShaker* s = Shaker()) s->isCameraSHake = false;
        if (input) input->isDanger = false;
    }
}

}  // namespace contrail
