// A dogfight at its busiest, headless: mission 24's sky with eight enemy fighters that never go
// down, the player's gun held without a break and the enemies firing whenever the player is in
// their views, flown by the autopilot. Beside it, a bare Bullet world with the same bodies (nine
// aircraft and as many rounds in the air as the game had on average) stepped as often. Counters:
//   sim_per_wall       simulated seconds per wall second (goal: 200 or more on one core)
//   bare_sim_per_wall  the same for the bare Bullet world
//   shots              rounds and missiles fired in the timed stretch
//   live_shots         rounds and missiles in the air, on average
//   allocs_per_shot    heap allocations per shot after warm-up: the firing stretch's allocations
//                      per frame less a quiet stretch's, times its frames, over its shots (goal 0)
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Core.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Renderer.h"
#include "engine/storage/Application.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/UISystem.h"
#include "flight/AeroplaneCustomeController.h"
#include "flightscene/GamePlayManager.h"
#include "missions/AeroplaneCustomAIController.h"
#include "missions/Enemys.h"
#include "missions/FighterAeroplane.h"
#include "missions/ProjectilePool.h"
#include "scenes/CombatPrefabs.h"
#include "scenes/Game.h"

namespace {
std::atomic<long long> g_allocations{0};
}  // namespace

// The replacements pair malloc with free themselves; the compiler cannot see that.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t n) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t n) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop

namespace {

using namespace engine;
using namespace contrail;
using Clock = std::chrono::steady_clock;
namespace fs = std::filesystem;

constexpr float kFrameTime = 1.f / 60.f;

class DataFolder {
public:
    DataFolder() {
        std::string tmpl = (fs::temp_directory_path() / "contrail-bench-XXXXXX").string();
        if (::mkdtemp(tmpl.data())) path_ = tmpl;
        PlayerPrefs::Close();
        Application::SetPersistentDataPath(path_);
    }
    ~DataFolder() {
        PlayerPrefs::Close();
        Application::SetPersistentDataPath("");
        std::error_code ec;
        if (!path_.empty()) fs::remove_all(path_, ec);
    }
    bool ok() const { return !path_.empty(); }

private:
    std::string path_;
};

/// Mission 24 booted as the headless executable boots it, with the autopilot.
class Dogfight {
public:
    Dogfight() {
        Input::Feed::Reset();
        LaunchArgs::Clear();
        RunReport::Clear();
        LaunchArgs::Set("mission", "24");
        LaunchArgs::Set("autopilot", "auto");
        LaunchArgs::Set("headless", "1");
        LaunchArgs::Set("seed", "1");
        EngineConfig cfg;
        cfg.fixedFrameTime = kFrameTime;
        cfg.presentation = false;
        engine_ = std::make_unique<Engine>(cfg);
        ui::EnsureSystem();
        AudioSystem::Config audio;
        audio.openDevice = false;
        engine_->AddSystem(std::make_shared<AudioSystem>(audio));
        UISystem::SetDrawingEnabled(false);
        Renderer::Install(*engine_);
        SceneManager::ClearRegistry();
        RegisterGame();
        const std::string first = DefaultSceneName();
        BootGame();
        SceneManager::LoadScene(first);
    }
    ~Dogfight() {
        engine_->RunShutdownHooks();
        engine_.reset();
        SceneManager::ClearRegistry();
        LaunchArgs::Clear();
        RunReport::Clear();
    }

    /// One frame with the fight held at its busiest: eight enemies, nobody goes down, the gun
    /// held (`fire`), the enemies' weapons on or off with it.
    void Frame(bool fire) {
        GamePlayManager* gpm = GamePlayManager::_Instance;
        Enemys* side = Enemys::Instance;
        if (side && gpm && gpm->_aeroplaneRef) {
            std::vector<GameObject*> alive = side->Alive();
            for (int i = static_cast<int>(alive.size()); i < 8; ++i) side->SpawnEnemy(0, i % 4);
            for (GameObject* e : side->Alive())
                if (auto* ai = e->GetComponent<AeroplaneCustomAIController>()) {
                    ai->HelthBar = 100.f;
                    ai->isBulletShoot = ai->isMissileShoot = fire;
                }
            gpm->_aeroplaneRef->HEALTH = 100.f;
            gpm->isbulletButtonDown = fire;
        }
        engine_->Step();
    }
    bool running() const { return !RunReport::stopRequested() && !engine_->quitRequested(); }

    /// Shots fired so far by everyone: rounds and missiles handed out by their pools.
    static long long Shots() {
        long long n = 0;
        for (const char* t : {combat::PlayerBullet, combat::EnemyBullet, combat::PlayerMissile, combat::EnemyMissile})
            n += ProjectilePool::Taken(t);
        return n;
    }

    static int LiveShots() {
        int n = 0;
        for (const char* t : {combat::PlayerBullet, combat::EnemyBullet, combat::PlayerMissile, combat::EnemyMissile})
            n += ProjectilePool::Made(t) - ProjectilePool::Free(t);
        return n;
    }

private:
    std::unique_ptr<Engine> engine_;
};

/// The same bodies in a bare Bullet world: nine aircraft (a capsule and a wing box each) flying
/// circles over a ground plane, and `rounds` capsule rounds with continuous collision flying
/// straight, sent back to their muzzle when they have flown two seconds.
struct BareSky {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    btStaticPlaneShape groundShape{btVector3(0, 1, 0), 36.f};
    btCollisionObject ground;
    btCapsuleShapeZ fuselage{1.4f, 9.2f};
    btBoxShape wing{btVector3(4.25f, 0.3f, 1.7f)};
    btCompoundShape aircraft;
    btCapsuleShapeZ round{0.25f, 1.7f};
    std::vector<std::unique_ptr<btRigidBody>> planes, rounds;
    std::vector<float> age;

    explicit BareSky(int roundCount) {
        world.setGravity(btVector3(0, -9.81f, 0));
        ground.setCollisionShape(&groundShape);
        world.addCollisionObject(&ground);
        aircraft.addChildShape(btTransform::getIdentity(), &fuselage);
        aircraft.addChildShape(btTransform(btQuaternion::getIdentity(), btVector3(0, -0.2f, -1.6f)), &wing);
        for (int i = 0; i < 9; ++i) {
            btRigidBody::btRigidBodyConstructionInfo info(1500.f, nullptr, &aircraft, btVector3(1, 1, 1) * 1500.f);
            info.m_startWorldTransform.setOrigin(btVector3(static_cast<float>(i) * 300.f, 450.f, 6000.f));
            planes.push_back(std::make_unique<btRigidBody>(info));
            planes.back()->setGravity(btVector3(0, 0, 0));
            planes.back()->forceActivationState(DISABLE_DEACTIVATION);
            world.addRigidBody(planes.back().get());
        }
        for (int i = 0; i < roundCount; ++i) {
            btRigidBody::btRigidBodyConstructionInfo info(0.05f, nullptr, &round, btVector3(1, 1, 1) * 0.01f);
            rounds.push_back(std::make_unique<btRigidBody>(info));
            btRigidBody& b = *rounds.back();
            b.setGravity(btVector3(0, 0, 0));
            b.setCcdMotionThreshold(0.25f);
            b.setCcdSweptSphereRadius(0.2f);
            b.forceActivationState(DISABLE_DEACTIVATION);
            world.addRigidBody(&b);
            age.push_back(2.f * static_cast<float>(i) / static_cast<float>(roundCount));
        }
    }
    ~BareSky() {
        for (auto& b : rounds) world.removeRigidBody(b.get());
        for (auto& b : planes) world.removeRigidBody(b.get());
        world.removeCollisionObject(&ground);
    }
    void Step(float t, float dt) {
        for (size_t i = 0; i < planes.size(); ++i) {
            const float a = t * 0.07f + static_cast<float>(i);
            planes[i]->setLinearVelocity(btVector3(std::cos(a), 0, -std::sin(a)) * 48.f);
            planes[i]->setAngularVelocity(btVector3(0, 0.07f, 0));
        }
        for (size_t i = 0; i < rounds.size(); ++i) {
            age[i] += dt;
            btRigidBody& b = *rounds[i];
            if (age[i] >= 2.f) {
                age[i] = 0.f;
                const btVector3 from = planes[i % planes.size()]->getWorldTransform().getOrigin();
                b.setWorldTransform(btTransform(btQuaternion::getIdentity(), from + btVector3(0, 0, 8)));
            }
            b.setLinearVelocity(btVector3(0, 0, 420.f));
        }
        world.stepSimulation(dt, 0, dt);
    }
};

void BM_DogfightEightEnemies(benchmark::State& state) {
    DataFolder data;
    if (!data.ok()) return state.SkipWithError("no temporary data folder");
    const int warmFrames = 60 * 15, fireFrames = 60 * 90, quietFrames = 60 * 30;
    double wall = 0, sim = 0, bareWall = 0, live = 0, allocsPerShot = 0;
    long long shots = 0, steps = 0;
    int liveSamples = 0;
    for (auto _ : state) {
        Dogfight game;
        for (int f = 0; f < warmFrames && game.running(); ++f) game.Frame(true);
        PhysicsWorld* world = PhysicsWorld::Active();
        const uint64_t steps0 = world ? world->stepCount() : 0;
        const long long shots0 = Dogfight::Shots();
        const long long allocs0 = g_allocations.load();
        const auto t0 = Clock::now();
        int flown = 0;
        for (; flown < fireFrames && game.running(); ++flown) {
            game.Frame(true);
            if (flown % 30 == 0) {
                live += Dogfight::LiveShots();
                ++liveSamples;
            }
        }
        const double w = std::chrono::duration<double>(Clock::now() - t0).count();
        const long long fireAllocs = g_allocations.load() - allocs0;
        const long long fired = Dogfight::Shots() - shots0;
        const uint64_t fireSteps = world ? world->stepCount() - steps0 : 0;
        // The same sky without a shot: what a frame allocates anyway.
        for (int f = 0; f < 120 && game.running(); ++f) game.Frame(false);
        const long long allocs1 = g_allocations.load();
        int quiet = 0;
        for (; quiet < quietFrames && game.running(); ++quiet) game.Frame(false);
        const long long quietAllocs = g_allocations.load() - allocs1;
        state.SetIterationTime(w);
        wall += w;
        sim += flown * kFrameTime;
        shots += fired;
        steps += static_cast<long long>(fireSteps);
        if (fired > 0 && flown > 0 && quiet > 0) {
            const double perFrame = static_cast<double>(fireAllocs) / flown - static_cast<double>(quietAllocs) / quiet;
            allocsPerShot += perFrame * flown / static_cast<double>(fired);
        }
    }
    const double iterations = static_cast<double>(state.iterations());
    const int liveAvg = liveSamples ? static_cast<int>(live / liveSamples + 0.5) : 0;
    {
        BareSky bare(liveAvg);
        const float dt = Time::fixedDeltaTime();
        const auto t0 = Clock::now();
        const long long n = steps / static_cast<long long>(iterations);
        for (long long k = 0; k < n; ++k) bare.Step(static_cast<float>(k) * dt, dt);
        bareWall = std::chrono::duration<double>(Clock::now() - t0).count();
        state.counters["bare_sim_per_wall"] = bareWall > 0 ? static_cast<double>(n) * dt / bareWall : 0.0;
    }
    state.counters["sim_per_wall"] = wall > 0 ? sim / wall : 0.0;
    state.counters["shots"] = static_cast<double>(shots) / iterations;
    state.counters["live_shots"] = liveAvg;
    state.counters["allocs_per_shot"] = allocsPerShot / iterations;
}
BENCHMARK(BM_DogfightEightEnemies)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
