// What our physics layer costs on top of Bullet: the same boxes stepped through a headless
// engine scene and through a bare Bullet world set up the same way (same broadphase, solver,
// sleeping thresholds and box sizes). Each benchmark iteration is one episode of kSteps steps
// from a fresh scene, so that sleeping and landing happen alike in both; the counters give the
// microseconds per step of each and their ratio.
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <chrono>
#include <memory>
#include <vector>

#include "engine/core/Core.h"
#include "engine/physics/Physics.h"

namespace {

using namespace engine;
using Clock = std::chrono::steady_clock;

constexpr float kDt = 0.02f;
constexpr int kSteps = 250;  // five seconds of simulated time
constexpr float kGroundHalf = 100.f;

enum Scenario { kResting = 0, kFalling = 1, kMixed = 2 };

// Where box i of n starts: on the ground (resting), high in the air (falling all episode
// long), or half and half with the second half dropped from 5 m so it lands and settles.
Vector3 Spot(int i, int n, Scenario s) {
    int side = 1;
    while (side * side < n) ++side;
    float x = static_cast<float>(i % side) * 2.f - static_cast<float>(side);
    float z = static_cast<float>(i / side) * 2.f - static_cast<float>(side);
    bool resting = s == kResting || (s == kMixed && i % 2 == 0);
    float y = resting ? 0.5f : (s == kFalling ? 1000.f : 5.5f);
    return {x, y, z};
}

double RunOurs(int n, Scenario s) {
    EngineConfig cfg;
    cfg.fixedFrameTime = kDt;
    Engine engine(cfg);
    Time::setFixedDeltaTime(kDt);
    GameObject* ground = GameObject::Create("Ground");
    ground->transform()->setPosition({0, -0.5f, 0});
    ground->AddComponent<BoxCollider>()->setSize({2 * kGroundHalf, 1, 2 * kGroundHalf});
    for (int i = 0; i < n; ++i) {
        GameObject* box = GameObject::Create("Box");
        box->transform()->setPosition(Spot(i, n, s));
        box->AddComponent<BoxCollider>();
        auto* rb = box->AddComponent<Rigidbody>();
        rb->setAngularDrag(0);
    }
    // Bodies reach Bullet lazily; build them now, as the bare world is built before its clock.
    Physics::SyncTransforms();
    auto t0 = Clock::now();
    for (int k = 0; k < kSteps; ++k) engine.Step();
    auto t1 = Clock::now();
    return std::chrono::duration<double, std::micro>(t1 - t0).count();
}

double RunBare(int n, Scenario s) {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher(&config);
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world(&dispatcher, &broadphase, &solver, &config);
    world.setGravity(btVector3(0, -9.81f, 0));
    world.setForceUpdateAllAabbs(false);

    btBoxShape groundShape(btVector3(kGroundHalf, 0.5f, kGroundHalf));
    btCollisionObject ground;
    ground.setCollisionShape(&groundShape);
    ground.setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(0, -0.5f, 0)));
    ground.setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
    ground.setFriction(0.6f);
    world.addCollisionObject(&ground, btBroadphaseProxy::StaticFilter, btBroadphaseProxy::AllFilter);
    ground.forceActivationState(ISLAND_SLEEPING);

    btBoxShape boxShape(btVector3(0.5f, 0.5f, 0.5f));
    btVector3 inertia;
    boxShape.calculateLocalInertia(1.f, inertia);
    std::vector<std::unique_ptr<btRigidBody>> bodies;
    for (int i = 0; i < n; ++i) {
        Vector3 p = Spot(i, n, s);
        btRigidBody::btRigidBodyConstructionInfo info(1.f, nullptr, &boxShape, inertia);
        info.m_startWorldTransform = btTransform(btQuaternion::getIdentity(), btVector3(p.x, p.y, p.z));
        info.m_friction = 0.6f;
        auto body = std::make_unique<btRigidBody>(info);
        body->setFlags(0);
        body->setSleepingThresholds(0.1f, 0.1f);
        world.addRigidBody(body.get());
        bodies.push_back(std::move(body));
    }
    auto t0 = Clock::now();
    for (int k = 0; k < kSteps; ++k) world.stepSimulation(kDt, 0, kDt);
    auto t1 = Clock::now();
    for (auto& b : bodies) world.removeRigidBody(b.get());
    world.removeCollisionObject(&ground);
    return std::chrono::duration<double, std::micro>(t1 - t0).count();
}

void BM_Physics(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const auto s = static_cast<Scenario>(state.range(1));
    Log::SetMinimumLevel(LogLevel::Warning);
    double ours = 0, bare = 0;
    for (auto _ : state) {
        double o = RunOurs(n, s);
        state.PauseTiming();
        bare += RunBare(n, s);
        state.ResumeTiming();
        ours += o;
    }
    double steps = static_cast<double>(state.iterations()) * kSteps;
    state.counters["us_per_step"] = ours / steps;
    state.counters["bare_us_per_step"] = bare / steps;
    state.counters["ratio"] = bare > 0 ? ours / bare : 0.0;
    state.SetItemsProcessed(static_cast<int64_t>(steps));
    state.SetLabel(s == kResting ? "resting" : s == kFalling ? "falling" : "mixed");
}

void BM_BareBullet(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const auto s = static_cast<Scenario>(state.range(1));
    double bare = 0;
    for (auto _ : state) bare += RunBare(n, s);
    double steps = static_cast<double>(state.iterations()) * kSteps;
    state.counters["us_per_step"] = bare / steps;
    state.SetItemsProcessed(static_cast<int64_t>(steps));
}

void Cases(benchmark::internal::Benchmark* b) {
    for (int n : {10, 100})
        for (int s : {kResting, kFalling, kMixed}) b->Args({n, s});
    b->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_Physics)->Apply(Cases);
BENCHMARK(BM_BareBullet)->Apply(Cases);

}  // namespace

BENCHMARK_MAIN();
