#pragma once
// Tweens: a value moves from where it is to a target over a duration, along an ease.
//
//   Tween::Scale(panel, 1.5f, 0.2f).SetEase(Ease::OutBounce).UseUnscaledTime();
//   Tween::To([&] { return x; }, [&](float v) { x = v; }, 10.f, 1.f, Ease::Linear)
//       .SetDelay(0.5f).SetLoops(-1, LoopType::Yoyo).OnComplete([] { ... });
//
// The start value is read when the tween starts (after its delay), so tweens chained by
// delays pick up where the previous one ended. A tween with a target object stops quietly
// (no callbacks) once that object is destroyed; the shortcuts below set the target for you.
// Unscaled tweens run on real time, so pop-ups animate while the game is paused.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Math.h"

namespace engine {

class Object;
class Transform;
class RectTransform;
class CanvasGroup;
class Graphic;
class Image;

enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

/// The eased fraction for a linear fraction t in [0, 1] (t is clamped). Back and elastic
/// eases overshoot, so the result may leave [0, 1] in between; it is 0 at 0 and 1 at 1.
float Evaluate(Ease ease, float t);

enum class LoopType {
    Restart,  // every loop runs from the start value to the end value
    Yoyo,     // loops alternate forwards and backwards
};

using TweenId = uint64_t;

/// A handle to a running tween. Copies refer to the same tween; a handle of a finished or
/// killed tween is harmless (every call does nothing).
class Tween {
public:
    Tween() = default;

    // Generic tweens of any value reached through a getter and a setter.
    static Tween To(std::function<float()> getter, std::function<void(float)> setter,
                    float endValue, float duration, Ease ease = Ease::OutQuad);
    static Tween To(std::function<Vector2()> getter, std::function<void(const Vector2&)> setter,
                    Vector2 endValue, float duration, Ease ease = Ease::OutQuad);
    static Tween To(std::function<Vector3()> getter, std::function<void(const Vector3&)> setter,
                    Vector3 endValue, float duration, Ease ease = Ease::OutQuad);
    static Tween To(std::function<Color()> getter, std::function<void(const Color&)> setter,
                    Color endValue, float duration, Ease ease = Ease::OutQuad);
    /// Tweens a plain variable. The variable must outlive the tween: give the tween a target
    /// (SetTarget) whose lifetime covers it.
    static Tween To(float& value, float endValue, float duration, Ease ease = Ease::OutQuad);

    // Shortcuts on engine objects; each sets the object as the tween's target.
    static Tween LocalMove(Transform* t, const Vector3& to, float duration);
    static Tween LocalMoveX(Transform* t, float to, float duration);
    static Tween LocalMoveY(Transform* t, float to, float duration);
    static Tween Move(Transform* t, const Vector3& to, float duration);
    static Tween Scale(Transform* t, const Vector3& to, float duration);
    static Tween Scale(Transform* t, float to, float duration);
    /// Local Euler angles in degrees, each axis taking the short way round.
    static Tween LocalRotate(Transform* t, const Vector3& euler, float duration);
    static Tween AnchorPos(RectTransform* rt, const Vector2& to, float duration);
    static Tween SizeDelta(RectTransform* rt, const Vector2& to, float duration);
    static Tween Fade(CanvasGroup* g, float to, float duration);
    static Tween Fade(Graphic* g, float to, float duration);
    static Tween ColorTo(Graphic* g, const Color& to, float duration);
    static Tween FillAmount(Image* img, float to, float duration);
    /// Calls `fn` after `delay` seconds (a tween of nothing).
    static Tween DelayedCall(float delay, std::function<void()> fn);

    // Settings; call them right after creating the tween.
    Tween& SetEase(Ease ease);
    Tween& SetDelay(float seconds);
    /// Plays the tween `loops` times in all (-1: for ever).
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    Tween& UseUnscaledTime(bool on = true);
    Tween& SetTarget(Object* target);
    Tween& SetId(std::string id);
    /// Sets the start value instead of reading it when the tween starts.
    Tween& From(float v);
    Tween& From(const Vector2& v);
    Tween& From(const Vector3& v);
    Tween& From(const Color& v);
    Tween& OnStart(std::function<void()> fn);
    Tween& OnUpdate(std::function<void()> fn);
    Tween& OnComplete(std::function<void()> fn);

    /// Stops the tween; with `complete` it first jumps to the end and calls OnComplete.
    void Kill(bool complete = false);
    bool IsActive() const;
    bool IsPlaying() const;  // active and past its delay
    TweenId id() const { return id_; }
    /// Seconds of the whole tween: delay + duration × loops (infinite loops: one loop).
    float duration() const;

    /// Kills every tween with this id, or with this target. Returns how many went.
    static int KillById(std::string_view id, bool complete = false);
    static int KillTarget(const Object* target, bool complete = false);
    static int KillAll(bool complete = false);
    static bool IsTweening(const Object* target);
    static int activeCount();

    /// Advances every tween; the UI system calls this once a frame after LateUpdate.
    static void Update(float deltaTime, float unscaledDeltaTime);

private:
    explicit Tween(TweenId id) : id_(id) {}
    friend struct TweenAccess;
    TweenId id_ = 0;
};

/// Tweens placed one after another on a common clock; the sequence's id kills them all.
///
///   Sequence s;
///   s.Append(Tween::Scale(t, 1.5f, 0.2f)).Append(Tween::Scale(t, 0.8f, 0.15f))
///    .Join(Tween::Fade(group, 1, 0.3f)).OnComplete(done);
class Sequence {
public:
    Sequence();
    /// Starts `t` when everything appended so far has finished.
    Sequence& Append(Tween t);
    /// Starts `t` together with the last appended tween.
    Sequence& Join(Tween t);
    Sequence& AppendInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> fn);
    /// Runs when the last tween ends. Tweens added later are not waited for.
    Sequence& OnComplete(std::function<void()> fn);
    Sequence& UseUnscaledTime(bool on = true);
    Sequence& SetTarget(Object* target);
    void Kill(bool complete = false);
    const std::string& id() const { return id_; }
    float duration() const { return end_; }

private:
    std::string id_;
    float end_ = 0, lastStart_ = 0;
    bool unscaled_ = false;
    Object* target_ = nullptr;
    std::function<void()> onComplete_;
    Tween completion_;
    void Adopt(Tween& t, float start);
    void RebuildCompletion();
};

}  // namespace engine
