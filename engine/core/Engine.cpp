/*
 * Runs the game one frame at a time. Step is the centre: it runs the frame-start hooks and
 * systems, lands requested scene loads, advances the clocks, then goes through Start, the fixed
 * steps, Update, routines, timed calls and LateUpdate, and frees what is due for destruction
 * before the systems end the frame. All of this works on one Impl, which the rest of the core
 * reaches through g_currentImpl. Component lists, routines and timed calls can change while they
 * are walked, so removals only mark an entry and a later sweep closes the gaps.
 */
#include "engine/core/Engine.h"

#include <algorithm>

#include "engine/core/EngineImpl.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"

namespace engine {

namespace {
Engine* g_current = nullptr;
// Function-local, so the list exists even when a static initialiser in another module registers a
// hook.
std::vector<void (*)()>& beginFrameHooks() {
    static std::vector<void (*)()> hooks;
    return hooks;
}
}  // namespace

// Registering the same function twice keeps one entry, so it still runs once per frame.
void FrameHooks::AddBeginFrame(void (*fn)()) {
    auto& h = beginFrameHooks();
    if (std::find(h.begin(), h.end(), fn) == h.end()) h.push_back(fn);
}
void FrameHooks::RunBeginFrame() {
    for (auto* fn : beginFrameHooks()) fn();
}

Engine* Engine::current() { return g_current; }
bool Engine::presenting() { return !g_current || g_current->config_.presentation; }
Engine::Impl* g_currentImpl = nullptr;

Engine::Engine(EngineConfig config) : config_(config), impl_(std::make_unique<Impl>()) {
    if (g_current) Log::Warning("a second engine replaces the first as the current one");
    g_current = this;
    g_currentImpl = impl_.get();
    impl_->persistent = std::make_unique<Scene>("DontDestroyOnLoad", -1);
    Random::InitState(config_.seed);
}

// Hooks run while the scenes still exist, and the systems go after the scenes so that OnDestroy
// handlers can still reach them. The current pointers are cleared only if they are still this
// engine's; a later engine keeps its own.
Engine::~Engine() {
    RunShutdownHooks();
    impl_->DestroyEverything();
    systems_.clear();
    if (g_current == this) {
        g_current = nullptr;
        g_currentImpl = nullptr;
    }
}

void Engine::AddSystem(std::shared_ptr<EngineSystem> system) { systems_.push_back(std::move(system)); }

void Engine::AddShutdownHook(std::function<void()> fn) { impl_->shutdownHooks.push_back(std::move(fn)); }

void Engine::RunShutdownHooks() {
    if (impl_->shutdownDone) return;
    // Set before the hooks run, so an explicit call turns the destructor's later one into a no-op,
    // and a hook that calls back here returns at once.
    impl_->shutdownDone = true;
    for (auto& fn : impl_->shutdownHooks) fn();
}

// The 1e-9 keeps rounding from adding an extra frame: RunFor(1) with frames of 1/60 s takes 60
// steps. `stop` is asked after each step, never before the first.
void Engine::RunFor(float realSeconds, const std::function<bool()>& stop) {
    double end = impl_->unscaledTime + realSeconds;
    while (impl_->unscaledTime + 1e-9 < end && !quitRequested_) {
        Step();
        if (stop && stop()) break;
    }
}

void Engine::Step(float dt) {
    Impl& m = *impl_;
    if (dt < 0) dt = 0;
    m.frameCount++;
    FrameHooks::RunBeginFrame();
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->BeginFrame();

    // Scene loads land at the start of a frame, never in the middle of an update pass.
    if (m.pendingAsync) {
        AsyncOperation& op = *m.pendingAsync;
        if (op.framesLeft_ > 0) {
            op.framesLeft_--;
            // Progress goes 0.3, 0.6, 0.9 as framesLeft_ falls to 2, 1 and 0, then stays at 0.9
            // until activation is allowed.
            op.progress_ = 0.9f * (1.f - op.framesLeft_ / 3.f);
        }
        if (op.framesLeft_ == 0 && op.allowSceneActivation) {
            int target = op.target_;
            // Moved out before the load, so pendingAsync is free for a request made while the new
            // scene is built.
            m.finishedAsync = std::move(m.pendingAsync);
            m.PerformLoad(target);
            m.finishedAsync->progress_ = 1.f;
            m.finishedAsync->done_ = true;
        }
    } else if (m.finishedAsync && m.finishedAsync->done_) {
        m.finishedAsync.reset();
    }
    if (m.pendingLoad >= 0) {
        int target = m.pendingLoad;
        // Cleared first, so that a load requested during this one stays queued for the next frame.
        m.pendingLoad = -1;
        m.PerformLoad(target);
    }

    // Only game time is clamped. With dt 0.5, a limit of 1/3 and a time scale of 0.5, game time
    // moves about 0.167 s while the unscaled clocks move 0.5 s.
    float clamped = std::min(dt, m.maximumDeltaTime);
    m.unscaledDeltaTime = dt;
    m.unscaledTime += dt;
    m.realtime += dt;
    m.deltaTime = clamped * m.timeScale;
    m.time += m.deltaTime;

    // Start runs once for every live component before its first step or update; one enabled
    // during a Start is started in the same sweep. The list keeps the enabling order.
    auto runStarts = [&m] {
        auto& pending = m.passes[Impl::kStartPass];
        for (size_t i = 0; i < pending.size(); ++i) {
            Component* c = pending[i];
            if (!c) continue;
            m.RemoveFromPass(Impl::kStartPass, c);
            if (!c->started_) {
                // Set before the call: a component disabled and enabled again inside its own Start
                // must not be queued for a second one.
                c->started_ = true;
                c->Start();
            }
        }
    };
    auto runPass = [&m](int pass, void (Component::*hook)()) {
        auto& list = m.passes[pass];
        for (size_t i = 0; i < list.size(); ++i) {
            Component* c = list[i];
            // A component enabled during the pass is appended and reached by this loop, but is
            // skipped until its Start has run.
            if (c && c->started_) (c->*hook)();
        }
    };

    // Fixed steps on accumulated game time.
    runStarts();
    // Unused time carries over. With a step of 0.02 and frames of 1/60 s, the first frame runs no
    // step; the second reaches 0.0333 and runs one, leaving 0.0133.
    m.accumulator += m.deltaTime;
    const float frameDelta = m.deltaTime;
    while (m.fixedDeltaTime > 0 && m.accumulator + 1e-7 >= m.fixedDeltaTime) {
        m.accumulator -= m.fixedDeltaTime;
        m.inFixedStep = true;
        // deltaTime holds the fixed step while the step runs; the frame's own value is put back
        // afterwards for Update.
        m.deltaTime = m.fixedDeltaTime;
        m.fixedTime += m.fixedDeltaTime;
        runPass(Impl::kFixedPass, &Component::FixedUpdate);
        // The loaded scenes, as GetLoadedScenes lists them, without making the list each step.
        const auto fixedStep = [&](SceneExtension& e) { e.FixedStep(m.fixedDeltaTime); };
        if (Scene* s = m.active.get()) s->ForEachExtension(fixedStep);
        if (Scene* s = m.persistent.get()) s->ForEachExtension(fixedStep);
        m.RunCoroutines(Coroutine::WaitKind::FixedUpdate);
        m.inFixedStep = false;
        m.deltaTime = frameDelta;
    }

    // Catches components enabled during the fixed steps, so that their Start comes before their
    // first Update.
    runStarts();
    runPass(Impl::kUpdatePass, &Component::Update);
    m.RunCoroutines(Coroutine::WaitKind::NextFrame);
    m.RunInvokes();
    runPass(Impl::kLatePass, &Component::LateUpdate);
    m.RunCoroutines(Coroutine::WaitKind::EndOfFrame);
    m.ProcessDestroyQueue(false);
    m.CompactLive();

    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->EndFrame();
}

// ---------------------------------------------------------------------------------------------

Scene& Engine::Impl::SceneForNewObject() {
    if (building) return *building;
    if (!active) active = std::make_unique<Scene>("Untitled", -1);
    return *active;
}

void Engine::Impl::AddToPass(int pass, Component* c) {
    c->passSlot_[pass] = static_cast<int>(passes[pass].size());
    passes[pass].push_back(c);
}

// The stored slot saves a search. A slot that no longer points at c is ignored, and -1 means not
// listed.
void Engine::Impl::RemoveFromPass(int pass, Component* c) {
    const int slot = c->passSlot_[pass];
    auto& list = passes[pass];
    if (slot >= 0 && static_cast<size_t>(slot) < list.size() && list[static_cast<size_t>(slot)] == c) {
        list[static_cast<size_t>(slot)] = nullptr;
        ++passHoles[pass];
    }
    c->passSlot_[pass] = -1;
}

// Entries are appended, so a component enabled again moves to the end of its passes; once started,
// it skips the start list.
void Engine::Impl::AddLive(Component* c) {
    if (!c->started_) AddToPass(kStartPass, c);
    const std::uint8_t cb = c->callbacks_;
    if (cb & Component::kFixedUpdate) AddToPass(kFixedPass, c);
    if (cb & Component::kUpdate) AddToPass(kUpdatePass, c);
    if (cb & Component::kLateUpdate) AddToPass(kLatePass, c);
}

void Engine::Impl::RemoveLive(Component* c) {
    for (int p = 0; p < kPassCount; ++p)
        if (c->passSlot_[p] >= 0) RemoveFromPass(p, c);
}

// Keeps the order and rewrites the slots: [A, null, C] becomes [A, C], and C's slot goes from 2 to
// 1. Must not run while a pass walks its list, or the loop's index would skip components.
void Engine::Impl::CompactLive() {
    for (int p = 0; p < kPassCount; ++p) {
        if (passHoles[p] == 0) continue;
        auto& list = passes[p];
        size_t w = 0;
        for (size_t r = 0; r < list.size(); ++r) {
            if (!list[r]) continue;
            list[r]->passSlot_[p] = static_cast<int>(w);
            list[w++] = list[r];
        }
        list.resize(w);
        passHoles[p] = 0;
    }
}

void Engine::Impl::RunCoroutines(Coroutine::WaitKind phase) {
    for (size_t i = 0; i < coroutines.size(); ++i) {
        if (coroutines[i].stopped) continue;
        Behaviour* owner = coroutines[i].owner.get();
        if (!owner || !owner->gameObject()->activeInHierarchy()) {
            // Stopping is final: activating the owner again does not resume the routine.
            coroutines[i].stopped = true;
            continue;
        }
        Coroutine::Handle h = coroutines[i].handle;
        // Marks the routine being executed, so that StopCoroutinesOf only flags it and leaves its
        // frame alive until the sweep.
        ticking = coroutines[i].id;
        bool finished = Coroutine::Tick(h, phase);
        ticking = 0;
        if (finished) coroutines[i].stopped = true;
    }
    // Sweep: frames are destroyed only here, never while one of them is executing.
    auto it = std::remove_if(coroutines.begin(), coroutines.end(), [](Running& r) {
        if (!r.stopped) return false;
        // The handle is empty when StopCoroutinesOf has already destroyed the frame.
        if (r.handle) r.handle.destroy();
        return true;
    });
    coroutines.erase(it, coroutines.end());
}

// Also stops routines whose owner is already gone. Entries stay in the vector, since RunCoroutines
// may be walking it.
void Engine::Impl::StopCoroutinesOf(const Behaviour* owner) {
    for (auto& r : coroutines) {
        if (r.owner.get() == owner || !r.owner) {
            r.stopped = true;
            if (r.id != ticking && r.handle) {
                r.handle.destroy();
                r.handle = {};
            }
        }
    }
}

void Engine::Impl::RunInvokes() {
    for (size_t i = 0; i < invokes.size(); ++i) {
        if (invokes[i].cancelled) continue;
        if (!invokes[i].owner) {
            invokes[i].cancelled = true;
            continue;
        }
        if (time + 1e-9 < invokes[i].due) continue;
        std::function<void()> fn = invokes[i].fn;  // the call may add invocations
        // The next due time counts from the last one, so lateness does not add up: due 1.0 with
        // rate 0.5, run at 1.02, is next due at 1.5. An entry runs at most once per pass. Its
        // state is settled before the call, so a cancellation made inside the call holds.
        if (invokes[i].rate > 0)
            invokes[i].due += invokes[i].rate;
        else
            invokes[i].cancelled = true;
        fn();
    }
    invokes.erase(std::remove_if(invokes.begin(), invokes.end(),
                                 [](const Invocation& v) { return v.cancelled; }),
                  invokes.end());
}

// `all` ignores the due times. Entries still queued after 16 rounds wait for the next call.
void Engine::Impl::ProcessDestroyQueue(bool all) {
    // Destroying may queue more (OnDestroy handlers destroying others): loop until settled.
    for (int guard = 0; guard < 16; ++guard) {
        std::vector<Object*> due;
        auto it = std::remove_if(destroyQueue.begin(), destroyQueue.end(), [&](PendingDestroy& p) {
            Object* o = p.target.get();
            if (!o) return true;
            if (all || p.due <= time + 1e-9) {
                due.push_back(o);
                return true;
            }
            return false;
        });
        destroyQueue.erase(it, destroyQueue.end());
        if (due.empty()) return;
        // Destroying one object can take others in the batch with it, such as its children; their
        // refs then read null and are skipped.
        std::vector<Ref<Object>> refs(due.begin(), due.end());
        for (auto& r : refs)
            if (Object* o = r.get()) o->DestroyNow();
    }
}

// An unknown index leaves the current scene in place. The persistent scene is not touched by a
// load.
void Engine::Impl::PerformLoad(int buildIndex) {
    std::string name = SceneManager::GetSceneName(buildIndex);
    if (name.empty()) {
        Log::Error("no scene with build index " + std::to_string(buildIndex));
        return;
    }
    if (active) {
        active->ForEachExtension([](SceneExtension& e) { e.OnSceneUnload(); });
        active->DestroyAll();
        active.reset();
    }
    // Drops entries whose target went with the old scene; those for surviving objects keep their
    // due time.
    destroyQueue.erase(std::remove_if(destroyQueue.begin(), destroyQueue.end(),
                                      [](PendingDestroy& p) { return !p.target; }),
                       destroyQueue.end());
    CompactLive();
    active = std::make_unique<Scene>(name, buildIndex);
    building = active.get();
    SceneManager::Build(buildIndex, *active);
    building = nullptr;
    SceneManager::NotifyLoaded(*active);
}

// Routine frames go first, while the objects their locals may refer to still exist. The persistent
// scene goes after the active one, so OnDestroy handlers there can still reach persistent objects.
void Engine::Impl::DestroyEverything() {
    for (auto& r : coroutines) {
        if (r.handle) r.handle.destroy();
        r.handle = {};
    }
    coroutines.clear();
    invokes.clear();
    if (active) {
        active->ForEachExtension([](SceneExtension& e) { e.OnSceneUnload(); });
        active->DestroyAll();
        active.reset();
    }
    if (persistent) {
        persistent->ForEachExtension([](SceneExtension& e) { e.OnSceneUnload(); });
        persistent->DestroyAll();
        persistent.reset();
    }
    destroyQueue.clear();
    for (auto& list : passes) list.clear();
}

}  // namespace engine
