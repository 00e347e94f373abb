#pragma once
// The autopilot's fighting hands: on top of the robot pilot's steering it picks the nearest
// enemy it can see, turns onto it (leading it a little), holds the gun button while the enemy
// sits in front of the nose, presses the missile button when the lock ring is on the enemy, and
// breaks off upwards when the ground comes close. It touches only what a player has: the
// steering through the robot pilot's route, and the HUD's fire buttons.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
}

namespace contrail {

class Autopilot;
class GamePlayManager;

class CombatPilot : public engine::Behaviour {
public:
    engine::Ref<Autopilot> pilot;
    float cruiseSpeed = 80.f;
    /// Metres above the ground under which it climbs away whatever it is chasing.
    float floor = 140.f;
    /// Where it circles while no enemy is in sight.
    engine::Vector3 holdAt;
    /// The gun is held while an enemy is this close to the nose (degrees) and in range (m).
    float gunCone = 14.f, gunRange = 650.f;
    float missileRange = 1100.f;
    /// Metres at which it turns away from an enemy rather than into it.
    float breakOff = 240.f;
    /// On an enemy's tail it may close to this many metres before it breaks off.
    float tailClose = 90.f;
    /// Metres above the enemy it aims its pass.
    float passAbove = 20.f;
    /// It flies on straight after a pass until this far (m) or this long (s), then comes round.
    float extendTo = 850.f, maxExtend = 14.f;
    /// Degrees of bank it allows itself in a fight.
    float combatBank = 72.f;
    /// Metres per second it climbs or sinks at most in a fight.
    float combatClimbRate = 22.f;
    /// Seconds between missile presses, so that each one leaves its rail first.
    float missileInterval = 2.5f;
    /// Whether the aircraft is hunting now (false: a mission of its own is flying it).
    bool hunting = true;

    /// A bombing run instead of a fight: over each ground target on the radar, the action
    /// button drops a bomb.
    bool bombing = false;
    float bombHeight = 150.f, bombSpeed = 62.f, dropRadius = 35.f;

    /// The beacon pointer counts as in the middle this close to it (canvas units).
    float beaconAim = 10.f;

    void FixedUpdate() override;
    void Update() override;
    int actionPresses() const { return actionPresses_; }
    void OnDisable() override;

    /// The nearest enemy aircraft in the scene (tag "Enemy", with a rigid body), or null.
    /// The nearest enemy aircraft on the radar, or null.
    engine::GameObject* NearestEnemy() const;
    int gunPresses() const { return gunPresses_; }
    int missilePresses() const { return missilePresses_; }

    /// The nearest ground target on the radar that still stands, or null.
    engine::GameObject* NearestTarget() const;
    int drops() const { return drops_; }

private:
    void Gun(GamePlayManager& gpm, bool down);
    void Bomb(GamePlayManager& gpm, Autopilot& ap, float dt);
    int drops_ = 0;
    int actionPresses_ = 0;
    float sinceDrop_ = 99.f;
    bool started_ = false;
    bool extending_ = false;
    float extendTime_ = 0.f;
    engine::Vector3 extendDir_;
    bool gunDown_ = false;
    float sinceMissile_ = 99.f;
    int gunPresses_ = 0;
    int missilePresses_ = 0;
};

}  // namespace contrail
