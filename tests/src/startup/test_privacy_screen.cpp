// The privacy and health-advice screen: consent asked until it is given once, the health advice
// every start for its full time, the age picture only for a rating the game has a picture for,
// and every button reachable from the keys and a gamepad.
#include <gtest/gtest.h>

#include "StartupFixture.h"
#include "engine/platform/NativeServicesDesktop.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/UI.h"
#include "panels/KeyNav.h"
#include "progress/ProgressKeys.h"
#include "services/NativeOverlay.h"
#include "startup/JPP.h"

using namespace contrail;
using namespace engine;
using contrail::testing::StartupTest;

namespace {

class PrivacyScreen : public StartupTest {
protected:
    JPP* Open() {
        Load(startup::kPrivacyScene);
        return Find<JPP>("PrivacyScreen");
    }
    static void Agree() { PlayerPrefs::SetString(keys::PrivacyPolicy, keys::PrivacyPolicyAgreed); }
};

}  // namespace

TEST_F(PrivacyScreen, ConsentIsAskedUntilGivenAndTheAdviceFollowsForItsFullTime) {
    JPP* jpp = Open();
    ASSERT_NE(jpp, nullptr);
    Step();
    EXPECT_TRUE(jpp->ppView->activeSelf());
    EXPECT_FALSE(jpp->hdView->activeSelf());
    EXPECT_EQ(scripted->Count("onEnterGame"), 0);
    // Nobody agrees: the screen waits as long as it takes.
    Run(10.f);
    EXPECT_TRUE(Active(startup::kPrivacyScene));

    jpp->onEnter();
    EXPECT_EQ(PlayerPrefs::GetString(keys::PrivacyPolicy), "Agreed");
    EXPECT_EQ(scripted->Count("onEnterGame"), 1);
    EXPECT_EQ(scripted->Count("onChannelInfo"), 1);
    EXPECT_FALSE(jpp->ppView->activeSelf());
    EXPECT_TRUE(jpp->hdView->activeSelf());
    jpp->onEnter();  // a second click while the advice shows changes nothing
    EXPECT_EQ(scripted->Count("onEnterGame"), 1);

    const float shown = RunUntil([] { return Active(startup::kSplashScene); }, 3.f);
    EXPECT_NEAR(shown, 1.5f, 0.05f);
}

TEST_F(PrivacyScreen, AnAgreedPlayerNeverSeesTheConsentButStillTheAdvice) {
    Agree();
    JPP* jpp = Open();
    ASSERT_NE(jpp, nullptr);
    Ref<GameObject> consent = jpp->ppView;
    Ref<GameObject> advice = jpp->hdView;
    bool consentSeen = false;
    bool adviceSeen = false;
    const float shown = RunUntil(
        [&] {
            if (Active(startup::kSplashScene)) return true;
            consentSeen |= consent && consent->activeInHierarchy();
            adviceSeen |= advice && advice->activeInHierarchy();
            return false;
        },
        3.f);
    EXPECT_FALSE(consentSeen);
    EXPECT_TRUE(adviceSeen);
    EXPECT_NEAR(shown, 1.5f, 0.05f);
    EXPECT_EQ(scripted->Count("onEnterGame"), 1);
}

TEST_F(PrivacyScreen, TheAgePictureShowsOnlyForARatingOfOneToFour) {
    struct Case {
        const char* channel;
        int picture;  // 1..4, or 0 for none
    };
    const Case cases[] = {
        {R"({"AGE":1})", 1},  {R"({"AGE":"4"})", 4}, {R"({"AGE":3,"showExit":true})", 3},
        {R"({"AGE":0})", 0},  {R"({"AGE":5})", 0},   {R"({"AGE":-2})", 0},
        {R"({"showExit":true})", 0}, {"not json", 0},
    };
    Agree();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.channel);
        scripted->ClearRules();
        scripted->AnswerWith("onChannelInfo", "callChannel", c.channel);
        JPP* jpp = Open();
        ASSERT_NE(jpp, nullptr);
        Run(0.5f);
        EXPECT_EQ(jpp->AGE->activeSelf(), c.picture != 0);
        if (c.picture == 0) continue;
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(jpp->AGEImgArr[static_cast<size_t>(i)]->activeSelf(), i + 1 == c.picture);
    }
}

TEST_F(PrivacyScreen, ButtonsAskTheNativeSideForThePolicyAndForQuitting) {
    JPP* jpp = Open();
    ASSERT_NE(jpp, nullptr);
    Step();
    jpp->showPP();
    EXPECT_EQ(scripted->Count("YinSiZhengCe"), 1);
    jpp->onExit();
    EXPECT_EQ(scripted->Count("ADShowQuit"), 1);
    // Neither counts as agreeing.
    EXPECT_EQ(PlayerPrefs::GetString(keys::PrivacyPolicy), "");
    EXPECT_TRUE(jpp->ppView->activeSelf());
}

// From the keys and a gamepad: the highlight starts on AGREE, the arrows walk the row (wrapping
// round), Return or A presses, Escape or B is the way out of the screen, which is quitting.
TEST_F(PrivacyScreen, KeysAndGamepadReachEveryButton) {
    struct Case {
        std::vector<std::string> presses;
        const char* command;  // what the native side hears, or "" for agreeing
    };
    const Case cases[] = {
        {{"return"}, ""},
        {{"pad:a"}, ""},
        {{"left", "return"}, "YinSiZhengCe"},
        {{"pad:dpleft", "pad:dpleft", "pad:a"}, "ADShowQuit"},
        {{"right", "space"}, "ADShowQuit"},  // from the last button round to the first
        {{"escape"}, "ADShowQuit"},
        {{"pad:b"}, "ADShowQuit"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.presses.back());
        PlayerPrefs::DeleteKey(keys::PrivacyPolicy);
        scripted->ClearRequests();
        JPP* jpp = Open();
        ASSERT_NE(jpp, nullptr);
        Step(2);
        for (const std::string& p : c.presses) Press(p);
        if (*c.command) {
            EXPECT_EQ(scripted->Count(c.command), 1);
            EXPECT_EQ(PlayerPrefs::GetString(keys::PrivacyPolicy), "");
        } else {
            EXPECT_EQ(PlayerPrefs::GetString(keys::PrivacyPolicy), "Agreed");
            EXPECT_TRUE(jpp->showingHealthAdvice());
        }
    }
}

TEST_F(PrivacyScreen, TheMouseOrAFingerPressesTheButtonsToo) {
    JPP* jpp = Open();
    ASSERT_NE(jpp, nullptr);
    Step(2);
    Button* agree = GameObject::Find("Agree")->GetComponent<Button>();
    ASSERT_NE(agree, nullptr);
    // A tap in the middle of the button, in screen pixels.
    Vector3 corners[4];
    RectTransform::Of(agree->gameObject())->GetWorldCorners(corners);
    const Vector2 at{(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
    Input::Feed::TouchDown(0, at);
    Step();
    Input::Feed::TouchUp(0, at);
    Step(2);
    EXPECT_EQ(PlayerPrefs::GetString(keys::PrivacyPolicy), "Agreed");
    EXPECT_TRUE(jpp->showingHealthAdvice());
}

// On a desktop READ POLICY opens the policy's text over the screen. The keys then belong to
// it: the Escape that closes it must not also take the screen's way out, which quits.
TEST_F(PrivacyScreen, TheEscapeThatClosesThePolicyDoesNotQuit) {
    NativeServices::Install<DesktopNativeServices>();
    scripted = nullptr;
    GameObject::Create("NativeOverlay")->AddComponent<NativeOverlay>();
    auto* desktop = dynamic_cast<DesktopNativeServices*>(NativeServices::current());
    ASSERT_NE(desktop, nullptr);
    JPP* jpp = Open();
    ASSERT_NE(jpp, nullptr);
    Step(2);
    Press("left");
    Press("return");
    ASSERT_TRUE(desktop->privacyPolicyOpen());
    ASSERT_TRUE(NativeOverlay::_instance->privacyPanel()->activeSelf());
    Press("return");  // the policy's own OK, from the keys
    EXPECT_FALSE(desktop->privacyPolicyOpen());
    EXPECT_TRUE(jpp->ppView->activeSelf());
    Press("return");  // the highlight is still on READ POLICY
    ASSERT_TRUE(desktop->privacyPolicyOpen());
    Press("escape");
    EXPECT_FALSE(desktop->privacyPolicyOpen());
    EXPECT_FALSE(eng().quitRequested());
    Press("escape");
    EXPECT_TRUE(eng().quitRequested());
}
