/*
 * Builds in code the prefabs a combat mission instantiates by name, from rounds and missiles to
 * enemy aircraft and their pointers, and fits weapons to the player's fighter. The prefabs must be
 * registered before they are instantiated: BuildEnemySide sees to that itself, while ArmFighter
 * counts on it when it mounts missiles. Small helpers share physics and looks, so a change to
 * ShotBody or MissileBody reaches the weapons of both sides. BuildEnemy makes each enemy from a
 * row of kKinds and ties its parts together through one AI component and one waypoint target.
 */
#include "scenes/CombatPrefabs.h"

#include <cmath>

#include "art/AircraftArt.h"
#include "art/ArtCommon.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshBuilder.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "flight/PhysicsLayers.h"
#include "flight/WayPointTracker.h"
#include "flightscene/Minimap.h"
#include "flightscene/ObjectivePointer.h"
#include "missions/AeroplaneCustomAIController.h"
#include "missions/Bomb.h"
#include "missions/Bullet.h"
#include "missions/EnemyAeroplaneExplossion.h"
#include "missions/EnemyBaseCamp.h"
#include "missions/EnemyBullet.h"
#include "missions/EnemyMissile.h"
#include "missions/EnemyVolumes.h"
#include "missions/Enemys.h"
#include "missions/FighterAeroplane.h"
#include "missions/Missile.h"
#include "missions/PooledEffect.h"
#include "missions/ProjectilePool.h"

namespace contrail {

using namespace engine;

namespace {

GameObject* Child(const char* name, Transform* parent, Vector3 at = {}) {
    GameObject* go = GameObject::Create(name, parent);
    go->transform()->setLocalPosition(at);
    return go;
}

/// A mesh laid along +z (the builders make cylinders and cones along +y).
GameObject* AlongZ(const char* name, std::shared_ptr<Mesh> mesh, Transform* parent, Vector3 at = {}) {
    GameObject* go = art::MeshObject(name, std::move(mesh), art::VertexColourMaterial(), parent);
    go->transform()->setLocalPosition(at);
    // A quarter turn about x carries the mesh's +y to +z, so `at` places its base. The missile
    // body, 2.6 long and placed at z = -1.3, ends at 1.3, where the nose cone begins.
    go->transform()->setLocalRotation(Quaternion::Euler(90.f, 0.f, 0.f));
    return go;
}

// Without gravity or drag a shot keeps the velocity it is given. The body is returned so that
// MissileBody can adjust it further.
Rigidbody* ShotBody(GameObject& root, float mass) {
    // Rounds of one burst converge on their target; they must not strike each other.
    root.setLayer(layers::Shots);
    auto* rb = root.AddComponent<Rigidbody>();
    rb->setMass(mass);
    rb->setUseGravity(false);
    rb->setDrag(0.f);
    rb->setAngularDrag(0.f);
    // A fast shot can cover more than its own length in one physics step; continuous detection
    // catches what it would otherwise step over.
    rb->setCollisionDetectionMode(CollisionDetectionMode::Continuous);
    return rb;
}

CapsuleCollider* ShotCapsule(GameObject& root, float radius, float length) {
    auto* c = root.AddComponent<CapsuleCollider>();
    // Direction 2 is the z axis (0 is x, 1 is y), the axis the shot meshes are laid along.
    c->setDirection(2);
    c->setRadius(radius);
    c->setHeight(length);
    return c;
}

void Trail(GameObject& root, Color c, float width, float seconds) {
    GameObject* t = Child("Trail", root.transform(), {0.f, 0.f, -1.2f});
    auto* tr = t->AddComponent<TrailRenderer>();
    tr->time = seconds;
    tr->startWidth = width;
    // The streak widens and fades toward its old end: a width of 0.5 grows to 1.25, while the
    // colour keeps its hue and loses its alpha.
    tr->endWidth = width * 2.5f;
    tr->minVertexDistance = 2.f;
    tr->setStartColor(c);
    tr->setEndColor(Color{c.r, c.g, c.b, 0.f});
    // Starts inactive, so a mounted or parked missile draws no streak until this child is switched
    // on.
    t->SetActive(false);
}

// The capsule's radius of 0.25 is larger than the drawn tracer's 0.09, so a round that seems to
// pass just beside its target can still hit.
void Round(GameObject& root, const char* tag, Color c) {
    root.setTag(tag);
    ShotBody(root, 0.05f);
    ShotCapsule(root, 0.25f, 2.2f);
    AlongZ("Tracer", Shapes::Cylinder(0.09f, 2.4f, 5, c), root.transform(), {0.f, 0.f, -1.2f});
}

// Starts inert, kinematic and with its capsule off, so it can hang under a wing without falling
// away or striking the aircraft that carries it. The player's prefab keeps this state; the enemy's
// undoes both right after the call.
void MissileBody(GameObject& root, const char* tag, Color band) {
    root.setTag(tag);
    auto* rb = ShotBody(root, 80.f);
    rb->setIsKinematic(true);
    rb->setMaxAngularVelocity(20.f);
    auto* cap = ShotCapsule(root, 0.22f, 3.0f);
    cap->setEnabled(false);
    AlongZ("Body", Shapes::Cylinder(0.16f, 2.6f, 8, art::Palette::White()), root.transform(), {0.f, 0.f, -1.3f});
    AlongZ("Nose", Shapes::Cone(0.16f, 0.5f, 8, band), root.transform(), {0.f, 0.f, 1.3f});
    GameObject* fins = art::MeshObject("Fins", Shapes::Box({0.8f, 0.04f, 0.4f}, art::Palette::Grey()),
                                       art::VertexColourMaterial(), root.transform());
    fins->transform()->setLocalPosition({0.f, 0.f, -1.1f});
}

/// A ball of fire that swells and goes back to its pool.
void Burst(GameObject& root, float radius, Color c, float seconds) {
    art::MeshObject("Fire", Shapes::Sphere(radius, 1, c), art::VertexColourMaterial(), root.transform());
    root.AddComponent<PooledEffect>()->lifetime = seconds;
}

/// Rolls an enemy's look into its turns: the controller turns the body flat, a pilot banks.
class BankIntoTurn : public Behaviour {
public:
    Ref<Rigidbody> body;
    float bank = 0.f;
    void Update() override {
        Rigidbody* rb = body.get();
        // With no body to read, the look keeps its last bank.
        if (!rb) return;
        // Measured about the body's own up axis, so pitching does not count as turning.
        const float yawRate = Vector3::Dot(rb->angularVelocity(), rb->transform()->up());
        // A yaw rate of 0.2 asks for a bank of -22 degrees; beyond about 0.64 the clamp holds it
        // at 70. Each frame closes dt * 3 of the gap, 5% at 60 frames a second, so the roll eases
        // in instead of snapping.
        bank = Mathf::Lerp(bank, Mathf::Clamp(-yawRate * 110.f, -70.f, 70.f), Time::deltaTime() * 3.f);
        // Only this child rolls; the colliders and muzzles hang from the root and keep the
        // attitude the controller gave them.
        transform()->setLocalRotation(Quaternion::Euler(0.f, 0.f, bank));
    }
};

// What sets one enemy apart from another; hull size, mass and sensing volumes are written into
// BuildEnemy. Colours are 0xRRGGBB.
struct EnemyKind {
    uint32_t body, accent;
    float speed, rotationSpeed;
    bool gun, missiles;
    float missileInterval;
};

// The order matters: a row's index is the `kind` given to BuildEnemy, where 1 chooses the drone's
// name and 2 adds the lights, and it pairs the row with the same entry of combat::EnemyKinds.
const EnemyKind kKinds[] = {
    // The day fighter: faster turns than the drone, a gun and missiles.
    {0x6B2E2E, 0x1B1B1E, 48.f, 0.2f, true, true, 6.f},
    // The target drone: slow, wide turns, unarmed.
    {0xF28C28, 0xF5F5F0, 42.f, 0.3f, false, false, 4.f},
    // The night fighter: dark, with bright lights so it can be found.
    {0x24262E, 0xE23B2E, 46.f, 0.2f, true, true, 7.f},
};

// Physics and weapons go on the root and the look on a child that banks. `kind` must be the index
// of `k`. A plane that is not hostile returns early, with its map marker but without the four
// sensing volumes.
void BuildEnemy(GameObject& root, const EnemyKind& k, int kind, bool hostile = true) {
    // Named first, because the waypoint target further down takes its name from the root.
    root.setName(!hostile ? "Fleeing Plane" : kind == 1 ? "Target Drone" : "Enemy Fighter");
    root.setTag("Enemy");
    root.setLayer(layers::Enemies);
    auto* rb = root.AddComponent<Rigidbody>();
    rb->setMass(1500.f);
    rb->setUseGravity(false);
    rb->setDrag(0.f);
    rb->setAngularDrag(0.f);
    rb->setMaxAngularVelocity(3.f);
    auto* cap = root.AddComponent<CapsuleCollider>();
    cap->setDirection(2);
    cap->setRadius(1.4f);
    cap->setHeight(12.f);
    // The capsule covers only the fuselage, 1.4 in radius, so this box makes the wings solid too.
    // Tag and layer are repeated because they are set per object.
    GameObject* wings = Child("Wings", root.transform(), {0.f, -0.2f, -1.6f});
    wings->setTag("Enemy");
    wings->setLayer(layers::Enemies);
    wings->AddComponent<BoxCollider>()->setSize({8.5f, 0.6f, 3.4f});

    art::AircraftStyle style = art::JetStyle();
    style.body = Color::FromHex(k.body);
    style.wing = Color::FromHex(k.body);
    style.accent = Color::FromHex(k.accent);
    style.stripe = Color::FromHex(k.accent);
    style.gear = false;
    GameObject* bankHolder = Child("Bank", root.transform());
    auto* banker = bankHolder->AddComponent<BankIntoTurn>();
    banker->body = rb;
    if (GameObject* look = art::BuildJetFighter(style, bankHolder->transform()))
        look->transform()->setLocalPosition({0.f, -1.7f, 0.f});
    // The lights hang from the bank holder, so they roll with the wings: red to the left, green to
    // the right.
    if (kind == 2) {
        // Wing-tip and tail lights for the night.
        for (float side : {-1.f, 1.f})
            art::MeshObject("Light", Shapes::Sphere(0.35f, 1, side < 0 ? Color::FromHex(0xFF3030) : Color::FromHex(0x30FF60)),
                            art::VertexColourMaterial(), bankHolder->transform())
                ->transform()
                ->setLocalPosition({side * 4.f, -0.2f, -2.5f});
    }

    auto* ai = root.AddComponent<AeroplaneCustomAIController>();
    ai->speed = k.speed;
    ai->rotationSpeed = k.rotationSpeed;
    ai->isBulletShoot = k.gun;
    ai->isMissileShoot = k.missiles;
    ai->missileLaunchTime = k.missileInterval;
    ai->timeDiffranceInBullet = 0.3f;
    // The capsule is 12 long and ends at z = 6. A round born at 7.2 reaches 1.1 back, to 6.1, and
    // so starts clear of its own aircraft.
    for (float side : {-1.f, 1.f})
        ai->bulletSpwanPoints.emplace_back(Child("Muzzle", root.transform(), {side * 0.9f, -0.3f, 7.2f})->transform());
    // At 1.8 below the centre the mount is outside the capsule's radius of 1.4, with room for the
    // missile's own 0.22.
    ai->missile = Child("MissileMount", root.transform(), {0.f, -1.8f, 2.f})->transform();
    root.AddComponent<EnemyAeroplaneExplossion>()->_AI = ai;

    // The circuit's target the tracker moves, and the one the volumes send it back to.
    GameObject* target = GameObject::Create(root.name() + " Waypoint Target");
    // The target has no parent, so it does not travel with the aircraft that chases it. Tracker
    // and AI must share this one object: the first moves it, the second steers for it.
    auto* tracker = root.AddComponent<WayPointTracker>();
    tracker->target = target->transform();
    tracker->lookAheadForTargetOffset = 120.f;
    tracker->lookAheadForTargetFactor = 1.f;
    ai->m_Target = target->transform();

    if (!hostile) {
        // It runs: no chase, no break-off, no guns; it is still a target on the radar.
        auto* marker = root.AddComponent<MinimapMarker>();
        marker->kind = MinimapMarker::Kind::Target;
        marker->color = Color::FromHex(0xFF8A3D);
        marker->size = 30.f;
        marker->markerImage = Sprites::Triangle(64);
        // Overrides the flags taken from the row, so a fleeing plane is unarmed whichever kind it
        // is built from.
        ai->isBulletShoot = ai->isMissileShoot = false;
        return;
    }
    // This volume and the next surround the aircraft, one reaching 650 and the other 70. Both get
    // the same AI and the same target, so either can send it back to its circuit.
    auto* chase = Child("ChaseVolume", root.transform())->AddComponent<EnemyTriggerForEnterPlayer>();
    chase->radius = 650.f;
    chase->_AI = ai;
    chase->wayPointTarget = target->transform();
    auto* brk = Child("BreakOffVolume", root.transform())->AddComponent<EnemyTriggerForTooClosePlayer>();
    brk->radius = 70.f;
    brk->_AI = ai;
    brk->wayPointTarget = target->transform();
    // Each view box is centred ahead of the aircraft and begins 10 in front of it: 460 - 900 / 2 =
    // 10, out to 910, for missiles, and 190 - 360 / 2 = 10, out to 370, for the gun. Moving a
    // centre without changing the length shifts both ends.
    auto* mv = Child("MissileView", root.transform(), {0.f, 0.f, 460.f})->AddComponent<EnemyViewPortForMissile>();
    mv->size = {70.f, 50.f, 900.f};
    mv->_AI = ai;
    auto* gv = Child("GunView", root.transform(), {0.f, 0.f, 190.f})->AddComponent<EnemyViewPortForBullet>();
    gv->size = {14.f, 12.f, 360.f};
    gv->_AI = ai;

    auto* marker = root.AddComponent<MinimapMarker>();
    marker->kind = MinimapMarker::Kind::Target;
    marker->color = Color::FromHex(0xFF8A3D);
    marker->size = 26.f;
    marker->markerImage = Sprites::Triangle(64);
}

}  // namespace

// Can be called again for each battle: the layer pairs and the pools are set every time, the
// prefabs registered once. PlayerBullet stands for the whole set in that check, so registering it
// anywhere else first would leave the others out.
void RegisterCombatPrefabs() {
    layers::IgnoreUnmetPairs();
    ProjectilePool::Park(combat::PlayerBullet);
    ProjectilePool::Park(combat::EnemyBullet);
    ProjectilePool::Park(combat::EnemyMissile);
    if (Prefabs::Exists(combat::PlayerBullet)) return;
    Prefabs::Register(combat::PlayerBullet, [](GameObject& root) {
        Round(root, "PlayerBullet", Color::FromHex(0xFFE066));
        root.AddComponent<Bullet>();
    });
    Prefabs::Register(combat::EnemyBullet, [](GameObject& root) {
        Round(root, "EnemyBullet", Color::FromHex(0xFF5A3D));
        root.AddComponent<EnemyBullet>();
    });
    Prefabs::Register(combat::PlayerMissile, [](GameObject& root) {
        MissileBody(root, "PlayerMissile", art::Palette::Red());
        Trail(root, Color{0.95f, 0.95f, 0.95f, 0.85f}, 0.5f, 1.6f);
        // The script is off and the body kinematic, so a mounted missile simply rides along until
        // both are changed.
        auto* m = root.AddComponent<Missile>();
        m->setEnabled(false);
    });
    Prefabs::Register(combat::EnemyMissile, [](GameObject& root) {
        MissileBody(root, "EnemyMissile", art::Palette::Black());
        // Kept flying-ready between launches: it is parked, not switched off (see the pool).
        root.GetComponent<Rigidbody>()->setIsKinematic(false);
        root.GetComponent<CapsuleCollider>()->setEnabled(true);
        Trail(root, Color{1.f, 0.55f, 0.35f, 0.85f}, 0.5f, 1.6f);
        auto* m = root.AddComponent<EnemyMissile>();
        // Script and marker both start off, so a missile waiting in the pool neither steers nor
        // shows on the minimap.
        m->setEnabled(false);
        auto* marker = root.AddComponent<MinimapMarker>();
        marker->kind = MinimapMarker::Kind::Target;
        marker->color = Color::FromHex(0xFF3030);
        marker->size = 14.f;
        marker->markerImage = Sprites::Circle(32);
        marker->setEnabled(false);
    });
    // This effect and the next go by literal names, so whatever spawns them must spell them the
    // same way.
    Prefabs::Register("MissileBurst", [](GameObject& root) { Burst(root, 4.f, Color::FromHex(0xFF9A2E), 0.8f); });
    Prefabs::Register("EnemyWreck", [](GameObject& root) { Burst(root, 9.f, Color::FromHex(0xFF6A1E), 2.5f); });
    Prefabs::Register(combat::PlayerBomb, [](GameObject& root) {
        root.setTag("PlayerBomb");
        // Built without ShotBody, because a bomb has to fall: gravity and drag stay at the body's
        // defaults.
        auto* rb = root.AddComponent<Rigidbody>();
        rb->setMass(250.f);
        rb->setCollisionDetectionMode(CollisionDetectionMode::Continuous);
        auto* c = root.AddComponent<CapsuleCollider>();
        c->setDirection(2);
        c->setRadius(0.4f);
        c->setHeight(2.6f);
        AlongZ("Body", Shapes::Cylinder(0.35f, 2.2f, 10, art::Palette::DarkGrey()), root.transform(), {0.f, 0.f, -1.1f});
        // The crossed fins have a holder of their own, which the bomb receives as rotatedObject,
        // so they can spin without turning the body or its capsule.
        GameObject* spin = Child("Fins", root.transform(), {0.f, 0.f, -1.2f});
        art::MeshObject("Fin", Shapes::Box({1.1f, 0.05f, 0.5f}, art::Palette::Yellow()), art::VertexColourMaterial(), spin->transform());
        art::MeshObject("Fin", Shapes::Box({0.05f, 1.1f, 0.5f}, art::Palette::Yellow()), art::VertexColourMaterial(), spin->transform());
        GameObject* blast = art::MeshObject("Blast", Shapes::Sphere(14.f, 2, Color::FromHex(0xFF7A1E)),
                                            art::VertexColourMaterial(), root.transform());
        // Hidden from the start; the bomb is handed it below as blastPartical.
        blast->SetActive(false);
        auto* bomb = root.AddComponent<Bomb>();
        bomb->rotatedObject = spin->transform();
        bomb->blastPartical = blast;
        bomb->minmmumExplosionForce = 5.f;
        bomb->radius = 40.f;
    });
    Prefabs::Register(combat::Parachutist, [](GameObject& root) {
        root.setName("Pilot");
        auto* rb = root.AddComponent<Rigidbody>();
        rb->setMass(90.f);
        rb->setDrag(1.6f);  // about five metres a second under the canopy
        // Keeps the pilot upright under the canopy; a free capsule would topple on landing.
        rb->setFreezeRotation(true);
        root.AddComponent<CapsuleCollider>()->setRadius(0.4f);
        GameObject* canopy = art::MeshObject("Canopy", Shapes::Sphere(3.2f, 2, Color::FromHex(0xF28C28)),
                                             art::VertexColourMaterial(), root.transform());
        canopy->transform()->setLocalPosition({0.f, 5.f, 0.f});
        canopy->transform()->setLocalScale({1.f, 0.35f, 1.f});  // a dome, not a ball
        for (float side : {-1.f, 1.f}) {
            GameObject* line = art::MeshObject("Line", Shapes::Box({0.05f, 4.6f, 0.05f}, art::Palette::White()),
                                               art::VertexColourMaterial(), root.transform());
            line->transform()->setLocalPosition({side * 1.4f, 2.6f, 0.f});
            // Each line leans outward by 32 degrees. Half its length, 2.3, reaches about 1.2
            // sideways and 1.95 up, so it runs from about 0.2 out at height 0.65, by the body, to
            // 2.6 out at 4.55, by the canopy.
            line->transform()->setLocalRotation(Quaternion::Euler(0.f, 0.f, side * -32.f));
        }
        art::MeshObject("Body", Shapes::Box({0.6f, 1.6f, 0.4f}, art::Palette::Navy()), art::VertexColourMaterial(), root.transform());
    });
    // Uses the drone's row for colours and speed, with hostile off.
    Prefabs::Register(combat::FleeingPlane, [](GameObject& root) { BuildEnemy(root, kKinds[1], 1, false); });
    // `kind` is captured by value because the builders run after the loop has ended. The count of
    // 3 has to match both kKinds and combat::EnemyKinds.
    for (int kind = 0; kind < 3; ++kind)
        Prefabs::Register(combat::EnemyKinds[kind], [kind](GameObject& root) { BuildEnemy(root, kKinds[kind], kind); });
    Prefabs::Register(combat::MissileSite, [](GameObject& root) {
        root.setName("Missile Site");
        art::MeshObject("Pad", Shapes::Box({30.f, 2.f, 30.f}, art::Palette::DarkGrey()), art::VertexColourMaterial(), root.transform());
        GameObject* launcher = art::MeshObject("Launcher", Shapes::Box({4.f, 3.f, 10.f}, Color::FromHex(0x6B2E2E)),
                                               art::VertexColourMaterial(), root.transform());
        launcher->transform()->setLocalPosition({0.f, 2.5f, 0.f});
        launcher->transform()->setLocalRotation(Quaternion::Euler(-35.f, 0.f, 0.f));
        GameObject* spawn = Child("MissileSpawn", root.transform(), {0.f, 8.f, 0.f});
        // A negative turn about x raises the nose, so missiles leave 60 degrees up, steeper than
        // the launcher's 35.
        spawn->transform()->setLocalRotation(Quaternion::Euler(-60.f, 0.f, 0.f));
        // The site's volume is a child of its own, so that only the volume senses aircraft.
        GameObject* volume = Child("Range", root.transform());
        volume->setLayer(layers::Senses);
        auto* zone = volume->AddComponent<SphereCollider>();
        zone->setRadius(900.f);
        zone->setIsTrigger(true);
        // The script sits on the same object as the trigger sphere, so the overlaps it is to act
        // on are those of the range, not of the pad.
        auto* site = volume->AddComponent<EnemyBaseCamp>();
        site->missileSpawn = spawn->transform();
        auto* marker = root.AddComponent<MinimapMarker>();
        marker->kind = MinimapMarker::Kind::Target;
        marker->color = Color::FromHex(0xFF2020);
        marker->size = 30.f;
        marker->markerImage = Sprites::Circle(64);
    });
    Prefabs::Register(combat::Pointer, [](GameObject& root) {
        RectTransform* rt = RectTransform::Of(&root);
        rt->sizeDelta = {44.f, 44.f};
        rt->pivot = {0.5f, 0.5f};
        auto* img = root.AddComponent<Image>();
        img->sprite = Sprites::Ring(64, 8);
        img->color = Color::FromHex(0xFF8A3D, 0.95f);
        // The pointer lies over the HUD and must not swallow touches meant for the buttons beneath
        // it.
        img->raycastTarget = false;
        RectTransform* barRt = RectTransform::Create("Health", root.transform());
        barRt->Place({0.5f, 0.f}, {0.f, -14.f}, {60.f, 8.f}, {0.5f, 0.5f});
        auto* bar = barRt->gameObject()->AddComponent<Image>();
        // In filled mode fillAmount alone shows the health: 0.5 draws half the bar, with no
        // resizing.
        bar->type = ImageType::Filled;
        bar->fillMethod = FillMethod::Horizontal;
        bar->fillAmount = 1.f;
        bar->color = Color::FromHex(0x7CFC9A, 0.95f);
        bar->raycastTarget = false;
        auto* op = root.AddComponent<ObjectivePointer>();
        op->m_Image = img;
        op->helthBar = bar;
    });
}

void ArmFighter(GameObject& root, const FighterArms& arms) {
    auto* f = root.AddComponent<FighterAeroplane>();
    f->timeDiffranceInBullet = arms.burstInterval;
    // Heights are taken from where the look stands: a rest height of -1.15 puts the upper guns at
    // 0.25 above the body's origin.
    const float y = arms.restHeight + 1.4f;
    // Two guns a side, in the wing roots and under the nose.
    const Vector3 muzzles[] = {{-0.9f, y, 7.f}, {0.9f, y, 7.f}, {-1.6f, y - 0.5f, 5.6f}, {1.6f, y - 0.5f, 5.6f}};
    int n = 0;
    for (const Vector3& at : muzzles) {
        GameObject* muzzle = Child(("Muzzle " + std::to_string(++n)).c_str(), root.transform(), at);
        f->bulletSpwanPoints.emplace_back(muzzle->transform());
        GameObject* flash = art::MeshObject("Flash", Shapes::Sphere(0.22f, 1, Color::FromHex(0xFFB347)),
                                            art::VertexColourMaterial(), muzzle->transform());
        flash->SetActive(false);
        // Filled in the same pass as bulletSpwanPoints, so flash i belongs to muzzle i.
        f->bulletSpwanPartical.emplace_back(flash);
    }
    // With no missiles mounted the fighter is not limited, and gets a single spawn point in place
    // of missiles under the wings.
    f->isLimitedMissile = arms.mountedMissiles > 0;
    if (f->isLimitedMissile) {
        // Outboard pair first, then inboard, left and right in turn.
        const float xs[] = {-3.4f, 3.4f, -2.3f, 2.3f, -4.3f, 4.3f};
        // The cap is the length of xs: a count of 8 mounts six, and 3 fills -3.4, 3.4 and -2.3.
        for (int i = 0; i < arms.mountedMissiles && i < 6; ++i) {
            GameObject* m = Instantiate(combat::PlayerMissile, root.transform());
            // A missile that could not be made leaves its place empty; the others keep theirs,
            // since xs is read by i.
            if (!m) continue;
            m->transform()->setLocalPosition({xs[i], arms.restHeight + 1.0f, 0.4f});
            m->transform()->setLocalRotation(Quaternion::identity());
            f->MissileObjects.emplace_back(m);
        }
    } else {
        f->MissileSpwanPoint = Child("MissileRail", root.transform(), {0.f, arms.restHeight + 0.6f, 0.5f})->transform();
    }
}

void BuildEnemySide(Transform* hud) {
    // Comes first, so the enemy and pointer names handed over below already stand for registered
    // prefabs.
    RegisterCombatPrefabs();
    GameObject* side = GameObject::Create("Enemys");
    auto* enemys = side->AddComponent<Enemys>();
    for (const char* k : combat::EnemyKinds) enemys->allEnemyType.emplace_back(k);
    GameObject* pointer = GameObject::Create("PointerTemplate", hud);
    RectTransform::Of(pointer);
    // The template stays inactive, so it draws nothing on the HUD itself.
    pointer->SetActive(false);
    enemys->pointer = pointer;
    enemys->pointerPrefab = combat::Pointer;
}

}  // namespace contrail
