// The shop, the skins and the settings as a player reaches them in the menu: the title page's
// SHOP door and its packs through the top bar, the main panel's SKINS and SETTINGS buttons, and a
// key rebound on the settings page that the menu's own keys leave alone.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "MenuFixture.h"
#include "support/ScratchSave.h"
#include "engine/core/Core.h"
#include "engine/input/Input.h"
#include "engine/storage/Application.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/UI.h"
#include "flight/Bindings.h"
#include "menus/MainMenuManager.h"
#include "menus/MainMenuScene.h"
#include "menus/MenuPages.h"
#include "meta/MetaPanels.h"
#include "meta/SettingPanel.h"
#include "meta/SettingsBindings.h"
#include "meta/SkinShopPanel.h"
#include "missions/MissionTable.h"
#include "panels/MainPanel.h"
#include "panels/UIManager.h"
#include "progress/BrawnManager.h"
#include "progress/PlayerPrefsHelper.h"
#include "progress/ProgressStartup.h"
#include "scenes/FlightScene.h"
#include "services/ClientIdeSystem.h"
#include "services/GameSounds.h"

using namespace contrail;
using namespace engine;
namespace pages = contrail::menu::pages;

namespace {


// Works on the menu's own pages as well as on pop-ups. Pages are reached with WaitForPage and
// their buttons found by Named, while pop-ups are looked up in UIManager.
class ShopSettingsFromMenu : public menutest::MenuSceneTest {
protected:
    void SetUp() override {
        Boot("shopmenu.", [] {
            RegisterMetaPanels();
            RegisterShopAndSettingsPanels();
        });
        SceneManager::LoadScene("MainMenu");
        Step(3);
        menu_ = MainMenuManager::instance;
    }
    void TearDown() override {
        MenuSceneTest::TearDown();
        for (const char* t : {"UI/SkinShopPanel", "UI/SettingPanel"}) Prefabs::Unregister(t);
    }
    // Returns the first button on the page whose name and direct parent's name both match, or
    // null, which callers assert on. The parent is needed because a plain name such as "Action" or
    // "Back" need not be unique on a page. menu_ must be set and the page must be a valid index
    // into m_Panels, as neither is checked here.
    Button* Named(int page, const std::string& parent, const std::string& name) const {
        for (Button* b : menu_->m_Panels[static_cast<size_t>(page)]->GetComponentsInChildren<Button>())
            if (b->gameObject()->name() == name && b->transform()->parent() &&
                b->transform()->parent()->gameObject()->name() == parent)
                return b;
        return nullptr;
    }

    MainMenuManager* menu_ = nullptr;
};

}  // namespace

TEST_F(ShopSettingsFromMenu, TheShopDoorsPacksPayThroughTheTopBarAndBackIsTheTitlePageAgain) {
    ASSERT_NE(menu_, nullptr);
    Button* door = Named(pages::kTitle, "MainMenu", "Shop");
    ASSERT_NE(door, nullptr);
    door->onClick.Invoke();
    ASSERT_TRUE(WaitForPage(pages::kShop));
    EXPECT_EQ(UIManager::Instance().GetPanel<MainPanel>(), nullptr) << "the shop has the screen";
    // Read before the pack is pressed, so the payment is checked as a difference and the test does
    // not depend on the starting balance.
    const int coins = PlayerPrefsHelper::GetCoins();
    Button* watch = Named(pages::kShop, "CoinPack", "Action");
    ASSERT_NE(watch, nullptr);
    watch->onClick.Invoke();
    // The test plays the native side and reports the video as watched. The coins are checked after
    // this answer, not after the click.
    ASSERT_TRUE(ClientIdeSystem::AnswerVideo(true));
    EXPECT_EQ(PlayerPrefsHelper::GetCoins(), coins + 10000);
    ASSERT_NE(menu_->coinsAnimText.get(), nullptr);
    // The text holds the amount just paid with its sign, not the new total.
    EXPECT_EQ(menu_->coinsAnimText->text, "+10000") << "the top bar shows the payment";
    Button* back = Named(pages::kShop, "Shop", "Back");
    ASSERT_NE(back, nullptr);
    back->onClick.Invoke();
    ASSERT_TRUE(WaitForPage(pages::kTitle));
    // The panel is looked up again because it was closed while the shop was showing; a pointer
    // taken before that could not be relied on.
    EXPECT_NE(UIManager::Instance().GetPanel<MainPanel>(), nullptr) << "and the main panel is back";
}

TEST_F(ShopSettingsFromMenu, TheMainPanelsSkinsAndSettingsButtonsOpenTheirPopUps) {
    MainPanel* main = UIManager::Instance().GetPanel<MainPanel>();
    ASSERT_NE(main, nullptr);
    struct Case {
        Button* button;
        const char* panel;
    };
    // Both cases read their buttons from the same main panel, so it has to survive the first
    // pop-up opening and closing.
    for (const Case& c : {Case{main->shopBtn, SkinShopPanel::kPanelName}, Case{main->settingBtn, SettingPanel::kPanelName}}) {
        SCOPED_TRACE(c.panel);
        ASSERT_NE(c.button, nullptr);
        EXPECT_TRUE(c.button->gameObject()->activeSelf());
        c.button->onClick.Invoke();
        Step(30);
        ASSERT_NE(UIManager::Instance().GetPanel(c.panel), nullptr);
        Press("escape");  // the pop-up's, not the menu's
        Step(60);
        // A closed pop-up is expected to be gone from UIManager, so the lookup by name gives null
        // again once the closing frames have run.
        EXPECT_EQ(UIManager::Instance().GetPanel(c.panel), nullptr);
        EXPECT_EQ(Page(), pages::kTitle);
    }
}

// One row is taken through two waits, the first given up and the second completed. The order
// matters: the final Escape can leave the page only because the second wait has ended.
TEST_F(ShopSettingsFromMenu, AKeyBeingReboundIsTheSettingsPagesNotTheMenus) {
    ASSERT_NE(menu_, nullptr);
    menu_->Settings();
    ASSERT_TRUE(WaitForPage(pages::kSettings));
    auto* keys = menu_->m_Panels[pages::kSettings]->GetComponentInChildren<SettingsBindings>(true);
    ASSERT_NE(keys, nullptr);
    Button* row = Named(pages::kSettings, "Keys", "Key_missile");
    ASSERT_NE(row, nullptr);
    // Return on the row in focus starts the wait; it is not the row's new key.
    menu_->Focus(row);
    Press("return");
    EXPECT_TRUE(keys->listening());
    // The bindings are loaded again for this check, so it sees the stored key. It is still "m",
    // where a row that took the Return that started the wait would hold that key.
    EXPECT_EQ(LoadBindings()[DesktopAction::Missile].keys, std::vector<std::string>{"m"});
    // Escape gives up the wait and leaves the page where it is.
    Press("escape");
    EXPECT_FALSE(keys->listening());
    // These frames give a page change time to happen; without them the check below could pass
    // while the menu was still on its way out.
    Step(30);
    EXPECT_EQ(Page(), pages::kSettings);
    // Arrow keys are bindable too, and move nothing while the row waits.
    menu_->Focus(row);
    Press("return");
    ASSERT_TRUE(keys->listening());
    Press("left");
    EXPECT_FALSE(keys->listening());
    // The left arrow also moves the focus in a menu, so an unchanged focus shows that the waiting
    // row kept the key to itself.
    EXPECT_EQ(menu_->focused(), row) << "the arrow went to the row";
    // The new key replaces the old one and is not added to it: the list goes from "m" to "left"
    // with a single entry. The next check shows that the bank-left action keeps its own "a".
    EXPECT_EQ(LoadBindings()[DesktopAction::Missile].keys, std::vector<std::string>{"left"});
    EXPECT_TRUE(LoadBindings()[DesktopAction::BankLeft].keys == std::vector<std::string>{"a"});
    Press("escape");
    ASSERT_TRUE(WaitForPage(pages::kTitle)) << "with no wait, Escape leaves the page";
}
