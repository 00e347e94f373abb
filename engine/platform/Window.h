#pragma once
#include <memory>
#include <string>

#include "engine/core/Engine.h"

namespace engine {

class Renderer;

struct WindowOptions {
    std::string title = "Contrail";
    int width = 1280;
    int height = 720;
    bool fullscreen = false;
    bool resizable = true;
    /// Never shown: draws into an offscreen buffer (screenshots, benchmarks, CI under Xvfb).
    bool hidden = false;
    bool vsync = true;
};

/// The desktop window: an SDL2 window with an OpenGL 3.3 core context that the renderer draws
/// into. Every frame it turns the window's events into input (keys, mouse, touches, wheel,
/// size), keeps the game controllers' state, toggles fullscreen on F11 and Alt+Enter, and asks
/// the engine to quit when the window closes or the process gets SIGINT or SIGTERM.
class Window : public EngineSystem {
public:
    /// Opens a window for `engine` and attaches the engine's renderer to it (installing one).
    /// Null, with a log line, when no display or no suitable OpenGL is available: the game
    /// then runs on the null renderer.
    static Window* Open(Engine& engine, const WindowOptions& options = {});
    ~Window() override;

    void BeginFrame() override;

    int width() const { return width_; }    // drawable pixels
    int height() const { return height_; }
    bool fullscreen() const { return fullscreen_; }
    void SetFullscreen(bool on);
    void ToggleFullscreen() { SetFullscreen(!fullscreen_); }
    void SetTitle(const std::string& title);
    bool hidden() const { return options_.hidden; }

    struct Impl;

private:
    Window() = default;
    void HandleResize();
    std::unique_ptr<Impl> impl_;
    std::shared_ptr<Renderer> rendererRef_;
    WindowOptions options_;
    Engine* engine_ = nullptr;
    int width_ = 0, height_ = 0;
    bool fullscreen_ = false;
};

/// A message the player must read before the game stops, in a box of its own: a player who
/// started the game from a desktop icon never sees standard error. False when there is no
/// display to show it on.
bool ShowErrorBox(const std::string& title, const std::string& text);

/// Makes SIGINT and SIGTERM ask `engine` to quit at the start of its next frame, so the
/// shutdown hooks still flush the store. Windows do this by themselves; headless runs call it.
void QuitOnSignals(Engine& engine);

/// Opens a hidden `width` x `height` window on `engine`, runs `seconds` of fixed frames of
/// whatever scene is loaded, and writes the last frame to `path` as a PNG. False (with a log
/// line) when there is no display, no OpenGL or the file cannot be written.
bool RenderScreenshot(Engine& engine, const std::string& path, float seconds, int width = 1280,
                      int height = 720);

}  // namespace engine
