#include "engine/render/Renderer.h"

#include <chrono>

#include "engine/core/Log.h"
#include "engine/render/GLBackend.h"

namespace engine {

Renderer::Renderer() = default;
Renderer::~Renderer() { DetachGraphics(); }

Renderer* Renderer::Install(Engine& engine) {
    if (auto* r = engine.GetSystem<Renderer>()) return r;
    auto r = std::make_shared<Renderer>();
    Renderer* raw = r.get();
    engine.AddSystem(std::move(r));
    return raw;
}

Renderer* Renderer::current() {
    Engine* e = Engine::current();
    return e ? e->GetSystem<Renderer>() : nullptr;
}

bool Renderer::AttachGraphics(int width, int height, bool offscreen) {
    gl_.reset();
    auto gl = std::make_unique<GLBackend>();
    if (!gl->Init(width, height, offscreen)) {
        Log::Error("renderer: this OpenGL context cannot run the game's shaders; drawing nothing");
        return false;
    }
    gl_ = std::move(gl);
    device_ = gl_->QueryDevice();
    width_ = width;
    height_ = height;
    offscreen_ = offscreen;
    return true;
}

void Renderer::DetachGraphics() { gl_.reset(); }

void Renderer::Resize(int width, int height) {
    width_ = width;
    height_ = height;
    if (gl_) gl_->Resize(width, height);
}

void Renderer::CountFps() {
    // The read-out shows what the player sees, so it counts real frames on the wall clock.
    double now = std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
    if (fpsWindowStart_ < 0) fpsWindowStart_ = now;
    ++fpsFrames_;
    double span = now - fpsWindowStart_;
    // A first reading as soon as there is one, then a steadier one every half second.
    if (span >= 0.5 || (fps_ == 0 && fpsFrames_ >= 3 && span > 0)) {
        fps_ = static_cast<float>(fpsFrames_ / span);
        fpsFrames_ = 0;
        fpsWindowStart_ = now;
    }
}

void Renderer::Draw(const std::vector<DrawBatch2D>& overlay) {
    stats_ = {};
    if (!gl_ || width_ <= 0 || height_ <= 0) return;
    gl_->Render(overlay, showFps, fps_, stats_);
}

void Renderer::EndFrame() {
    if (showFps) CountFps();
    auto& list = DrawList2D::main();
    if (!skipDrawing) Draw(list.batches());
    // Keep this frame's interface for a screenshot taken before the next frame.
    lastOverlay_.swap(list.batches());
    list.Clear();
    if (gl_ && !offscreen_ && present && width_ > 0 && height_ > 0) present();
    // Offscreen there is no swap to hand the frame to the GPU: send it on, so that drawing
    // this frame overlaps with the game's work on the next one.
    if (gl_ && offscreen_) gl_->Flush();
}

void Renderer::RenderFrame() { Draw(lastOverlay_); }

bool Renderer::ReadPixels(Image& out) {
    if (!gl_ || width_ <= 0 || height_ <= 0) return false;
    RenderFrame();
    return gl_->Read(out);
}

bool Renderer::SaveScreenshot(const std::string& path) {
    Image img;
    if (!ReadPixels(img)) {
        Log::Error("screenshot: no graphics to read " + path + " from");
        return false;
    }
    return WritePng(path, img);
}

bool Renderer::usesGLES() { return GLBackend::BuiltForGLES(); }

bool Renderer::CompileShaders(bool es) { return gl_ && gl_->CompileEverything(es); }

void Renderer::Finish() {
    if (gl_) gl_->Finish();
}

}  // namespace engine
