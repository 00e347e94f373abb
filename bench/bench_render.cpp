// Wall time of a rendered frame of the art preview (aircraft, runway, terrain, sea, clouds,
// sky) at 1280x720, drawn by Mesa's llvmpipe into a hidden window. Run it under Xvfb:
//   xvfb-run -a -s '-screen 0 1280x720x24' build/bench/bench_render
// llvmpipe draws with one thread per core unless LP_NUM_THREADS says otherwise; leave it so:
// fewer threads only slow the fill (with 4 of 15 cores a frame takes well over half as long
// again). Other processes busy on the cores show up directly in these figures.
// `--save-frame FILE` also writes the measured frame as a PNG.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "scenes/ArtPreviewScene.h"
#include "scenes/Game.h"
#include "engine/core/RunReport.h"
#include "engine/storage/Application.h"
#include "engine/storage/PlayerPrefs.h"
#include "environment/WeatherType.h"
#include "flightscene/GameManager.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/Window.h"
#include "engine/render/Renderer.h"

using namespace engine;

namespace {

std::string g_saveFrame;

struct Session {
    Engine eng;
    Renderer* renderer = nullptr;
    bool ok = false;
    Session(int w, int h) {
        contrail::RegisterArtPreviewScene();
        SceneManager::LoadScene("artpreview");
        WindowOptions o;
        o.hidden = true;
        o.width = w;
        o.height = h;
        o.vsync = false;
        ok = Window::Open(eng, o) != nullptr;
        renderer = Renderer::current();
        // Warm up: the first frames upload every mesh and texture.
        for (int i = 0; i < 5 && ok; ++i) eng.Step();
        if (ok) renderer->Finish();
    }
};

double Median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

void Report(benchmark::State& state, const std::vector<double>& ms, const Renderer& r) {
    double med = Median(ms);
    state.counters["median_ms"] = med;
    state.counters["fps"] = med > 0 ? 1000.0 / med : 0;
    state.counters["cores"] = std::thread::hardware_concurrency();
    state.counters["draws"] = r.stats().drawCalls;
    state.counters["triangles"] = r.stats().triangles;
}

/// A whole game frame: input, updates, then drawing, waited on until the GPU is done.
void BM_ArtPreviewFrame(benchmark::State& state) {
    Session s(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    if (!s.ok) {
        state.SkipWithError("no display or no OpenGL 3.3: run under xvfb-run");
        return;
    }
    std::vector<double> ms;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        s.eng.Step();
        s.renderer->Finish();
        auto t1 = std::chrono::steady_clock::now();
        ms.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
    }
    Report(state, ms, *s.renderer);
    if (!g_saveFrame.empty()) s.renderer->SaveScreenshot(g_saveFrame);
}
BENCHMARK(BM_ArtPreviewFrame)->Args({1280, 720})->Iterations(300)->Unit(benchmark::kMillisecond)->UseRealTime();

/// Frames back to back as the game loop runs them: the GPU draws one frame while the game works
/// on the next, so this is the frame rate a player sees.
void BM_ArtPreviewPipelined(benchmark::State& state) {
    Session s(1280, 720);
    if (!s.ok) {
        state.SkipWithError("no display or no OpenGL 3.3: run under xvfb-run");
        return;
    }
    int frames = 0;
    auto t0 = std::chrono::steady_clock::now();
    for (auto _ : state) {
        s.eng.Step();
        ++frames;
    }
    s.renderer->Finish();
    double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count() / frames;
    state.counters["mean_ms"] = ms;
    state.counters["fps"] = ms > 0 ? 1000.0 / ms : 0;
    state.counters["cores"] = std::thread::hardware_concurrency();
}
BENCHMARK(BM_ArtPreviewPipelined)->Iterations(300)->Unit(benchmark::kMillisecond)->UseRealTime();

/// Drawing alone, the scene standing still.
void BM_ArtPreviewDrawOnly(benchmark::State& state) {
    Session s(1280, 720);
    if (!s.ok) {
        state.SkipWithError("no display or no OpenGL 3.3: run under xvfb-run");
        return;
    }
    std::vector<double> ms;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        s.renderer->RenderFrame();
        s.renderer->Finish();
        auto t1 = std::chrono::steady_clock::now();
        ms.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
    }
    Report(state, ms, *s.renderer);
}
BENCHMARK(BM_ArtPreviewDrawOnly)->Iterations(300)->Unit(benchmark::kMillisecond)->UseRealTime();

/// The flight scene in each weather: free flight standing on the runway, the airport ahead,
/// the camera's swing settled, drawn at 1280x720 in a hidden window at graphics level
/// `range(1)` (-1: the level the game picks on this machine's first run). Frames run on game
/// time, so the thunder weathers flash in them as they do in play.
void BM_FlightWeatherFrame(benchmark::State& state) {
    const auto type = static_cast<contrail::WeatherType>(state.range(0));
    std::string tmpl = (std::filesystem::temp_directory_path() / "contrail-bench-weather-XXXXXX").string();
    if (!::mkdtemp(tmpl.data())) {
        state.SkipWithError("no scratch folder");
        return;
    }
    Application::SetPersistentDataPath(tmpl);
    LaunchArgs::Clear();
    LaunchArgs::Set("mission", "0");
    LaunchArgs::Set("seed", "1");
    LaunchArgs::Set("weather", std::string(contrail::WeatherName(type)));
    {
        Engine eng;
        WindowOptions o;
        o.hidden = true;
        o.width = 1280;
        o.height = 720;
        o.vsync = false;
        if (!Window::Open(eng, o)) {
            state.SkipWithError("no display or no OpenGL 3.3: run under xvfb-run");
            return;
        }
        Renderer* renderer = Renderer::current();
        SceneManager::ClearRegistry();
        contrail::RegisterGame();
        contrail::BootGame();
        const int level = state.range(1) >= 0 ? static_cast<int>(state.range(1))
                                              : contrail::GameManager::FirstRunGraphicLevel();
        PlayerPrefs::SetInt("Graphic_Quailty", level);
        SceneManager::LoadScene("GamePlay");
        for (int i = 0; i < 150; ++i) eng.Step(1.f / 60.f);
        renderer->Finish();
        std::vector<double> ms;
        for (auto _ : state) {
            auto t0 = std::chrono::steady_clock::now();
            eng.Step(1.f / 60.f);
            renderer->Finish();
            ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
        }
        Report(state, ms, *renderer);
        state.counters["level"] = level;
        state.SetLabel(std::string(contrail::WeatherName(type)));
        eng.RunShutdownHooks();
        SceneManager::ClearRegistry();
    }
    PlayerPrefs::Close();
    Application::SetPersistentDataPath("");
    LaunchArgs::Clear();
    std::error_code ec;
    std::filesystem::remove_all(tmpl, ec);
}
BENCHMARK(BM_FlightWeatherFrame)
    ->ArgsProduct({{0, 1, 2, 3, 4, 5}, {-1}})
    ->Args({0, 2})
    ->Args({3, 2})
    ->Iterations(240)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    std::vector<char*> rest;
    for (int i = 0; i < argc; ++i) {
        if (std::strcmp(argv[i], "--save-frame") == 0 && i + 1 < argc) {
            g_saveFrame = argv[++i];
            continue;
        }
        rest.push_back(argv[i]);
    }
    int n = static_cast<int>(rest.size());
    Log::SetMinimumLevel(LogLevel::Warning);
    benchmark::Initialize(&n, rest.data());
    if (benchmark::ReportUnrecognizedArguments(n, rest.data())) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
