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
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "scenes/ArtPreviewScene.h"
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
