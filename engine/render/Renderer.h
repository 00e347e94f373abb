#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/DrawList2D.h"
#include "engine/core/Engine.h"
#include "engine/render/Png.h"

namespace engine {

struct RenderStats {
    int cameras = 0;
    int drawCalls = 0;
    int triangles = 0;
    int culled = 0;     // mesh renderers outside every view
    int particles = 0;
};

class GLBackend;

/// What the graphics device offers, read when the renderer gets its context.
struct GraphicsDevice {
    std::string name;    // the driver's renderer string
    std::string vendor;
    /// Dedicated graphics memory the driver reports, in MB; -1 when it does not say (most
    /// integrated and phone GPUs share the main memory and say nothing).
    int memoryMB = -1;
    int maxSamples = 0;
    /// Drawn by the CPU (Mesa's llvmpipe, softpipe, swrast).
    bool software = false;
};

/// Draws every enabled camera's view of the loaded scenes, in camera depth order, then the
/// interface's DrawList2D, at the end of every frame. Without graphics (headless runs, no
/// window) it is the null renderer: nothing is drawn, but the 2D list is still consumed and
/// every render component keeps working, so game code runs the same.
class Renderer : public EngineSystem, public std::enable_shared_from_this<Renderer> {
public:
    Renderer();
    ~Renderer() override;

    /// The renderer of `engine`, added (as the null renderer) when it has none.
    static Renderer* Install(Engine& engine);
    /// The current engine's renderer, or null.
    static Renderer* current();

    /// Called by the window once its OpenGL context is current. `offscreen` draws into a
    /// frame buffer of its own (hidden windows, screenshots, benchmarks). False when the
    /// context cannot run our shaders; the renderer then stays null.
    bool AttachGraphics(int width, int height, bool offscreen);
    /// Frees every GPU object; the window calls it before its context goes.
    void DetachGraphics();
    bool hasGraphics() const { return gl_ != nullptr; }
    /// The device of the last attached context (empty before one and on the null renderer).
    const GraphicsDevice& device() const { return device_; }
    /// The drawable changed size (window resize, fullscreen).
    void Resize(int width, int height);
    int width() const { return width_; }
    int height() const { return height_; }
    bool offscreen() const { return offscreen_; }
    /// Shows the finished frame (the window's buffer swap).
    std::function<void()> present;

    void EndFrame() override;
    /// Draws the current state now, without presenting it.
    void RenderFrame();
    /// Draws the current state and reads it back (rows from the top). False without graphics.
    bool ReadPixels(Image& out);
    /// Draws the current state and writes it to a PNG file.
    bool SaveScreenshot(const std::string& path);
    /// Blocks until the GPU has finished the frame (benchmarks measure whole frames).
    void Finish();
    /// Compiles every shader of the renderer as OpenGL ES 3.0 (`es`) or desktop GL 3.3 source,
    /// on the current context. Drivers with ES 3 compatibility run it on the desktop, so the
    /// phone port's shaders are checked without a phone. False without graphics or on errors
    /// (which are logged).
    bool CompileShaders(bool es);
    /// True when this build draws through OpenGL ES (the phones' path, -DCONTRAIL_GLES=ON).
    static bool usesGLES();

    /// Draws the frame rate in the top-left corner.
    bool showFps = false;
    /// While set, frames run the game but draw nothing: a screenshot far into a flight gets
    /// there at the simulation's speed and draws only the frames that lead into the picture.
    bool skipDrawing = false;
    /// Frames per second over the last half second or so of real time.
    float fps() const { return fps_; }
    const RenderStats& stats() const { return stats_; }

private:
    void Draw(const std::vector<DrawBatch2D>& overlay);
    void CountFps();
    std::unique_ptr<GLBackend> gl_;
    GraphicsDevice device_;
    int width_ = 0, height_ = 0;
    bool offscreen_ = false;
    float fps_ = 0;
    double fpsWindowStart_ = -1;
    int fpsFrames_ = 0;
    RenderStats stats_;
    std::vector<DrawBatch2D> lastOverlay_;  // the interface of the last frame, for screenshots
};

}  // namespace engine
