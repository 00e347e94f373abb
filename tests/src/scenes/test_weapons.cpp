// The player's weapons and the enemy side in a bare scene: the hub, an armed aircraft and the
// real templates, stepped at a fixed 60 frames per second.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Core.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "events/Events.h"
#include "flight/AircraftSystems.h"
#include "flight/CameraFollow.h"
#include "flight/PhysicsLayers.h"
#include "missions/AeroplaneCustomAIController.h"
#include "missions/Bomb.h"
#include "missions/Bullet.h"
#include "missions/EnemyBaseCamp.h"
#include "missions/EnemyAeroplaneExplossion.h"
#include "missions/FighterAeroplane.h"
#include "missions/Homing.h"
#include "missions/Missile.h"
#include "missions/ProjectilePool.h"
#include "scenes/CombatPrefabs.h"

using namespace contrail;
using namespace engine;

namespace {

// Drives the player's and the enemy's weapons through a real engine stepped by hand. The fixture
// registers the combat prefabs and makes one event hub for each test. A test then raises hub
// events or calls component methods directly, advances whole frames with `Step` or `Seconds`, and
// reads counters, health or flags. Nothing moves between those steps, so a value read right after
// a call shows what the call did by itself, and a value read after a step shows what the frames
// did.
class Weapons : public ::testing::Test {
protected:
    // The time scale is static and is set before the engine exists, so a test that starts after
    // one which changed it still runs at normal speed.
    void SetUp() override {
        Time::setTimeScale(1.f);
        eng_ = std::make_unique<Engine>();
        RegisterCombatPrefabs();
        hub = GameObject::Create("Events")->AddComponent<Events>();
    }
    // The prefab table is static too. It is emptied here so that the next test starts with a new
    // table, without the `TestFighter` entry this one may have added.
    void TearDown() override {
        eng_.reset();
        Prefabs::Clear();
    }

    /// A fighter standing still high above nothing, with `missiles` on its wings (0: a rail).
    FighterAeroplane* Fighter(int missiles) {
        // The count is captured by value because the registered function stays in the prefab table
        // after `Fighter` has returned.
        Prefabs::Register("TestFighter", [missiles](GameObject& root) {
            root.setTag("Player");
            auto* rb = root.AddComponent<Rigidbody>();
            // Kinematic and without gravity, the aircraft keeps its place at height 2000, so the
            // enemy positions the tests give stay fixed offsets from it.
            rb->setIsKinematic(true);
            rb->setUseGravity(false);
            root.AddComponent<BoxCollider>()->setSize({1.4f, 1.4f, 8.f});
            FighterArms arms;
            arms.mountedMissiles = missiles;
            ArmFighter(root, arms);
        });
        GameObject* go = Instantiate("TestFighter", {0.f, 2000.f, 0.f});
        // One frame runs before the pointer is handed out, so the tests start with an aircraft
        // that has already been through a frame.
        Step(1);
        return go->GetComponent<FighterAeroplane>();
    }
    /// An enemy of kind 1 (unarmed) parked at `at`, facing away.
    GameObject* Enemy(Vector3 at) {
        // No frame is stepped here: the speed is zeroed before the enemy's first frame, so it
        // stays where it was put. A test that needs the enemy to have lived a frame must step by
        // itself.
        GameObject* e = Instantiate(combat::EnemyKinds[1], at);
        e->GetComponent<AeroplaneCustomAIController>()->speed = 0.f;
        return e;
    }
    void Step(int frames) {
        for (int i = 0; i < frames; ++i) eng_->Step(1.f / 60.f);
    }
    // Adding a half rounds to the nearest frame. Without it a product such as 71.99999 would be
    // cut to 71 frames instead of 72.
    void Seconds(float s) { Step(static_cast<int>(s * 60.f + 0.5f)); }
    // Rounds in flight are those the pool has made less those parked in it. The result covers the
    // player's rounds only, not those of an enemy.
    int LiveRounds() { return ProjectilePool::Made(combat::PlayerBullet) - ProjectilePool::Free(combat::PlayerBullet); }

    std::unique_ptr<Engine> eng_;
    Events* hub = nullptr;
};

// 72 frames at 60 a second are 1.2 seconds. The event is raised 72 times but only three bursts are
// counted, so the fighter itself limits the rate of fire. Three bursts from four muzzles make 12
// rounds, all still in flight because a round lives two seconds.
TEST_F(Weapons, HoldingTheGunForOnePointTwoSecondsFiresThreeBurstsOfOneRoundPerMuzzle) {
    FighterAeroplane* f = Fighter(4);
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(f->bulletSpwanPoints.size(), 4u);
    // The HUD raises the gun event every frame while the button is held.
    for (int frame = 0; frame < 72; ++frame) {
        hub->_shootBullet.Raise();
        Step(1);
    }
    EXPECT_EQ(f->bursts(), 3);
    EXPECT_EQ(LiveRounds(), 12);
    // Rounds live two seconds and go back to the pool, which then serves the next bursts.
    Seconds(2.5f);
    EXPECT_EQ(LiveRounds(), 0);
    // The total is noted while the 12 rounds are parked. One more second of fire must be served
    // from them, so a higher total would mean that the pool built rounds it did not need.
    const int made = ProjectilePool::Made(combat::PlayerBullet);
    for (int frame = 0; frame < 60; ++frame) {
        hub->_shootBullet.Raise();
        Step(1);
    }
    EXPECT_EQ(ProjectilePool::Made(combat::PlayerBullet), made);
}

TEST_F(Weapons, ASecondMissilePressDuringTheSlideIsIgnoredNotQueued) {
    FighterAeroplane* f = Fighter(4);
    hub->_shootMissle.Raise();
    EXPECT_TRUE(f->isShootStart);
    Seconds(0.5f);
    hub->_shootMissle.Raise();
    EXPECT_EQ(f->missilesFired(), 1);
    EXPECT_EQ(f->currentMissileIndex, 1);
    Seconds(0.7f);  // the slide is over: nothing was queued
    EXPECT_FALSE(f->isShootStart);
    EXPECT_EQ(f->missilesFired(), 1);
    hub->_shootMissle.Raise();
    EXPECT_EQ(f->missilesFired(), 2);
}

// The presses are 1.2 seconds apart, so each comes after the slide of the one before. The fifth is
// therefore refused because the index has reached 4, the number mounted, and not because a slide
// is running.
TEST_F(Weapons, TheFifthPressWithFourMountedMissilesDoesNothing) {
    FighterAeroplane* f = Fighter(4);
    for (int press = 0; press < 5; ++press) {
        hub->_shootMissle.Raise();
        Seconds(1.2f);
    }
    EXPECT_EQ(f->missilesFired(), 4);
    EXPECT_EQ(f->currentMissileIndex, 4);
    EXPECT_EQ(f->missilesLeft(), 0);
}

// Mounting no missiles is what makes the supply unlimited, as the assertion on `isLimitedMissile`
// confirms. Six presses go past the four that a full set of wings would allow.
TEST_F(Weapons, UnlimitedMissilesComeFromTheRailWithoutEnd) {
    FighterAeroplane* f = Fighter(0);
    ASSERT_FALSE(f->isLimitedMissile);
    for (int press = 0; press < 6; ++press) {
        hub->_shootMissle.Raise();
        Seconds(1.2f);
    }
    EXPECT_EQ(f->missilesFired(), 6);
}

TEST_F(Weapons, AMissileWithNoTargetFliesStraightAndExplodesAfterTenSeconds) {
    FighterAeroplane* f = Fighter(4);
    // The reference is taken before the launch because the missile destroys itself later. It then
    // reads as false, where a plain pointer would be left pointing at a destroyed object.
    Ref<GameObject> m = f->MissileObjects[0];
    hub->_shootMissle.Raise();
    // The slide takes one second, so the missile has flown 0.1 seconds here. Another 9.7 makes
    // 9.8, just short of its ten, and the last 0.5 takes it to 10.3, when it must be gone.
    Seconds(1.1f);
    ASSERT_TRUE(m);
    Missile* missile = m->GetComponent<Missile>();
    ASSERT_TRUE(missile->isMissileLaunch);
    const Vector3 heading = m->transform()->forward();
    Seconds(9.7f);  // 9.8 s flown since the slide ended
    ASSERT_TRUE(m) << "gone before its time";
    // A dot product above 0.9999 allows a drift of less than one degree from the heading at
    // launch.
    EXPECT_GT(Vector3::Dot(heading, m->transform()->forward()), 0.9999f);
    EXPECT_GT(m->transform()->position().z, 1000.f);
    Seconds(0.5f);
    EXPECT_FALSE(m);
}

TEST_F(Weapons, AMissileLockedOnAnEnemyTurnsOntoItAndStrikesForThirty) {
    FighterAeroplane* f = Fighter(4);
    // Well off the nose to the right and a little up: the homing law must swing it round.
    GameObject* e = Enemy({300.f, 2050.f, 500.f});
    auto* ai = e->GetComponent<AeroplaneCustomAIController>();
    // The test reports the enemy itself, in place of the camera's view. The frame after it lets
    // the fighter turn the report into an aim before the press.
    f->EnemyFoundMissile(e);
    Step(1);
    ASSERT_TRUE(f->isAimingMissile);
    hub->_shootMissle.Raise();
    int destroyed = 0;
    hub->_enemyDestroy.Subscribe(this, "count", [&] { ++destroyed; });
    // The loop stops at the first loss of health, so just one hit is measured: 100 less 30 is 70.
    // The limit of 480 frames, eight seconds, keeps a missile that misses from hanging the test.
    for (int i = 0; i < 60 * 8 && ai->HelthBar == 100.f; ++i) Step(1);
    EXPECT_FLOAT_EQ(ai->HelthBar, 70.f);
    EXPECT_EQ(destroyed, 0);
}

TEST_F(Weapons, GunRoundsHomeOnTheEnemyInTheGunViewForFiveEach) {
    FighterAeroplane* f = Fighter(4);
    GameObject* e = Enemy({40.f, 2010.f, 250.f});
    auto* ai = e->GetComponent<AeroplaneCustomAIController>();
    f->EnemyFoundBullet(e);
    hub->_shootBullet.Raise();
    // The whole burst leaves during the event, before any frame. Four rounds at five each take 20
    // from the enemy's 100, so the 80 below can only be met if none of them misses.
    EXPECT_EQ(LiveRounds(), 4);
    Seconds(1.f);
    EXPECT_FLOAT_EQ(ai->HelthBar, 80.f);  // every round of the burst
}

TEST_F(Weapons, RoundsFromThePoolHitAsFreshOnesDo) {
    FighterAeroplane* f = Fighter(4);
    // A first burst into the empty sky, then its rounds are parked again.
    hub->_shootBullet.Raise();
    Seconds(2.5f);
    ASSERT_EQ(LiveRounds(), 0);
    const int made = ProjectilePool::Made(combat::PlayerBullet);
    // The enemy is made after the first burst has been parked, so that burst cannot have hurt it.
    // The second burst has to drop whatever the rounds kept from their first flight without a
    // target, and the unchanged total proves that they are the same rounds.
    GameObject* e = Enemy({40.f, 2010.f, 250.f});
    auto* ai = e->GetComponent<AeroplaneCustomAIController>();
    f->EnemyFoundBullet(e);
    hub->_shootBullet.Raise();
    Seconds(1.f);
    EXPECT_EQ(ProjectilePool::Made(combat::PlayerBullet), made);
    EXPECT_FLOAT_EQ(ai->HelthBar, 80.f);
}

// Targets are compared by name and not by identity: `twin` is another object but clears the target
// set from `a`, while `other` has a different name and leaves it alone. The missile and gun views
// keep separate state, so both are tried.
TEST_F(Weapons, ALookAlikeLeavingTheViewClearsTheTargetByName) {
    FighterAeroplane* f = Fighter(4);
    GameObject* a = GameObject::Create("Bandit");
    GameObject* twin = GameObject::Create("Bandit");
    GameObject* other = GameObject::Create("Bogey");
    f->EnemyFoundMissile(a);
    f->EnemyGoneMissile(other);
    EXPECT_TRUE(f->isEnmeyFoundMissile);
    f->EnemyGoneMissile(twin);
    EXPECT_FALSE(f->isEnmeyFoundMissile);
    EXPECT_FALSE(f->targetMissle);
    f->EnemyFoundBullet(a);
    f->EnemyGoneBullet(twin);
    EXPECT_FALSE(f->isEnmeyFoundBullet);
}

TEST_F(Weapons, ATargetDestroyedUnderTheCrossHairClearsTheFoundStateNextFrame) {
    FighterAeroplane* f = Fighter(4);
    GameObject* e = GameObject::Create("Bandit");
    f->EnemyFoundMissile(e);
    f->EnemyFoundBullet(e);
    Step(1);
    // No call reports that the target has left the view, so the fighter has to notice by itself
    // that the object is gone and clear both flags.
    Object::Destroy(e);
    Step(2);
    EXPECT_FALSE(f->isEnmeyFoundMissile);
    EXPECT_FALSE(f->isEnmeyFoundBullet);
}

// One row of the damage table: the hits in order and the outcome expected. `health` is compared
// only when `destroyedAfter` is 0, so its value in the other rows has no effect.
struct DamageCase {
    const char* name;
    // Each hit is a tag and the strength of the impact. For the player's shots the tag alone sets
    // the damage: a missile takes 30 at strength 400 and at 150. For the ground the strength
    // decides.
    std::vector<std::pair<std::string, float>> hits;
    int destroyedAfter;  // hit (1-based) that destroys it; 0: survives them all
    float health;        // health after the hits when it survives
};

class EnemyDamage : public Weapons, public ::testing::WithParamInterface<DamageCase> {};

TEST_P(EnemyDamage, HealthFallsByTagAndTheEndComesWithTheHitThatEmptiesIt) {
    const DamageCase& c = GetParam();
    GameObject* e = Enemy({0.f, 3000.f, 0.f});
    Ref<GameObject> ref = e;
    auto* ai = e->GetComponent<AeroplaneCustomAIController>();
    auto* boom = e->GetComponent<EnemyAeroplaneExplossion>();
    int raised = 0;
    hub->_enemyDestroy.Subscribe(this, "count", [&] { ++raised; });
    Step(1);
    int destroyedAt = 0;
    for (size_t i = 0; i < c.hits.size(); ++i) {
        boom->Hit(c.hits[i].first, c.hits[i].second);
        // The flag is read after each hit and only the first index is kept, counted from 1. The
        // enemy must outlast the call to `Hit` for this read, so its removal is checked only after
        // the next frame.
        if (boom->destroyed && !destroyedAt) destroyedAt = static_cast<int>(i) + 1;
    }
    Step(1);
    EXPECT_EQ(destroyedAt, c.destroyedAfter);
    if (c.destroyedAfter) {
        EXPECT_FALSE(ref);
        // The hub must hear of the loss exactly once, however many hits came before it.
        EXPECT_EQ(raised, 1);
    } else {
        ASSERT_TRUE(ref);
        EXPECT_FLOAT_EQ(ai->HelthBar, c.health);
        EXPECT_EQ(raised, 0);
    }
}

std::vector<std::pair<std::string, float>> Repeat(const std::string& tag, int n) {
    return std::vector<std::pair<std::string, float>>(static_cast<size_t>(n), {tag, 400.f});
}

// Six rounds take 30 and two missiles 60, leaving 10. The ninth hit brings that to 5 and the tenth
// to 0, so damage of both kinds must add up in one health value.
std::vector<std::pair<std::string, float>> Mixed() {
    auto v = Repeat("PlayerBullet", 6);
    for (int i = 0; i < 2; ++i) v.push_back({"PlayerMissile", 150.f});
    v.push_back({"PlayerBullet", 400.f});
    v.push_back({"PlayerBullet", 400.f});
    return v;
}

// Nineteen rounds take 95 and leave 5, and the twentieth destroys. Three missiles leave 10, so a
// fourth is needed. Ground contact does nothing at exactly 10 and destroys at 10.5, so the limit
// itself is survived. The row names become test names and may hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Table, EnemyDamage,
    ::testing::Values(DamageCase{"TwentyRounds", Repeat("PlayerBullet", 20), 20, 0.f},
                      DamageCase{"NineteenRounds", Repeat("PlayerBullet", 19), 0, 5.f},
                      DamageCase{"FourMissiles", Repeat("PlayerMissile", 4), 4, 0.f},
                      DamageCase{"SixRoundsTwoMissilesThenTwoMore", Mixed(), 10, 0.f},
                      DamageCase{"GroundAtTen", {{"Ground", 10.f}}, 0, 100.f},
                      DamageCase{"GroundAboveTen", {{"Ground", 10.5f}}, 1, 0.f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Weapons, AnEnemyFiresABurstEveryPointThreeSecondsAtAPlayerInItsGunView) {
    GameObject* player = GameObject::Create("Player");
    player->setTag("Player");
    auto* rb = player->AddComponent<Rigidbody>();
    rb->setIsKinematic(true);
    player->AddComponent<BoxCollider>()->setSize({10.f, 2.f, 8.f});
    player->transform()->setPosition({0.f, 2000.f, 200.f});
    GameObject* e = Instantiate(combat::EnemyKinds[0], {0.f, 2000.f, 0.f});
    auto* ai = e->GetComponent<AeroplaneCustomAIController>();
    // With its speed at zero the enemy stays 200 behind the player, who remains in its gun view
    // for the whole second. Bursts at about 0, 0.3, 0.6 and 0.9 seconds make the four expected, so
    // the first must come almost at once.
    ai->speed = 0.f;
    ai->isMissileShoot = false;
    Seconds(1.f);
    EXPECT_EQ(ai->burstsFired(), 4);
    EXPECT_EQ(ai->missilesLaunched(), 0);
    // It chases: the player inside the wide volume is its target.
    EXPECT_EQ(ai->m_Target.get(), player->transform());
}

TEST_F(Weapons, AnEnemyWithBothWeaponsOffNeverFiresButStillChases) {
    GameObject* player = GameObject::Create("Player");
    player->setTag("Player");
    player->AddComponent<Rigidbody>()->setIsKinematic(true);
    player->AddComponent<BoxCollider>()->setSize({10.f, 2.f, 8.f});
    player->transform()->setPosition({0.f, 2000.f, 300.f});
    GameObject* e = Instantiate(combat::EnemyKinds[0], {0.f, 2000.f, 0.f});
    auto* ai = e->GetComponent<AeroplaneCustomAIController>();
    // Both switches are off before the first frame, so not even an opening burst may leave.
    // Finding the target does not depend on them.
    ai->isBulletShoot = ai->isMissileShoot = false;
    ai->speed = 0.f;
    Seconds(2.f);
    EXPECT_EQ(ai->burstsFired() + ai->missilesLaunched(), 0);
    EXPECT_EQ(ai->m_Target.get(), player->transform());
}

TEST_F(Weapons, AMissileSiteFiresAtOnceThenEveryIntervalWhileThePlayerIsInRange) {
    GameObject* site = Instantiate(combat::MissileSite, {0.f, 40.f, 0.f});
    auto* camp = site->GetComponentInChildren<EnemyBaseCamp>();
    ASSERT_NE(camp, nullptr);
    // The interval is set before any frame has run. Launches then fall at about 0 and 2 seconds,
    // which gives one by 0.5 and two by 2.5. The five seconds out of range would have had time for
    // two more.
    camp->timeDiffrance = 2.f;
    GameObject* player = GameObject::Create("Player");
    player->setTag("Player");
    player->AddComponent<Rigidbody>()->setIsKinematic(true);
    player->AddComponent<BoxCollider>()->setSize({10.f, 2.f, 8.f});
    player->transform()->setPosition({0.f, 400.f, 300.f});
    Seconds(0.5f);
    EXPECT_EQ(camp->launched(), 1);
    Seconds(2.f);
    EXPECT_EQ(camp->launched(), 2);
    // Out of range, it holds its fire.
    player->transform()->setPosition({5000.f, 400.f, 0.f});
    Seconds(5.f);
    EXPECT_EQ(camp->launched(), 2);
}

TEST_F(Weapons, TheControllerTurnsTheNoseOntoItsTargetAndHoldsItsSpeed) {
    GameObject* target = GameObject::Create("Target");
    target->transform()->setPosition({-2000.f, 1000.f, 0.f});
    GameObject* e = Instantiate(combat::EnemyKinds[1], {0.f, 1000.f, 0.f});
    auto* ai = e->GetComponent<AeroplaneCustomAIController>();
    // The target is given directly and lies straight to the left, so the nose must swing through
    // about a right angle. The direction is worked out again at the end because the enemy has
    // flown on meanwhile, and 0.99 allows about eight degrees of error.
    ai->SetTarget(target->transform());
    ai->speed = 40.f;
    ai->rotationSpeed = 1.f;
    Seconds(6.f);
    const Vector3 to = (target->transform()->position() - e->transform()->position()).normalized();
    EXPECT_GT(Vector3::Dot(e->transform()->forward(), to), 0.99f);
    EXPECT_NEAR(ai->body()->velocity().magnitude(), 40.f, 0.5f);
}

TEST_F(Weapons, ABombGoesOffOnlyOnAHardEnoughImpactAndPushesWhatIsNear) {
    GameObject* crate = GameObject::Create("Crate");
    auto* crateBody = crate->AddComponent<Rigidbody>();
    // Neither body has gravity, so the blast is the only thing that can set the crate moving. It
    // stands on the positive x side of the bomb, which is why being pushed away reads as a
    // positive x velocity.
    crateBody->setUseGravity(false);
    crate->AddComponent<BoxCollider>()->setSize({2.f, 2.f, 2.f});
    crate->transform()->setPosition({10.f, 500.f, 0.f});
    GameObject* b = Instantiate(combat::PlayerBomb, {0.f, 500.f, 0.f});
    b->GetComponent<Rigidbody>()->setUseGravity(false);
    Ref<GameObject> ref = b;
    Bomb* bomb = b->GetComponent<Bomb>();
    Step(1);
    // Half a unit below the limit must leave the bomb whole, and the limit itself must set it off.
    // The flag changes within the call, while the object goes in the frames after it.
    bomb->Impact(bomb->minmmumExplosionForce - 0.5f);
    Step(1);
    EXPECT_TRUE(ref);
    EXPECT_FALSE(bomb->isExploded);
    bomb->Impact(bomb->minmmumExplosionForce);
    EXPECT_TRUE(bomb->isExploded);
    Step(2);
    EXPECT_FALSE(ref);
    EXPECT_GT(crateBody->velocity().x, 0.f);
}

// Homing shots aim at the target's own capsule, never a missile on its pylons. The capsule is
// found once and kept, so the aim must follow the target's model when it changes.
TEST_F(Weapons, TheAimPointFollowsTheTargetsOwnCapsuleThroughChangesToItsModel) {
    GameObject* target = GameObject::Create("Target");
    target->transform()->setPosition({0.f, 1000.f, 0.f});
    GameObject* pylon = GameObject::Create("Pylon", target->transform());
    // The pylon's capsule is made first and lies under the same target, so only its layer keeps it
    // from being chosen. Were it picked, the aim would be 3 to the side and not 1 up.
    pylon->setLayer(layers::Shots);
    pylon->transform()->setLocalPosition({3.f, 0.f, 0.f});
    pylon->AddComponent<CapsuleCollider>();
    GameObject* body = GameObject::Create("Body", target->transform());
    body->transform()->setLocalPosition({0.f, 1.f, 0.f});
    body->AddComponent<CapsuleCollider>();
    Step(1);
    EXPECT_LT(Vector3::Distance(homing::AimPoint(*target), {0.f, 1001.f, 0.f}), 1e-3f);
    target->transform()->setPosition({50.f, 1000.f, 0.f});
    // No frame runs between the move and the check, so the position must be read afresh even
    // though the capsule is remembered.
    EXPECT_LT(Vector3::Distance(homing::AimPoint(*target), {50.f, 1001.f, 0.f}), 1e-3f) << "it moves along";

    Object::Destroy(body);
    Step(1);
    EXPECT_LT(Vector3::Distance(homing::AimPoint(*target), {50.f, 1000.f, 0.f}), 1e-3f)
        << "without a capsule of its own, the target's origin";
    GameObject* rebuilt = GameObject::Create("Rebuilt", target->transform());
    rebuilt->transform()->setLocalPosition({0.f, 2.f, 0.f});
    rebuilt->AddComponent<CapsuleCollider>();
    // The earlier search ended with no capsule. That result must not be remembered for good, or
    // the new one would go unseen.
    EXPECT_LT(Vector3::Distance(homing::AimPoint(*target), {50.f, 1002.f, 0.f}), 1e-3f) << "a new capsule is found";
    rebuilt->setLayer(layers::Shots);
    EXPECT_LT(Vector3::Distance(homing::AimPoint(*target), {50.f, 1000.f, 0.f}), 1e-3f);
    rebuilt->setLayer(layers::Default);
    rebuilt->SetActive(false);
    EXPECT_LT(Vector3::Distance(homing::AimPoint(*target), {50.f, 1000.f, 0.f}), 1e-3f) << "switched off, not there";
    rebuilt->SetActive(true);
    // The pylon is detached before its layer changes, so it is never an ordinary part of the
    // target. Afterwards its layer no longer excludes it, only the missing parent does.
    pylon->transform()->SetParent(nullptr);  // the missile leaves the rail
    pylon->setLayer(layers::Default);
    EXPECT_LT(Vector3::Distance(homing::AimPoint(*target), {50.f, 1002.f, 0.f}), 1e-3f);
}

// The player's weapon views are long boxes ahead of the lens that always hold the player's own
// aircraft and sweep over whatever lies ahead; they meet enemy aircraft and nothing else.
class HeardTriggers : public Behaviour {
public:
    int heard = 0;
    // Every contact counts, whatever it is with, so a count of zero means that the object met no
    // trigger at all.
    void OnTriggerEnter(Collider*) override { ++heard; }
};

TEST_F(Weapons, TheWeaponViewsMeetEnemyAircraftAndNothingElse) {
    CameraFollow* rig = BuildCameraRig({});
    ASSERT_TRUE(rig->weaponViews);
    rig->weaponViews->SetActive(true);
    // Makes a solid or trigger box, with or without a body, that counts its contacts. All three
    // lie along the line of the views, so it is not distance that keeps them unheard.
    auto thing = [](const char* name, Vector3 at, bool trigger, bool body) {
        GameObject* go = GameObject::Create(name);
        go->transform()->setPosition(at);
        if (body) go->AddComponent<Rigidbody>()->setIsKinematic(true);
        auto* box = go->AddComponent<BoxCollider>();
        box->setSize({4.f, 4.f, 4.f});
        box->setIsTrigger(trigger);
        return go->AddComponent<HeardTriggers>();
    };
    HeardTriggers* own = thing("Player aircraft", {0.f, 0.f, 30.f}, false, true);
    own->gameObject()->setTag("Player");
    HeardTriggers* runway = thing("Runway", {0.f, -3.f, 120.f}, false, false);
    HeardTriggers* star = thing("Star", {0.f, 0.f, 200.f}, true, false);
    GameObject* enemy = Enemy({0.f, 0.f, 400.f});
    std::vector<std::string> seen;
    hub->_enemyFound.Subscribe(this, "t", [&](GameObject* g) { seen.push_back("missile " + g->name()); });
    hub->_enemyFoundForBullet.Subscribe(this, "t", [&](GameObject* g) { seen.push_back("gun " + g->name()); });
    Step(3);
    // The order in which physics reports contacts is not part of the test, so the names are
    // sorted. The exact comparison also fails if anything else is reported, or if a collider is
    // reported twice.
    std::sort(seen.begin(), seen.end());
    const std::string name = enemy->name();
    EXPECT_EQ(seen, (std::vector<std::string>{"gun " + name, "gun " + name, "missile " + name, "missile " + name}))
        << "both views see the enemy's body and wings";
    EXPECT_EQ(own->heard, 0) << "the views hold the player's own aircraft";
    EXPECT_EQ(runway->heard, 0);
    EXPECT_EQ(star->heard, 0);
}

}  // namespace
