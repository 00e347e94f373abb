// The whole game flying headless, booted the way the executable boots it: the sandbox circuit
// flown by the autopilot (take-off, both banks, landing, stop), a stretch of free flight, and the
// launch itself up to the first frame of the start-up scene. Counters:
//   sim_per_wall  simulated seconds flown per wall second (we want 1000 or more for one aircraft)
//   sim_per_cpu   the same per second of processor time used by the process, which holds when
//                 other work shares the machine
//   peak_rss_MB   the process's peak resident memory once the flight is over (under 120)
//   launch_ms     boot to the end of the first frame (under 500)
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>

#include <chrono>
#include <ctime>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "scenes/Game.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Core.h"
#include "engine/input/Input.h"
#include "engine/render/Renderer.h"
#include "engine/storage/Application.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/UISystem.h"

namespace {

using namespace engine;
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

// The sandbox circuit from the runway to a standstill after the landing. Only the flying is
// timed; booting the game and loading the scene are the launch benchmark's business.
void BM_SandboxCircuit(benchmark::State& state) {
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
BENCHMARK(BM_SandboxCircuit)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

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

}  // namespace

BENCHMARK_MAIN();
