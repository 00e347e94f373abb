// The meta-game's pop-ups as a player reaches them in the menu: the main panel's side buttons
// and wallet chip, and the mode page's daily missions, each opening the real pop-up over the
// page and closing back to the same page, with the menu's keys left to the pop-up meanwhile.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "MenuFixture.h"
#include "support/ScratchSave.h"
#include "engine/core/Core.h"
#include "engine/input/Input.h"
#include "engine/platform/Gamepad.h"
#include "engine/storage/Application.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/UI.h"
#include "menus/MainMenuManager.h"
#include "menus/MainMenuScene.h"
#include "menus/MenuPages.h"
#include "menus/ModeManager.h"
#include "meta/GetCoinsPanel.h"
#include "meta/GirdPanel.h"
#include "meta/MetaPanels.h"
#include "meta/ShortTaskManager.h"
#include "meta/SignPanel.h"
#include "meta/TurnPanel.h"
#include "meta/goLuckyDraw.h"
#include "missions/MissionTable.h"
#include "panels/MainPanel.h"
#include "panels/UIManager.h"
#include "progress/BrawnManager.h"
#include "progress/GameClock.h"
#include "progress/ProgressStartup.h"
#include "scenes/FlightScene.h"
#include "services/ClientIdeSystem.h"
#include "services/GameSounds.h"

using namespace contrail;
using namespace engine;
namespace pages = contrail::menu::pages;

namespace {


// A template that SetUp registers but this list misses would stay registered for the tests that
// follow in the same binary.
const char* const kMetaTemplates[] = {"UI/ShortTaskPanel", "UI/SignPanel", "UI/TurnPanel", "UI/GirdPanel",
                                      "UI/GetCoinsPanel"};

// Loads the main menu afresh for each test, raises a live button's onClick and reads the outcome
// from UIManager and Page(). Opening is checked after 30 frames and closing after 60, so a new
// test should leave the pop-ups the same room.
class MetaFromMenu : public menutest::MenuSceneTest {
protected:
    void SetUp() override {
        Boot("metamenu.", [] { RegisterMetaPanels(); });
        // A fixed day for the sign-in, whatever the machine's date.
        GameClock::SetSource([] { return GameClock::TimePoint(std::chrono::seconds(1714560000)); });
        SceneManager::LoadScene("MainMenu");
        // The scene gets a few frames to come up, so both pointers are read after this step and
        // not straight after LoadScene.
        Step(3);
        menu_ = MainMenuManager::instance;
        main_ = UIManager::Instance().GetPanel<MainPanel>();
    }
    void TearDown() override {
        MenuSceneTest::TearDown();
        // The other menu tests of this binary see only the pop-ups they register themselves.
        for (const char* t : kMetaTemplates) Prefabs::Unregister(t);
    }

    // Both pointers are borrowed from the running scene, not owned. Either can be null if its
    // object did not come up, so the tests assert on the one they use before following it.
    MainMenuManager* menu_ = nullptr;
    MainPanel* main_ = nullptr;
};

}  // namespace

TEST_F(MetaFromMenu, EverySideButtonOpensItsPopUpWhichClosesBackToTheTitlePage) {
    ASSERT_NE(menu_, nullptr);
    ASSERT_NE(main_, nullptr);
    struct Case {
        Button* button;
        const char* panel;
    };
    // The table reads the buttons through main_, so it has to come after the null checks above.
    // The four cases share one menu, and a pop-up left open by one would still be there for the
    // next.
    const Case cases[] = {{main_->signBtn, SignPanel::kPanelName},
                          {main_->turnBtn, TurnPanel::kPanelName},
                          {main_->girdBtn, GirdPanel::kPanelName},
                          {main_->coinsBtn, GetCoinsPanel::kPanelName}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.panel);
        ASSERT_NE(c.button, nullptr);
        // The click below is raised on the event itself, not by a pointer, so whether a player
        // could see and press the button is checked separately here.
        EXPECT_TRUE(c.button->gameObject()->activeSelf());
        EXPECT_TRUE(c.button->IsInteractable());
        c.button->onClick.Invoke();
        Step(30);
        ASSERT_TRUE(UIManager::Instance().IsOpen(c.panel));
        // Return belongs to the pop-up now, not to the title page's PLAY.
        Press("escape");
        Step(60);
        EXPECT_FALSE(UIManager::Instance().IsOpen(c.panel)) << "Escape closed it";
        EXPECT_EQ(Page(), pages::kTitle) << "back where the player was";
        EXPECT_TRUE(UIManager::Instance().IsOpen(MainPanel::kPanelName));
    }
}

// The 200 is compared with the whole balance, not with a difference, so the test depends on what
// the wallet holds after Boot as well as on the day's reward.
TEST_F(MetaFromMenu, ASignInFromTheMenuPaysIntoTheWalletTheMainPanelShows) {
    ASSERT_NE(main_, nullptr);
    main_->signBtn->onClick.Invoke();
    Step(30);
    auto* sign = UIManager::Instance().GetPanel<SignPanel>();
    ASSERT_NE(sign, nullptr);
    // The same key presses PLAY when the title page has it, as the mode page test uses it. The
    // pop-up must therefore be open before this press, and the page check below catches a key that
    // reached both.
    Press("return");  // today's sign-in
    Step(2);
    EXPECT_EQ(BrawnManager::Instance().Coins(), 200);
    EXPECT_EQ(Page(), pages::kTitle) << "the Return did not also press PLAY";
    // The label is compared as well as the balance, because a payment could reach the wallet
    // without the panel behind the pop-up being refreshed.
    EXPECT_EQ(main_->coins->text, "200");
    sign->closeBtn->onClick.Invoke();
    Step(60);
    EXPECT_FALSE(UIManager::Instance().IsOpen(SignPanel::kPanelName));
}

TEST_F(MetaFromMenu, TheModePagesDailyMissionsOpenTheTaskListAndCloseBackToTheModePage) {
    ASSERT_NE(menu_, nullptr);
    Press("return");  // PLAY
    ASSERT_TRUE(WaitForPage(pages::kMode));
    Button* daily = menu_->modeManager->dailyMission.get();
    ASSERT_NE(daily, nullptr);
    ASSERT_TRUE(daily->gameObject()->activeSelf());
    daily->onClick.Invoke();
    Step(30);
    auto* tasks = UIManager::Instance().GetPanel<ShortTaskManager>();
    ASSERT_NE(tasks, nullptr);
    EXPECT_EQ(tasks->_shortTasks.size(), 20u);
    Press("down");
    // The list opens on index 0, so one press gives 1. The page check that follows shows the mode
    // page did not react to the arrow.
    EXPECT_EQ(tasks->currentIndex, 1) << "the arrows walk the tasks";
    EXPECT_EQ(Page(), pages::kMode);
    tasks->closeBtn->onClick.Invoke();
    Step(60);
    EXPECT_FALSE(UIManager::Instance().IsOpen(ShortTaskManager::kPanelName));
    EXPECT_EQ(Page(), pages::kMode);
}

TEST_F(MetaFromMenu, APaidWheelTurnWithoutCoinsOffersCoinsOverTheWheel) {
    ASSERT_NE(main_, nullptr);
    main_->turnBtn->onClick.Invoke();
    Step(30);
    auto* turn = UIManager::Instance().GetPanel<TurnPanel>();
    ASSERT_NE(turn, nullptr);
    // No sign-in comes before this, so the wallet has had no payment from the test and the turn
    // ends in the coin offer.
    turn->wheel->button->onClick.Invoke();
    Step(30);
    ASSERT_TRUE(UIManager::Instance().IsOpen(GetCoinsPanel::kPanelName));
    Press("escape");  // the offer on top closes first
    Step(60);
    EXPECT_FALSE(UIManager::Instance().IsOpen(GetCoinsPanel::kPanelName));
    // One Escape may close one pop-up. If the key reached both, the wheel would be gone here too,
    // and the second Escape below would land on the title page.
    EXPECT_TRUE(UIManager::Instance().IsOpen(TurnPanel::kPanelName));
    Press("escape");
    Step(60);
    EXPECT_FALSE(UIManager::Instance().IsOpen(TurnPanel::kPanelName));
    EXPECT_EQ(Page(), pages::kTitle);
}

TEST_F(MetaFromMenu, AGamepadSignsInAndClosesThePopUp) {
    ASSERT_NE(main_, nullptr);
    main_->signBtn->onClick.Invoke();
    Step(30);
    ASSERT_TRUE(UIManager::Instance().IsOpen(SignPanel::kPanelName));
    // The balance is read straight from BrawnManager after this press. The keyboard test steps two
    // more frames because it also reads the label.
    Pad("a");
    EXPECT_EQ(BrawnManager::Instance().Coins(), 200);
    Pad("b");
    Step(60);
    EXPECT_FALSE(UIManager::Instance().IsOpen(SignPanel::kPanelName));
    EXPECT_EQ(Page(), pages::kTitle);
}
