/*
 * Each awaiter's await_suspend stores in the promise what the routine waits for, and Tick later
 * judges from that record whether to resume it. The caller names the current phase of the frame as
 * a WaitKind, so a routine moves on only in the phase its wait belongs to. A nested routine hangs
 * from its parent's promise as child, and Tick works down to the innermost one first.
 */
#include "engine/core/Coroutine.h"

#include <exception>

#include "engine/core/EngineImpl.h"
#include "engine/core/Log.h"

namespace engine {

namespace {
long long frameNow() {
    Engine::Impl* m = CurrentImpl();
    return m ? m->frameCount : 0;
}
void begin(Coroutine::Handle h, Coroutine::WaitKind kind, double until = 0) {
    auto& p = h.promise();
    p.wait = kind;
    p.until = until;
    p.frame = frameNow();
}
}  // namespace

// Swallowing the exception lets the routine reach its final suspend point, so done() turns true
// and an awaiting parent carries on as after a normal end.
void Coroutine::promise_type::unhandled_exception() {
    try {
        throw;
    } catch (const std::exception& e) {
        Log::Error(std::string("routine stopped by an exception: ") + e.what());
    } catch (...) {
        Log::Error("routine stopped by an exception");
    }
}

void WaitForSeconds::await_suspend(Coroutine::Handle h) const {
    Engine::Impl* m = CurrentImpl();
    begin(h, Coroutine::WaitKind::GameTime, (m ? m->time : 0) + seconds);
}
void WaitForSecondsRealtime::await_suspend(Coroutine::Handle h) const {
    Engine::Impl* m = CurrentImpl();
    begin(h, Coroutine::WaitKind::RealTime, (m ? m->unscaledTime : 0) + seconds);
}
void WaitUntil::await_suspend(Coroutine::Handle h) {
    begin(h, Coroutine::WaitKind::Predicate);
    h.promise().predicate = std::move(predicate);
}
void WaitWhile::await_suspend(Coroutine::Handle h) {
    begin(h, Coroutine::WaitKind::Predicate);
    auto p = std::move(predicate);
    // Inverted here so that ready() needs only one predicate kind, where true means resume.
    h.promise().predicate = [p] { return !p(); };
}
void NextFrame::await_suspend(Coroutine::Handle h) const { begin(h, Coroutine::WaitKind::NextFrame); }
void WaitForFixedUpdate::await_suspend(Coroutine::Handle h) const {
    begin(h, Coroutine::WaitKind::FixedUpdate);
}
void WaitForEndOfFrame::await_suspend(Coroutine::Handle h) const {
    begin(h, Coroutine::WaitKind::EndOfFrame);
}

static bool ready(Coroutine::promise_type& p, Coroutine::WaitKind phase) {
    using K = Coroutine::WaitKind;
    Engine::Impl* m = CurrentImpl();
    long long frame = m ? m->frameCount : 0;
    switch (p.wait) {
        case K::None:
            return true;
        case K::FixedUpdate:
            return phase == K::FixedUpdate;
        case K::EndOfFrame:
            return phase == K::EndOfFrame;
        default:
            break;
    }
    // The per-frame waits are checked once a frame, after Update, and never in the frame
    // they began.
    if (phase != K::NextFrame || frame <= p.frame) return false;
    switch (p.wait) {
        case K::NextFrame:
            return true;
        case K::GameTime:
            return m && m->time + 1e-9 >= p.until;
        case K::RealTime:
            return m && m->unscaledTime + 1e-9 >= p.until;
        case K::Predicate:
            return !p.predicate || p.predicate();
        default:
            return true;
    }
}

bool Coroutine::Tick(Handle h, WaitKind phase) {
    if (!h || h.done()) return true;
    auto& p = h.promise();
    if (p.child) {
        if (!Tick(p.child, phase)) return false;
        // The slot is emptied before the parent resumes in this same Tick, because the parent may
        // at once await another routine and store it there.
        p.child.destroy();
        p.child = {};
    } else if (!ready(p, phase)) {
        return false;
    }
    // Must precede resume(): the routine may record its next wait while it runs, and clearing
    // afterwards would erase it.
    p.wait = WaitKind::None;
    p.predicate = nullptr;
    h.resume();
    return h.done();
}

}  // namespace engine
