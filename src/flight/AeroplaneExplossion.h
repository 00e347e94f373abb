#pragma once
// Hit points, impacts and the explosion of the player's aircraft. Enemy bullets and missiles
// wear the aircraft down; any other collision harder than `minimumExplosion` destroys it. A
// badly damaged aircraft smokes, shakes the camera, stops levelling itself and sounds the
// alarm while airborne. The explosion happens once: freeze, wreck, failed screen, hub event,
// and the aircraft is gone.
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "flight/FlightLinks.h"

namespace engine {
struct Collision;
}

namespace contrail {

class AeroplaneCustomeController;
class InputController;
class CameraShaker;

class AeroplaneExplossion : public engine::Behaviour, public ICrashHandler {
public:
    /// Impact speed (m/s) above which any collision destroys the aircraft.
    float minimumExplosion = 10.f;
    /// At or below this many hit points the aircraft counts as badly damaged.
    int minHealth = 30;
    /// The template of the wreck left behind.
    std::string m_BurntPlane;
    /// Smoke shown while badly damaged.
    engine::Ref<engine::GameObject> damagePartical;
    /// Set by missions that handle the loss themselves: no failed screen then.
    bool isJanKiBaji = false;
    bool isMissileHitMission = false;
    bool isExplode = false;
    bool isMissileCollide = false;
    bool isBreak = false;

    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void OnCollisionEnter(const engine::Collision& collision) override;

    void Damage(int value);
    void Explosion() override;
    void BreakApply(bool value) { isBreak = value; }

    /// What one collision does, by the other collider's tag and the impact speed.
    enum class Impact { None, Bullet, Missile, Crash };
    Impact Classify(const std::string& otherTag, float impactSpeed) const;
    /// The speed a collision is judged by: into the surface for the ground and the runway (the
    /// largest closing speed over the contact normals), the whole relative speed otherwise.
    static float ImpactSpeed(const std::string& otherTag, const engine::Collision& collision);
    /// Applies one impact (the collision hook calls this; tests may too).
    void Hit(const std::string& otherTag, float impactSpeed);

    /// The wreck spawned by the explosion, while it lasts.
    engine::GameObject* wreck() const { return wreck_.get(); }

private:
    AeroplaneCustomeController* Plane();
    InputController* Controls();
    CameraShaker* Shaker();
    void Subscribe();
    void Unsubscribe();

    AeroplaneCustomeController* plane_ = nullptr;
    InputController* input_ = nullptr;
    engine::Ref<CameraShaker> shaker_;
    engine::Ref<engine::GameObject> wreck_;
    bool subscribed_ = false;
};

}  // namespace contrail
