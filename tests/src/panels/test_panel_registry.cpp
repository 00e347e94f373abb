// The pop-up registry: one panel per type, created afresh after it has closed, with its
// animations on real time.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Core.h"
#include "engine/ui/UI.h"
#include "panels/BasePanel.h"
#include "panels/LoadPanel.h"
#include "panels/TipsPanel.h"
#include "panels/UIManager.h"

using namespace engine;
using contrail::BasePanel;
using contrail::UIManager;

namespace {

// Counts its own Init calls. The counter belongs to the instance, so a reused panel would carry
// its old count into the next opening while a new one begins at 0.
struct ProbePanel : BasePanel {
    static constexpr const char* kPanelName = "ProbePanel";
    int inits = 0;
    void Init() override { ++inits; }
};

class RegistryTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng = std::make_unique<Engine>();
        ui::EnsureSystem();
        // The key is "UI/" followed by kPanelName. The template attaches a stretched root, the
        // panel component and a "Content" child.
        Prefabs::Register("UI/ProbePanel", [](GameObject& root) {
            RectTransform::Of(&root)->Stretch();
            root.AddComponent<ProbePanel>();
            RectTransform::Create("Content", root.transform());
        });
    }
    void TearDown() override {
        // The engine goes first, then the time scale, which is static and would otherwise leave
        // the next test frozen after one that set it to 0.
        eng.reset();
        Time::setTimeScale(1.f);
    }
    void Frames(int n) {
        // Steps are a fixed sixtieth of a second, so 30 frames make half a second whatever the
        // machine's speed.
        for (int i = 0; i < n; ++i) eng->Step(1.f / 60.f);
    }
    std::unique_ptr<Engine> eng;
};

}  // namespace

TEST_F(RegistryTest, ShowingTwiceReturnsTheSamePanel) {
    ProbePanel* a = UIManager::Instance().ShowPanel<ProbePanel>();
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(UIManager::Instance().ShowPanel<ProbePanel>(), a);
    EXPECT_EQ(UIManager::Instance().GetPanel<ProbePanel>(), a);
    // The panel sits under the registry's canvas, which outlives scenes.
    EXPECT_EQ(a->transform()->parent(), UIManager::Instance().canvasTrans());
}

TEST_F(RegistryTest, ClosingPanelIsReturnedUntilItsAnimationEndsThenANewOneIsMade) {
    ProbePanel* a = UIManager::Instance().ShowPanel<ProbePanel>();
    Frames(2);
    // A Ref can be tested after the panel is destroyed, which the raw pointer a cannot.
    Ref<ProbePanel> first(a);
    UIManager::Instance().HidePanel<ProbePanel>();
    Frames(10);  // mid-way through the half-second close
    // Ten frames are about 0.17 s into the close. Showing the panel now hands back the closing one
    // without cancelling the close: 40 frames later, at about 0.83 s, it is gone.
    EXPECT_EQ(UIManager::Instance().ShowPanel<ProbePanel>(), a);
    Frames(40);
    EXPECT_EQ(UIManager::Instance().GetPanel<ProbePanel>(), nullptr);
    EXPECT_FALSE(first);
    ProbePanel* b = UIManager::Instance().ShowPanel<ProbePanel>();
    ASSERT_NE(b, nullptr);
    // The step gives the new panel a frame in which to run Init before its count is read.
    Frames(1);
    EXPECT_EQ(b->inits, 1);  // per-opening state starts over
}

TEST_F(RegistryTest, AnimationsPlayWhileTheGameIsFrozen) {
    Time::setTimeScale(0.f);
    ProbePanel* p = UIManager::Instance().ShowPanel<ProbePanel>();
    ASSERT_NE(p, nullptr);
    Frames(1);
    EXPECT_LT(p->panelCanvasGroup->alpha, 1.f);
    // With the first frame this makes 31 steps, about 0.52 s, enough for the fade-in to reach full
    // alpha although scaled time stands still.
    Frames(30);
    EXPECT_NEAR(p->panelCanvasGroup->alpha, 1.f, 1e-3f);
    UIManager::Instance().HidePanel<ProbePanel>();
    Frames(40);
    EXPECT_EQ(UIManager::Instance().GetPanel<ProbePanel>(), nullptr);
}

TEST_F(RegistryTest, HidingAPanelThatIsNotOpenDoesNothingAndMissingTemplatesGiveNothing) {
    UIManager::Instance().HidePanel<ProbePanel>();
    EXPECT_EQ(UIManager::Instance().ShowPanel("NoSuchPanel"), nullptr);
}

TEST_F(RegistryTest, LoadPanelRunsItsActionOnceTheBarIsFull) {
    Prefabs::Register("UI/LoadPanel", [](GameObject& root) {
        RectTransform::Of(&root)->Stretch();
        auto* p = root.AddComponent<contrail::LoadPanel>();
        RectTransform* content = RectTransform::Create("Content", root.transform());
        // The template fills in the panel's fields by hand. The bar is of type Filled and its
        // progress is read from fillAmount.
        p->background = content->gameObject()->AddComponent<Image>();
        RectTransform* bar = RectTransform::Create("Bar", content->transform());
        p->loadingBar = bar->gameObject()->AddComponent<Image>();
        p->loadingBar->type = ImageType::Filled;
    });
    auto* load = UIManager::Instance().ShowPanel<contrail::LoadPanel>();
    ASSERT_NE(load, nullptr);
    int ran = 0;
    Time::setTimeScale(0.f);  // loading from a frozen result screen
    load->GoMain([&] { ++ran; });
    // After 20 frames (0.33 s) the bar has moved but the action has not run. After 80 (1.33 s) it
    // has run once, and within 40 more the panel has closed without a HidePanel call.
    Frames(20);
    EXPECT_EQ(ran, 0);
    EXPECT_GT(load->loadingBar->fillAmount, 0.f);
    Frames(60);
    EXPECT_EQ(ran, 1);
    Frames(40);
    EXPECT_EQ(UIManager::Instance().GetPanel<contrail::LoadPanel>(), nullptr);
}

TEST_F(RegistryTest, TipsPanelShowsThePrizeAndItsButtonCollects) {
    Prefabs::Register("UI/TipsPanel", [](GameObject& root) {
        RectTransform::Of(&root)->Stretch();
        auto* p = root.AddComponent<contrail::TipsPanel>();
        RectTransform* content = RectTransform::Create("Content", root.transform());
        p->countText = content->gameObject()->AddComponent<Text>();
        p->staminaPicture = GameObject::Create("Stamina", content->transform());
        p->coinPicture = GameObject::Create("Coin", content->transform());
    });
    auto* tips = UIManager::Instance().ShowPanel<contrail::TipsPanel>();
    ASSERT_NE(tips, nullptr);
    int got = 0;
    // Kind 2 shows the stamina picture and kind 1 hides it; the second argument becomes the text.
    tips->UpdateContext(2, 3, [&] { ++got; });
    EXPECT_EQ(tips->countText->text, "3");
    EXPECT_TRUE(tips->staminaPicture->activeSelf());
    EXPECT_FALSE(tips->coinPicture->activeSelf());
    // The second call replaces the first callback, so collecting gives 10 and not 11.
    tips->UpdateContext(1, 500, [&] { got += 10; });
    EXPECT_FALSE(tips->staminaPicture->activeSelf());
    tips->OnGet();
    EXPECT_EQ(got, 10);
}
