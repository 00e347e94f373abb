/*
 * Plays property animations organised as a state machine. Builder calls fill states with tracks
 * and link them with transitions, whose conditions test named parameters. Enter captures a start
 * value for each track; Tick then advances the state's clock, writes the interpolated values and
 * looks for a transition to fire, which leads back to Enter. Read and Write are the bridge between
 * a track's four floats and the real property. States are addressed by index, with -1 for no
 * current state, or for "from any state" in a transition.
 */
#include "engine/ui/Animator.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace engine {

using Track = AnimatorState::Track;
using Prop = Track::Property;

namespace {

// A null target adds no track and leaves the state unchanged, so optional objects can be passed
// straight in. Negative times become 0, which makes the track jump to its end value once any delay
// is over.
AnimatorState& AddTrack(AnimatorState& s, Prop p, Object* target, std::array<float, 4> to,
                        float duration, Ease ease, float delay) {
    if (!target) return s;
    Track t;
    t.property = p;
    t.target = target;
    std::copy(to.begin(), to.end(), t.to);
    t.duration = duration > 0 ? duration : 0;
    t.delay = delay > 0 ? delay : 0;
    t.ease = ease;
    s.tracks.push_back(t);
    return s;
}

// Packs the current value into four floats, with unused slots at 0. The casts rely on the builder
// methods pairing each property with the right target type, and callers must check the target
// first.
std::array<float, 4> Read(const Track& t) {
    switch (t.property) {
        case Prop::LocalPosition: {
            auto p = static_cast<Transform*>(t.target.get())->localPosition();
            return {p.x, p.y, p.z, 0};
        }
        case Prop::AnchoredPosition: {
            auto p = static_cast<RectTransform*>(t.target.get())->anchoredPosition;
            return {p.x, p.y, 0, 0};
        }
        case Prop::Scale: {
            auto s = static_cast<Transform*>(t.target.get())->localScale();
            return {s.x, s.y, s.z, 0};
        }
        case Prop::Rotation: {
            auto e = static_cast<Transform*>(t.target.get())->localEulerAngles();
            return {e.x, e.y, e.z, 0};
        }
        case Prop::GroupAlpha:
            return {static_cast<CanvasGroup*>(t.target.get())->alpha, 0, 0, 0};
        case Prop::GraphicAlpha:
            return {static_cast<Graphic*>(t.target.get())->color.a, 0, 0, 0};
        case Prop::GraphicColor: {
            auto c = static_cast<Graphic*>(t.target.get())->color;
            return {c.r, c.g, c.b, c.a};
        }
        case Prop::FillAmount:
            return {static_cast<Image*>(t.target.get())->fillAmount, 0, 0, 0};
        case Prop::Active:
            return {static_cast<GameObject*>(t.target.get())->activeSelf() ? 1.f : 0.f, 0, 0, 0};
    }
    return {};
}

// The mirror of Read: both must agree on which slot holds which component, or a track would start
// from the wrong value.
void Write(const Track& t, const std::array<float, 4>& v) {
    switch (t.property) {
        case Prop::LocalPosition:
            static_cast<Transform*>(t.target.get())->setLocalPosition({v[0], v[1], v[2]});
            break;
        case Prop::AnchoredPosition:
            static_cast<RectTransform*>(t.target.get())->anchoredPosition = {v[0], v[1]};
            break;
        case Prop::Scale:
            static_cast<Transform*>(t.target.get())->setLocalScale({v[0], v[1], v[2]});
            break;
        case Prop::Rotation:
            static_cast<Transform*>(t.target.get())->setLocalEulerAngles({v[0], v[1], v[2]});
            break;
        case Prop::GroupAlpha:
            static_cast<CanvasGroup*>(t.target.get())->alpha = v[0];
            break;
        case Prop::GraphicAlpha:
            static_cast<Graphic*>(t.target.get())->color.a = v[0];
            break;
        case Prop::GraphicColor:
            static_cast<Graphic*>(t.target.get())->color = {v[0], v[1], v[2], v[3]};
            break;
        case Prop::FillAmount:
            // Clamped because a value interpolated towards an end outside 0 to 1 would otherwise
            // be stored as it is.
            static_cast<Image*>(t.target.get())->fillAmount = Mathf::Clamp01(v[0]);
            break;
        case Prop::Active:
            static_cast<GameObject*>(t.target.get())->SetActive(v[0] > 0.5f);
            break;
    }
}

}  // namespace

AnimatorState& AnimatorState::LocalMove(Transform* t, const Vector3& to, float d, Ease e,
                                        float delay) {
    return AddTrack(*this, Prop::LocalPosition, t, {to.x, to.y, to.z, 0}, d, e, delay);
}
AnimatorState& AnimatorState::AnchorMove(RectTransform* rt, const Vector2& to, float d, Ease e,
                                         float delay) {
    return AddTrack(*this, Prop::AnchoredPosition, rt, {to.x, to.y, 0, 0}, d, e, delay);
}
AnimatorState& AnimatorState::Scale(Transform* t, const Vector3& to, float d, Ease e, float delay) {
    return AddTrack(*this, Prop::Scale, t, {to.x, to.y, to.z, 0}, d, e, delay);
}
AnimatorState& AnimatorState::Rotate(Transform* t, const Vector3& euler, float d, Ease e,
                                     float delay) {
    return AddTrack(*this, Prop::Rotation, t, {euler.x, euler.y, euler.z, 0}, d, e, delay);
}
AnimatorState& AnimatorState::Alpha(CanvasGroup* g, float to, float d, Ease e, float delay) {
    return AddTrack(*this, Prop::GroupAlpha, g, {to, 0, 0, 0}, d, e, delay);
}
AnimatorState& AnimatorState::Alpha(Graphic* g, float to, float d, Ease e, float delay) {
    return AddTrack(*this, Prop::GraphicAlpha, g, {to, 0, 0, 0}, d, e, delay);
}
AnimatorState& AnimatorState::Tint(Graphic* g, const Color& to, float d, Ease e, float delay) {
    return AddTrack(*this, Prop::GraphicColor, g, {to.r, to.g, to.b, to.a}, d, e, delay);
}
AnimatorState& AnimatorState::Fill(Image* img, float to, float d, Ease e, float delay) {
    return AddTrack(*this, Prop::FillAmount, img, {to, 0, 0, 0}, d, e, delay);
}
AnimatorState& AnimatorState::SetActive(GameObject* go, bool on, float delay) {
    // A switch is a zero-length track: it lands when its delay has passed.
    return AddTrack(*this, Prop::Active, go, {on ? 1.f : 0.f, 0, 0, 0}, 0, Ease::Linear, delay);
}
AnimatorState& AnimatorState::From(float v) {
    return From(Color{v, 0, 0, 0});
}
AnimatorState& AnimatorState::From(const Vector2& v) {
    return From(Color{v.x, v.y, 0, 0});
}
AnimatorState& AnimatorState::From(const Vector3& v) {
    return From(Color{v.x, v.y, v.z, 0});
}
// The other overloads arrive here with Color as a plain carrier of four floats: From(Vector2{10,
// 20}) stores {10, 20, 0, 0}. It changes the track added last, so it belongs right after the call
// that made it. An explicit start also makes the track hold that value during its delay.
AnimatorState& AnimatorState::From(const Color& v) {
    if (tracks.empty()) return *this;
    Track& t = tracks.back();
    t.from[0] = v.r;
    t.from[1] = v.g;
    t.from[2] = v.b;
    t.from[3] = v.a;
    t.hasFrom = true;
    return *this;
}

// The moment the last track ends: tracks with delay 0.2 and duration 0.3, and with delay 0 and
// duration 0.4, give 0.5. A state without tracks has length 0. Speed factors are not included.
float AnimatorState::length() const {
    float l = 0;
    for (auto& t : tracks) l = std::max(l, t.delay + t.duration);
    return l;
}

AnimatorTransition& AnimatorTransition::If(std::string p) {
    conditions.push_back({std::move(p), AnimatorCondition::Mode::If, 0});
    return *this;
}
AnimatorTransition& AnimatorTransition::IfNot(std::string p) {
    conditions.push_back({std::move(p), AnimatorCondition::Mode::IfNot, 0});
    return *this;
}
AnimatorTransition& AnimatorTransition::Greater(std::string p, float v) {
    conditions.push_back({std::move(p), AnimatorCondition::Mode::Greater, v});
    return *this;
}
AnimatorTransition& AnimatorTransition::Less(std::string p, float v) {
    conditions.push_back({std::move(p), AnimatorCondition::Mode::Less, v});
    return *this;
}
// The number is kept in the same float threshold that Greater and Less use; ConditionsHold casts
// both sides back to int before comparing.
AnimatorTransition& AnimatorTransition::Equals(std::string p, int v) {
    conditions.push_back({std::move(p), AnimatorCondition::Mode::Equals, static_cast<float>(v)});
    return *this;
}
AnimatorTransition& AnimatorTransition::NotEqual(std::string p, int v) {
    conditions.push_back({std::move(p), AnimatorCondition::Mode::NotEqual, static_cast<float>(v)});
    return *this;
}

// --- Animator ----------------------------------------------------------------------------------

AnimatorState& Animator::AddState(std::string name) {
    // Names are unique: asking for an existing one returns that state, so its tracks can be
    // extended from several places.
    if (AnimatorState* s = GetState(name)) return *s;
    states_.push_back({});
    states_.back().name = std::move(name);
    return states_.back();
}

AnimatorState* Animator::GetState(std::string_view name) {
    int i = IndexOf(name);
    return i < 0 ? nullptr : &states_[static_cast<size_t>(i)];
}

int Animator::IndexOf(std::string_view name) const {
    for (size_t i = 0; i < states_.size(); ++i)
        if (states_[i].name == name) return static_cast<int>(i);
    return -1;
}

AnimatorTransition& Animator::AddTransition(std::string_view from, std::string_view to) {
    // Unknown names create empty states, so transitions may be declared before their states are
    // filled. If both names are the same new one, the second AddState finds the state the first
    // one made, and both indices agree.
    int f = IndexOf(from), t = IndexOf(to);
    if (f < 0) f = IndexOf(AddState(std::string(from)).name);
    if (t < 0) t = IndexOf(AddState(std::string(to)).name);
    transitions_.push_back({});
    transitions_.back().from = f;
    transitions_.back().to = t;
    return transitions_.back();
}

AnimatorTransition& Animator::AddAnyStateTransition(std::string_view to) {
    int t = IndexOf(to);
    if (t < 0) t = IndexOf(AddState(std::string(to)).name);
    transitions_.push_back({});
    // A negative source is what Tick recognises as "from any state".
    transitions_.back().from = -1;
    transitions_.back().to = t;
    return transitions_.back();
}

// Creates the parameter on first use. The last setter also decides the kind, which matters because
// ConsumeTriggers resets only parameters whose kind is Trigger.
void Animator::SetParam(std::string_view name, Param::Kind kind, float v) {
    auto it = params_.find(name);
    if (it == params_.end()) it = params_.emplace(std::string(name), Param{kind, 0}).first;
    it->second.kind = kind;
    it->second.value = v;
}
// A parameter that was never set reads as 0, so an If condition on it fails while an IfNot
// condition holds.
float Animator::ParamValue(std::string_view name) const {
    auto it = params_.find(name);
    return it == params_.end() ? 0.f : it->second.value;
}

void Animator::SetBool(std::string_view n, bool v) {
    SetParam(n, Param::Kind::Bool, v ? 1.f : 0.f);
}
void Animator::SetInteger(std::string_view n, int v) {
    SetParam(n, Param::Kind::Int, static_cast<float>(v));
}
void Animator::SetFloat(std::string_view n, float v) {
    SetParam(n, Param::Kind::Float, v);
}
void Animator::SetTrigger(std::string_view n) {
    SetParam(n, Param::Kind::Trigger, 1.f);
}
void Animator::ResetTrigger(std::string_view n) {
    SetParam(n, Param::Kind::Trigger, 0.f);
}
bool Animator::GetBool(std::string_view n) const {
    return ParamValue(n) != 0.f;
}
// Truncates towards zero, so a float parameter of 2.9 reads as 2.
int Animator::GetInteger(std::string_view n) const {
    return static_cast<int>(ParamValue(n));
}
float Animator::GetFloat(std::string_view n) const {
    return ParamValue(n);
}
bool Animator::HasParameter(std::string_view n) const {
    return params_.find(n) != params_.end();
}

// Switches at once without consulting transitions or consuming triggers. Naming the current state
// restarts it from time 0.
void Animator::Play(std::string_view state) {
    int i = IndexOf(state);
    if (i < 0) {
        Log::Warning("animator has no state " + std::string(state));
        return;
    }
    Enter(i);
}

bool Animator::IsInState(std::string_view state) const {
    return current_ >= 0 && states_[static_cast<size_t>(current_)].name == state;
}

const std::string& Animator::currentState() const {
    static const std::string none;
    return current_ >= 0 ? states_[static_cast<size_t>(current_)].name : none;
}

// Counts in lengths of the state and isn't wrapped or capped: 5 seconds into a state of length 2
// gives 2.5, so an exit time above 1 can wait for several loops. A state of length 0 reports 1,
// which satisfies exit times up to 1 immediately.
float Animator::normalizedTime() const {
    if (current_ < 0) return 0;
    float len = states_[static_cast<size_t>(current_)].length();
    return len > 0 ? stateTime_ / len : 1.f;
}

// The index must be valid. Per-track data is rebuilt here to match the state's track list, and
// ApplyTracks relies on the two having the same size.
void Animator::Enter(int index) {
    current_ = index;
    stateTime_ = 0;
    AnimatorState& s = states_[static_cast<size_t>(index)];
    starts_.assign(s.tracks.size(), {});
    activeApplied_.assign(s.tracks.size(), false);
    // Tracks start from where their properties are now, so that a transition half-way
    // through a fade carries on from there.
    for (size_t i = 0; i < s.tracks.size(); ++i) {
        const Track& t = s.tracks[i];
        if (t.hasFrom)
            std::copy(std::begin(t.from), std::end(t.from), starts_[i].begin());
        else if (t.target)
            starts_[i] = Read(t);
        // Moves the start angle by whole turns so that plain interpolation takes the short way
        // round. From 350 to 10 the difference is 20, so the start becomes 10 - 20 = -10 and the
        // track turns 20 degrees instead of 340 backwards.
        if (t.property == Prop::Rotation)
            for (int k = 0; k < 3; ++k)
                starts_[i][k] = t.to[k] - Mathf::DeltaAngle(starts_[i][k], t.to[k]);
    }
    // Applied before the callbacks, so handlers see the tracks' opening values and immediate
    // switches already in place.
    ApplyTracks();
    // Copied because onEnter may itself change the animator, for instance by calling Play; the
    // event still names the state entered by this call.
    std::string name = s.name;
    if (s.onEnter) s.onEnter();
    onStateEntered.Invoke(name);
}

// Finished tracks keep being written for as long as the state is current, so outside changes to
// those properties are overwritten on the next tick.
void Animator::ApplyTracks() {
    if (current_ < 0) return;
    AnimatorState& s = states_[static_cast<size_t>(current_)];
    // Tracks added to the current state after it was entered have no start values yet, so nothing
    // is applied until the state is entered again.
    if (starts_.size() != s.tracks.size()) return;
    float len = s.length();
    float time = stateTime_;
    // Only the local time wraps, 5 seconds in a loop of 2 becoming 1; stateTime_ keeps growing
    // because normalizedTime needs the full count.
    if (s.loop && len > 0) time = std::fmod(stateTime_, len);
    for (size_t i = 0; i < s.tracks.size(); ++i) {
        const Track& t = s.tracks[i];
        if (!t.target) continue;
        if (t.property == Prop::Active) {
            // The switch fires once per entry, so code that changes the object's active flag
            // afterwards isn't overruled. The flag is cleared by Enter alone, so a looping state
            // doesn't repeat the switch.
            if (!activeApplied_[i] && time >= t.delay) {
                activeApplied_[i] = true;
                Write(t, {t.to[0], 0, 0, 0});
            }
            continue;
        }
        float local = time - t.delay;
        if (local < 0 && !t.hasFrom) continue;  // not started: leave the property alone
        // During the delay of a track with an explicit start this gives 0 and so holds that start.
        // With delay 0.5 and duration 2, time 1.5 gives (1.5 - 0.5) / 2 = 0.5; a linear track from
        // 0 to 10 then stands at 5. Without a duration it steps from 0 to 1, avoiding a division
        // by zero.
        float f = t.duration > 0 ? Mathf::Clamp01(local / t.duration) : (local >= 0 ? 1.f : 0.f);
        float e = Evaluate(t.ease, f);
        std::array<float, 4> v;
        for (int k = 0; k < 4; ++k) v[k] = starts_[i][k] + (t.to[k] - starts_[i][k]) * e;
        Write(t, v);
    }
}

// All conditions must hold, and an exit time counts as one more. A transition with an exit time
// and no conditions fires on time alone.
bool Animator::ConditionsHold(const AnimatorTransition& t) const {
    if (t.hasExitTime && normalizedTime() < t.exitTime) return false;
    if (t.conditions.empty() && !t.hasExitTime) return false;  // would fire every frame
    for (auto& c : t.conditions) {
        float v = ParamValue(c.parameter);
        switch (c.mode) {
            case AnimatorCondition::Mode::If:
                if (v == 0) return false;
                break;
            case AnimatorCondition::Mode::IfNot:
                if (v != 0) return false;
                break;
            case AnimatorCondition::Mode::Greater:
                // Written as a negated comparison so that a NaN parameter fails the condition;
                // Less does the same.
                if (!(v > c.threshold)) return false;
                break;
            case AnimatorCondition::Mode::Less:
                if (!(v < c.threshold)) return false;
                break;
            case AnimatorCondition::Mode::Equals:
                if (static_cast<int>(v) != static_cast<int>(c.threshold)) return false;
                break;
            case AnimatorCondition::Mode::NotEqual:
                if (static_cast<int>(v) == static_cast<int>(c.threshold)) return false;
                break;
        }
    }
    return true;
}

// Called only for a transition that fires, so a trigger set too early stays pending until a
// transition using it can be taken. Bool, int and float parameters keep their values.
void Animator::ConsumeTriggers(const AnimatorTransition& t) {
    for (auto& c : t.conditions) {
        auto it = params_.find(c.parameter);
        if (it != params_.end() && it->second.kind == Param::Kind::Trigger) it->second.value = 0;
    }
}

void Animator::Tick(float dt) {
    if (states_.empty()) return;
    // The state added first is the starting state.
    if (current_ < 0) Enter(0);
    // The clock advances before transitions are tested, so exit times see this frame's time and
    // the old state's values are written once more before a change.
    stateTime_ += dt * speed * states_[static_cast<size_t>(current_)].speed;
    ApplyTracks();
    // One transition a frame, any-state ones first.
    for (int pass = 0; pass < 2; ++pass)
        for (const AnimatorTransition& t : transitions_) {
            bool any = t.from < 0;
            // Pass 0 admits the any-state transitions and pass 1 the others; within a pass the
            // order in which they were added decides.
            if ((pass == 0) != any) continue;
            if (!any && t.from != current_) continue;
            // Without this, a condition that stays true, such as a bool, would restart the target
            // state on each tick.
            if (any && t.to == current_ && !t.canTransitionToSelf) continue;
            if (!ConditionsHold(t)) continue;
            // Works on a copy because Enter runs callbacks that may add transitions and so
            // invalidate the reference. For the same reason the loop isn't resumed after Enter.
            AnimatorTransition fired = t;
            ConsumeTriggers(fired);
            Enter(fired.to);
            return;
        }
}

// Starts over from the first state unless the animator is told to keep its state and has one; in
// that case the clock and the captured start values carry on where they stopped.
void Animator::OnEnable() {
    if (!keepStateOnDisable || current_ < 0) {
        current_ = -1;
        if (!states_.empty()) Enter(0);
    }
}

void Animator::Update() {
    Tick(updateMode == UpdateMode::UnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime());
}

}  // namespace engine
