#include "engine/platform/NativeServices.h"

#include <SDL_locale.h>

#include <cstdlib>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

namespace {

std::unique_ptr<NativeServices>& installed() {
    static std::unique_ptr<NativeServices> s;
    return s;
}
NativeServices::Receiver& receiver() {
    static NativeServices::Receiver r;
    return r;
}

// The frame hook measures real time itself, from the engine's real clock, so that timers of
// the stand-in SDK run the same with a window (wall clock) and headless (fixed frames).
struct HookClock {
    const Engine* engine = nullptr;
    double last = 0;
};
HookClock& hookClock() {
    static HookClock c;
    return c;
}

void FrameHook() {
    Engine* eng = Engine::current();
    if (!eng || !installed()) return;
    HookClock& c = hookClock();
    double now = Time::realtimeSinceStartup();
    if (c.engine != eng || now < c.last) {
        c.engine = eng;
        c.last = now;
    }
    float dt = static_cast<float>(now - c.last);
    c.last = now;
    NativeServices::PumpFrame(dt);
}

}  // namespace

void NativeServices::Post(std::string method, std::string info) {
    bool dropped = false;
    {
        std::lock_guard lock(mutex_);
        if (queue_.size() >= kMaxQueuedAnswers) {
            queue_.pop_front();
            dropped = true;
        }
        queue_.push_back({std::move(method), std::move(info)});
    }
    if (dropped) Log::Warning("native services: too many answers waiting, dropped the oldest");
}

int NativeServices::DeliverAnswers() {
    if (!receiver()) return 0;
    {
        // The usual frame: nothing to hand over, and no batch made (even an empty one allocates).
        std::lock_guard lock(mutex_);
        if (queue_.empty()) return 0;
    }
    std::deque<NativeMessage> batch;
    {
        std::lock_guard lock(mutex_);
        batch.swap(queue_);
    }
    int n = 0;
    for (auto& msg : batch) {
        // Looked up per answer: a handler may replace or remove the receiver while it runs,
        // and the copy keeps the one running alive until it returns.
        Receiver r = receiver();
        if (!r) break;
        r(msg);
        ++n;
    }
    if (static_cast<size_t>(n) < batch.size()) {
        // The receiver went away halfway: keep the rest, in order, ahead of newer answers.
        std::lock_guard lock(mutex_);
        for (size_t i = batch.size(); i-- > static_cast<size_t>(n);) queue_.push_front(std::move(batch[i]));
    }
    return n;
}

size_t NativeServices::queuedAnswers() const {
    std::lock_guard lock(mutex_);
    return queue_.size();
}

NativeServices& NativeServices::Install(std::unique_ptr<NativeServices> services) {
    installed() = std::move(services);
    FrameHooks::AddBeginFrame(&FrameHook);
    return *installed();
}

NativeServices* NativeServices::current() { return installed().get(); }

void NativeServices::Uninstall() { installed().reset(); }

void NativeServices::SetReceiver(Receiver r) { receiver() = std::move(r); }
void NativeServices::ClearReceiver() { receiver() = nullptr; }
bool NativeServices::hasReceiver() { return static_cast<bool>(receiver()); }

void NativeServices::PumpFrame(float realSeconds) {
    NativeServices* s = current();
    if (!s) return;
    s->Tick(realSeconds < 0 ? 0.f : realSeconds);
    // Tick may have installed another implementation; deliver whatever is current now.
    if (NativeServices* now = current()) now->DeliverAnswers();
}

namespace {

std::string CleanLocale(std::string s) {
    // "zh_CN.UTF-8@latin" -> "zh_CN"
    size_t cut = s.find_first_of(".@");
    if (cut != std::string::npos) s.resize(cut);
    if (s == "C" || s == "POSIX") return {};
    return s;
}

}  // namespace

std::string SystemLocale() {
    if (SDL_Locale* list = SDL_GetPreferredLocales()) {
        std::string out;
        if (list[0].language) {
            out = list[0].language;
            if (list[0].country) out += std::string("_") + list[0].country;
        }
        SDL_free(list);
        out = CleanLocale(out);
        if (!out.empty()) return out;
    }
    for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* v = std::getenv(var);
        if (v && *v) {
            std::string out = CleanLocale(v);
            if (!out.empty()) return out;
        }
    }
    return {};
}

}  // namespace engine
