// The whole game flying headless, booted the way the executable boots it: the airfield circuit
// flown by the autopilot (take-off, both banks, landing, stop), a stretch of free flight, every
// flyable mission from its scene build to its end, the cost of one physics step against a bare
// Bullet world with the same aircraft over the same height field, the cost of static stars and
// checkpoints, the launch itself up to the first frame, and (with a display) the executable in
// a window under software GL. Counters:
//   sim_per_wall  simulated seconds flown per wall second (goal: 1500 or more for one aircraft,
//                 scene build included, on one core)
//   sim_per_cpu   the same per second of processor time used by the process, which holds when
//                 other work shares the machine
//   ratio         the game's cost per physics step over bare Bullet's (goal: at most 3)
//   us_per_trigger_frame  what one more static star or checkpoint costs per frame (goal: < 0.2)
//   peak_rss_MB   the process's peak resident memory once the flight is over
//   launch_ms     boot to the end of the first frame (under 500)
// Window rows (run under `xvfb-run -a -s '-screen 0 1280x720x24'`): exec to the first menu and
// first flight frame (goal 300 ms for the menu), the longest frame after the first (goal 50 ms),
// peak memory of the menu and of a flight (goal 130 MB), and the flight's frame rate.
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>
#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>
#include <LinearMath/btTransformUtil.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>

#include <chrono>
#include <ctime>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "scenes/FlightScene.h"
#include "scenes/Game.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Core.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "flight/AeroplaneCustomeController.h"
#include "flightscene/GamePlayManager.h"
#include "flightscene/MissionSpecs.h"
#include "missions/MissionLayout.h"
#include "missions/MissionTable.h"
#include "scenes/MissionCourse.h"
#include "engine/render/Renderer.h"
#include "engine/storage/Application.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/UISystem.h"

namespace {

using namespace engine;
using contrail::AeroplaneCustomeController;
using contrail::GamePlayManager;
using Clock = std::chrono::steady_clock;
namespace fs = std::filesystem;

constexpr float kFrameTime = 1.f / 60.f;  // the headless runner's frame

double ProcessCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

double PeakRssMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;  // Linux reports kilobytes
}

// A data folder of the benchmark's own, so that no player's progress is read or touched.
class DataFolder {
public:
    DataFolder() {
        std::string tmpl = (fs::temp_directory_path() / "contrail-bench-XXXXXX").string();
        if (::mkdtemp(tmpl.data())) path_ = tmpl;
        Use();
    }
    ~DataFolder() {
        PlayerPrefs::Close();
        Application::SetPersistentDataPath("");
        std::error_code ec;
        if (!path_.empty()) fs::remove_all(path_, ec);
    }
    DataFolder(const DataFolder&) = delete;
    DataFolder& operator=(const DataFolder&) = delete;

    bool ok() const { return !path_.empty(); }
    /// Points the game at this folder; a fresh store is opened on first use.
    void Use() const {
        PlayerPrefs::Close();
        Application::SetPersistentDataPath(path_);
    }
    /// An empty folder again: the next boot is a first launch.
    void Wipe() const {
        PlayerPrefs::Close();
        std::error_code ec;
        for (const auto& e : fs::directory_iterator(path_, ec)) fs::remove_all(e.path(), ec);
    }

private:
    std::string path_;
};

// One run of the game, set up as the headless executable sets itself up: silent audio, no
// drawing, the null renderer, then the game's scenes, its start-up work and the first scene.
class HeadlessGame {
public:
    HeadlessGame(const std::string& scene, const std::string& mission, bool autopilot) {
        Input::Feed::Reset();
        LaunchArgs::Clear();
        RunReport::Clear();
        if (!scene.empty()) LaunchArgs::Set("scene", scene);
        if (!mission.empty()) LaunchArgs::Set("mission", mission);
        if (autopilot) LaunchArgs::Set("autopilot", scene == "sandbox" ? "circuit" : "auto");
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
        engine_->AddShutdownHook([] { PlayerPrefs::Save(); });

        SceneManager::ClearRegistry();
        contrail::RegisterGame();
        const std::string first = scene.empty() ? contrail::DefaultSceneName() : scene;
        contrail::BootGame();
        SceneManager::LoadScene(first);
    }
    ~HeadlessGame() {
        engine_->RunShutdownHooks();
        engine_.reset();
        SceneManager::ClearRegistry();
        LaunchArgs::Clear();
        RunReport::Clear();
    }
    HeadlessGame(const HeadlessGame&) = delete;
    HeadlessGame& operator=(const HeadlessGame&) = delete;

    void Step() { engine_->Step(); }

    /// Steps until the flight reports it is over or `limitSeconds` of game time have passed;
    /// the frames flown.
    long long Fly(double limitSeconds) {
        const auto maxFrames = static_cast<long long>(limitSeconds / kFrameTime + 0.5);
        long long frames = 0;
        while (frames < maxFrames && !RunReport::stopRequested() && !engine_->quitRequested()) {
            engine_->Step();
            ++frames;
        }
        return frames;
    }

private:
    std::unique_ptr<Engine> engine_;
};

struct FlightTotals {
    double sim = 0, wall = 0, cpu = 0;
};

// Flies one game for up to `limitSeconds` and adds its figures; only the flying is timed.
void TimeFlight(benchmark::State& state, HeadlessGame& game, double limitSeconds, FlightTotals& t) {
    const auto wall0 = Clock::now();
    const double cpu0 = ProcessCpuSeconds();
    const long long frames = game.Fly(limitSeconds);
    const double cpu = ProcessCpuSeconds() - cpu0;
    const double wall = std::chrono::duration<double>(Clock::now() - wall0).count();
    state.SetIterationTime(wall);
    t.sim += static_cast<double>(frames) * kFrameTime;
    t.wall += wall;
    t.cpu += cpu;
}

void ReportFlight(benchmark::State& state, const FlightTotals& t) {
    state.counters["sim_s"] = benchmark::Counter(t.sim, benchmark::Counter::kAvgIterations);
    state.counters["sim_per_wall"] = benchmark::Counter(t.sim / t.wall);
    state.counters["sim_per_cpu"] = benchmark::Counter(t.sim / t.cpu);
    state.counters["peak_rss_MB"] = PeakRssMegabytes();
}

// The airfield's circuit in the free flight (its old name "sandbox"), from the runway to a
// standstill after the landing. Only the flying is timed; booting the game and loading the
// scene are the launch benchmark's business.
void BM_Circuit(benchmark::State& state) {
    DataFolder data;
    if (!data.ok()) return state.SkipWithError("no temporary data folder");
    FlightTotals totals;
    bool landed = true;
    for (auto _ : state) {
        HeadlessGame game("sandbox", "", true);
        TimeFlight(state, game, 600.0, totals);
        landed = landed && RunReport::Get("result") == "landed";
    }
    if (!landed) return state.SkipWithError("the autopilot did not land the circuit");
    ReportFlight(state, totals);
}
BENCHMARK(BM_Circuit)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

// Two minutes of free flight in the flight scene (HUD, mission runtime, the world), the way a
// mission flight runs.
void BM_FreeFlight(benchmark::State& state) {
    DataFolder data;
    if (!data.ok()) return state.SkipWithError("no temporary data folder");
    FlightTotals totals;
    for (auto _ : state) {
        HeadlessGame game("", "0", true);
        TimeFlight(state, game, 120.0, totals);
    }
    ReportFlight(state, totals);
}
BENCHMARK(BM_FreeFlight)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

// Launch to the end of the first frame: engine and systems, every scene and sound registered,
// the catalogues and the store, the persistent services, and the start-up scene built and run
// once. Arg 1: a first launch with an empty data folder (the catalogues are written); arg 0:
// a later launch that reads them back.
void BM_LaunchToFirstFrame(benchmark::State& state) {
    DataFolder data;
    if (!data.ok()) return state.SkipWithError("no temporary data folder");
    const bool firstLaunch = state.range(0) == 1;
    if (!firstLaunch) HeadlessGame("", "", false).Step();  // the install that later launches find
    double total = 0;
    for (auto _ : state) {
        if (firstLaunch) data.Wipe();
        data.Use();
        const auto t0 = Clock::now();
        {
            HeadlessGame game("", "", false);
            game.Step();
            const double seconds = std::chrono::duration<double>(Clock::now() - t0).count();
            state.SetIterationTime(seconds);
            total += seconds;
        }
    }
    state.counters["launch_ms"] =
        benchmark::Counter(total * 1000.0, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_LaunchToFirstFrame)
    ->ArgName("first_launch")
    ->Arg(1)
    ->Arg(0)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);

// The executable itself from exec to exit, headless for one frame: loading, static start-up,
// the same boot, one frame and the shutdown flush. Needs the game binary beside the bench
// folder, where the build puts it.
void BM_ProcessLaunchOneFrame(benchmark::State& state) {
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec).parent_path().parent_path() / "contrail";
    if (ec || !fs::exists(exe)) return state.SkipWithError("no contrail executable beside bench/");
    DataFolder data;
    if (!data.ok()) return state.SkipWithError("no temporary data folder");
    const std::string dataDir = Application::persistentDataPath();
    std::vector<std::string> args = {exe.string(), "--headless", "--seconds", "0.017", "--data-dir", dataDir};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
    for (auto _ : state) {
        const auto t0 = Clock::now();
        pid_t pid = 0;
        int status = 0;
        if (posix_spawn(&pid, argv[0], &quiet, nullptr, argv.data(), environ) != 0 ||
            waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError("the game did not run");
            break;
        }
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - t0).count());
    }
    posix_spawn_file_actions_destroy(&quiet);
}
BENCHMARK(BM_ProcessLaunchOneFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

// ---------------------------------------------------------------------------------------------
// Every flyable mission, flown by the autopilot from its scene build to its end.

void BM_Mission(benchmark::State& state) {
    DataFolder data;
    if (!data.ok()) return state.SkipWithError("no temporary data folder");
    const std::string mission = std::to_string(state.range(0));
    FlightTotals totals;
    std::string result;
    for (auto _ : state) {
        HeadlessGame game("", mission, true);
        TimeFlight(state, game, 600.0, totals);  // the first frame builds the scene
        result = RunReport::Get("result");
    }
    if (result != "completed") state.SetLabel("ended " + (result.empty() ? std::string("unfinished") : result));
    ReportFlight(state, totals);
}

// ---------------------------------------------------------------------------------------------
// One physics step of the game against a bare Bullet world with the same aircraft (its boxes,
// mass and inertia, three wheel rays with springs) over the same height field, moved along the
// path the game flew, so both meet the same contacts.

struct Pose {
    Vector3 p;
    Quaternion r;
};

btVector3 Bt(const Vector3& v) { return {v.x, v.y, v.z}; }
btQuaternion Bt(const Quaternion& q) { return {q.x, q.y, q.z, q.w}; }

struct BareWorld {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    std::vector<float> heights;
    std::unique_ptr<btHeightfieldTerrainShape> terrainShape;
    btCollisionObject terrain;
    btCompoundShape compound;
    std::vector<std::unique_ptr<btBoxShape>> boxes;
    std::unique_ptr<btRigidBody> body;
    std::vector<btVector3> wheelLocal;  // from the centre of mass
    std::vector<float> wheelReach;
    float springRate = 0;

    BareWorld() {
        world.setGravity(btVector3(0, 0, 0));
        world.setForceUpdateAllAabbs(false);
    }
    ~BareWorld() {
        if (body) world.removeRigidBody(body.get());
        if (terrainShape) world.removeCollisionObject(&terrain);
    }
    bool Build(Rigidbody& rb) {
        std::vector<TerrainCollider*> terrains = FindObjectsOfType<TerrainCollider>();
        if (terrains.empty()) return false;
        TerrainCollider& t = *terrains.front();
        const int rx = t.resolutionX(), rz = t.resolutionZ();
        heights = t.heights();
        float lo = t.minHeight(), hi = t.maxHeight();
        if (hi - lo < 1e-3f) hi = lo + 1e-3f;
        terrainShape = std::make_unique<btHeightfieldTerrainShape>(rx, rz, heights.data(), lo, hi, 1, false);
        const Vector3 size = t.size();
        terrainShape->setLocalScaling(btVector3(size.x / static_cast<float>(rx - 1), 1, size.z / static_cast<float>(rz - 1)));
        terrain.setCollisionShape(terrainShape.get());
        const Vector3 centre = t.transform()->TransformPoint({size.x * 0.5f, (lo + hi) * 0.5f, size.z * 0.5f});
        terrain.setWorldTransform(btTransform(Bt(t.transform()->rotation()), Bt(centre)));
        terrain.setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
        terrain.setFriction(0.6f);
        world.addCollisionObject(&terrain, btBroadphaseProxy::StaticFilter, btBroadphaseProxy::AllFilter);
        terrain.forceActivationState(ISLAND_SLEEPING);

        Transform* bt = rb.transform();
        const Quaternion inv = Quaternion::Inverse(bt->rotation());
        const Vector3 com = bt->position() + bt->rotation() * rb.centerOfMass();
        for (BoxCollider* b : rb.GetComponentsInChildren<BoxCollider>()) {
            if (b->isTrigger() || b->attachedRigidbody() != &rb) continue;
            const Vector3 half = Vector3::Scale(b->size(), b->transform()->lossyScale()) * 0.5f;
            boxes.push_back(std::make_unique<btBoxShape>(Bt(half)));
            const Vector3 local = inv * (b->transform()->TransformPoint(b->center()) - com);
            const Quaternion localR = inv * b->transform()->rotation();
            compound.addChildShape(btTransform(Bt(localR), Bt(local)), boxes.back().get());
        }
        for (WheelCollider* w : rb.GetComponentsInChildren<WheelCollider>()) {
            wheelLocal.push_back(Bt(inv * (w->transform()->TransformPoint(w->center()) - com)));
            wheelReach.push_back(w->suspensionDistance() + w->radius());
            springRate = w->suspensionSpring().spring;
        }
        btRigidBody::btRigidBodyConstructionInfo info(rb.mass(), nullptr, &compound, Bt(rb.inertiaTensor()));
        info.m_startWorldTransform = btTransform(Bt(bt->rotation()), Bt(com));
        body = std::make_unique<btRigidBody>(info);
        body->forceActivationState(DISABLE_DEACTIVATION);
        world.addRigidBody(body.get());
        return !boxes.empty();
    }
    // One step towards `to`: the wheel rays push with their springs, Bullet moves the body.
    void Step(const Pose& to, float dt) {
        btTransform now = body->getWorldTransform();
        btVector3 lin, ang;
        btTransformUtil::calculateVelocity(now, btTransform(Bt(to.r), Bt(to.p)), dt, lin, ang);
        body->setLinearVelocity(lin);
        body->setAngularVelocity(ang);
        const btVector3 down = now.getBasis() * btVector3(0, -1, 0);
        for (size_t i = 0; i < wheelLocal.size(); ++i) {
            const btVector3 from = now * wheelLocal[i];
            const btVector3 end = from + down * wheelReach[i];
            btCollisionWorld::ClosestRayResultCallback hit(from, end);
            hit.m_collisionFilterMask = btBroadphaseProxy::StaticFilter;
            world.rayTest(from, end, hit);
            if (hit.hasHit()) {
                const float compression = (1.f - hit.m_closestHitFraction) * wheelReach[i];
                body->applyForce(-down * springRate * compression, from - now.getOrigin());
            }
        }
        world.stepSimulation(dt, 0, dt);
    }
};

void BM_StepVsBareBullet(benchmark::State& state) {
    DataFolder data;
    if (!data.ok()) return state.SkipWithError("no temporary data folder");
    double gameUs = 0, bareUs = 0;
    uint64_t gameSteps = 0, bareSteps = 0;
    for (auto _ : state) {
        HeadlessGame game("", "2", true);
        game.Step();  // the scene build is the mission rows' business
        PhysicsWorld* world = PhysicsWorld::Active();
        GamePlayManager* gpm = GamePlayManager::_Instance;
        AeroplaneCustomeController* plane = gpm ? gpm->_aeroplaneRef.get() : nullptr;
        Rigidbody* rb = plane ? plane->GetComponent<Rigidbody>() : nullptr;
        if (!world || !rb) return state.SkipWithError("mission 2 has no aircraft");
        BareWorld bare;
        if (!bare.Build(*rb)) return state.SkipWithError("no height field or no aircraft boxes");

        // The game's flight, its body's pose recorded after every frame.
        std::vector<Pose> track;
        const uint64_t steps0 = world->stepCount();
        auto t0 = Clock::now();
        for (int frame = 0; frame < 36000 && !RunReport::stopRequested(); ++frame) {
            game.Step();
            track.push_back({rb->transform()->position() + rb->transform()->rotation() * rb->centerOfMass(),
                             rb->transform()->rotation()});
        }
        gameUs += std::chrono::duration<double, std::micro>(Clock::now() - t0).count();
        const uint64_t steps = world->stepCount() - steps0;
        gameSteps += steps;

        const float dt = Time::fixedDeltaTime();
        t0 = Clock::now();
        for (uint64_t k = 0; k < steps; ++k) {
            const size_t frame = std::min(track.size() - 1, static_cast<size_t>((k + 1) * dt / kFrameTime));
            bare.Step(track[frame], dt);
        }
        bareUs += std::chrono::duration<double, std::micro>(Clock::now() - t0).count();
        bareSteps += steps;
        state.SetIterationTime(1e-6 * gameUs / static_cast<double>(gameSteps) * static_cast<double>(steps));
    }
    const double game = gameUs / static_cast<double>(gameSteps);
    const double bare = bareUs / static_cast<double>(bareSteps);
    state.counters["game_us_per_step"] = game;
    state.counters["bare_us_per_step"] = bare;
    state.counters["ratio"] = bare > 0 ? game / bare : 0.0;
    state.counters["steps"] = static_cast<double>(gameSteps) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_StepVsBareBullet)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

// ---------------------------------------------------------------------------------------------
// Static stars or checkpoints added to mission 2, high above its course so that none is ever
// reached: what each one costs per frame. Each row flies the mission's first half minute with
// none and with `count` more, and reports the difference per trigger and frame.

enum TriggerKind { kStars = 0, kCheckpoints = 1 };

// Built as the missions build theirs (look, radar marker, trigger, script), under the running
// mission, all switched on.
bool AddTriggers(TriggerKind kind, int count) {
    contrail::MissionSpecs* script = FindObjectOfType<contrail::MissionSpecs>();
    if (!script) return false;
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> across(-3000.f, 3000.f), up(1500.f, 2500.f);
    contrail::MissionLayout layout;
    auto& points = kind == kStars ? layout.stars : layout.checkpoints;
    for (int i = 0; i < count; ++i) points.push_back({across(rng), up(rng), across(rng)});
    GameObject* group = GameObject::Create("Bench triggers", script->transform());
    contrail::BuildMissionCourse(*group, *script, layout, false);
    return true;
}

// Wall microseconds per frame of mission 2's first `frames` frames with `count` extra triggers.
double FrameCost(TriggerKind kind, int count, int frames) {
    HeadlessGame game("", "2", true);
    game.Step();
    if (!AddTriggers(kind, count)) return -1;
    game.Step();  // they reach the physics world
    const auto t0 = Clock::now();
    for (int i = 0; i < frames && !RunReport::stopRequested(); ++i) game.Step();
    return std::chrono::duration<double, std::micro>(Clock::now() - t0).count() / frames;
}

void BM_StaticTriggers(benchmark::State& state) {
    DataFolder data;
    if (!data.ok()) return state.SkipWithError("no temporary data folder");
    const auto kind = static_cast<TriggerKind>(state.range(0));
    const int count = static_cast<int>(state.range(1));
    constexpr int kFrames = 1800;  // half a minute
    double base = 0, with = 0;
    for (auto _ : state) {
        const double b = FrameCost(kind, 0, kFrames);
        const double w = count > 0 ? FrameCost(kind, count, kFrames) : b;
        if (b < 0 || w < 0) return state.SkipWithError("mission 2 has no script to hang triggers on");
        state.SetIterationTime(w * kFrames * 1e-6);
        base += b;
        with += w;
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["us_per_frame"] = with / n;
    state.counters["base_us_per_frame"] = base / n;
    state.counters["us_per_trigger_frame"] = count > 0 ? (with - base) / n / count : 0.0;
    state.SetLabel(kind == kStars ? "stars" : "checkpoints");
}
BENCHMARK(BM_StaticTriggers)
    ->ArgNames({"kind", "count"})
    ->ArgsProduct({{kStars, kCheckpoints}, {0, 100, 300, 1000}})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

// ---------------------------------------------------------------------------------------------
// The executable in a window (software GL under Xvfb when there is no GPU): the menu as a plain
// start opens it, and a flight of mission 2 by the autopilot. The game writes its frame timings
// on the monotonic clock, which this process shares, so exec-to-frame times are exact.

struct WindowRun {
    bool ok = false;
    std::map<std::string, std::map<std::string, double>> scenes;
    double peakMB = 0;  // the whole process, from the kernel's account of the child
};

long long MonotonicNs() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<long long>(t.tv_sec) * 1000000000LL + t.tv_nsec;
}

WindowRun RunWindow(const std::vector<std::string>& extra, long long& spawnNs) {
    WindowRun run;
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec).parent_path().parent_path() / "contrail";
    if (ec || !fs::exists(exe)) return run;
    const fs::path report = fs::path(Application::persistentDataPath()) / "frames.txt";
    std::vector<std::string> args = {exe.string(), "--data-dir", Application::persistentDataPath(),
                                     "--frame-report", report.string()};
    args.insert(args.end(), extra.begin(), extra.end());
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    int status = 0;
    rusage usage{};
    spawnNs = MonotonicNs();
    const bool ran = posix_spawn(&pid, argv[0], &quiet, nullptr, argv.data(), environ) == 0 &&
                     wait4(pid, &status, 0, &usage) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    posix_spawn_file_actions_destroy(&quiet);
    if (!ran) return run;
    run.peakMB = static_cast<double>(usage.ru_maxrss) / 1024.0;
    std::ifstream in(report);
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        std::string word, scene;
        std::map<std::string, double> values;
        while (words >> word) {
            const size_t eq = word.find('=');
            if (eq == std::string::npos) continue;
            if (word.substr(0, eq) == "scene") scene = word.substr(eq + 1);
            else values[word.substr(0, eq)] = std::atof(word.c_str() + eq + 1);
        }
        if (!scene.empty()) run.scenes[scene] = values;
    }
    run.ok = !run.scenes.empty();
    return run;
}

void BM_WindowMenu(benchmark::State& state) {
    if (!std::getenv("DISPLAY")) return state.SkipWithError("no display (run under xvfb-run)");
    DataFolder data;
    if (!data.ok()) return state.SkipWithError("no temporary data folder");
    double first = 0, longest = 0, peak = 0, fps = 0;
    for (auto _ : state) {
        long long spawn = 0;
        // The menu itself, opened directly: a plain start first shows the start-up screens, which
        // on a fresh save wait for the player's consent (BM_WindowStartup times their first frame).
        WindowRun run = RunWindow({"--scene", "MainMenu", "--seconds", "6"}, spawn);
        if (!run.ok || !run.scenes.count("MainMenu")) return state.SkipWithError("the game did not open its menu");
        const auto& menu = run.scenes["MainMenu"];
        const double ms = (menu.at("first_frame_ns") - static_cast<double>(spawn)) * 1e-6;
        state.SetIterationTime(ms * 1e-3);
        first += ms;
        longest = std::max(longest, menu.at("longest_frame_ms"));
        peak = std::max(peak, run.peakMB);
        fps += menu.at("frames_after") / std::max(menu.at("seconds_after"), 1e-9);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["first_frame_ms"] = first / n;
    state.counters["longest_frame_ms"] = longest;
    state.counters["peak_MB"] = peak;
    state.counters["fps"] = fps / n;
}
BENCHMARK(BM_WindowMenu)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

// What a player sees first on a plain start: the privacy screen's first frame after exec.
void BM_WindowStartup(benchmark::State& state) {
    if (!std::getenv("DISPLAY")) return state.SkipWithError("no display (run under xvfb-run)");
    DataFolder data;
    if (!data.ok()) return state.SkipWithError("no temporary data folder");
    double first = 0, longest = 0;
    for (auto _ : state) {
        long long spawn = 0;
        WindowRun run = RunWindow({"--seconds", "2"}, spawn);
        if (!run.ok || !run.scenes.count("Privacy")) return state.SkipWithError("the game did not open its start-up");
        const auto& screen = run.scenes["Privacy"];
        const double ms = (screen.at("first_frame_ns") - static_cast<double>(spawn)) * 1e-6;
        state.SetIterationTime(ms * 1e-3);
        first += ms;
        longest = std::max(longest, screen.at("longest_frame_ms"));
    }
    state.counters["first_frame_ms"] = first / static_cast<double>(state.iterations());
    state.counters["longest_frame_ms"] = longest;
}
BENCHMARK(BM_WindowStartup)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_WindowFlight(benchmark::State& state) {
    if (!std::getenv("DISPLAY")) return state.SkipWithError("no display (run under xvfb-run)");
    DataFolder data;
    if (!data.ok()) return state.SkipWithError("no temporary data folder");
    double first = 0, longest = 0, peak = 0, fps = 0;
    for (auto _ : state) {
        long long spawn = 0;
        WindowRun run = RunWindow({"--mission", "2", "--autopilot", "--seconds", "15"}, spawn);
        if (!run.ok || !run.scenes.count("GamePlay")) return state.SkipWithError("the game did not fly");
        const auto& flight = run.scenes["GamePlay"];
        const double ms = (flight.at("first_frame_ns") - static_cast<double>(spawn)) * 1e-6;
        state.SetIterationTime(ms * 1e-3);
        first += ms;
        longest = std::max(longest, flight.at("longest_frame_ms"));
        peak = std::max(peak, run.peakMB);
        fps += flight.at("frames_after") / std::max(flight.at("seconds_after"), 1e-9);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["first_frame_ms"] = first / n;
    state.counters["longest_frame_ms"] = longest;
    state.counters["peak_MB"] = peak;
    state.counters["fps"] = fps / n;
}
BENCHMARK(BM_WindowFlight)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

// The mission rows are the missions the game can fly today, whichever they are.
int main(int argc, char** argv) {
    Log::SetMinimumLevel(LogLevel::Warning);
    {
        SceneManager::ClearRegistry();
        contrail::RegisterGame();
        for (int n = 1; n <= 30; ++n)
            if (contrail::missiontable::HasScript(n))
                benchmark::RegisterBenchmark("BM_Mission", BM_Mission)
                    ->Arg(n)
                    ->ArgName("mission")
                    ->UseManualTime()
                    ->Unit(benchmark::kMillisecond)
                    ->Iterations(3);
        SceneManager::ClearRegistry();
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

