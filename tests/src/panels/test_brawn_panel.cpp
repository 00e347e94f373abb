// The stamina offer: it pays two points only when the native side reports the video watched;
// a refused video, or one still playing when the panel is closed, pays nothing.
#include <gtest/gtest.h>

#include "../progress/ProgressFixture.h"
#include "engine/core/Core.h"
#include "engine/ui/UI.h"
#include "panels/BrawnPanel.h"
#include "panels/UIManager.h"
#include "services/ClientIdeSystem.h"

using namespace engine;
using contrail::BrawnManager;
using contrail::BrawnPanel;
using contrail::ClientIdeSystem;
using contrail::UIManager;

namespace {

// Each test starts with no stamina and no video waiting, so the count read afterwards is exactly
// what the offer paid.
class StaminaOffer : public progress_test::ProgressTest {
protected:
    void SetUp() override {
        ProgressTest::SetUp();
        Boot();
        ui::EnsureSystem();
        // The waiting request is static and would outlast a test, so it is cleared before and
        // after each one.
        ClientIdeSystem::ResetPending();
        contrail::RegisterSharedPanels();
        BrawnManager::Instance().SetBrawns(0);
    }
    void TearDown() override {
        ClientIdeSystem::ResetPending();
        // This callback is static too, and a test may leave a lambda in it that refers to a local
        // counter. Emptying it keeps later changes from writing to a variable that no longer
        // exists.
        BrawnPanel::onStaminaChanged = {};
        ProgressTest::TearDown();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) game->Step(1.f / 60.f);
    }
    BrawnPanel* Open() {
        BrawnPanel* p = UIManager::Instance().ShowPanel<BrawnPanel>();
        Frames(30);  // opened and initialised
        return p;
    }
};

}  // namespace

TEST_F(StaminaOffer, AWatchedVideoGivesTwoAndClosesTheOffer) {
    BrawnPanel* p = Open();
    ASSERT_NE(p, nullptr);
    ASSERT_NE(p->getBtn, nullptr);
    EXPECT_EQ(p->staminaText->text, "0/10");
    int redraws = 0;
    BrawnPanel::onStaminaChanged = [&redraws] { ++redraws; };
    p->getBtn->onClick.Invoke();
    ASSERT_TRUE(ClientIdeSystem::hasPendingVideo()) << "the video is the native side's";
    EXPECT_EQ(BrawnManager::Instance().Brawns(), 0) << "nothing before the answer";
    p->getBtn->onClick.Invoke();  // a second press while waiting asks for nothing more
    ASSERT_TRUE(ClientIdeSystem::AnswerVideo(true));
    // One answer leaves nothing waiting and the count at 2, not 4, so the second press neither
    // queued another video nor doubled the payment.
    EXPECT_FALSE(ClientIdeSystem::hasPendingVideo());
    EXPECT_EQ(BrawnManager::Instance().Brawns(), 2);
    EXPECT_EQ(redraws, 1);
    // Closing takes some frames, so the panel is looked for only after a full second.
    Frames(60);
    EXPECT_EQ(UIManager::Instance().GetPanel<BrawnPanel>(), nullptr);
    // Reload reads the count back from storage, so a payment held only in memory would show here
    // as 0.
    BrawnManager::Instance().Reload();
    EXPECT_EQ(BrawnManager::Instance().Brawns(), 2) << "stored, not only cached";
}

TEST_F(StaminaOffer, ARefusedVideoPaysNothingAndTheOfferStaysForAnotherTry) {
    BrawnPanel* p = Open();
    ASSERT_NE(p, nullptr);
    p->GetBrawn();
    ASSERT_TRUE(ClientIdeSystem::AnswerVideo(false));
    EXPECT_EQ(BrawnManager::Instance().Brawns(), 0);
    Frames(60);
    // Comparing with p shows that this is the same panel, not one that closed and opened again.
    ASSERT_EQ(UIManager::Instance().GetPanel<BrawnPanel>(), p) << "still open";
    p->GetBrawn();
    EXPECT_TRUE(ClientIdeSystem::hasPendingVideo()) << "a second try asks again";
    ASSERT_TRUE(ClientIdeSystem::AnswerVideo(true));
    EXPECT_EQ(BrawnManager::Instance().Brawns(), 2);
}

TEST_F(StaminaOffer, AVideoAnsweredAfterTheOfferClosedPaysNothing) {
    BrawnPanel* p = Open();
    ASSERT_NE(p, nullptr);
    p->GetBrawn();
    ASSERT_NE(p->closeBtn, nullptr);
    // The panel closes while its request is still out, so the answer below arrives when there is
    // no offer left to pay for.
    UIManager::Instance().HidePanel<BrawnPanel>();
    Frames(60);
    ASSERT_EQ(UIManager::Instance().GetPanel<BrawnPanel>(), nullptr);
    ClientIdeSystem::AnswerVideo(true);
    EXPECT_EQ(BrawnManager::Instance().Brawns(), 0);
}

TEST_F(StaminaOffer, TheCloseButtonClosesWithoutAVideo) {
    BrawnPanel* p = Open();
    ASSERT_NE(p, nullptr);
    p->closeBtn->onClick.Invoke();
    // The close button must not start a request on its way out.
    EXPECT_FALSE(ClientIdeSystem::hasPendingVideo());
    Frames(60);
    EXPECT_EQ(UIManager::Instance().GetPanel<BrawnPanel>(), nullptr);
    EXPECT_EQ(BrawnManager::Instance().Brawns(), 0);
}
