#pragma once
#include <functional>
#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

class Scene;

/// An engine-wide service driven by the frame loop (input, audio, rendering, the window).
class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    /// Before anything else in the frame: poll devices, feed input.
    virtual void BeginFrame() {}
    /// After LateUpdate and the deferred destroys: mix audio, draw.
    virtual void EndFrame() {}
};

/// Process-wide hooks for modules below the engine's systems (the input layer ages its
/// button edges here), run at the very start of every frame of every engine.
struct FrameHooks {
    static void AddBeginFrame(void (*fn)());
    static void RunBeginFrame();
};

struct EngineConfig {
    /// Seconds per frame when the frame time is fixed (headless runs and tests).
    float fixedFrameTime = 1.f / 60.f;
    uint64_t seed = 1;
    /// Whether anything is seen or heard. Off (headless runs), work that only shows or sounds
    /// (particles, spinning pickups, button tints, map blips, sound synthesis and mixing) is
    /// skipped; whatever can change the outcome runs exactly as with it on.
    bool presentation = true;
};

/// Owns the scenes, the clocks and the frame loop. Exactly one engine exists at a time;
/// the static facades (Time, SceneManager, Random, Input) talk to it.
class Engine {
public:
    explicit Engine(EngineConfig config = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine* current();
    /// The current engine's `presentation` setting; true without an engine.
    static bool presenting();

    /// Runs one frame of `dt` real seconds (scaled by the time scale for game time).
    void Step(float dt);
    /// One frame of the configured fixed frame time.
    void Step() { Step(config_.fixedFrameTime); }
    /// Steps fixed frames until `realSeconds` of unscaled time have passed or `stop` says so.
    void RunFor(float realSeconds, const std::function<bool()>& stop = {});

    void AddSystem(std::shared_ptr<EngineSystem> system);
    template <class T>
    T* GetSystem() const {
        for (auto& s : systems_)
            if (auto* t = dynamic_cast<T*>(s.get())) return t;
        return nullptr;
    }

    /// Asks the loop to end (window closed, SIGTERM, quit button).
    void Quit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }
    /// Called once when the engine shuts down or quits, before the scenes go (flush the store).
    void AddShutdownHook(std::function<void()> fn);
    void RunShutdownHooks();

    const EngineConfig& config() const { return config_; }

    struct Impl;
    Impl& impl() { return *impl_; }

private:
    EngineConfig config_;
    std::unique_ptr<Impl> impl_;
    std::vector<std::shared_ptr<EngineSystem>> systems_;
    bool quitRequested_ = false;
};

}  // namespace engine
