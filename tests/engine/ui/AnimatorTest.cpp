// The animator: parameters, transitions, state tracks and clocks.
#include "UIFixture.h"

namespace uitest {
namespace {

// One animated box with two states joined by a bool. The tracks last 0.2 s and Frames steps 0.1 s
// at a time, so a fade takes two frames and passes through 0.5 halfway.
class AnimatorTest : public UIFixture {
protected:
    RectTransform* info = nullptr;
    CanvasGroup* group = nullptr;
    Animator* anim = nullptr;
    void SetUp() override {
        UIFixture::SetUp();
        info = Box("info", {}, {400, 80});
        group = info->gameObject()->AddComponent<CanvasGroup>();
        anim = info->gameObject()->AddComponent<Animator>();
        // Added first, which makes it the default state that the animator enters on its first
        // frame.
        anim->AddState("Hidden")
            .Alpha(group, 0, 0.2f)
            .Scale(info->transform(), {0.5f, 0.5f, 1}, 0.2f);
        anim->AddState("Shown")
            .Alpha(group, 1, 0.2f)
            .Scale(info->transform(), {1, 1, 1}, 0.2f, Ease::OutBack);
        anim->AddTransition("Hidden", "Shown").If("infoDisplay");
        anim->AddTransition("Shown", "Hidden").IfNot("infoDisplay");
    }
    // The fixed step keeps results independent of real time; durations in these tests are chosen
    // as multiples of 0.1 s.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine->Step(0.1f);
    }
};

TEST_F(AnimatorTest, BoolParameterMovesBetweenStatesAndTracksAnimate) {
    Frames(3);
    EXPECT_TRUE(anim->IsInState("Hidden"));
    EXPECT_FLOAT_EQ(group->alpha, 0);
    anim->SetBool("infoDisplay", true);
    EXPECT_TRUE(anim->GetBool("infoDisplay"));
    // This frame only takes the transition. The new state's clock starts with the next one, where
    // 0.1 s of 0.2 s puts alpha at 0.5.
    Frames(1);
    EXPECT_TRUE(anim->IsInState("Shown"));
    Frames(1);
    EXPECT_NEAR(group->alpha, 0.5f, 1e-3f);
    Frames(2);
    EXPECT_FLOAT_EQ(group->alpha, 1);
    // OutBack overshoots on its way, but the track must still settle exactly on its target.
    EXPECT_FLOAT_EQ(info->transform()->localScale().x, 1);
    anim->SetBool("infoDisplay", false);
    Frames(1);
    Frames(1);
    EXPECT_TRUE(anim->IsInState("Hidden"));
    EXPECT_NEAR(group->alpha, 0.5f, 1e-3f);  // fading out from where it was
}

TEST_F(AnimatorTest, TriggersFireOnceAndAreUsedUp) {
    anim->AddState("Pulse").Scale(info->transform(), {1.2f, 1.2f, 1}, 0.1f);
    anim->AddAnyStateTransition("Pulse").If("pulse");
    // Leaves after one full play of the state, with no parameter involved.
    anim->AddTransition("Pulse", "Hidden").ExitTime(1);
    std::vector<std::string> entered;
    anim->onStateEntered.AddListener([&](const std::string& s) { entered.push_back(s); });
    Frames(1);
    anim->SetTrigger("pulse");
    Frames(1);
    EXPECT_TRUE(anim->IsInState("Pulse"));
    // Taking the transition consumes the trigger, so it already reads false.
    EXPECT_FALSE(anim->GetBool("pulse"));
    Frames(2);
    EXPECT_TRUE(anim->IsInState("Hidden"));
    // The extra frames would show a second "Pulse" entry if the trigger were still set.
    Frames(5);
    // The default state first (entered on the first frame), then the pulse and back.
    EXPECT_EQ(entered, (std::vector<std::string>{"Hidden", "Pulse", "Hidden"}));
}

TEST_F(AnimatorTest, IntegerAndFloatConditions) {
    anim->AddState("Low");
    anim->AddState("High");
    anim->AddAnyStateTransition("Low").Less("fuel", 0.2f);
    anim->AddAnyStateTransition("High").Equals("grade", 5);
    // Set before the first frame, so neither any-state condition holds and the default state is
    // kept.
    anim->SetFloat("fuel", 0.5f);
    Frames(2);
    EXPECT_TRUE(anim->IsInState("Hidden"));
    anim->SetFloat("fuel", 0.1f);
    Frames(1);
    EXPECT_TRUE(anim->IsInState("Low"));
    // Raised above 0.2 again so that Low's condition no longer holds and cannot compete with High
    // in the same frame.
    anim->SetFloat("fuel", 0.9f);
    anim->SetInteger("grade", 5);
    Frames(1);
    EXPECT_TRUE(anim->IsInState("High"));
    EXPECT_EQ(anim->GetInteger("grade"), 5);
    EXPECT_FALSE(anim->HasParameter("never set"));
    // Asking for an unknown parameter gives false instead of failing.
    EXPECT_FALSE(anim->GetBool("never set"));
}

TEST_F(AnimatorTest, UnscaledAnimatorsPlayWhilePaused) {
    anim->updateMode = Animator::UpdateMode::UnscaledTime;
    // Scaled time stands still from here on, so movement can come only from the unscaled clock.
    Time::setTimeScale(0);
    anim->SetBool("infoDisplay", true);
    Frames(4);
    EXPECT_TRUE(anim->IsInState("Shown"));
    EXPECT_FLOAT_EQ(group->alpha, 1);

    anim->updateMode = Animator::UpdateMode::Normal;
    anim->SetBool("infoDisplay", false);
    Frames(4);
    EXPECT_TRUE(anim->IsInState("Hidden"));  // the transition itself needs no time
    EXPECT_FLOAT_EQ(group->alpha, 1);        // but the fade does
}

TEST_F(AnimatorTest, PlayJumpsAndReenablingStartsOver) {
    anim->AddState("CameraListOpen").AnchorMove(info, {0, 200}, 0.5f).From(Vector2{0, -200});
    anim->AddState("CameraListClose").AnchorMove(info, {0, -200}, 0.5f);
    Frames(1);
    anim->Play("CameraListOpen");
    // Play switches at once, without waiting for a frame, and the next check shows that the
    // track's start value is applied just as early.
    EXPECT_TRUE(anim->IsInState("CameraListOpen"));
    EXPECT_FLOAT_EQ(info->anchoredPosition.y, -200);  // fixed start value
    // Five frames of 0.1 s cover the whole 0.5 s track.
    Frames(5);
    EXPECT_FLOAT_EQ(info->anchoredPosition.y, 200);
    EXPECT_GE(anim->normalizedTime(), 1.f);
    anim->Play("no such state");  // logged, ignored
    EXPECT_TRUE(anim->IsInState("CameraListOpen"));
    // Switching the object off and on falls back to the default state, unless keepStateOnDisable
    // is set as it is further down.
    info->gameObject()->SetActive(false);
    info->gameObject()->SetActive(true);
    EXPECT_TRUE(anim->IsInState("Hidden"));
    anim->keepStateOnDisable = true;
    anim->Play("CameraListClose");
    info->gameObject()->SetActive(false);
    info->gameObject()->SetActive(true);
    EXPECT_TRUE(anim->IsInState("CameraListClose"));
}

TEST_F(AnimatorTest, TracksOnDestroyedObjectsAreSkipped) {
    RectTransform* badge = Box("badge", {}, {10, 10});
    anim->AddState("Badge").Scale(badge->transform(), {2, 2, 2}, 1);
    Frames(1);
    Object::Destroy(badge->gameObject());
    // Gives the destruction a frame to take effect, so that the track is played with its target
    // already gone.
    Frames(1);
    anim->Play("Badge");
    Frames(3);
    EXPECT_TRUE(anim->IsInState("Badge"));
}

}  // namespace
}  // namespace uitest

namespace uitest {
namespace {

// AddState and AddTransition return references that callers keep while chaining. Storage that
// moves its elements as it grows would leave them dangling after the 50 additions.
TEST_F(AnimatorTest, StatesHeldByReferenceStayValidAsMoreAreAdded) {
    auto* a2 = Box("other", {}, {10, 10})->gameObject()->AddComponent<Animator>();
    AnimatorState& first = a2->AddState("First");
    for (int i = 0; i < 50; ++i) a2->AddState("S" + std::to_string(i));
    AnimatorTransition& t = a2->AddTransition("First", "S10");
    for (int i = 0; i < 50; ++i) a2->AddTransition("S" + std::to_string(i), "First");
    // First use of the old references after the growth; the track and the condition must reach the
    // animator's own entries and not stale memory.
    first.Alpha(group, 0.25f, 0.1f);
    t.If("go");
    a2->SetBool("go", true);
    Frames(1);
    // The 0.1 s track fits into a single step, so it finishes in the same frame in which the
    // transition is taken.
    EXPECT_FLOAT_EQ(group->alpha, 0.25f);
    EXPECT_TRUE(a2->IsInState("S10"));
}

}  // namespace
}  // namespace uitest
