// The menu scene headless: the page stack and its keys, the title page's stamina, the unlock
// pass and the unlock offers, the mission list's entries, memory and keys, the way into the
// flight and back from a win, the quit prompt, and the tall layout.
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
#include "flightscene/GameManager.h"
#include "flightscene/GamePlayManager.h"
#include "flightscene/MissionCompleteManager.h"
#include "flightscene/MissionSpecs.h"
#include "menus/GradeManager.h"
#include "menus/MainMenuManager.h"
#include "menus/MainMenuScene.h"
#include "menus/MenuPages.h"
#include "menus/MissionConfig.h"
#include "menus/MissionManager.h"
#include "menus/ModeManager.h"
#include "meta/SettingsManager.h"
#include "missions/MissionTable.h"
#include "panels/BrawnPanel.h"
#include "panels/MainPanel.h"
#include "panels/UIManager.h"
#include "engine/render/Camera.h"
#include "garage/GarageManager.h"
#include "garage/PlaneManager.h"
#include "menus/MenuBackdrop.h"
#include "progress/PlayerPrefsHelper.h"
#include "progress/AeroplanesContainer.h"
#include "progress/AircraftContainer.h"
#include "progress/BrawnManager.h"
#include "progress/GameClock.h"
#include "progress/MissionContainer.h"
#include "progress/ProgressStartup.h"
#include "scenes/FlightScene.h"
#include "services/ClientIdeSystem.h"
#include "services/GameSounds.h"
#include "services/LanguageManager.h"
#include "services/PersistentServices.h"

using namespace contrail;
using namespace engine;
namespace pages = contrail::menu::pages;

namespace {

/// Stands in for a mission script: wins two seconds after the aircraft exists, with the
/// objectives it is given.
class QuickWin : public MissionSpecs {
public:
    int catalogueIndex = 0;
    std::array<bool, 3> objectives{true, true, true};
    void Update() override {
        if (isMissionFailed || !m_aeroplane) return;
        waitTime += Time::deltaTime();
        if (waitTime > 2.f && MissionCompleteManager::_instance)
            MissionCompleteManager::_instance->MISSION_COMPLETE(objectives[0], objectives[1],
                                                                objectives[2], catalogueIndex);
    }
};

void RegisterQuickWin(int mission, std::array<bool, 3> objectives = {true, true, true}) {
    missiontable::testing::Use(mission, [mission, objectives](GameObject& go) -> MissionSpecs* {
        auto* s = go.AddComponent<QuickWin>();
        s->catalogueIndex = mission - 1;
        s->objectives = objectives;
        return s;
    });
}

/// Hands key and pad presses to the input layer at the start of a frame, as the window does.
/// The player has bought aircraft `index`: a flight keeps to bought aircraft.
void Own(int index) {
    AircraftContainer::instance->SaveData(
        index, AircraftContainer::BoughtRecord(AeroplanesContainer::StaticList()[static_cast<size_t>(index)]));
}


/// A pop-up template for a panel another part of the game owns, to see the menu open it.
struct ProbePanel : BasePanel {
    void Init() override {}
};

class MainMenuScene : public menutest::MenuSceneTest {
protected:
    void SetUp() override {
        Boot("mainmenu.");
        MissionManager::ResetRunMemory();
        for (int n : {1, 2, 3, 5}) RegisterQuickWin(n);
    }
    void TearDown() override {
        MenuSceneTest::TearDown();
        LanguageManager::mLanguage = 0;
        for (const char* p : {"UI/SignPanel", "UI/ShortTaskPanel"}) Prefabs::Unregister(p);
    }

    MainMenuManager* OpenMenu() {
        SceneManager::LoadScene("MainMenu");
        Step(3);
        return MainMenuManager::instance;
    }
    bool StepUntil(const std::function<bool()>& done, int frames = 600) {
        for (int i = 0; i < frames; ++i) {
            if (done()) return true;
            eng_->Step();
        }
        return done();
    }
    static bool Active(const char* scene) {
        Scene* s = SceneManager::GetActiveScene();
        return s && s->name() == scene;
    }
    /// Title -> mode -> grade `grade` (from 0) -> its mission list, by the keys a player uses.
    MissionManager* ToMissionList(int grade = 0) {
        MainMenuManager* m = MainMenuManager::instance;
        if (!m) return nullptr;
        Press("return");  // PLAY
        if (!WaitForPage(pages::kMode)) return nullptr;
        Press("return");  // Flying Mission
        if (!WaitForPage(pages::kGrade)) return nullptr;
        for (int g = 0; g < grade; ++g) Press("right");
        Press("return");
        if (!WaitForPage(pages::kMissionList)) return nullptr;
        return MissionManager::instance;
    }
    /// Marks mission `n` won the way the result screen does (the progress mark takes its
    /// catalogue position).
    void Won(int n, std::array<bool, 3> objectives) {
        MissionContainer* c = MissionContainer::instance;
        ASSERT_NE(c, nullptr);
        MissionsObjectConfig r = c->allMissionsConfig[static_cast<size_t>(n - 1)];
        r.isObjective1 = objectives[0];
        r.isObjective2 = objectives[1];
        r.isObjective3 = objectives[2];
        r.missionCounter += 1;
        c->SaveData(n - 1, r);
        if (PlayerPrefs::GetInt("Index") < n - 1) PlayerPrefs::SetInt("Index", n - 1);
    }

};

const Color kLit = Color::FromHex(0xFFC83D);

bool Lit(const Ref<Text>& star) {
    return star && star->gameObject()->activeSelf() && star->color == kLit;
}

}  // namespace

TEST_F(MainMenuScene, ReplacesTheStandInAtTheMenusBuildPositionAndOpensOnTheTitlePage) {
    EXPECT_EQ(SceneManager::GetBuildIndex("MainMenu"), 2);
    EXPECT_EQ(SceneManager::GetBuildIndex("GamePlay"), 3);
    MainMenuManager* m = OpenMenu();
    ASSERT_NE(m, nullptr);
    EXPECT_TRUE(Active("MainMenu"));
    EXPECT_EQ(Page(), pages::kTitle);
    EXPECT_EQ(m->m_Panels.size(), static_cast<size_t>(pages::kCount));
    EXPECT_EQ(PlayerPrefs::GetInt("ACTIVE_PANEL"), 0);
    EXPECT_EQ(PlayerPrefs::GetInt("MAIN_MENU_TUTORIAL"), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("GAME_OPEN_COUNT"), 1);
    // The main panel lies over the pages, with the wallet and a full stamina bar.
    MainPanel* panel = UIManager::Instance().GetPanel<MainPanel>();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->brawns->text, "10/10");
    EXPECT_FALSE(panel->brawnsTime->gameObject()->activeSelf()) << "no timer at the cap";
    EXPECT_EQ(m->coinsTexts[0]->text, "500");
    EXPECT_EQ(m->goldTexts[0]->text, "1");
    EXPECT_EQ(m->LevelText->text, "Lv.1");
    EXPECT_EQ(m->xpLevelText->text, "0/350");
}

// Forward through the pages and back one at a time; Back from the mission list shows the grade
// page while "ACTIVE_PANEL" still names the list.
TEST_F(MainMenuScene, PagesGoForwardWithNextSceneAndBackOneAtATime) {
    MainMenuManager* m = OpenMenu();
    ASSERT_NE(m, nullptr);
    ASSERT_NE(ToMissionList(), nullptr);
    EXPECT_EQ(PlayerPrefs::GetInt("ACTIVE_PANEL"), 3);
    m->Back();
    ASSERT_TRUE(WaitForPage(pages::kGrade));
    EXPECT_EQ(PlayerPrefs::GetInt("ACTIVE_PANEL"), 3);
    EXPECT_EQ(PlayerPrefs::GetInt("Prev Index"), 3);
    EXPECT_EQ(PlayerPrefs::GetInt("ACTIVE_GRADE"), 0);
    // Escape and the pad's B go back one page each.
    Press("escape");
    ASSERT_TRUE(WaitForPage(pages::kMode));
    Pad("b");
    ASSERT_TRUE(WaitForPage(pages::kTitle));
    // Only one page ever shows.
    int shown = 0;
    for (const auto& p : m->m_Panels) shown += p->activeSelf() ? 1 : 0;
    EXPECT_EQ(shown, 1);
}

// A round of play costs a point on the title page. With the last point spent, the next press
// opens the stamina offer instead, whose keys then belong to it: Escape closes the offer (not
// the quit prompt), Return asks for the video, and a watched one lets the player go on.
TEST_F(MainMenuScene, PlayWithOneStaminaLeavesNoneAndTheNextPressOpensTheOffer) {
    MainMenuManager* m = OpenMenu();
    ASSERT_NE(m, nullptr);
    BrawnManager::Instance().SetBrawns(1);
    Press("return");
    EXPECT_EQ(BrawnManager::Instance().Brawns(), 0);
    ASSERT_TRUE(WaitForPage(pages::kMode));
    ASSERT_NE(UIManager::Instance().GetPanel<MainPanel>(), nullptr) << "the main panel comes back";
    EXPECT_EQ(UIManager::Instance().GetPanel<MainPanel>()->brawns->text, "0/10");
    Press("escape");
    ASSERT_TRUE(WaitForPage(pages::kTitle));

    Press("return");
    Step(40);
    EXPECT_EQ(Page(), pages::kTitle) << "nothing starts without stamina";
    EXPECT_EQ(BrawnManager::Instance().Brawns(), 0);
    ASSERT_NE(UIManager::Instance().GetPanel<BrawnPanel>(), nullptr) << "the offer opens";
    Press("escape");
    EXPECT_FALSE(m->quitPrompt->activeSelf()) << "Escape closes the offer only";
    ASSERT_TRUE(StepUntil([] { return UIManager::Instance().GetPanel<BrawnPanel>() == nullptr; }, 60));

    Press("return");  // the offer again
    ASSERT_NE(UIManager::Instance().GetPanel<BrawnPanel>(), nullptr);
    Step(30);
    Press("return");  // watch
    ASSERT_TRUE(ClientIdeSystem::hasPendingVideo());
    EXPECT_EQ(Page(), pages::kTitle) << "the menu behind took no key";
    ASSERT_TRUE(ClientIdeSystem::AnswerVideo(true));
    Step(1);
    EXPECT_EQ(UIManager::Instance().GetPanel<MainPanel>()->brawns->text, "2/10");
    ASSERT_TRUE(StepUntil([] { return UIManager::Instance().GetPanel<BrawnPanel>() == nullptr; }, 60));
    Press("return");
    ASSERT_TRUE(WaitForPage(pages::kMode));
    EXPECT_EQ(BrawnManager::Instance().Brawns(), 1);
}

// The first opening on a fresh install fills stamina and starts the refill clock, once; the
// main panel then shows the time since the last refill below the cap, and whole intervals turn
// into points while the menu is up.
TEST_F(MainMenuScene, StaminaFillsOnTheFirstRunAndRefillsWithTime) {
    GameClock::TimePoint now = GameClock::TimePoint(std::chrono::seconds(1714560000));
    GameClock::SetSource([&now] { return now; });
    ASSERT_NE(OpenMenu(), nullptr);
    MainPanel* p = UIManager::Instance().GetPanel<MainPanel>();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->brawns->text, "10/10");
    EXPECT_EQ(PlayerPrefs::GetInt("FirstDovraValue"), 1);

    BrawnManager::Instance().SetBrawns(7);
    BrawnManager::Instance().RestartRefillClock();
    now += std::chrono::seconds(247);
    Step(1);
    EXPECT_EQ(p->brawns->text, "7/10");
    EXPECT_TRUE(p->brawnsTime->gameObject()->activeSelf());
    EXPECT_EQ(p->brawnsTime->text, "4:7");
    now += std::chrono::seconds(60);  // 307 s: one point, the clock restarts
    Step(1);
    EXPECT_EQ(p->brawns->text, "8/10");
    EXPECT_EQ(p->brawnsTime->text, "0:0");
    now += std::chrono::seconds(2);
    Step(1);
    EXPECT_EQ(p->brawnsTime->text, "0:2");

    // Opening the menu again is not a first run.
    BrawnManager::Instance().SetBrawns(3);
    ASSERT_NE(OpenMenu(), nullptr);
    EXPECT_EQ(UIManager::Instance().GetPanel<MainPanel>()->brawns->text, "3/10");
}

// With "Index" 4 the pass opens positions 1 to 5 and locks the rest; position 0 keeps what it
// has. The file on disk holds the same.
TEST_F(MainMenuScene, TheUnlockPassFollowsTheProgressMarkAndSavesIt) {
    MissionContainer* mc = MissionContainer::instance;
    ASSERT_NE(mc, nullptr);
    MissionsObjectConfig first = mc->allMissionsConfig[0];
    first.isUnlocked = false;
    mc->SaveData(0, first);
    PlayerPrefs::SetInt("Index", 4);
    ASSERT_NE(OpenMenu(), nullptr);
    const auto reread = mc->getmissionObjectDatafromJSON();
    ASSERT_EQ(reread.size(), 31u);
    const std::vector<MissionsObjectConfig>* both[] = {&mc->allMissionsConfig, &reread};
    for (const auto* records : both) {
        EXPECT_FALSE((*records)[0].isUnlocked);
        for (size_t p = 1; p <= 5; ++p) EXPECT_TRUE((*records)[p].isUnlocked) << p;
        for (size_t p = 6; p <= 30; ++p) EXPECT_FALSE((*records)[p].isUnlocked) << p;
    }
}

TEST_F(MainMenuScene, UnlockOfferButtonsShowForTheGroupsHoldingTheLastChoice) {
    struct Case {
        int lockIndex;
        std::array<bool, 5> shown;
    } cases[] = {
        {6, {true, true, false, false, false}},  // 6 lies in [0, 6] and in [6, 12]
        {0, {true, false, false, false, false}},
        {20, {false, false, false, true, false}},
        {30, {false, false, false, false, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lockIndex);
        PlayerPrefs::SetInt("Mission Lock Index", c.lockIndex);
        MainMenuManager* m = OpenMenu();
        ASSERT_NE(m, nullptr);
        ASSERT_EQ(m->unlockAllMissions.size(), 5u);
        for (size_t i = 0; i < 5; ++i) EXPECT_EQ(m->unlockAllMissions[i]->activeSelf(), c.shown[i]) << i;
    }
}

// The rewarded unlock pays only for a watched video: every mission from the last chosen one
// on opens, and the list redraws its locks at once.
TEST_F(MainMenuScene, TheUnlockOfferOpensTheRestForAWatchedVideoOnly) {
    ASSERT_NE(OpenMenu(), nullptr);
    MissionManager* list = ToMissionList();
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(PlayerPrefs::GetInt("Mission Lock Index"), 1);
    MainMenuManager* m = MainMenuManager::instance;
    m->UnlockAllByVideo();
    ASSERT_TRUE(ClientIdeSystem::AnswerVideo(false));
    EXPECT_FALSE(MissionContainer::instance->allMissionsConfig[5].isUnlocked);
    m->UnlockAllByVideo();
    ASSERT_TRUE(ClientIdeSystem::AnswerVideo(true));
    for (size_t p = 1; p < 30; ++p) EXPECT_TRUE(MissionContainer::instance->allMissionsConfig[p].isUnlocked) << p;
    EXPECT_EQ(PlayerPrefs::GetInt("Index"), 30);
    EXPECT_FALSE(list->Entry(6)->lockPicture->activeSelf());
    EXPECT_TRUE(list->Entry(6)->button->interactable());
}

TEST_F(MainMenuScene, EntriesShowTheCataloguesStarsAndLocks) {
    Won(2, {true, false, true});  // objectives 1 and 3: stars 1 and 2
    ASSERT_NE(OpenMenu(), nullptr);
    MissionManager* list = ToMissionList();
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->allConfig.size(), 6u);
    const MissionConfig* two = list->Entry(2);
    EXPECT_TRUE(Lit(two->stars[0]));
    EXPECT_TRUE(Lit(two->stars[1]));
    EXPECT_FALSE(Lit(two->stars[2]));
    EXPECT_TRUE(two->stars[2]->gameObject()->activeSelf());
    EXPECT_FALSE(two->lockPicture->activeSelf());
    EXPECT_EQ(two->levelText->text, "Mission 2");
    EXPECT_EQ(two->numberText->text, "02");
    // Mission 3 opened with the win; 4 waits, with its lock and no stars, and takes no tap.
    EXPECT_FALSE(list->Entry(3)->lockPicture->activeSelf());
    const MissionConfig* four = list->Entry(4);
    EXPECT_TRUE(four->lockPicture->activeSelf());
    for (const auto& s : four->stars) EXPECT_FALSE(s->gameObject()->activeSelf());
    EXPECT_FALSE(four->button->interactable());
    // The grade page counts the stars won and the missions open in each grade.
    MainMenuManager::instance->Back();
    ASSERT_TRUE(WaitForPage(pages::kGrade));
    auto* grades = MainMenuManager::instance->m_Panels[pages::kGrade]->GetComponent<GradeManager>();
    ASSERT_NE(grades, nullptr);
    EXPECT_EQ(grades->gradeStars[0]->text, "★ 2/18   open 3/6");
    EXPECT_EQ(grades->gradeStars[1]->text, "★ 0/18   open 0/6");
}

// The first visit of a grade goes to its furthest open mission; the list then remembers per
// grade which one was chosen last, and writes the keys of the choice.
TEST_F(MainMenuScene, TheListRemembersTheChoiceOfEachGrade) {
    PlayerPrefs::SetInt("Index", 8);  // missions 1 to 10 open
    ASSERT_NE(OpenMenu(), nullptr);
    MissionManager* list = ToMissionList();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->selectedNumber(), 6) << "the furthest open mission of grade 1";
    EXPECT_EQ(PlayerPrefs::GetInt("MISSION_NO"), 6);
    EXPECT_EQ(PlayerPrefs::GetInt("MISSION_INDEX"), 5);
    EXPECT_EQ(PlayerPrefs::GetInt("Mission Lock Index"), 5);
    EXPECT_EQ(PlayerPrefs::GetInt("LAST_MISSION_PLAYED_GRADE_1"), 5);
    EXPECT_EQ(PlayerPrefs::GetString("Current Mission Name"), "Mission 6");
    // A tap on mission 3, as a finger would.
    list->Entry(3)->button->onClick.Invoke();
    EXPECT_EQ(list->selectedNumber(), 3);
    EXPECT_EQ(PlayerPrefs::GetInt("LAST_MISSION_PLAYED_GRADE_1"), 2);
    EXPECT_TRUE(list->Entry(3)->isSelected);
    EXPECT_FALSE(list->Entry(6)->isSelected);
    EXPECT_EQ(list->summaryName->text, "Mission 3");
    // Grade 2 on its first visit: mission 10, its furthest.
    Press("down");
    EXPECT_EQ(list->grade(), 1);
    EXPECT_EQ(list->selectedNumber(), 10);
    EXPECT_EQ(PlayerPrefs::GetInt("ACTIVE_GRADE"), 1);
    // Back to grade 1 through the pages: mission 3 again.
    MainMenuManager::instance->Back();
    ASSERT_TRUE(WaitForPage(pages::kGrade));
    Press("return");  // the grade page's first button is grade 1
    ASSERT_TRUE(WaitForPage(pages::kMissionList));
    EXPECT_EQ(list->grade(), 0);
    EXPECT_EQ(list->selectedNumber(), 3);
}

TEST_F(MainMenuScene, ListKeysChooseAmongOpenMissionsAndSwitchGrades) {
    PlayerPrefs::SetInt("Index", 2);  // missions 1 to 4 open
    ASSERT_NE(OpenMenu(), nullptr);
    MissionManager* list = ToMissionList();
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->selectedNumber(), 4);
    Press("right");  // 5 is locked
    EXPECT_EQ(list->selectedNumber(), 4);
    Press("left");
    Press("left");
    EXPECT_EQ(list->selectedNumber(), 2);
    Pad("dpleft");
    EXPECT_EQ(list->selectedNumber(), 1);
    Press("left");  // nothing before the first
    EXPECT_EQ(list->selectedNumber(), 1);
    Press("3");
    EXPECT_EQ(list->grade(), 2);
    Press("up");
    EXPECT_EQ(list->grade(), 1);
    Press("up");
    Press("up");
    EXPECT_EQ(list->grade(), 0);
    EXPECT_EQ(list->selectedNumber(), 1);
}

// NEXT stores the choice and goes on to the aircraft; START there flies the chosen aircraft
// behind the loading screen; the record keeps the objective texts of the list's language.
TEST_F(MainMenuScene, NextFliesTheChosenMissionBehindTheLoadingScreen) {
    Own(9);  // the seaplane mission 5 names, bought
    struct Case {
        bool chinese;
        const char* name;
    } cases[] = {{false, "Mission 5"}, {true, "任务 5"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LanguageManager::mLanguage = c.chinese ? 1 : 0;
        MissionManager::ResetRunMemory();
        PlayerPrefs::SetInt("Index", 3);  // up to mission 5
        PlayerPrefs::SetInt("AEROPLANE_INDEX", 9);
        ASSERT_NE(OpenMenu(), nullptr);
        MissionManager* list = ToMissionList();
        ASSERT_NE(list, nullptr);
        ASSERT_EQ(list->selectedNumber(), 5);
        EXPECT_EQ(PlayerPrefs::GetString("Current Mission Name"), c.name);
        EXPECT_EQ(MissionContainer::instance->allMissionsConfig[4].objective1,
                  list->Entry(5)->Objectives()[0]);
        EXPECT_FALSE(list->Entry(5)->Objectives()[0].empty());
        Press("return");
        ASSERT_TRUE(WaitForPage(pages::kPlaneSelect));
        ASSERT_NE(PlaneManager::instance, nullptr);
        EXPECT_EQ(PlaneManager::instance->planeActiveIndex, 9);  // the seaplane chosen last time
        Press("return");
        GameManager* gm = GameManager::_instance;
        ASSERT_NE(gm, nullptr);
        EXPECT_TRUE(gm->isLoading());
        ASSERT_TRUE(gm->LodingScreen);
        EXPECT_TRUE(gm->LodingScreen->activeSelf());
        EXPECT_EQ(PlayerPrefs::GetInt("MISSION_NO"), 5);
        EXPECT_EQ(PlayerPrefs::GetInt("MISSION_INDEX"), 4);
        EXPECT_EQ(PlayerPrefs::GetInt("AEROPLANE_INDEX"), 9);
        ASSERT_TRUE(StepUntil([] { return Active("GamePlay"); }));
        ASSERT_TRUE(StepUntil([gm] { return !gm->isLoading(); }));
        EXPECT_EQ(UIManager::Instance().GetPanel<MainPanel>(), nullptr) << "the main panel stays in the menu";
        ASSERT_NE(GamePlayManager::_Instance, nullptr);
        EXPECT_EQ(GamePlayManager::_Instance->m_MissionNumber, 5);
        EXPECT_EQ(GamePlayManager::_Instance->currentFlightIndex, 9);
    }
}

TEST_F(MainMenuScene, TheTrainingMissionGoesStraightToTheFlightInItsTrainer) {
    ASSERT_NE(OpenMenu(), nullptr);
    MissionManager* list = ToMissionList();
    ASSERT_NE(list, nullptr);
    Press("left");
    ASSERT_EQ(list->selectedNumber(), 1);
    list->nextButton->onClick.Invoke();
    EXPECT_EQ(PlayerPrefs::GetInt("MISSION_NO"), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("AEROPLANE_INDEX"), 4);
    ASSERT_TRUE(StepUntil([] { return Active("GamePlay"); }));
}

TEST_F(MainMenuScene, FreeFlightFromTheModePageOpensSlotZeroOfTheFlight) {
    PlayerPrefs::SetInt("AEROPLANE_INDEX", 1);
    Own(1);
    MainMenuManager* m = OpenMenu();
    ASSERT_NE(m, nullptr);
    Press("return");
    ASSERT_TRUE(WaitForPage(pages::kMode));
    // The daily tasks are not part of this build: their card is left out, not shown dead.
    EXPECT_FALSE(m->modeManager->dailyMission->gameObject()->activeSelf());
    Press("right");
    EXPECT_EQ(m->focused(), m->modeManager->freeFlight.get());
    Pad("a");
    ASSERT_TRUE(StepUntil([] { return GameManager::_instance && GameManager::_instance->isLoading(); }, 60));
    EXPECT_EQ(PlayerPrefs::GetInt("MISSION_NO"), 0);
    ASSERT_TRUE(StepUntil([] { return Active("GamePlay"); }));
    ASSERT_TRUE(StepUntil([] { return !GameManager::_instance->isLoading(); }));
    ASSERT_NE(GamePlayManager::_Instance, nullptr);
    EXPECT_EQ(GamePlayManager::_Instance->m_MissionNumber, 0);
    EXPECT_EQ(GamePlayManager::_Instance->currentFlightIndex, 1);
}

TEST_F(MainMenuScene, TheDailyMissionCardOpensTheDailyTasksWhenTheyExist) {
    Prefabs::Register("UI/ShortTaskPanel", [](GameObject& root) {
        RectTransform::Of(&root)->Stretch();
        root.AddComponent<ProbePanel>();
        RectTransform::Create("Content", root.transform());
    });
    MainMenuManager* m = OpenMenu();
    ASSERT_NE(m, nullptr);
    Press("return");
    ASSERT_TRUE(WaitForPage(pages::kMode));
    Button* daily = m->modeManager->dailyMission.get();
    ASSERT_TRUE(daily->gameObject()->activeSelf());
    daily->onClick.Invoke();
    EXPECT_TRUE(UIManager::Instance().IsOpen("ShortTaskPanel"));
    UIManager::Instance().HidePanel("ShortTaskPanel");
    Step(40);
}

// Arrows move the keyboard's choice between the buttons of a page by where they sit, and
// Return presses it.
TEST_F(MainMenuScene, ArrowsMoveBetweenTheButtonsOfAPageAndReturnPressesThem) {
    MainMenuManager* m = OpenMenu();
    ASSERT_NE(m, nullptr);
    ASSERT_NE(m->focused(), nullptr);
    EXPECT_EQ(m->focused()->gameObject()->name(), "Play");
    Press("down");  // the first key shows the ring where it is
    EXPECT_TRUE(m->focusRing->gameObject()->activeInHierarchy());
    EXPECT_EQ(m->focused()->gameObject()->name(), "Play");
    Press("down");
    EXPECT_EQ(m->focused()->gameObject()->name(), "Garage");
    Press("right");
    EXPECT_EQ(m->focused()->gameObject()->name(), "Settings");
    Press("right");
    EXPECT_EQ(m->focused()->gameObject()->name(), "Information");
    Press("up");
    EXPECT_EQ(m->focused()->gameObject()->name(), "Play");
    Press("down");
    Pad("dpright");
    Pad("dpright");
    EXPECT_EQ(m->focused()->gameObject()->name(), "Information");
    Press("return");
    ASSERT_TRUE(WaitForPage(pages::kInformation));
    Press("escape");
    ASSERT_TRUE(WaitForPage(pages::kTitle));
}

// A finger on the screen presses the buttons as the mouse does.
TEST_F(MainMenuScene, AFingerTapPressesTheButtonUnderIt) {
    MainMenuManager* m = OpenMenu();
    ASSERT_NE(m, nullptr);
    auto tap = [this](const Button* b) {
        Vector3 c[4];
        RectTransform::Of(b->gameObject())->GetWorldCorners(c);
        const Vector2 at{(c[0].x + c[2].x) * 0.5f, (c[0].y + c[2].y) * 0.5f};
        Input::Feed::TouchDown(0, at);
        Step(1);
        Input::Feed::TouchUp(0, at);
        Step(1);
    };
    tap(m->defaultButton[pages::kTitle].get());
    ASSERT_TRUE(WaitForPage(pages::kMode));
    tap(m->modeManager->flyingMission.get());
    ASSERT_TRUE(WaitForPage(pages::kGrade));
    for (Button* b : m->m_Panels[pages::kGrade]->GetComponentsInChildren<Button>())
        if (b->gameObject()->name() == "Back") tap(b);
    ASSERT_TRUE(WaitForPage(pages::kMode));
}

// On a page of switches and sliders (the settings) the keys work them too: Return flips the
// switch in focus, left and right move the slider in focus.
TEST_F(MainMenuScene, KeysWorkTheSwitchesAndSlidersOfAPage) {
    MainMenuManager* m = OpenMenu();
    ASSERT_NE(m, nullptr);
    m->Settings();
    ASSERT_TRUE(WaitForPage(pages::kSettings));
    auto* settings = m->m_Panels[pages::kSettings]->GetComponentInChildren<SettingsManager>(true);
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(UIManager::Instance().GetPanel<MainPanel>(), nullptr) << "the settings have the whole screen";
    Toggle* off = settings->soundToggleOff.get();
    Slider* music = settings->musicSlider.get();
    ASSERT_TRUE(off && music);
    const bool wasOff = off->isOn();
    m->Focus(off);
    Press("return");
    EXPECT_NE(off->isOn(), wasOff) << "the switch in focus flipped";
    m->Focus(music);
    music->setValue(0.5f);
    Press("right");
    EXPECT_NEAR(music->value(), 0.6f, 1e-4f);
    Pad("dpleft");
    Pad("dpleft");
    EXPECT_NEAR(music->value(), 0.4f, 1e-4f);
    EXPECT_EQ(m->focused(), music) << "left and right stay on the slider";
    Press("down");
    EXPECT_NE(m->focused(), music) << "up and down move on";
    Press("escape");
    ASSERT_TRUE(WaitForPage(pages::kTitle));
    EXPECT_NE(UIManager::Instance().GetPanel<MainPanel>(), nullptr) << "and the main panel is back";
}

// Every page leads back where it came from, by its BACK button and by Escape.
TEST_F(MainMenuScene, NoPageIsADeadEnd) {
    MainMenuManager* m = OpenMenu();
    ASSERT_NE(m, nullptr);
    for (int page = 1; page < pages::kCount; ++page) {
        SCOPED_TRACE(page);
        m->specificPane(page);
        ASSERT_TRUE(WaitForPage(page));
        Button* back = nullptr;
        for (Button* b : m->m_Panels[static_cast<size_t>(page)]->GetComponentsInChildren<Button>())
            if (b->gameObject()->name() == "Back") back = b;
        ASSERT_NE(back, nullptr);
        back->onClick.Invoke();
        ASSERT_TRUE(WaitForPage(pages::kTitle));
        m->specificPane(page);
        ASSERT_TRUE(WaitForPage(page));
        Press("escape");
        ASSERT_TRUE(WaitForPage(pages::kTitle));
    }
}

TEST_F(MainMenuScene, EscapeOnTheTitlePageAsksBeforeQuitting) {
    // The desktop's own services answer the channel request with its exit-panel setting.
    LaunchArgs::Set("lang", "en");
    services::CreatePersistentServices();
    MainMenuManager* m = OpenMenu();
    ASSERT_NE(m, nullptr);
    Press("escape");
    ASSERT_TRUE(StepUntil([m] { return m->quitPrompt->activeSelf(); }, 10));
    EXPECT_FALSE(eng_->quitRequested());
    Press("escape");
    EXPECT_FALSE(m->quitPrompt->activeSelf());
    EXPECT_EQ(Page(), pages::kTitle);
    Press("escape");
    ASSERT_TRUE(StepUntil([m] { return m->quitPrompt->activeSelf(); }, 10));
    EXPECT_EQ(m->focused(), m->quitStay.get()) << "the safe answer first";
    Press("right");
    Press("return");
    EXPECT_TRUE(eng_->quitRequested());
}

// Back from a win: NEXT and the mission list come back to the list of the grade, on the
// mission after the one flown, now open, with the new stars and coins on the top bar; HOME
// comes back to the title page.
TEST_F(MainMenuScene, BackFromAWinTheListShowsTheNextMissionOpenAndTheStars) {
    missiontable::testing::Reset();
    RegisterQuickWin(2, {true, false, true});
    RegisterQuickWin(3);
    ASSERT_NE(OpenMenu(), nullptr);
    MissionManager* list = ToMissionList();
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->selectedNumber(), 2);
    Press("return");
    ASSERT_TRUE(WaitForPage(pages::kPlaneSelect));
    Press("return");  // START in the trainer
    ASSERT_TRUE(StepUntil([] { return Active("GamePlay"); }));
    ASSERT_TRUE(StepUntil([] {
        return MissionCompleteManager::_instance && MissionCompleteManager::_instance->missionSuccessful;
    }));
    const int coins = PlayerPrefs::GetInt("COINS");
    EXPECT_NE(coins, 500) << "the win set the top bar's coins";
    GamePlayManager::_Instance->NextButton(true);
    ASSERT_TRUE(StepUntil([] { return Active("MainMenu") && MainMenuManager::instance; }));
    Step(3);
    EXPECT_EQ(Page(), pages::kMissionList);
    list = MissionManager::instance;
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->selectedNumber(), 3);
    EXPECT_TRUE(list->Entry(3)->unlocked());
    EXPECT_FALSE(list->Entry(3)->lockPicture->activeSelf());
    EXPECT_TRUE(Lit(list->Entry(2)->stars[0]));
    EXPECT_TRUE(Lit(list->Entry(2)->stars[1]));
    EXPECT_FALSE(Lit(list->Entry(2)->stars[2]));
    EXPECT_EQ(MainMenuManager::instance->coinsTexts[0]->text, std::to_string(coins));
    EXPECT_EQ(UIManager::Instance().GetPanel<MainPanel>()->coins->text,
              std::to_string(BrawnManager::Instance().Coins()));
    // Escape from here goes back through the grade page, as it would have before the flight.
    Press("escape");
    ASSERT_TRUE(WaitForPage(pages::kGrade));

    // HOME from a flight: the title page.
    Press("return");
    ASSERT_TRUE(WaitForPage(pages::kMissionList));
    Press("return");
    ASSERT_TRUE(WaitForPage(pages::kPlaneSelect));
    Press("return");
    ASSERT_TRUE(StepUntil([] { return Active("GamePlay"); }));
    ASSERT_TRUE(StepUntil([] {
        return MissionCompleteManager::_instance && MissionCompleteManager::_instance->missionSuccessful;
    }, 1200));
    GamePlayManager::_Instance->Home();
    ASSERT_TRUE(StepUntil([] { return Active("MainMenu") && MainMenuManager::instance; }));
    Step(3);
    EXPECT_EQ(Page(), pages::kTitle);
}

TEST_F(MainMenuScene, ALevelGainedInAFlightIsAnnouncedOnTheWayBack) {
    MainMenuManager* m = OpenMenu();
    ASSERT_NE(m, nullptr);
    EXPECT_FALSE(m->levelUpPopup->activeSelf());
    PlayerPrefs::SetInt("XP_LEVEL", 400);
    m = OpenMenu();
    ASSERT_NE(m, nullptr);
    EXPECT_TRUE(m->levelUpPopup->activeSelf());
    EXPECT_EQ(m->levelUpText->text, "Pilot level up: Lv.2");
    EXPECT_EQ(m->LevelText->text, "Lv.2");
    EXPECT_EQ(m->xpLevelText->text, "400/3500");
    Press("return");
    EXPECT_FALSE(m->levelUpPopup->activeSelf());
    EXPECT_EQ(Page(), pages::kTitle) << "the key closed the popup only";
    m = OpenMenu();
    EXPECT_FALSE(m->levelUpPopup->activeSelf()) << "announced once";
}

TEST_F(MainMenuScene, TheTopBarAddsAndTakesCoinsAndGold) {
    MainMenuManager* m = OpenMenu();
    ASSERT_NE(m, nullptr);
    struct Case {
        int amount;
        bool diamond, reduce;
        int coins, gold;
        const char* flash;
    } cases[] = {
        {300, false, false, 800, 1, "+300"},
        {100, false, true, 700, 1, "-100"},
        {4, true, false, 700, 5, "+4"},
        {2, true, true, 700, 3, "-2"},
    };
    for (const Case& c : cases) {
        m->updateTopBar(c.amount, c.diamond, c.reduce);
        EXPECT_EQ(PlayerPrefs::GetInt("COINS"), c.coins);
        EXPECT_EQ(PlayerPrefs::GetInt("GOLD"), c.gold);
        EXPECT_EQ(m->coinsTexts[0]->text, std::to_string(c.coins));
        EXPECT_EQ(m->goldTexts[0]->text, std::to_string(c.gold));
        EXPECT_EQ((c.diamond ? m->diamondAnimText : m->coinsAnimText)->text, c.flash);
    }
}

// The main panel's side buttons open their pop-ups by name, and only those this build has.
TEST_F(MainMenuScene, SideButtonsShowOnlyForPopUpsThatExistAndOpenThem) {
    Prefabs::Register("UI/SignPanel", [](GameObject& root) {
        RectTransform::Of(&root)->Stretch();
        root.AddComponent<ProbePanel>();
        RectTransform::Create("Content", root.transform());
    });
    ASSERT_NE(OpenMenu(), nullptr);
    MainPanel* p = UIManager::Instance().GetPanel<MainPanel>();
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(p->signBtn->gameObject()->activeSelf());
    EXPECT_FALSE(p->turnBtn->gameObject()->activeSelf());
    EXPECT_FALSE(p->debugBtn->gameObject()->activeSelf());
    p->signBtn->onClick.Invoke();
    EXPECT_TRUE(UIManager::Instance().IsOpen("SignPanel"));
    // The menu leaves its keys to the pop-up while it is up.
    Press("return");
    Step(40);
    EXPECT_EQ(Page(), pages::kTitle);
    // The stamina chip opens the stamina offer.
    UIManager::Instance().HidePanel("SignPanel");
    Step(40);
    p->brawnBtn->onClick.Invoke();
    EXPECT_NE(UIManager::Instance().GetPanel<BrawnPanel>(), nullptr);
}

TEST_F(MainMenuScene, ATallScreenStacksTheEntriesInTwoRows) {
    ASSERT_NE(OpenMenu(), nullptr);
    MissionManager* list = ToMissionList();
    ASSERT_NE(list, nullptr);
    ASSERT_FALSE(list->portraitLayout());
    auto y = [list](int n) { return RectTransform::Of(list->Entry(n)->gameObject())->anchoredPosition.y; };
    for (int i = 2; i <= 6; ++i) EXPECT_FLOAT_EQ(y(i), y(1));
    EXPECT_TRUE(list->keysHint->activeSelf());

    Input::Feed::ScreenSize(720, 1280);
    Step(2);
    EXPECT_TRUE(list->portraitLayout());
    for (int i : {2, 3}) EXPECT_FLOAT_EQ(y(i), y(1));
    for (int i : {5, 6}) EXPECT_FLOAT_EQ(y(i), y(4));
    EXPECT_GT(y(1), y(4) + 200.f);
    EXPECT_FALSE(list->keysHint->activeSelf());

    Input::Feed::ScreenSize(1280, 720);
    Step(2);
    EXPECT_FALSE(list->portraitLayout());
    EXPECT_FLOAT_EQ(y(4), y(1));
}

// The aircraft pages: the hangar's camera while they show, the menu's own camera back as it was
// afterwards; purchases go through the menu's top bar.
TEST_F(MainMenuScene, TheAircraftPagesBorrowTheCameraAndPayThroughTheTopBar) {
    MainMenuManager* m = OpenMenu();
    ASSERT_NE(m, nullptr);
    Camera* cam = Camera::main();
    ASSERT_NE(cam, nullptr);
    auto* drift = cam->GetComponent<menu::MenuOrbitCamera>();
    ASSERT_NE(drift, nullptr);
    const Vector3 before = cam->transform()->position();
    m->specificPane(pages::kGarage);
    ASSERT_TRUE(WaitForPage(pages::kGarage));
    Step(20);
    GarageManager* g = GarageManager::instance;
    ASSERT_NE(g, nullptr);
    EXPECT_FALSE(m->background->gameObject()->activeInHierarchy()) << "the hangar shows, not the picture";
    const Vector3 home = g->modelHomes[static_cast<size_t>(g->planeActiveIndex)];
    EXPECT_LT((cam->transform()->position() - home).magnitude(), 20.f) << "the camera is in the hangar";
    EXPECT_FALSE(drift->enabled());
    EXPECT_FALSE(g->coinsChip->gameObject()->activeSelf()) << "the menu's top bar shows the counters";
    // Buying the Kestrel with the menu's coins: the top bar shows what is left.
    const int price = AeroplanesContainer::StaticList()[1].Coins;
    PlayerPrefsHelper::SetCoins(price + 7);
    g->PlaneClick(1);
    g->Buy("Coins");
    EXPECT_EQ(PlayerPrefsHelper::GetCoins(), 7);
    EXPECT_EQ(m->coinsTexts[0]->text, "7");
    Press("escape");
    ASSERT_TRUE(WaitForPage(pages::kTitle));
    EXPECT_TRUE(drift->enabled());
    EXPECT_GT((cam->transform()->position() - home).magnitude(), 1000.f) << "back over the airfield";
    EXPECT_LT((cam->transform()->position() - before).magnitude(), 100.f);
}
