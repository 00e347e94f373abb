#pragma once
// The weapons of a fighter: the HUD's fire buttons become shots. The gun fires one round per
// muzzle every `timeDiffranceInBullet` while held; a missile slides off its rail for a second and
// then flies; both aim at the enemy the camera's view volumes report, and the two cross-hairs
// follow it on the screen.
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace engine {
class Transform;
class Rigidbody;
}  // namespace engine

namespace contrail {

class Missile;

class FighterAeroplane : public engine::Behaviour {
public:
    static FighterAeroplane* instance;

    /// Template of one gun round.
    std::string bulletTemplate = "PlayerBullet";
    std::vector<engine::Ref<engine::Transform>> bulletSpwanPoints;
    std::vector<engine::Ref<engine::GameObject>> bulletSpwanPartical;
    float timeDiffranceInBullet = 0.5f;
    bool isLimitedMissile = true;
    engine::Ref<engine::Transform> MissileSpwanPoint;
    /// The mounted missiles in firing order (limited missiles).
    std::vector<engine::Ref<engine::GameObject>> MissileObjects;
    /// Template put on the rail for each shot of unlimited missiles.
    std::string missileTemplate = "PlayerMissile";
    int currentMissileIndex = 0;
    engine::Ref<engine::GameObject> crossHairMissile, crossHairBullet;
    float yPostionCrossHair = -1.f;  // below 0: the gun cross-hair's height when the flight starts

    bool isEnmeyFoundMissile = false;
    engine::Ref<engine::GameObject> targetMissle;
    bool isEnmeyFoundBullet = false;
    engine::Ref<engine::GameObject> targetbullet;
    bool isAimingMissile = false, isAimingBullet = false;
    bool isShootStart = false;
    float shootAnimTime = 0.f;
    engine::Ref<Missile> currentMissile;
    float bulletShootTime = 0.f;

    FighterAeroplane();
    ~FighterAeroplane() override;

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void shootMissile();
    void shootBullet();
    void EnemyFoundMissile(engine::GameObject* enemy);
    void EnemyGoneMissile(engine::GameObject* enemy);
    void EnemyFoundBullet(engine::GameObject* enemy);
    void EnemyGoneBullet(engine::GameObject* enemy);

    /// Bursts fired and missiles launched in this flight (the benchmark and tests read them).
    int bursts() const { return bursts_; }
    int missilesFired() const { return missilesFired_; }
    /// Mounted missiles still on their rails (unlimited: -1).
    int missilesLeft() const;

private:
    void CrossHairs();
    void Fire(engine::GameObject& missileObject);
    void Subscribe();
    void Unsubscribe();

    engine::Rigidbody* body_ = nullptr;
    bool subscribed_ = false;
    int bursts_ = 0;
    int missilesFired_ = 0;
};

}  // namespace contrail
