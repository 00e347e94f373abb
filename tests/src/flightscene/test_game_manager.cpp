// The manager kept for the whole run: its first-run set-up happens once, and a second manager
// brought by a later scene stays inert.
#include "FlightFixture.h"
#include "flightscene/FlightSceneLinks.h"
#include "flightscene/GameManager.h"

using namespace engine;
using contrail::GameManager;

namespace {

class GameManagerTest : public contrail::testing::FlightFixture {};

// Records the grade passed to it. -1 is no real page, so it means that no page was opened.
struct Pages : contrail::IGradePages {
    int opened = -1;
    void OpenGradePage(int g) override { opened = g; }
};

}  // namespace

TEST_F(GameManagerTest, FirstRunSetsUpOnceAndNeverAgain) {
    GameManager* gm = GameManager::Ensure();
    ASSERT_NE(gm, nullptr);
    gm->PlayFirstTime();
    EXPECT_EQ(PlayerPrefs::GetInt("COINS"), 500);
    EXPECT_EQ(PlayerPrefs::GetInt("GOLD"), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("Sound_State"), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("Music_State"), 1);
    // The machine's own figure chooses the level.
    EXPECT_EQ(PlayerPrefs::GetInt("Graphic_Quailty"), GameManager::FirstRunGraphicLevel());
    EXPECT_EQ(PlayerPrefs::GetInt("GAME_OPEN_FIRST_TIME"), 1);
    // Both values now differ from the first-run ones, so a second set-up would show up as 500
    // coins or as sound switched back on.
    PlayerPrefs::SetInt("COINS", 120);  // spent some
    PlayerPrefs::SetInt("Sound_State", 0);
    gm->PlayFirstTime();
    EXPECT_EQ(PlayerPrefs::GetInt("COINS"), 120);
    EXPECT_EQ(PlayerPrefs::GetInt("Sound_State"), 0);
}

TEST_F(GameManagerTest, GraphicsLevelIsChosenOnlyBeforeTheMenuHasOpened) {
    GameManager* gm = GameManager::Ensure();
    // A figure large enough for the top level. The 0 read after the first call therefore means the
    // level was left unset, not that the machine was judged weak.
    gm->graphicsMemoryMB = 4096;
    PlayerPrefs::SetInt("GAME_OPEN_COUNT", 1);
    gm->setAutoGraphicSetting();
    EXPECT_EQ(PlayerPrefs::GetInt("Graphic_Quailty"), 0);
    PlayerPrefs::SetInt("GAME_OPEN_COUNT", 0);
    gm->setAutoGraphicSetting();
    EXPECT_EQ(PlayerPrefs::GetInt("Graphic_Quailty"), 2);
}

TEST_F(GameManagerTest, ASecondManagerStaysInertAndTheFirstKeepsTheRun) {
    GameManager* first = GameManager::Ensure();
    auto* second = GameObject::Create("Another")->AddComponent<GameManager>();
    EXPECT_EQ(GameManager::_instance, first);
    // The call goes to the second manager itself. The first-run flag staying at 0 shows that it
    // did nothing, not even the set-up that was still due.
    second->PlayFirstTime();
    EXPECT_EQ(PlayerPrefs::GetInt("GAME_OPEN_FIRST_TIME"), 0);
    // Gives anything put off to the next frame a chance to run before checking that the first
    // manager is still the one returned.
    Frames(1);
    EXPECT_EQ(GameManager::Ensure(), first);
}

TEST_F(GameManagerTest, GradePageAfterTheLastMissionOfAGradeAndTheNextButton) {
    GameManager* gm = GameManager::Ensure();
    Pages pages;
    PlayerPrefs::SetInt("ACTIVE_GRADE", 1);
    // ACTIVE_GRADE counts from zero while the key's suffix counts from one, so active grade 1
    // reads the _GRADE_2 key. Position 5 is the last of a grade; together with the next button it
    // moves the active grade from 1 to 2 and opens page 2.
    PlayerPrefs::SetInt("LAST_MISSION_PLAYED_GRADE_2", 5);
    gm->isNextButton = true;
    gm->setGrade(&pages);
    EXPECT_EQ(pages.opened, 2);
    EXPECT_EQ(PlayerPrefs::GetInt("ACTIVE_GRADE"), 2);
    // Cleared because the second call is expected to open page 2 as well; a leftover 2 would pass
    // without any call.
    pages.opened = -1;
    gm->isNextButton = false;
    gm->setGrade(&pages);  // grade 3's last-played position is 0: its own page
    EXPECT_EQ(pages.opened, 2);
}
