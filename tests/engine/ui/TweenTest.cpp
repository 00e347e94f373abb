// Eases and tweens: values at the start, middle and end, clocks, loops and lifetimes.
#include "UIFixture.h"

namespace uitest {
namespace {

// Pairs an ease with its midpoint, where the curves differ most plainly; the ends are the same for
// each row.
struct EaseCase {
    Ease ease;
    float mid;  // value at t = 0.5
};

TEST(Eases, StartAtZeroEndAtOneAndBendAsNamed) {
    // At t = 0.5 the bounce is on its second arc, since 0.5 lies between 1 / 2.75 and 2 / 2.75.
    // The offset from the middle of that arc is about -0.04545, so the value is 7.5625 * 0.002066
    // + 0.75 = 0.765625.
    const float outBounceMid = 7.5625f * (0.5f - 1.5f / 2.75f) * (0.5f - 1.5f / 2.75f) + 0.75f;
    // The midpoints are written as the ease formulas at t = 0.5. OutQuint is 1 - 0.5^5 = 0.96875,
    // and OutBack comes to 1 + 0.25 * 0.35079, about 1.0877, already past its end value.
    const EaseCase cases[] = {
        {Ease::Linear, 0.5f},
        {Ease::InOutQuad, 0.5f},
        {Ease::OutQuad, 0.75f},
        {Ease::OutQuint, 1 - 0.03125f},
        {Ease::OutCirc, std::sqrt(0.75f)},
        {Ease::OutBounce, outBounceMid},
        {Ease::OutBack, 1 + 0.25f * (2.70158f * -0.5f + 1.70158f)},
        {Ease::OutElastic,
         1 + std::pow(2.f, -5.f) * std::sin((0.5f - 0.075f) * 2 * Mathf::PI / 0.3f)},
        {Ease::InQuad, 0.25f},
        {Ease::InOutCubic, 0.5f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.ease));
        EXPECT_FLOAT_EQ(Evaluate(c.ease, 0), 0.f);
        EXPECT_FLOAT_EQ(Evaluate(c.ease, 1), 1.f);
        EXPECT_NEAR(Evaluate(c.ease, 0.5f), c.mid, 1e-4f);
        // Out of range is clamped.
        EXPECT_FLOAT_EQ(Evaluate(c.ease, -1), 0.f);
        EXPECT_FLOAT_EQ(Evaluate(c.ease, 2), 1.f);
    }
    // Back and elastic overshoot on the way; bounce never does.
    EXPECT_GT(Evaluate(Ease::OutBack, 0.6f), 1.f);
    // Sampled in steps of 0.01, with a little slack for float rounding where the bounce touches 1.
    for (float t = 0; t <= 1; t += 0.01f) EXPECT_LE(Evaluate(Ease::OutBounce, t), 1.f + 1e-5f);
}

class Tweens : public UIFixture {
protected:
    // Frames of 0.1 s make the arithmetic exact enough to compare.
    void Frames(int n) {
        // The step length is passed in explicitly, so n frames are n tenths of a second and
        // Frames(5) is half of a one-second tween.
        for (int i = 0; i < n; ++i) engine->Step(0.1f);
    }
};

struct MidCase {
    Ease ease;
};

TEST_F(Tweens, ValueFollowsTheEaseFromStartToEnd) {
    for (Ease e : {Ease::Linear, Ease::OutQuint, Ease::OutCirc, Ease::OutBounce, Ease::InOutQuad}) {
        SCOPED_TRACE(static_cast<int>(e));
        float x = 10;
        // The tween writes to the local `x`, so it has to be finished before the loop body ends.
        // The ten frames below cover its full second.
        Tween::To(x, 30, 1.f, e).SetTarget(canvas);
        EXPECT_FLOAT_EQ(x, 10);  // nothing moves before the first frame
        Frames(5);
        EXPECT_NEAR(x, 10 + 20 * Evaluate(e, 0.5f), 1e-3f);
        Frames(5);
        EXPECT_FLOAT_EQ(x, 30);
        // Steps past the end to show that a finished tween leaves its final value alone.
        Frames(3);
        EXPECT_FLOAT_EQ(x, 30);
    }
    // Finished tweens leave the active list by themselves; nothing here kills them.
    EXPECT_EQ(Tween::activeCount(), 0);
}

TEST_F(Tweens, UnscaledTweensRunWhilePausedAndScaledOnesFreeze) {
    RectTransform* panel = Box("panel", {}, {100, 100});
    float scaled = 0, unscaled = 0;
    Tween::To(scaled, 1, 1.f, Ease::Linear).SetTarget(panel);
    Tween::To(unscaled, 1, 1.f, Ease::Linear).SetTarget(panel).UseUnscaledTime();
    Tween::Scale(panel->transform(), 1.5f, 0.5f).SetEase(Ease::Linear).UseUnscaledTime();
    // Stops scaled time only. The next five frames give the unscaled tweens 0.5 s, which is half
    // of the value tween and all of the panel's scaling.
    Time::setTimeScale(0);
    Frames(5);
    EXPECT_FLOAT_EQ(scaled, 0);
    EXPECT_NEAR(unscaled, 0.5f, 1e-4f);
    EXPECT_NEAR(panel->transform()->localScale().x, 1.5f, 1e-4f);
    // The scaled tween starts moving only now, so it is half-way when the unscaled one has had its
    // full second. This also puts the global time scale back to normal.
    Time::setTimeScale(1);
    Frames(5);
    EXPECT_NEAR(scaled, 0.5f, 1e-4f);
    EXPECT_FLOAT_EQ(unscaled, 1);
}

TEST_F(Tweens, DelaysChainFromWhereThePreviousTweenEnded) {
    Transform* t = Box("content", {}, {10, 10})->transform();
    std::vector<std::string> done;
    Tween::Scale(t, 1.5f, 0.2f).SetEase(Ease::Linear);
    // Both tweens are created at once, and the delay equals the length of the first. The second
    // must read its start value when its delay is over: had it taken the scale of 1 at creation,
    // the half-way check below would give 0.9 and not 1.15.
    Tween::Scale(t, 0.8f, 0.2f).SetEase(Ease::Linear).SetDelay(0.2f).OnComplete([&] {
        done.push_back("second");
    });
    Frames(2);
    EXPECT_NEAR(t->localScale().x, 1.5f, 1e-4f);
    Frames(1);
    EXPECT_NEAR(t->localScale().x, 1.15f, 1e-3f);  // half-way from 1.5 to 0.8
    Frames(1);
    EXPECT_NEAR(t->localScale().x, 0.8f, 1e-4f);
    EXPECT_EQ(done, std::vector<std::string>{"second"});
}

TEST_F(Tweens, SequencesRunInOrderAndCallBackAtTheEnd) {
    RectTransform* content = Box("content", {}, {10, 10});
    auto* group = content->gameObject()->AddComponent<CanvasGroup>();
    group->alpha = 0;
    bool finished = false;
    Sequence s;
    s.Append(Tween::Scale(content->transform(), 1.5f, 0.2f))
        .Append(Tween::Scale(content->transform(), 0.8f, 0.15f))
        .Append(Tween::Scale(content->transform(), 1.f, 0.1f))
        .Join(Tween::Fade(group, 1, 0.3f))
        .UseUnscaledTime()
        .OnComplete([&] { finished = true; });
    // The appended parts last 0.2 + 0.15 + 0.1 = 0.45 s. Join starts the fade together with the
    // last appended part, at 0.35 s, and its 0.3 s run to 0.65 s, so the fade sets the total
    // length.
    EXPECT_NEAR(s.duration(), 0.65f, 1e-5f);
    Time::setTimeScale(0.001f);  // a paused game, as the pause panel leaves it
    // Six frames are 0.6 s, just short of 0.65 s; the seventh passes the end. On scaled time the
    // sequence would hardly have moved.
    Frames(6);
    EXPECT_FALSE(finished);
    Frames(1);
    EXPECT_TRUE(finished);
    EXPECT_FLOAT_EQ(content->transform()->localScale().x, 1.f);
    EXPECT_FLOAT_EQ(group->alpha, 1.f);
}

TEST_F(Tweens, LoopsRestartOrGoBackAndForth) {
    float x = 0;
    // Each leg takes ten frames. After 5 frames the value is 0.5 going up, after 15 it is 0.5
    // coming down, and after 30 the third leg has gone up again and stops at 1.
    Tween::To(x, 1, 1.f, Ease::Linear).SetLoops(3, LoopType::Yoyo).SetTarget(canvas);
    Frames(5);
    EXPECT_NEAR(x, 0.5f, 1e-4f);
    Frames(10);
    EXPECT_NEAR(x, 0.5f, 1e-4f);  // on the way back
    Frames(15);
    EXPECT_FLOAT_EQ(x, 1.f);  // three legs: ends at the far end
    float y = 0;
    int completions = 0;
    // A loop count of -1 repeats until killed. After 25 frames the tween is half-way through its
    // third round.
    Tween t = Tween::To(y, 1, 1.f, Ease::Linear).SetLoops(-1).SetTarget(canvas).OnComplete([&] {
        ++completions;
    });
    Frames(25);
    EXPECT_NEAR(y, 0.5f, 1e-3f);
    EXPECT_TRUE(t.IsActive());
    t.Kill();
    EXPECT_FALSE(t.IsActive());
    // Neither the finished rounds nor Kill() count as completion, so the callback has not run.
    EXPECT_EQ(completions, 0);
}

TEST_F(Tweens, KilledByIdOrTargetAndCompletedOnRequest) {
    RectTransform* a = Box("a", {}, {10, 10});
    RectTransform* b = Box("b", {}, {10, 10});
    Tween::AnchorPos(a, {100, 0}, 1).SetId("slide");
    Tween::AnchorPos(b, {100, 0}, 1).SetId("slide");
    Tween::Fade(a->gameObject()->AddComponent<CanvasGroup>(), 0, 1);
    EXPECT_EQ(Tween::activeCount(), 3);
    // Returns how many tweens it stopped. The fade has no id and stays active.
    EXPECT_EQ(Tween::KillById("slide"), 2);
    EXPECT_TRUE(Tween::IsTweening(a->gameObject()->GetComponent<CanvasGroup>()));
    bool done = false;
    Tween::LocalMoveY(b->transform(), -1100, 0.5f).OnComplete([&] { done = true; });
    // Passing true completes the tween instead of dropping it: the value jumps to its end and the
    // callback runs at once, without a frame being stepped.
    EXPECT_EQ(Tween::KillTarget(b->transform(), true), 1);
    EXPECT_TRUE(done);
    EXPECT_FLOAT_EQ(b->transform()->localPosition().y, -1100);
    // Two seconds is longer than any tween created here, so a slide that had survived would have
    // moved `a` by now.
    Frames(20);
    EXPECT_FLOAT_EQ(a->anchoredPosition.x, 0);  // killed before it moved
}

TEST_F(Tweens, TweensOnDestroyedObjectsStopQuietly) {
    RectTransform* panel = Box("panel", {}, {10, 10});
    bool completed = false;
    Tween::Scale(panel->transform(), 0.f, 1.f).OnComplete([&] { completed = true; });
    Tween::ColorTo(panel->gameObject()->AddComponent<Image>(), Color::red(), 1.f);
    Frames(2);
    Object::Destroy(panel->gameObject());
    // Runs well past the one second the tweens would have taken, so a completion that still came
    // would be caught.
    Frames(20);
    EXPECT_FALSE(completed);
    EXPECT_EQ(Tween::activeCount(), 0);
}

TEST_F(Tweens, DelayedCallsAndRotationsTheShortWay) {
    int calls = 0;
    // The call is due between frames: not yet at 0.4 s, and made on the fifth frame, at 0.5 s.
    Tween::DelayedCall(0.45f, [&] { ++calls; }).UseUnscaledTime();
    Frames(4);
    EXPECT_EQ(calls, 0);
    Frames(1);
    EXPECT_EQ(calls, 1);
    Transform* needle = Box("needle", {}, {10, 10})->transform();
    needle->setLocalEulerAngles({0, 0, 350});
    // From 350 to 10 the short way is 20 degrees up through 360, so the half-way angle is 0. The
    // long way would be at 180.
    Tween::LocalRotate(needle, {0, 0, 10}, 1).SetEase(Ease::Linear);
    Frames(5);
    float z = needle->localEulerAngles().z;
    // DeltaAngle compares round the circle, so 359.999 passes just as 0.001 does.
    EXPECT_NEAR(Mathf::DeltaAngle(z, 0), 0, 0.01f);  // through 0, not back through 180
}

}  // namespace
}  // namespace uitest

namespace uitest {
namespace {

class SequenceTargets : public UIFixture {};

TEST_F(SequenceTargets, AMemberStopsWithItsOwnTargetOrTheSequences) {
    RectTransform* panel = Box("panel", {}, {100, 100});
    RectTransform* badge = Box("badge", {}, {10, 10}, panel->transform());
    // Sits on the canvas and not under the panel, so destroying the panel leaves this object alive
    // and only its tween can stop.
    RectTransform* other = Box("other", {}, {10, 10});
    bool finished = false;
    Sequence s;
    s.Append(Tween::Scale(badge->transform(), 2.f, 1.f))
        .Join(Tween::Scale(other->transform(), 2.f, 1.f))
        .SetTarget(panel->gameObject())
        .OnComplete([&] { finished = true; });
    engine->Step(0.1f);
    // Only the badge's own member ends with it. The joined tween and the sequence go on, as the
    // two checks after 0.4 s show.
    Object::Destroy(badge->gameObject());  // the badge goes, the panel stays
    for (int i = 0; i < 3; ++i) engine->Step(0.1f);
    EXPECT_TRUE(Tween::IsTweening(other->transform()));
    EXPECT_TRUE(Tween::IsTweening(panel->gameObject()));
    Object::Destroy(panel->gameObject());  // now the sequence's target goes too
    // Takes the total to 1.4 s, past the one-second length, so the callback would have run if the
    // sequence were still alive.
    for (int i = 0; i < 10; ++i) engine->Step(0.1f);
    EXPECT_FALSE(finished);
    EXPECT_FALSE(Tween::IsTweening(other->transform()));
    // The scale stays where it was when the sequence stopped, short of its goal.
    EXPECT_LT(other->transform()->localScale().x, 2.f);
}

}  // namespace
}  // namespace uitest
