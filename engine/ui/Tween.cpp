/*
 * Animates values over time and chains such animations into sequences. A Tween is a light handle:
 * it holds an id, and the state lives in a TweenData in one global list, looked up again on each
 * call, so a handle to a finished tween does nothing. Update walks that list once per frame,
 * counting down delays, capturing start values, writing eased values and running callbacks.
 * Killing merely marks an entry; the end of Update removes it. A Sequence has no clock of its own:
 * it places its members by adding to their delays and finds them again by a shared string id.
 */
#include "engine/ui/Tween.h"

#include <tweeny/easing.h>

#include <array>
#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

namespace engine {

float Evaluate(Ease ease, float t) {
    using E = tweeny::easing;
    // The input is clamped, the result is not: back and elastic curves leave 0..1 on the way, and
    // callers have to bear that.
    t = Mathf::Clamp01(t);
    // Every curve ends exactly where it should: rounding inside a formula must never leave a
    // panel at 0.9999 of its size.
    if (t <= 0.f) return 0.f;
    if (t >= 1.f) return 1.f;
    switch (ease) {
        case Ease::Linear:
            return E::linear.run(t, 0.f, 1.f);
        case Ease::InSine:
            return E::sinusoidalIn.run(t, 0.f, 1.f);
        case Ease::OutSine:
            return E::sinusoidalOut.run(t, 0.f, 1.f);
        case Ease::InOutSine:
            return E::sinusoidalInOut.run(t, 0.f, 1.f);
        case Ease::InQuad:
            return E::quadraticIn.run(t, 0.f, 1.f);
        case Ease::OutQuad:
            return E::quadraticOut.run(t, 0.f, 1.f);
        case Ease::InOutQuad:
            return E::quadraticInOut.run(t, 0.f, 1.f);
        case Ease::InCubic:
            return E::cubicIn.run(t, 0.f, 1.f);
        case Ease::OutCubic:
            return E::cubicOut.run(t, 0.f, 1.f);
        case Ease::InOutCubic:
            return E::cubicInOut.run(t, 0.f, 1.f);
        case Ease::InQuart:
            return E::quarticIn.run(t, 0.f, 1.f);
        case Ease::OutQuart:
            return E::quarticOut.run(t, 0.f, 1.f);
        case Ease::InOutQuart:
            return E::quarticInOut.run(t, 0.f, 1.f);
        case Ease::InQuint:
            return E::quinticIn.run(t, 0.f, 1.f);
        case Ease::OutQuint:
            return E::quinticOut.run(t, 0.f, 1.f);
        case Ease::InOutQuint:
            return E::quinticInOut.run(t, 0.f, 1.f);
        case Ease::InExpo:
            return E::exponentialIn.run(t, 0.f, 1.f);
        case Ease::OutExpo:
            return E::exponentialOut.run(t, 0.f, 1.f);
        case Ease::InOutExpo:
            return E::exponentialInOut.run(t, 0.f, 1.f);
        case Ease::InCirc:
            return E::circularIn.run(t, 0.f, 1.f);
        case Ease::OutCirc:
            return E::circularOut.run(t, 0.f, 1.f);
        case Ease::InOutCirc:
            return E::circularInOut.run(t, 0.f, 1.f);
        case Ease::InBack:
            return E::backIn.run(t, 0.f, 1.f);
        case Ease::OutBack:
            return E::backOut.run(t, 0.f, 1.f);
        case Ease::InOutBack:
            return E::backInOut.run(t, 0.f, 1.f);
        case Ease::InElastic:
            return E::elasticIn.run(t, 0.f, 1.f);
        case Ease::OutElastic:
            return E::elasticOut.run(t, 0.f, 1.f);
        case Ease::InOutElastic:
            return E::elasticInOut.run(t, 0.f, 1.f);
        case Ease::InBounce:
            return E::bounceIn.run(t, 0.f, 1.f);
        case Ease::OutBounce:
            return E::bounceOut.run(t, 0.f, 1.f);
        case Ease::InOutBounce:
            return E::bounceInOut.run(t, 0.f, 1.f);
    }
    return t;
}

// ---------------------------------------------------------------------------------------------

using Value4 = std::array<float, 4>;

// State of one tween. Floats, vectors and colors all travel as four floats, so one code path
// interpolates them; get and set convert at the edges.
struct TweenData {
    TweenId id = 0;
    std::string sid;
    Ref<Object> target;
    bool hasTarget = false;
    // The sequence's target, kept beside the tween's own: the tween stops when either goes.
    Ref<Object> owner;
    bool hasOwner = false;
    // delayLeft counts down to 0 before anything else happens; elapsed is the time within the
    // current loop, not since the start.
    float duration = 0, delayLeft = 0, elapsed = 0;
    Ease ease = Ease::OutQuad;
    // loops is -1 for endless and at least 1 otherwise. loopsDone counts finished loops, but for
    // endless tweens it just flips between 0 and 1.
    int loops = 1, loopsDone = 0;
    LoopType loopType = LoopType::Restart;
    bool unscaled = false, started = false, killed = false;
    bool angles = false;  // start and end are Euler angles: go the short way
    bool fromSet = false;
    Value4 start{}, end{};
    std::function<Value4()> get;
    std::function<void(const Value4&)> set;
    std::function<void()> onStart, onUpdate, onComplete;

    // The flags tell a target that has gone from one that was never set: an empty Ref alone would
    // look the same in both cases.
    bool targetGone() const { return (hasTarget && !target) || (hasOwner && !owner); }
    bool TargetIs(const Object* o) const {
        return (hasTarget && target.get() == o) || (hasOwner && owner.get() == o);
    }
    // Reads the start value as late as possible, so a delayed tween begins from wherever the
    // object is by then; a value given by From takes precedence. For angles the end is moved to
    // the equivalent nearest the start: from 350 to 10 the difference is 20, so the end becomes
    // 370 and the turn does not run back through 180.
    void Capture() {
        if (!fromSet && get) start = get();
        if (angles)
            for (int i = 0; i < 3; ++i) end[i] = start[i] + Mathf::DeltaAngle(start[i], end[i]);
    }
    // An eased value outside 0..1 extrapolates: from 10 to 20 with 1.1 gives 21.
    void Apply(float eased) {
        if (!set) return;
        Value4 v;
        for (int i = 0; i < 4; ++i) v[i] = start[i] + (end[i] - start[i]) * eased;
        set(v);
    }
};

namespace {

// Tweens stand in order of creation with rising ids. The first id is 1, which leaves 0 to mean no
// tween.
struct Runner {
    std::vector<std::shared_ptr<TweenData>> tweens;
    TweenId nextId = 0;
};

Runner& R() {
    static Runner r;
    return r;
}

// Searches from the back, since the tween being configured is usually the newest. A killed entry
// may still be in the list until Update sweeps it, so it is reported as missing.
std::shared_ptr<TweenData> Find(TweenId id) {
    if (id == 0) return nullptr;
    auto& v = R().tweens;
    for (auto it = v.rbegin(); it != v.rend(); ++it)
        if ((*it)->id == id) return (*it)->killed ? nullptr : *it;
    return nullptr;
}

// Unused slots are 0 at both start and end, so they stay 0 through the interpolation.
Value4 Pack(float f) {
    return {f, 0, 0, 0};
}
Value4 Pack(Vector2 v) {
    return {v.x, v.y, 0, 0};
}
Value4 Pack(const Vector3& v) {
    return {v.x, v.y, v.z, 0};
}
Value4 Pack(const Color& c) {
    return {c.r, c.g, c.b, c.a};
}

// Completes a tween: last value, OnComplete, gone. The value is written before the callback
// so that the callback sees the end state.
void Finish(const std::shared_ptr<TweenData>& t, float finalFraction) {
    // Marked first, so that a callback which kills this tween again, by handle, id or target,
    // finds nothing and the completion cannot run twice.
    t->killed = true;
    if (t->targetGone()) return;
    t->Apply(Evaluate(t->ease, finalFraction));
    if (t->onUpdate) t->onUpdate();
    if (t->onComplete) t->onComplete();
}

// Where the last loop ends. A yoyo with 2 loops goes there and back, (2 - 1) % 2 is 1, and it
// finishes at the start value; with 3 loops it finishes at the end value. An endless yoyo that is
// completed by force goes to the end value.
float FinalFraction(const TweenData& t) {
    if (t.loopType == LoopType::Yoyo && t.loops > 0 && (t.loops - 1) % 2 == 1) return 0.f;
    return 1.f;
}

}  // namespace

struct TweenAccess {
    static Tween Make(std::function<Value4()> get, std::function<void(const Value4&)> set,
                      Value4 end, float duration, Ease ease) {
        ui::EnsureSystem();
        auto t = std::make_shared<TweenData>();
        t->id = ++R().nextId;
        t->get = std::move(get);
        t->set = std::move(set);
        t->end = end;
        // A negative duration becomes 0, and such a tween finishes in the first Update after its
        // delay.
        t->duration = duration > 0 ? duration : 0;
        t->ease = ease;
        R().tweens.push_back(t);
        return Tween(t->id);
    }
    static std::shared_ptr<TweenData> Data(const Tween& t) { return Find(t.id_); }
};

Tween Tween::To(std::function<float()> getter, std::function<void(float)> setter, float endValue,
                float duration, Ease ease) {
    return TweenAccess::Make([g = std::move(getter)] { return Pack(g ? g() : 0.f); },
                             [s = std::move(setter)](const Value4& v) {
                                 if (s) s(v[0]);
                             },
                             Pack(endValue), duration, ease);
}
Tween Tween::To(std::function<Vector2()> getter, std::function<void(const Vector2&)> setter,
                Vector2 endValue, float duration, Ease ease) {
    return TweenAccess::Make([g = std::move(getter)] { return Pack(g ? g() : Vector2{}); },
                             [s = std::move(setter)](const Value4& v) {
                                 if (s) s({v[0], v[1]});
                             },
                             Pack(endValue), duration, ease);
}
Tween Tween::To(std::function<Vector3()> getter, std::function<void(const Vector3&)> setter,
                Vector3 endValue, float duration, Ease ease) {
    return TweenAccess::Make([g = std::move(getter)] { return Pack(g ? g() : Vector3{}); },
                             [s = std::move(setter)](const Value4& v) {
                                 if (s) s({v[0], v[1], v[2]});
                             },
                             Pack(endValue), duration, ease);
}
Tween Tween::To(std::function<Color()> getter, std::function<void(const Color&)> setter,
                Color endValue, float duration, Ease ease) {
    return TweenAccess::Make([g = std::move(getter)] { return Pack(g ? g() : Color{}); },
                             [s = std::move(setter)](const Value4& v) {
                                 if (s) s({v[0], v[1], v[2], v[3]});
                             },
                             Pack(endValue), duration, ease);
}
// Keeps a bare pointer to value and sets no target, so nothing stops the tween when the variable
// goes: it must outlive the tween, or the tween must be killed first.
Tween Tween::To(float& value, float endValue, float duration, Ease ease) {
    float* p = &value;
    return TweenAccess::Make([p] { return Pack(*p); }, [p](const Value4& v) { *p = v[0]; },
                             Pack(endValue), duration, ease);
}

// --- shortcuts ---------------------------------------------------------------------------------

Tween Tween::LocalMove(Transform* t, const Vector3& to, float duration) {
    if (!t) return {};
    return To([t] { return t->localPosition(); }, [t](const Vector3& v) { t->setLocalPosition(v); },
              to, duration)
        .SetTarget(t);
}
Tween Tween::LocalMoveX(Transform* t, float to, float duration) {
    if (!t) return {};
    return To([t] { return t->localPosition().x; },
              [t](float x) {
                  // The position is read afresh at each step and one axis replaced, so tweens on x
                  // and y can run side by side without overwriting each other.
                  Vector3 p = t->localPosition();
                  p.x = x;
                  t->setLocalPosition(p);
              },
              to, duration)
        .SetTarget(t);
}
Tween Tween::LocalMoveY(Transform* t, float to, float duration) {
    if (!t) return {};
    return To([t] { return t->localPosition().y; },
              [t](float y) {
                  Vector3 p = t->localPosition();
                  p.y = y;
                  t->setLocalPosition(p);
              },
              to, duration)
        .SetTarget(t);
}
Tween Tween::Move(Transform* t, const Vector3& to, float duration) {
    if (!t) return {};
    return To([t] { return t->position(); }, [t](const Vector3& v) { t->setPosition(v); }, to,
              duration)
        .SetTarget(t);
}
Tween Tween::Scale(Transform* t, const Vector3& to, float duration) {
    if (!t) return {};
    return To([t] { return t->localScale(); }, [t](const Vector3& v) { t->setLocalScale(v); }, to,
              duration)
        .SetTarget(t);
}
Tween Tween::Scale(Transform* t, float to, float duration) {
    return Scale(t, Vector3{to, to, to}, duration);
}
Tween Tween::LocalRotate(Transform* t, const Vector3& euler, float duration) {
    if (!t) return {};
    Tween tw = To([t] { return t->localEulerAngles(); },
                  [t](const Vector3& v) { t->setLocalEulerAngles(v); }, euler, duration)
                   .SetTarget(t);
    // Has to be set before Capture, which reads the flag; a new tween is not captured until Update
    // or a completing Kill.
    if (auto d = TweenAccess::Data(tw)) d->angles = true;
    return tw;
}
Tween Tween::AnchorPos(RectTransform* rt, const Vector2& to, float duration) {
    if (!rt) return {};
    return To([rt] { return rt->anchoredPosition; },
              [rt](const Vector2& v) { rt->anchoredPosition = v; }, to, duration)
        .SetTarget(rt);
}
Tween Tween::SizeDelta(RectTransform* rt, const Vector2& to, float duration) {
    if (!rt) return {};
    return To([rt] { return rt->sizeDelta; }, [rt](const Vector2& v) { rt->sizeDelta = v; }, to,
              duration)
        .SetTarget(rt);
}
Tween Tween::Fade(CanvasGroup* g, float to, float duration) {
    if (!g) return {};
    return To([g] { return g->alpha; }, [g](float a) { g->alpha = a; }, to, duration).SetTarget(g);
}
Tween Tween::Fade(Graphic* g, float to, float duration) {
    if (!g) return {};
    return To([g] { return g->color.a; }, [g](float a) { g->color.a = a; }, to, duration)
        .SetTarget(g);
}
Tween Tween::ColorTo(Graphic* g, const Color& to, float duration) {
    if (!g) return {};
    return To([g] { return g->color; }, [g](const Color& c) { g->color = c; }, to, duration)
        .SetTarget(g);
}
// Clamped because an overshooting ease would otherwise write amounts below 0 or above 1.
Tween Tween::FillAmount(Image* img, float to, float duration) {
    if (!img) return {};
    return To([img] { return img->fillAmount; },
              [img](float f) { img->fillAmount = Mathf::Clamp01(f); }, to, duration)
        .SetTarget(img);
}
// A tween with nothing to animate: Capture and Apply skip the null functions, and with duration 0
// it goes straight from the end of its delay to OnComplete.
Tween Tween::DelayedCall(float delay, std::function<void()> fn) {
    return TweenAccess::Make(nullptr, nullptr, {}, 0.f, Ease::Linear)
        .SetDelay(delay)
        .OnComplete(std::move(fn));
}

// --- settings ---------------------------------------------------------------------------------

Tween& Tween::SetEase(Ease ease) {
    if (auto d = Find(id_)) d->ease = ease;
    return *this;
}
Tween& Tween::SetDelay(float seconds) {
    // Replaces the delay instead of adding to it. For a member of a sequence the delay also holds
    // its place in time, so set it before the tween is added.
    if (auto d = Find(id_))
        if (!d->started) d->delayLeft = seconds > 0 ? seconds : 0;
    return *this;
}
Tween& Tween::SetLoops(int loops, LoopType type) {
    if (auto d = Find(id_)) {
        // Any negative count means endless, and 0 is taken as one loop.
        d->loops = loops < 0 ? -1 : (loops == 0 ? 1 : loops);
        d->loopType = type;
    }
    return *this;
}
Tween& Tween::UseUnscaledTime(bool on) {
    if (auto d = Find(id_)) d->unscaled = on;
    return *this;
}
Tween& Tween::SetTarget(Object* target) {
    if (auto d = Find(id_)) {
        d->target = Ref<Object>(target);
        d->hasTarget = target != nullptr;
    }
    return *this;
}
// A sequence uses this same string to find its members: adding a tween to one overwrites the id,
// and changing it afterwards takes the tween out of the sequence's reach.
Tween& Tween::SetId(std::string id) {
    if (auto d = Find(id_)) d->sid = std::move(id);
    return *this;
}
// Stores the start value without applying it: during a delay the object keeps its present look and
// jumps to this value when the tween starts.
Tween& Tween::From(float v) {
    if (auto d = Find(id_)) {
        d->start = Pack(v);
        d->fromSet = true;
    }
    return *this;
}
Tween& Tween::From(const Vector2& v) {
    if (auto d = Find(id_)) {
        d->start = Pack(v);
        d->fromSet = true;
    }
    return *this;
}
Tween& Tween::From(const Vector3& v) {
    if (auto d = Find(id_)) {
        d->start = Pack(v);
        d->fromSet = true;
    }
    return *this;
}
Tween& Tween::From(const Color& v) {
    if (auto d = Find(id_)) {
        d->start = Pack(v);
        d->fromSet = true;
    }
    return *this;
}
Tween& Tween::OnStart(std::function<void()> fn) {
    if (auto d = Find(id_)) d->onStart = std::move(fn);
    return *this;
}
Tween& Tween::OnUpdate(std::function<void()> fn) {
    if (auto d = Find(id_)) d->onUpdate = std::move(fn);
    return *this;
}
Tween& Tween::OnComplete(std::function<void()> fn) {
    if (auto d = Find(id_)) d->onComplete = std::move(fn);
    return *this;
}

// Without complete the value stays where it is and no callback runs.
void Tween::Kill(bool complete) {
    auto d = Find(id_);
    if (!d) return;
    if (!complete) {
        d->killed = true;
        return;
    }
    // A tween that never started has no start value yet, and Finish needs one: a yoyo may end
    // there, and angles are adjusted against it. OnStart is not called on this path.
    if (!d->started && !d->targetGone()) d->Capture();
    Finish(d, FinalFraction(*d));
}
bool Tween::IsActive() const {
    auto d = Find(id_);
    return d && !d->targetGone();
}
bool Tween::IsPlaying() const {
    auto d = Find(id_);
    return d && !d->targetGone() && d->started;
}
// Total time including the delay still left: delay 0.5, duration 2 and 3 loops give 6.5. An
// endless tween counts as one loop.
float Tween::duration() const {
    auto d = Find(id_);
    if (!d) return 0;
    return d->delayLeft + d->duration * static_cast<float>(d->loops < 0 ? 1 : d->loops);
}

namespace {
template <class Pred>
int KillWhere(Pred pred, bool complete) {
    // Collect first: completing a tween may start or kill others.
    std::vector<std::shared_ptr<TweenData>> hit;
    for (auto& t : R().tweens)
        if (!t->killed && pred(*t)) hit.push_back(t);
    for (auto& t : hit) {
        // The completion of an earlier match may have finished this one already. It still counts
        // in the result, which is the number of tweens matched.
        if (t->killed) continue;
        if (complete) {
            if (!t->started && !t->targetGone()) t->Capture();
            Finish(t, FinalFraction(*t));
        } else {
            t->killed = true;
        }
    }
    return static_cast<int>(hit.size());
}
}  // namespace

int Tween::KillById(std::string_view id, bool complete) {
    // Tweens without an id hold an empty string, so an empty id would match all of them.
    if (id.empty()) return 0;
    return KillWhere([id](const TweenData& t) { return t.sid == id; }, complete);
}
int Tween::KillTarget(const Object* target, bool complete) {
    if (!target) return 0;
    return KillWhere([target](const TweenData& t) { return t.TargetIs(target); }, complete);
}
int Tween::KillAll(bool complete) {
    return KillWhere([](const TweenData&) { return true; }, complete);
}
// Tweens still waiting out their delay count too, as do members of a sequence that has this
// target.
bool Tween::IsTweening(const Object* target) {
    if (!target) return false;
    for (auto& t : R().tweens)
        if (!t->killed && t->TargetIs(target)) return true;
    return false;
}
int Tween::activeCount() {
    int n = 0;
    for (auto& t : R().tweens)
        if (!t->killed && !t->targetGone()) ++n;
    return n;
}

void Tween::Update(float deltaTime, float unscaledDeltaTime) {
    auto& all = R().tweens;
    // Tweens started by callbacks during this pass wait for the next frame.
    const size_t count = all.size();
    // Indexing survives a reallocation when callbacks add tweens, and the second bound covers a
    // callback that clears the list.
    for (size_t i = 0; i < count && i < all.size(); ++i) {
        std::shared_ptr<TweenData> t = all[i];  // keeps it alive through its callbacks
        if (t->killed) continue;
        if (t->targetGone()) {
            t->killed = true;
            continue;
        }
        float step = t->unscaled ? unscaledDeltaTime : deltaTime;
        if (step < 0) step = 0;
        if (t->delayLeft > 0) {
            t->delayLeft -= step;
            if (t->delayLeft > 0) continue;
            // The time left over after the delay goes into the animation: a delay of 0.1 and a
            // step of 0.25 leave 0.15, so timing does not depend on frame length.
            step = -t->delayLeft;
            t->delayLeft = 0;
        }
        if (!t->started) {
            t->started = true;
            t->Capture();
            if (t->onStart) t->onStart();
            // OnStart may have killed the tween or destroyed its target.
            if (t->killed || t->targetGone()) continue;
        }
        t->elapsed += step;
        // Must come before the loop arithmetic: with a duration of 0 an endless tween would never
        // leave the while loop, and the fraction would divide by zero.
        if (t->duration <= 0) {
            Finish(t, FinalFraction(*t));
            continue;
        }
        // Whole loops that fit into this step are skipped over. Endless loops only need to
        // know which way they are going, so their count never grows.
        while (t->elapsed >= t->duration && (t->loops < 0 || t->loopsDone + 1 < t->loops)) {
            // With duration 1, 3 loops and 2.5 elapsed, two loops are taken off, leaving loopsDone
            // 2 and elapsed 0.5. The last loop is never taken off here, so the check below can
            // finish the tween.
            t->elapsed -= t->duration;
            t->loopsDone = t->loops < 0 ? (t->loopsDone + 1) % 2 : t->loopsDone + 1;
        }
        if (t->elapsed >= t->duration) {
            Finish(t, FinalFraction(*t));
            continue;
        }
        float frac = t->elapsed / t->duration;
        // Odd loops of a yoyo run the curve in reverse: a quarter of the way into the second loop
        // evaluates the ease at 0.75, which retraces the path of the first.
        bool backwards = t->loopType == LoopType::Yoyo && (t->loopsDone % 2 == 1);
        t->Apply(Evaluate(t->ease, backwards ? 1.f - frac : frac));
        if (t->onUpdate) t->onUpdate();
    }
    // Swept after the pass, so that indices stay valid while it runs.
    std::erase_if(all, [](const std::shared_ptr<TweenData>& t) { return t->killed; });
}

namespace ui {
// Drops all tweens without callbacks. nextId is left alone, so an old handle cannot match a tween
// made later.
void ResetTweens() {
    R().tweens.clear();
}
}  // namespace ui

// --- sequences --------------------------------------------------------------------------------

Sequence::Sequence() {
    static uint64_t next = 0;
    id_ = "sequence#" + std::to_string(++next);
}

// Places a tween at start on the sequence's time line, on top of its own delay: a delay of 0.5 at
// start 2 becomes 2.5. Delays run from the moment of adoption while start counts from the
// beginning of the sequence, so build the whole sequence before time passes.
void Sequence::Adopt(Tween& t, float start) {
    auto d = TweenAccess::Data(t);
    if (!d) return;
    d->sid = id_;
    d->delayLeft += start;
    if (unscaled_) d->unscaled = true;
    if (target_) {
        d->owner = Ref<Object>(target_);
        d->hasOwner = true;
    }
    // An endless member counts as one loop. If the sequence has an OnComplete, its completion call
    // ends such a member at that point.
    float end = d->delayLeft + d->duration * static_cast<float>(d->loops < 0 ? 1 : d->loops);
    end_ = std::max(end_, end);
    RebuildCompletion();
}

Sequence& Sequence::Append(Tween t) {
    // Saved before Adopt moves end_, so that a following Join starts together with this tween.
    lastStart_ = end_;
    Adopt(t, end_);
    return *this;
}
Sequence& Sequence::Join(Tween t) {
    // Starts with the last appended item and may outlast it: after a 1 second Append, a joined 3
    // second tween moves end_ to 3, where the next Append begins.
    Adopt(t, lastStart_);
    return *this;
}
Sequence& Sequence::AppendInterval(float seconds) {
    // A Join after an interval starts at the beginning of that interval, not at its end.
    lastStart_ = end_;
    end_ += seconds > 0 ? seconds : 0;
    RebuildCompletion();
    return *this;
}
Sequence& Sequence::AppendCallback(std::function<void()> fn) {
    Tween t = Tween::DelayedCall(0, std::move(fn));
    lastStart_ = end_;
    Adopt(t, end_);
    return *this;
}
Sequence& Sequence::OnComplete(std::function<void()> fn) {
    onComplete_ = std::move(fn);
    RebuildCompletion();
    return *this;
}
Sequence& Sequence::UseUnscaledTime(bool on) {
    unscaled_ = on;
    // Changes the members already added; the flag covers those that follow. Adopt never turns
    // unscaled time off for a tween that asked for it itself.
    for (auto& t : R().tweens)
        if (!t->killed && t->sid == id_) t->unscaled = on;
    return *this;
}
Sequence& Sequence::SetTarget(Object* target) {
    target_ = target;
    for (auto& t : R().tweens)
        if (!t->killed && t->sid == id_) {
            t->owner = Ref<Object>(target);
            t->hasOwner = target != nullptr;
        }
    return *this;
}
// With complete, members finish in order of creation. The completion call is rebuilt after each
// addition and so comes last.
void Sequence::Kill(bool complete) {
    Tween::KillById(id_, complete);
}

void Sequence::RebuildCompletion() {
    // The old call sits at an outdated time; it is killed without running its callback.
    completion_.Kill();
    if (!onComplete_) return;
    // The completion call is the sequence's last member: it ends the sequence after every
    // tween, and it goes with the sequence when that is killed.
    // Members still running by a rounding error are completed first, so the callback always
    // sees the end state.
    completion_ = Tween::DelayedCall(end_, [id = id_, fn = onComplete_] {
        // Works on copies of the id and callback, so the Sequence object need not exist any more.
        // Finish has already marked this call as killed, so KillById does not reach it again.
        Tween::KillById(id, true);
        fn();
    });
    // Set up by hand and not through Adopt, which would call RebuildCompletion again without end.
    if (auto d = TweenAccess::Data(completion_)) {
        d->sid = id_;
        d->unscaled = unscaled_;
        if (target_) {
            d->owner = Ref<Object>(target_);
            d->hasOwner = true;
        }
    }
}

}  // namespace engine
