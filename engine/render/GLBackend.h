#pragma once
// The OpenGL side of the renderer. Private to engine/render: nothing outside includes it.
// It names no GL types, so it stays free of GL headers like every engine header.
#include <memory>
#include <vector>

#include "engine/core/DrawList2D.h"
#include "engine/render/Png.h"

namespace engine {

struct RenderStats;
struct GraphicsDevice;

class GLBackend {
public:
    GLBackend();
    ~GLBackend();
    bool Init(int width, int height, bool offscreen);
    void Resize(int width, int height);
    void Render(const std::vector<DrawBatch2D>& overlay, bool showFps, float fps, RenderStats& stats);
    bool Read(Image& out);
    void Finish();
    /// Compiles every shader with the desktop or the OpenGL ES header (a port check).
    bool CompileEverything(bool es);
    static bool BuiltForGLES();
    void Flush();
    /// Most samples a pixel the device can multisample with (0 or 1: none).
    int MaxSamples() const;
    /// What the current context's device is and offers.
    GraphicsDevice QueryDevice() const;

    struct State;

private:
    std::unique_ptr<State> s_;
};

}  // namespace engine
