#pragma once
// Flies a scripted aircraft: it turns its nose towards `m_Target` (a waypoint tracker's target,
// the player, another aircraft) by the homing law and holds `speed` along its nose. Hostile ones
// also fire while the player is in their view volumes (see EnemyVolumes.h). The same controller
// flies the enemies, the tanker, the plane to follow, the fleeing plane and the empty aircraft
// of an ejection.
//
// For a mission: put it on an object with a non-kinematic Rigidbody (gravity off), give it a
// target (SetTarget, or `isFollowPlayer` for the player's aircraft) and a `speed`; read
// `HelthBar` (0..100). `rotationSpeed` is the turn gain: at 1, a target 90 degrees off turns the
// nose at 1 radian per second.
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace engine {
class Image;
class Rigidbody;
class Transform;
}  // namespace engine

namespace contrail {

class AeroplaneCustomAIController : public engine::Behaviour {
public:
    float HelthBar = 100.f;
    engine::Ref<engine::GameObject> soundObject;
    bool isFollowPlayer = false;
    engine::Ref<engine::Transform> m_Target;
    float speed = 50.f;
    bool isLerpInSpeed = false;
    float currentSpeed = 0.f;
    float rotationSpeed = 1.f;

    bool isMissileShoot = false;
    /// The mounted missile whose pose the launches copy; `missileTemplate` is what is launched.
    engine::Ref<engine::Transform> missile;
    std::string missileTemplate = "EnemyMissile";
    float missileLaunchTime = 4.f;
    bool isBulletShoot = false;
    std::vector<engine::Ref<engine::Transform>> bulletSpwanPoints;
    std::string bulletTemplate = "EnemyBullet";
    float timeDiffranceInBullet = 0.3f;
    engine::Ref<engine::Image> HelthBarImage;
    float leftMissileTime = 0.f;
    float leftTimeDiffranceInBullet = 0.f;

    void SetTarget(engine::Transform* target) { m_Target = target; }

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void FixedUpdate() override;
    void soundStateChange();

    /// Called by the missile view while the player is in it.
    void TryLaunchMissile(engine::GameObject& player);
    /// Called by the gun view while the player is in it; `aim` is the player's capsule object.
    void TryFireBurst(engine::GameObject& aim);

    engine::Rigidbody* body() const { return body_; }
    int missilesLaunched() const { return missiles_; }
    int burstsFired() const { return bursts_; }

private:
    engine::Rigidbody* body_ = nullptr;
    bool subscribed_ = false;
    int missiles_ = 0;
    int bursts_ = 0;
};

}  // namespace contrail
