#pragma once
// Waiting routines as C++20 coroutines:
//
//   Coroutine Behaviourish::Blink() {
//       co_await WaitForSeconds(0.5f);      // game time: frozen while the time scale is 0
//       co_await WaitForSecondsRealtime(1);  // real time: runs while paused
//       co_await WaitUntil([&] { return done; });
//       co_await NextFrame();
//       co_await OtherRoutine();             // runs a nested routine to its end
//   }
//
// A routine runs synchronously until its first wait; the engine resumes it after Update.
#include <coroutine>
#include <functional>
#include <memory>

namespace engine {

class Coroutine {
public:
    enum class WaitKind { None, NextFrame, GameTime, RealTime, Predicate, FixedUpdate, EndOfFrame };

    struct promise_type {
        WaitKind wait = WaitKind::None;
        double until = 0;    // for the timed waits, on the matching clock
        long long frame = 0;  // frame in which the wait began: no wait ends in that frame
        std::function<bool()> predicate;
        std::coroutine_handle<promise_type> child;  // nested routine being awaited, owned

        Coroutine get_return_object() {
            return Coroutine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
        ~promise_type() {
            if (child) child.destroy();
        }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Coroutine() = default;
    explicit Coroutine(Handle h) : h_(h) {}
    Coroutine(Coroutine&& o) noexcept : h_(o.h_) { o.h_ = {}; }
    Coroutine& operator=(Coroutine&& o) noexcept {
        if (this != &o) {
            reset();
            h_ = o.h_;
            o.h_ = {};
        }
        return *this;
    }
    Coroutine(const Coroutine&) = delete;
    Coroutine& operator=(const Coroutine&) = delete;
    ~Coroutine() { reset(); }

    bool valid() const { return static_cast<bool>(h_); }
    bool done() const { return !h_ || h_.done(); }
    Handle release() {
        Handle h = h_;
        h_ = {};
        return h;
    }

    // Awaiting a routine inside another runs it as a nested step.
    bool await_ready() const noexcept { return !h_; }
    template <class P>
    bool await_suspend(std::coroutine_handle<P> parent);
    void await_resume() const noexcept {}

    /// Resumes `h` when its wait is over; returns true once the routine has finished.
    /// The scheduler calls this; tests may too.
    static bool Tick(Handle h, Coroutine::WaitKind phase);

private:
    void reset() {
        if (h_) h_.destroy();
        h_ = {};
    }
    Handle h_;
};

/// Waits before resuming; the clocks are the engine's (see Time).
struct WaitForSeconds {
    float seconds;
    explicit WaitForSeconds(float s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Coroutine::Handle h) const;
    void await_resume() const noexcept {}
};
struct WaitForSecondsRealtime {
    float seconds;
    explicit WaitForSecondsRealtime(float s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Coroutine::Handle h) const;
    void await_resume() const noexcept {}
};
struct WaitUntil {
    std::function<bool()> predicate;
    explicit WaitUntil(std::function<bool()> p) : predicate(std::move(p)) {}
    bool await_ready() const { return predicate(); }
    void await_suspend(Coroutine::Handle h);
    void await_resume() const noexcept {}
};
struct WaitWhile {
    std::function<bool()> predicate;
    explicit WaitWhile(std::function<bool()> p) : predicate(std::move(p)) {}
    bool await_ready() const { return !predicate(); }
    void await_suspend(Coroutine::Handle h);
    void await_resume() const noexcept {}
};
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Coroutine::Handle h) const;
    void await_resume() const noexcept {}
};
struct WaitForFixedUpdate {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Coroutine::Handle h) const;
    void await_resume() const noexcept {}
};
struct WaitForEndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Coroutine::Handle h) const;
    void await_resume() const noexcept {}
};

template <class P>
bool Coroutine::await_suspend(std::coroutine_handle<P> parent) {
    Handle child = release();
    child.resume();  // nested routines start at once, like top-level ones
    if (child.done()) {
        child.destroy();
        return false;  // nothing to wait for: carry on in the parent
    }
    parent.promise().child = child;
    parent.promise().wait = WaitKind::None;
    return true;
}

}  // namespace engine
