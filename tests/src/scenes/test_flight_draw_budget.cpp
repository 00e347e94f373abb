// What one frame of the flight asks of the renderer: on a software renderer every triangle and
// every draw call costs the CPU, so the free flight's view of its airport at 1280x720 stays
// within a budget at each graphics level, and a lower level never draws more than a higher one.
// Counts, not times: the same frame draws the same triangles on any machine.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "engine/render/DisplayHarness.h"
#include "support/ScratchSave.h"
#include "engine/core/Core.h"
#include "engine/platform/Window.h"
#include "engine/render/Renderer.h"
#include "engine/storage/PlayerPrefs.h"
#include "progress/ProgressKeys.h"
#include "scenes/Game.h"

namespace {

using namespace engine;

struct FrameCounts {
    int triangles = 0;
    int drawCalls = 0;
};

/// The free flight on its runway, the airport ahead, after 150 frames at `level`.
FrameCounts FlightFrame(int level) {
    FrameCounts out;
    harness::OpenScratchSave("flight-draw-budget." + std::to_string(level));
    LaunchArgs::Clear();
    LaunchArgs::Set("mission", "0");
    LaunchArgs::Set("seed", "1");
    LaunchArgs::Set("weather", "sunny");
    {
        Engine eng;
        WindowOptions o;
        o.hidden = true;
        o.width = 1280;
        o.height = 720;
        o.vsync = false;
        if (!Window::Open(eng, o)) {
            ADD_FAILURE() << "no window under the display";
            return out;
        }
        SceneManager::ClearRegistry();
        contrail::RegisterGame();
        contrail::BootGame();
        PlayerPrefs::SetInt(contrail::keys::GraphicQuality, level);
        SceneManager::LoadScene("GamePlay");
        for (int i = 0; i < 150; ++i) eng.Step(1.f / 60.f);
        const RenderStats& stats = Renderer::current()->stats();
        out.triangles = stats.triangles;
        out.drawCalls = stats.drawCalls;
        eng.RunShutdownHooks();
        SceneManager::ClearRegistry();
    }
    LaunchArgs::Clear();
    harness::CloseScratchSave();
    return out;
}

TEST(FlightDrawBudget, TheAirportViewStaysWithinItsTrianglesAndDrawCallsAtEveryLevel) {
    const rendertest::Where where = rendertest::RunWithDisplay();
    if (where == rendertest::Where::Skip) GTEST_SKIP() << "no OpenGL under Xvfb";
    if (where == rendertest::Where::DoneInChild) return;

    // Low, high, ultra high. The whole island's ground at full detail alone is some 16 000
    // triangles in this view; the far tiles' coarse copies keep the frame well under that, and
    // neither the seabed under the sea nor the sides of the runway's paint are drawn.
    struct Budget {
        int level;
        int maxTriangles;
        int maxDrawCalls;
    };
    const std::array<Budget, 3> budgets = {{{0, 4500, 40}, {1, 5500, 40}, {2, 7500, 40}}};
    std::array<FrameCounts, 3> counts{};
    for (size_t i = 0; i < budgets.size(); ++i) {
        counts[i] = FlightFrame(budgets[i].level);
        SCOPED_TRACE("graphics level " + std::to_string(budgets[i].level));
        EXPECT_GT(counts[i].triangles, 1000) << "the view should show the ground, the runway and the aircraft";
        EXPECT_LE(counts[i].triangles, budgets[i].maxTriangles);
        EXPECT_LE(counts[i].drawCalls, budgets[i].maxDrawCalls);
        std::printf("level %d: %d triangles, %d draw calls\n", budgets[i].level, counts[i].triangles,
                    counts[i].drawCalls);
    }
    EXPECT_LE(counts[0].triangles, counts[1].triangles) << "low draws no more than high";
    EXPECT_LE(counts[1].triangles, counts[2].triangles) << "high draws no more than ultra high";
    EXPECT_LT(counts[0].triangles, counts[2].triangles) << "the levels should trade detail for speed";
}

}  // namespace
