#pragma once
// A small state machine for interface animation, built in code:
//
//   auto* anim = go->AddComponent<Animator>();
//   anim->AddState("Hidden").Alpha(group, 0, 0.2f);
//   anim->AddState("Shown").Alpha(group, 1, 0.2f).Scale(t, {1, 1, 1}, 0.3f, Ease::OutBack);
//   anim->AddTransition("Hidden", "Shown").If("infoDisplay");
//   anim->AddTransition("Shown", "Hidden").IfNot("infoDisplay");
//   anim->SetBool("infoDisplay", true);
//
// Each state animates properties from wherever they are when the state is entered to the
// state's values. The first state added is the default, entered when the animator is enabled.
// Transitions are checked every frame (any-state transitions first); one whose conditions all
// hold moves to its state and uses up the triggers it tested. Parameters come into being when
// first set; reading an unknown one gives false or 0.
#include <array>
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/Tween.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class Transform;
class RectTransform;
class CanvasGroup;
class Graphic;
class Image;
class GameObject;

struct AnimatorState {
    struct Track {
        enum class Property {
            LocalPosition,
            AnchoredPosition,
            Scale,
            Rotation,
            GroupAlpha,
            GraphicAlpha,
            GraphicColor,
            FillAmount,
            Active
        };
        Property property = Property::Scale;
        Ref<Object> target;  // reads as null once the object is gone
        float to[4] = {0, 0, 0, 0};
        float from[4] = {0, 0, 0, 0};
        bool hasFrom = false;
        float duration = 0, delay = 0;
        Ease ease = Ease::Linear;
    };

    std::string name;
    std::vector<Track> tracks;
    bool loop = false;
    float speed = 1.f;
    std::function<void()> onEnter;

    AnimatorState& LocalMove(Transform* t, const Vector3& to, float duration,
                             Ease ease = Ease::Linear, float delay = 0);
    AnimatorState& AnchorMove(RectTransform* rt, const Vector2& to, float duration,
                              Ease ease = Ease::Linear, float delay = 0);
    AnimatorState& Scale(Transform* t, const Vector3& to, float duration, Ease ease = Ease::Linear,
                         float delay = 0);
    /// Local Euler angles in degrees, the short way round.
    AnimatorState& Rotate(Transform* t, const Vector3& euler, float duration,
                          Ease ease = Ease::Linear, float delay = 0);
    AnimatorState& Alpha(CanvasGroup* g, float to, float duration, Ease ease = Ease::Linear,
                         float delay = 0);
    AnimatorState& Alpha(Graphic* g, float to, float duration, Ease ease = Ease::Linear,
                         float delay = 0);
    AnimatorState& Tint(Graphic* g, const Color& to, float duration, Ease ease = Ease::Linear,
                        float delay = 0);
    AnimatorState& Fill(Image* img, float to, float duration, Ease ease = Ease::Linear,
                        float delay = 0);
    /// Switches an object on or off `delay` seconds into the state.
    AnimatorState& SetActive(GameObject* go, bool on, float delay = 0);
    /// Gives the last added track a fixed start value instead of the current one.
    AnimatorState& From(float v);
    AnimatorState& From(const Vector2& v);
    AnimatorState& From(const Vector3& v);
    AnimatorState& From(const Color& v);
    AnimatorState& Loop(bool on = true) {
        loop = on;
        return *this;
    }
    AnimatorState& OnEnter(std::function<void()> fn) {
        onEnter = std::move(fn);
        return *this;
    }

    /// Seconds until the last track ends.
    float length() const;
};

struct AnimatorCondition {
    enum class Mode { If, IfNot, Greater, Less, Equals, NotEqual };
    std::string parameter;
    Mode mode = Mode::If;
    float threshold = 0;
};

struct AnimatorTransition {
    int from = -1;  // -1: any state
    int to = 0;
    std::vector<AnimatorCondition> conditions;
    /// Waits until the state has played to `exitTime` (a fraction of its length) before
    /// the conditions count.
    bool hasExitTime = false;
    float exitTime = 1.f;
    /// Any-state transitions into the current state fire only with this set.
    bool canTransitionToSelf = false;

    /// A bool parameter, or a trigger, that must be set.
    AnimatorTransition& If(std::string param);
    AnimatorTransition& IfNot(std::string param);
    AnimatorTransition& Greater(std::string param, float v);
    AnimatorTransition& Less(std::string param, float v);
    AnimatorTransition& Equals(std::string param, int v);
    AnimatorTransition& NotEqual(std::string param, int v);
    AnimatorTransition& ExitTime(float fraction = 1.f) {
        hasExitTime = true;
        exitTime = fraction;
        return *this;
    }
};

class Animator : public Behaviour {
public:
    enum class UpdateMode { Normal, UnscaledTime };
    UpdateMode updateMode = UpdateMode::Normal;
    float speed = 1.f;
    /// Keeps the current state when the object is switched off and on again; otherwise
    /// enabling starts over in the default state.
    bool keepStateOnDisable = false;
    /// Called with the state's name whenever a state is entered.
    UIEvent<const std::string&> onStateEntered;

    AnimatorState& AddState(std::string name);
    AnimatorState* GetState(std::string_view name);
    AnimatorTransition& AddTransition(std::string_view from, std::string_view to);
    AnimatorTransition& AddAnyStateTransition(std::string_view to);

    void SetBool(std::string_view name, bool v);
    void SetInteger(std::string_view name, int v);
    void SetFloat(std::string_view name, float v);
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    bool GetBool(std::string_view name) const;
    int GetInteger(std::string_view name) const;
    float GetFloat(std::string_view name) const;
    bool HasParameter(std::string_view name) const;

    /// Enters a state at once (from its start), whatever the transitions say.
    void Play(std::string_view state);
    bool IsInState(std::string_view state) const;
    /// Empty before the first state is entered.
    const std::string& currentState() const;
    /// Seconds since the current state was entered (scaled by the speeds).
    float stateTime() const { return stateTime_; }
    /// Fraction of the current state played; grows past 1 once it has finished.
    float normalizedTime() const;

    /// Advances by `dt` seconds: transitions, then tracks. Update calls this with the clock
    /// of `updateMode`.
    void Tick(float dt);

    void OnEnable() override;
    void Update() override;

private:
    struct Param {
        enum class Kind { Bool, Int, Float, Trigger } kind = Kind::Bool;
        float value = 0;
    };
    int IndexOf(std::string_view name) const;
    void Enter(int index);
    void ApplyTracks();
    bool ConditionsHold(const AnimatorTransition& t) const;
    void ConsumeTriggers(const AnimatorTransition& t);
    void SetParam(std::string_view name, Param::Kind kind, float v);
    float ParamValue(std::string_view name) const;

    // Deques: the references AddState and AddTransition hand out stay valid as more are added.
    std::deque<AnimatorState> states_;
    std::deque<AnimatorTransition> transitions_;
    std::map<std::string, Param, std::less<>> params_;
    int current_ = -1;
    float stateTime_ = 0;
    std::vector<std::array<float, 4>> starts_;
    std::vector<bool> activeApplied_;
};

}  // namespace engine
