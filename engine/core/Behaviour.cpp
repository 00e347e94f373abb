/*
 * Keeps scripts' coroutines and delayed calls in lists on the current engine, not in the
 * component. Each entry carries a reference to its owner, by which later calls find it again.
 * StopCoroutine and CancelInvoke flag entries and leave them in the list. Without a current engine
 * these methods do nothing or return an empty result.
 */
#include "engine/core/Behaviour.h"

#include "engine/core/EngineImpl.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {

Behaviour::~Behaviour() {
    if (Engine::Impl* m = CurrentImpl()) m->StopCoroutinesOf(this);
}

// Returns 0 when nothing was started, but also when the routine finished before its first wait.
CoroutineId Behaviour::StartCoroutine(Coroutine routine) {
    Engine::Impl* m = CurrentImpl();
    if (!m || !routine.valid()) return 0;
    if (!gameObject()->activeInHierarchy()) {
        Log::Warning("routine not started: '" + gameObject()->name() + "' is inactive");
        return 0;
    }
    Coroutine::Handle h = routine.release();
    // A routine runs at once up to its first wait.
    h.resume();
    // A routine that never waited is not listed, so its frame must be destroyed here.
    if (h.done()) {
        h.destroy();
        return 0;
    }
    CoroutineId id = m->nextCoroutineId++;
    m->coroutines.push_back({id, Ref<Behaviour>(this), h, false});
    return id;
}

void Behaviour::StopCoroutine(CoroutineId id) {
    Engine::Impl* m = CurrentImpl();
    if (!m || id == 0) return;
    for (auto& r : m->coroutines)
        if (r.id == id) {
            r.stopped = true;
            // The entry matching m->ticking is only flagged, since destroying a coroutine that is
            // not suspended is undefined. Clearing the handle below prevents a second destroy.
            if (r.id != m->ticking && r.handle) {
                r.handle.destroy();
                r.handle = {};
            }
        }
}

void Behaviour::StopAllCoroutines() {
    if (Engine::Impl* m = CurrentImpl()) m->StopCoroutinesOf(this);
}

int Behaviour::runningCoroutines() const {
    Engine::Impl* m = CurrentImpl();
    if (!m) return 0;
    int n = 0;
    for (auto& r : m->coroutines)
        if (!r.stopped && r.owner.get() == this) ++n;
    return n;
}

// The due time is absolute and negative delays count as 0: at time 10, a delay of -1 gives 10. The
// interval of 0 marks a single call, so InvokeRepeating keeps its own at 0.0001 or more.
void Behaviour::Invoke(std::function<void()> fn, float delay, std::string key) {
    if (Engine::Impl* m = CurrentImpl())
        m->invokes.push_back({Ref<Behaviour>(this), std::move(fn), m->time + std::max(0.f, delay),
                              0.f, std::move(key), false});
}

void Behaviour::InvokeRepeating(std::function<void()> fn, float delay, float rate, std::string key) {
    if (Engine::Impl* m = CurrentImpl())
        m->invokes.push_back({Ref<Behaviour>(this), std::move(fn), m->time + std::max(0.f, delay),
                              std::max(rate, 1e-4f), std::move(key), false});
}

void Behaviour::CancelInvoke(const std::string& key) {
    if (Engine::Impl* m = CurrentImpl())
        for (auto& v : m->invokes)
            if (v.owner.get() == this && (key.empty() || v.key == key)) v.cancelled = true;
}

bool Behaviour::IsInvoking(const std::string& key) const {
    if (Engine::Impl* m = CurrentImpl())
        for (auto& v : m->invokes)
            if (!v.cancelled && v.owner.get() == this && (key.empty() || v.key == key)) return true;
    return false;
}

}  // namespace engine
