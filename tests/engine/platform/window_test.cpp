// The desktop window under a real X server (Xvfb when there is no display): fullscreen at any
// size, the frame-rate read-out, and quitting on signals.
#include <gtest/gtest.h>

#include <csignal>
#include <memory>

#include "engine/core/Core.h"
#include "engine/input/Input.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "tests/engine/render/DisplayHarness.h"

using namespace engine;

namespace {

// Drives a real window frame by frame and reads the result back through the renderer. SetUp asks
// RunWithDisplay where the body should run: with a display it builds an Engine and a camera with a
// solid background, otherwise a child process has already run the test or a failure has been
// reported. In that second case engine stays null, so each fixture test must return on delegated
// before touching it. The signal test opens no window and therefore uses a plain TEST with its own
// Engine.
class WindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        rendertest::Where w = rendertest::RunWithDisplay();
        if (w == rendertest::Where::Skip) GTEST_SKIP() << "no OpenGL under Xvfb";
        delegated = w == rendertest::Where::DoneInChild;
        if (delegated) return;
        engine = std::make_unique<Engine>();
        auto* cam = GameObject::Create("Camera");
        cam->AddComponent<Camera>()->clearFlags = CameraClearFlags::SolidColor;
    }
    void TearDown() override { engine.reset(); }
    bool delegated = false;
    std::unique_ptr<Engine> engine;
};

TEST_F(WindowTest, FullscreenTogglesBackAndForthWithoutLosingTheRenderer) {
    if (delegated) return;
    WindowOptions o;
    o.width = 320;
    o.height = 200;
    o.vsync = false;
    Window* w = Window::Open(*engine, o);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(Input::screenWidth(), w->width());
    // Each round toggles twice, so the window ends as it began, not fullscreen, and the sizes
    // compared below are those after six switches.
    for (int round = 0; round < 3; ++round) {
        w->ToggleFullscreen();
        for (int i = 0; i < 3; ++i) engine->Step();
        w->ToggleFullscreen();
        for (int i = 0; i < 3; ++i) engine->Step();
    }
    EXPECT_FALSE(w->fullscreen());
    Renderer* r = Renderer::current();
    ASSERT_TRUE(r->hasGraphics());
    EXPECT_EQ(r->width(), w->width());
    EXPECT_EQ(r->height(), w->height());
    EXPECT_EQ(Input::screenWidth(), w->width()) << "the input layer hears of every size";
    Image img;
    EXPECT_TRUE(r->ReadPixels(img));
    EXPECT_EQ(img.width, w->width());
}

TEST_F(WindowTest, FrameRateReadOutDrawsInTheTopLeftCorner) {
    if (delegated) return;
    WindowOptions o;
    o.hidden = true;
    o.width = 320;
    o.height = 240;
    ASSERT_NE(Window::Open(*engine, o), nullptr);
    Renderer* r = Renderer::current();
    engine->Step();
    Image plain;
    ASSERT_TRUE(r->ReadPixels(plain));
    r->showFps = true;
    for (int i = 0; i < 3; ++i) engine->Step();
    Image withFps;
    ASSERT_TRUE(r->ReadPixels(withFps));
    int changedCorner = 0, changedElsewhere = 0;
    for (int y = 0; y < withFps.height; ++y)
        for (int x = 0; x < withFps.width; ++x) {
            size_t i = (static_cast<size_t>(y) * withFps.width + x) * 4;
            // Red and green are enough to spot a change; i is the pixel's first byte, with four
            // bytes to a pixel and rows stored one after another.
            bool changed = plain.rgba[i] != withFps.rgba[i] || plain.rgba[i + 1] != withFps.rgba[i + 1];
            (x < 80 && y < 30 ? changedCorner : changedElsewhere) += changed ? 1 : 0;
        }
    EXPECT_GT(changedCorner, 20);
    EXPECT_EQ(changedElsewhere, 0);
}

TEST(QuitSignals, TermAsksTheEngineToQuitAtTheNextFrame) {
    Engine e;
    QuitOnSignals(e);
    QuitOnSignals(e);  // twice is harmless
    e.Step();
    EXPECT_FALSE(e.quitRequested());
    // raise returns after the handler has run, so the next check sees the state between the signal
    // and the following Step, which turns the flag into a quit request.
    std::raise(SIGTERM);
    EXPECT_FALSE(e.quitRequested()) << "the handler itself only sets a flag";
    e.Step();
    EXPECT_TRUE(e.quitRequested());
}

}  // namespace
