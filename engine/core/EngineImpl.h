#pragma once
// Engine internals shared by the core's .cpp files. Not part of the public API.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"

namespace engine {

struct Engine::Impl {
    // Clocks.
    float deltaTime = 0, unscaledDeltaTime = 0, fixedDeltaTime = 0.02f, timeScale = 1;
    double time = 0, unscaledTime = 0, fixedTime = 0, realtime = 0;
    float maximumDeltaTime = 1.f / 3.f;
    double accumulator = 0;
    long long frameCount = 0;
    bool inFixedStep = false;

    // Scenes.
    std::unique_ptr<Scene> active;
    std::unique_ptr<Scene> persistent;
    Scene* building = nullptr;
    int pendingLoad = -1;
    std::unique_ptr<AsyncOperation> pendingAsync;
    std::unique_ptr<AsyncOperation> finishedAsync;  // kept one frame after completion

    // Components between OnEnable and OnDisable, in the order they were enabled, one list per
    // frame pass: those still waiting for Start, and those whose type defines FixedUpdate,
    // Update or LateUpdate. A pass walks only its own list; removals leave holes, closed at the
    // end of the frame, so that a list can change while it is walked.
    enum Pass { kStartPass = 0, kFixedPass = 1, kUpdatePass = 2, kLatePass = 3, kPassCount = 4 };
    std::vector<Component*> passes[kPassCount];
    size_t passHoles[kPassCount] = {};

    struct PendingDestroy {
        Ref<Object> target;
        double due;
    };
    std::vector<PendingDestroy> destroyQueue;

    struct Running {
        CoroutineId id;
        Ref<Behaviour> owner;
        Coroutine::Handle handle;
        bool stopped = false;
    };
    std::vector<Running> coroutines;
    CoroutineId nextCoroutineId = 1;
    CoroutineId ticking = 0;

    struct Invocation {
        Ref<Behaviour> owner;
        std::function<void()> fn;
        double due;
        float rate;  // <= 0: once
        std::string key;
        bool cancelled = false;
    };
    std::vector<Invocation> invokes;

    std::vector<std::function<void()>> shutdownHooks;
    bool shutdownDone = false;

    Scene& SceneForNewObject();
    void AddLive(Component* c);
    void RemoveLive(Component* c);
    void CompactLive();
    void AddToPass(int pass, Component* c);
    void RemoveFromPass(int pass, Component* c);
    void PerformLoad(int buildIndex);
    void RunCoroutines(Coroutine::WaitKind phase);
    void RunInvokes();
    void ProcessDestroyQueue(bool all);
    void StopCoroutinesOf(const Behaviour* owner);
    void DestroyEverything();
};

/// The running engine's internals; null when no engine exists. Inline: every clock read and
/// every object made goes through it.
extern Engine::Impl* g_currentImpl;
inline Engine::Impl* CurrentImpl() { return g_currentImpl; }

}  // namespace engine
