// The menu scene headless: what its cards show for a given catalogue, the grade tabs, the keys,
// FLY storing the selection and loading the flight, missions that refuse to fly, and the way
// back from a result screen (HOME shows the new stars, NEXT flies on).
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "scenes/FlightScene.h"
#include "missions/MissionTable.h"
#include "menus/MissionSelectMenu.h"
#include "services/GameSounds.h"
#include "engine/core/Core.h"
#include "engine/input/Input.h"
#include "engine/storage/Application.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/UI.h"
#include "flightscene/GameManager.h"
#include "flightscene/GamePlayManager.h"
#include "flightscene/MissionCompleteManager.h"
#include "flightscene/MissionSpecs.h"
#include "panels/BrawnPanel.h"
#include "panels/UIManager.h"
#include "progress/BrawnManager.h"
#include "progress/GameClock.h"
#include "services/ClientIdeSystem.h"
#include "progress/MissionContainer.h"
#include "progress/ProgressStartup.h"
#include "services/LanguageManager.h"
#include "services/PersistentServices.h"

using namespace contrail;
using namespace engine;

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

/// Hands key presses to the input layer at the start of a frame, as the window does.
struct KeyFeeder : EngineSystem {
    std::vector<std::pair<std::string, bool>> next;
    void BeginFrame() override {
        for (auto& [key, down] : next) Input::Feed::Key(key, down);
        next.clear();
    }
};

class MenuScene : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir_ = std::filesystem::path(CONTRAIL_BINARY_DIR) / "tests" / "scratch" /
               (std::string("menu.") + info->name());
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        Application::SetPersistentDataPath(dir_.string());
        PlayerPrefs::Open((dir_ / "prefs.sqlite").string());
        BrawnManager::Instance().Reload();
        Input::Feed::Reset();
        LaunchArgs::Clear();
        RunReport::Clear();
        LaunchArgs::Set("headless", "1");
        eng_ = std::make_unique<Engine>();
        keys_ = std::make_shared<KeyFeeder>();
        eng_->AddSystem(keys_);
        SceneManager::ClearRegistry();
        missiontable::testing::Reset();
        RegisterFlightScene();
        RegisterMissionSelectMenu();
        RegisterGameSounds();
        progress::RunStartupChecks();
        // Four missions with scripts of their own, as the game has today.
        for (int n : {2, 5, 7, 15}) RegisterQuickWin(n);
    }
    void TearDown() override {
        missiontable::testing::Reset();
        ClientIdeSystem::ResetPending();
        GameClock::SetSource({});
        eng_.reset();
        SceneManager::ClearRegistry();
        PlayerPrefs::Close();
        Application::SetPersistentDataPath("");
        Time::setTimeScale(1.f);
        LanguageManager::mLanguage = 0;
    }

    /// Marks mission `n` won with `objectives` the way the result screen does: record, next
    /// record unlocked, progress mark raised.
    void Won(int n, std::array<bool, 3> objectives) {
        MissionContainer* c = MissionContainer::instance;
        ASSERT_NE(c, nullptr);
        MissionsObjectConfig r = c->allMissionsConfig[static_cast<size_t>(n - 1)];
        r.isObjective1 = objectives[0];
        r.isObjective2 = objectives[1];
        r.isObjective3 = objectives[2];
        r.missionCounter += 1;
        c->SaveData(n - 1, r);
        MissionsObjectConfig next = c->allMissionsConfig[static_cast<size_t>(n)];
        next.isUnlocked = true;
        c->SaveData(n, next);
        if (PlayerPrefs::GetInt("Index") < n - 1) PlayerPrefs::SetInt("Index", n - 1);
    }

    MissionSelectMenu* OpenMenu() {
        SceneManager::LoadScene("MainMenu");
        Step(3);
        return MissionSelectMenu::instance;
    }
    void Step(int frames) {
        for (int i = 0; i < frames; ++i) eng_->Step();
    }
    /// Steps until `done` holds, at most `frames` frames; whether it came.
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
    void Press(const char* key) {
        keys_->next.emplace_back(key, true);
        Step(1);
        keys_->next.emplace_back(key, false);
        Step(1);
    }

    std::filesystem::path dir_;
    std::unique_ptr<Engine> eng_;
    std::shared_ptr<KeyFeeder> keys_;
};

const Color kLit = Color::FromHex(0xFFC83D);

bool Lit(const Ref<Text>& star) {
    return star && star->color == kLit;
}

}  // namespace

TEST_F(MenuScene, ReplacesTheStandInAtTheMenusBuildPosition) {
    EXPECT_EQ(SceneManager::GetBuildIndex("MainMenu"), 2);
    EXPECT_EQ(SceneManager::GetBuildIndex("GamePlay"), 3);
    MissionSelectMenu* m = OpenMenu();
    ASSERT_NE(m, nullptr);
    EXPECT_TRUE(Active("MainMenu"));
}

TEST_F(MenuScene, CardsShowTheCataloguesStarsAndLocks) {
    // Mission 2 won with objectives 1 and 3; 5 thereby opens, 7 still waits for 5.
    Won(2, {true, false, true});
    MissionSelectMenu* m = OpenMenu();
    ASSERT_NE(m, nullptr);
    ASSERT_EQ(m->grade(), 1);
    struct Case {
        int slot;  // position in grade 1
        bool starsShown, lockShown, soonShown;
        std::array<bool, 3> lit;
    } cases[] = {
        {0, false, false, true, {false, false, false}},  // 1: the training stand-in
        {1, true, false, false, {true, true, false}},    // 2: objectives 1 and 3
        {2, false, false, true, {false, false, false}},  // 3: coming soon
        {4, true, false, false, {false, false, false}},  // 5: open, nothing won yet
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.slot + 1);
        const MissionSelectMenu::CardView& v = m->cardViews[static_cast<size_t>(c.slot)];
        EXPECT_EQ(v.stars->activeInHierarchy(), c.starsShown);
        EXPECT_EQ(v.lock->activeInHierarchy(), c.lockShown);
        EXPECT_EQ(v.comingSoon->activeInHierarchy(), c.soonShown);
        for (size_t s = 0; s < 3; ++s) EXPECT_EQ(Lit(v.star[s]), c.lit[s]) << "star " << s + 1;
    }
    // Grade 2: mission 7 shows its lock and what opens it.
    m->ShowGrade(2);
    const MissionSelectMenu::CardView& seven = m->cardViews[0];
    EXPECT_EQ(seven.number->text, "07");
    EXPECT_TRUE(seven.lock->activeInHierarchy());
    EXPECT_FALSE(seven.stars->activeInHierarchy());
    EXPECT_EQ(seven.lockText->text, "Finish Mission 5");
    // The totals count the two stars, in the tab too.
    EXPECT_EQ(m->starsText->text, "2 / 90");
    EXPECT_EQ(m->tabs[0].stars->text, "★ 2/18");
    EXPECT_EQ(m->tabs[1].stars->text, "★ 0/18");
}

TEST_F(MenuScene, TheUnlockPassLocksWhatTheProgressMarkHasNotReachedAndSavesIt) {
    MissionSelectMenu* m = OpenMenu();
    ASSERT_NE(m, nullptr);
    const auto& records = MissionContainer::instance->allMissionsConfig;
    EXPECT_TRUE(records[1].isUnlocked);
    EXPECT_FALSE(records[2].isUnlocked);
    EXPECT_FALSE(records[14].isUnlocked);
    // On disk too, as the next start reads it.
    const auto reread = MissionContainer::instance->getmissionObjectDatafromJSON();
    ASSERT_GT(reread.size(), 14u);
    EXPECT_FALSE(reread[2].isUnlocked);
    EXPECT_FALSE(reread[14].isUnlocked);
    EXPECT_EQ(m->Card(5)->state, menu::CardState::Locked);
    EXPECT_EQ(m->Card(2)->state, menu::CardState::Open);
}

TEST_F(MenuScene, GradeTabsPageThroughSixMissionsEach) {
    MissionSelectMenu* m = OpenMenu();
    ASSERT_NE(m, nullptr);
    for (int g : {3, 1, 5, 2, 4}) {
        SCOPED_TRACE(g);
        // Through the tab itself, as a tap would.
        m->tabs[static_cast<size_t>(g - 1)].button->onClick.Invoke();
        Step(1);
        EXPECT_EQ(m->grade(), g);
        EXPECT_EQ(PlayerPrefs::GetInt("ACTIVE_GRADE"), g - 1);
        for (int i = 0; i < 6; ++i) {
            char number[16];
            std::snprintf(number, sizeof number, "%02d", (g - 1) * 6 + i + 1);
            EXPECT_EQ(m->cardViews[static_cast<size_t>(i)].number->text, number);
        }
        EXPECT_EQ(menu::GradeOfMission(m->selected()), g);
        for (int t = 1; t <= 5; ++t)
            EXPECT_EQ(m->tabs[static_cast<size_t>(t - 1)].marker->gameObject()->activeSelf(),
                      t != g)
                << "tab " << t;
    }
    // A card tapped on the page chooses the mission in that place.
    m->ShowGrade(3);
    m->cardViews[2].button->onClick.Invoke();
    EXPECT_EQ(m->selected(), 15);
    EXPECT_EQ(m->details.title->text, "Mission 15");
}

TEST_F(MenuScene, ArrowKeysMoveAcrossGradesAndNumbersJump) {
    MissionSelectMenu* m = OpenMenu();
    ASSERT_NE(m, nullptr);
    ASSERT_EQ(m->selected(), 2);
    Press("right");
    EXPECT_EQ(m->selected(), 3);
    Press("left");
    Press("left");
    EXPECT_EQ(m->selected(), 1);
    Press("left");  // nothing before the first
    EXPECT_EQ(m->selected(), 1);
    m->Select(6);
    Press("right");  // past the end of a grade into the next
    EXPECT_EQ(m->selected(), 7);
    EXPECT_EQ(m->grade(), 2);
    Press("3");
    EXPECT_EQ(m->grade(), 3);
    Press("up");
    EXPECT_EQ(m->grade(), 2);
    Press("down");
    Press("down");
    EXPECT_EQ(m->grade(), 4);
}

TEST_F(MenuScene, MissionsThatCannotBeFlownRefuse) {
    PlayerPrefs::SetInt("AEROPLANE_INDEX", 11);
    MissionSelectMenu* m = OpenMenu();
    ASSERT_NE(m, nullptr);
    struct Case {
        int mission;
        const char* button;
        const char* message;
    } cases[] = {
        {3, "COMING SOON", "This mission is still being built"},
        {1, "COMING SOON", "This mission is still being built"},
        {5, "LOCKED", "Finish Mission 2 first"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mission);
        m->Select(c.mission);
        EXPECT_EQ(m->details.fly->gameObject()->GetComponentInChildren<Text>()->text, c.button);
        EXPECT_FALSE(m->Fly());
        EXPECT_EQ(m->details.message->text, c.message);
        Press("return");
        Step(30);
        EXPECT_TRUE(Active("MainMenu"));
        EXPECT_FALSE(GameManager::_instance->isLoading());
        EXPECT_EQ(PlayerPrefs::GetInt("AEROPLANE_INDEX"), 11);
        // The selection keys keep naming something that can be flown.
        EXPECT_EQ(PlayerPrefs::GetInt("MISSION_NO"), 2);
    }
}

TEST_F(MenuScene, FlyStoresTheSelectionAndLoadsTheFlightBehindTheLoadingScreen) {
    struct Case {
        bool chinese;
        const char* name;
    } cases[] = {{false, "Mission 5"}, {true, "任务 5"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LanguageManager::mLanguage = c.chinese ? 1 : 0;
        Won(2, {true, true, true});
        MissionSelectMenu* m = OpenMenu();
        ASSERT_NE(m, nullptr);
        m->Select(5);
        ASSERT_TRUE(m->Fly());
        EXPECT_EQ(PlayerPrefs::GetInt("MISSION_NO"), 5);
        EXPECT_EQ(PlayerPrefs::GetInt("MISSION_INDEX"), 4);
        EXPECT_EQ(PlayerPrefs::GetInt("AEROPLANE_INDEX"), 9);  // the seaplane of its layout
        EXPECT_EQ(PlayerPrefs::GetString("Current Mission Name"), c.name);
        // The record keeps the objective texts in the list's language for the result screen.
        EXPECT_EQ(MissionContainer::instance->allMissionsConfig[4].objective1,
                  m->Card(5)->objectiveTexts[0]);
        GameManager* gm = GameManager::_instance;
        ASSERT_NE(gm, nullptr);
        ASSERT_TRUE(gm->LodingScreen);
        EXPECT_TRUE(gm->LodingScreen->activeSelf());
        EXPECT_FALSE(m->Fly());  // a second press while loading does nothing
        ASSERT_TRUE(StepUntil([] { return Active("GamePlay"); }));
        ASSERT_TRUE(StepUntil([gm] { return !gm->isLoading(); }));
        EXPECT_FALSE(gm->LodingScreen->activeSelf());
        ASSERT_NE(GamePlayManager::_Instance, nullptr);
        EXPECT_EQ(GamePlayManager::_Instance->m_MissionNumber, 5);
        EXPECT_EQ(GamePlayManager::_Instance->currentFlightIndex, 9);
    }
}

TEST_F(MenuScene, EnterFliesAndFOpensFreeFlight) {
    MissionSelectMenu* m = OpenMenu();
    ASSERT_NE(m, nullptr);
    Press("return");
    EXPECT_TRUE(GameManager::_instance->isLoading());
    ASSERT_TRUE(StepUntil([] { return Active("GamePlay"); }));
    EXPECT_EQ(PlayerPrefs::GetInt("MISSION_NO"), 2);
    EXPECT_EQ(PlayerPrefs::GetInt("AEROPLANE_INDEX"), 1);

    // F opens the free flight: slot 0 of the flight scene, behind the loading screen, in the
    // aircraft last flown.
    m = OpenMenu();
    ASSERT_NE(m, nullptr);
    Press("f");
    EXPECT_TRUE(GameManager::_instance->isLoading());
    EXPECT_EQ(PlayerPrefs::GetInt("MISSION_NO"), 0);
    ASSERT_TRUE(StepUntil([] { return Active("GamePlay"); }));
    ASSERT_TRUE(StepUntil([] { return !GameManager::_instance->isLoading(); }));
    ASSERT_NE(GamePlayManager::_Instance, nullptr);
    EXPECT_EQ(GamePlayManager::_Instance->m_MissionNumber, 0);
    EXPECT_EQ(GamePlayManager::_Instance->currentFlightIndex, 1);
}

TEST_F(MenuScene, EscapeAsksBeforeQuitting) {
    // The desktop's own services answer the channel request with its exit-panel setting.
    LaunchArgs::Set("lang", "en");
    services::CreatePersistentServices();
    MissionSelectMenu* m = OpenMenu();
    ASSERT_NE(m, nullptr);
    Press("escape");
    // The channel's answer comes back as a message a frame or two later.
    ASSERT_TRUE(StepUntil([m] { return m->quitPrompt->activeSelf(); }, 10));
    EXPECT_FALSE(eng_->quitRequested());
    Press("escape");
    EXPECT_FALSE(m->quitPrompt->activeSelf());
    Press("escape");
    ASSERT_TRUE(StepUntil([m] { return m->quitPrompt->activeSelf(); }, 10));
    Press("return");
    EXPECT_TRUE(eng_->quitRequested());
}

TEST_F(MenuScene, BackFromAWinShowsTheStarsAndTheNextMissionOpen) {
    MissionSelectMenu* m = OpenMenu();
    ASSERT_NE(m, nullptr);
    missiontable::testing::Reset();
    RegisterQuickWin(2, {true, false, true});
    RegisterQuickWin(5);
    ASSERT_TRUE(m->Fly());
    ASSERT_TRUE(StepUntil([] { return Active("GamePlay"); }));
    ASSERT_TRUE(StepUntil([] {
        return MissionCompleteManager::_instance &&
               MissionCompleteManager::_instance->missionSuccessful;
    }));
    GamePlayManager::_Instance->Home();
    ASSERT_TRUE(StepUntil([] { return Active("MainMenu") && MissionSelectMenu::instance; }));
    Step(2);
    m = MissionSelectMenu::instance;
    EXPECT_EQ(m->selected(), 2);
    const MissionSelectMenu::CardView& two = m->cardViews[1];
    EXPECT_TRUE(Lit(two.star[0]));
    EXPECT_TRUE(Lit(two.star[1]));
    EXPECT_FALSE(Lit(two.star[2]));
    EXPECT_TRUE(m->cardViews[4].stars->activeInHierarchy());  // 5 is open now
    EXPECT_FALSE(m->cardViews[4].lock->activeInHierarchy());
    EXPECT_EQ(m->Card(5)->state, menu::CardState::Open);
    EXPECT_TRUE(Active("MainMenu"));
}

TEST_F(MenuScene, NextFromAWinFliesTheNextMissionThatCanBeFlown) {
    missiontable::testing::Reset();
    RegisterQuickWin(2);
    RegisterQuickWin(5);
    MissionSelectMenu* m = OpenMenu();
    ASSERT_NE(m, nullptr);
    ASSERT_TRUE(m->Fly());
    ASSERT_TRUE(StepUntil([] { return Active("GamePlay"); }));
    ASSERT_TRUE(StepUntil([] {
        return MissionCompleteManager::_instance &&
               MissionCompleteManager::_instance->missionSuccessful;
    }));
    GamePlayManager::_Instance->NextButton(true);
    ASSERT_TRUE(StepUntil([] { return Active("MainMenu"); }));
    // Past 3 and 4, still being built, to 5 with its own aircraft.
    ASSERT_TRUE(StepUntil([] { return Active("GamePlay"); }));
    EXPECT_EQ(PlayerPrefs::GetInt("MISSION_NO"), 5);
    EXPECT_EQ(PlayerPrefs::GetInt("AEROPLANE_INDEX"), 9);
    EXPECT_FALSE(GameManager::_instance->isNextButton);
    ASSERT_NE(GamePlayManager::_Instance, nullptr);
    EXPECT_EQ(GamePlayManager::_Instance->m_MissionNumber, 5);
}

TEST_F(MenuScene, NextWithNothingLeftToFlyStaysOnTheMenu) {
    missiontable::testing::Reset();
    RegisterQuickWin(2);
    MissionSelectMenu* m = OpenMenu();
    ASSERT_NE(m, nullptr);
    ASSERT_TRUE(m->Fly());
    ASSERT_TRUE(StepUntil([] { return Active("GamePlay"); }));
    ASSERT_TRUE(StepUntil([] {
        return MissionCompleteManager::_instance &&
               MissionCompleteManager::_instance->missionSuccessful;
    }));
    GamePlayManager::_Instance->NextButton(true);
    ASSERT_TRUE(StepUntil([] { return Active("MainMenu") && MissionSelectMenu::instance; }));
    Step(60);
    EXPECT_TRUE(Active("MainMenu"));
    EXPECT_EQ(MissionSelectMenu::instance->selected(), 2);
}

TEST_F(MenuScene, ATallScreenStacksTheCardsInTwoRows) {
    MissionSelectMenu* m = OpenMenu();
    ASSERT_NE(m, nullptr);
    ASSERT_FALSE(m->portraitLayout());
    auto y = [m](int slot) {
        return RectTransform::Of(m->cardViews[static_cast<size_t>(slot)].root.get())
            ->anchoredPosition.y;
    };
    for (int i = 1; i < 6; ++i) EXPECT_FLOAT_EQ(y(i), y(0));
    EXPECT_TRUE(m->keysHint->activeSelf());

    Input::Feed::ScreenSize(720, 1280);
    Step(2);
    EXPECT_TRUE(m->portraitLayout());
    for (int i : {1, 2}) EXPECT_FLOAT_EQ(y(i), y(0));
    for (int i : {4, 5}) EXPECT_FLOAT_EQ(y(i), y(3));
    EXPECT_GT(y(0), y(3) + 200.f);
    EXPECT_FALSE(m->keysHint->activeSelf());
    // Changing grade slides the cards back to the same places.
    m->ShowGrade(2);
    Step(60);
    EXPECT_FLOAT_EQ(y(4), y(3));
    EXPECT_GT(y(0), y(3) + 200.f);

    Input::Feed::ScreenSize(1280, 720);
    Step(2);
    EXPECT_FALSE(m->portraitLayout());
    EXPECT_FLOAT_EQ(y(4), y(0));
}

// A flight costs a point of stamina. With the last point spent, the next FLY opens the stamina
// offer instead, whose keys then belong to it: Escape closes the offer (not the quit prompt),
// Return asks for the video, and a watched one lets the player fly again.
TEST_F(MenuScene, PlayWithOneStaminaLeavesNoneAndTheNextPressOpensTheOffer) {
    MissionSelectMenu* m = OpenMenu();
    ASSERT_NE(m, nullptr);
    BrawnManager::Instance().SetBrawns(1);
    Press("return");
    EXPECT_TRUE(GameManager::_instance->isLoading());
    EXPECT_EQ(BrawnManager::Instance().Brawns(), 0);
    ASSERT_TRUE(StepUntil([] { return Active("GamePlay"); }));
    ASSERT_TRUE(StepUntil([] { return !GameManager::_instance->isLoading(); }));

    m = OpenMenu();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->staminaText->text, "0/10");
    Press("return");
    EXPECT_FALSE(GameManager::_instance->isLoading()) << "no flight without stamina";
    EXPECT_EQ(BrawnManager::Instance().Brawns(), 0);
    ASSERT_NE(UIManager::Instance().GetPanel<BrawnPanel>(), nullptr) << "the offer opens";
    Step(30);
    Press("escape");
    EXPECT_FALSE(m->quitPrompt->activeSelf()) << "Escape closes the offer only";
    ASSERT_TRUE(StepUntil([] { return UIManager::Instance().GetPanel<BrawnPanel>() == nullptr; }, 60));

    Press("return");  // the offer again
    ASSERT_NE(UIManager::Instance().GetPanel<BrawnPanel>(), nullptr);
    Step(30);
    Press("return");  // watch
    ASSERT_TRUE(ClientIdeSystem::hasPendingVideo());
    EXPECT_FALSE(GameManager::_instance->isLoading()) << "the menu behind took no key";
    ASSERT_TRUE(ClientIdeSystem::AnswerVideo(true));
    Step(1);
    EXPECT_EQ(m->staminaText->text, "2/10");
    ASSERT_TRUE(StepUntil([] { return UIManager::Instance().GetPanel<BrawnPanel>() == nullptr; }, 60));
    Press("return");
    EXPECT_TRUE(GameManager::_instance->isLoading());
    EXPECT_EQ(BrawnManager::Instance().Brawns(), 1);
}

// The first opening of the menu on a fresh install fills stamina and starts the refill clock,
// once; the chip then shows the time since the last refill below the cap, and whole intervals
// turn into points while the menu is up.
TEST_F(MenuScene, StaminaFillsOnTheFirstRunAndRefillsWithTime) {
    GameClock::TimePoint now = GameClock::TimePoint(std::chrono::seconds(1714560000));
    GameClock::SetSource([&now] { return now; });
    MissionSelectMenu* m = OpenMenu();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->staminaText->text, "10/10");
    EXPECT_FALSE(m->staminaTimer->gameObject()->activeSelf()) << "no timer at the cap";
    EXPECT_EQ(PlayerPrefs::GetInt("FirstDovraValue"), 1);

    BrawnManager::Instance().SetBrawns(7);
    BrawnManager::Instance().RestartRefillClock();
    now += std::chrono::seconds(247);
    Step(1);
    EXPECT_EQ(m->staminaText->text, "7/10");
    EXPECT_TRUE(m->staminaTimer->gameObject()->activeSelf());
    EXPECT_EQ(m->staminaTimer->text, "4:7");
    now += std::chrono::seconds(60);  // 307 s: one point, the clock restarts
    Step(1);
    EXPECT_EQ(m->staminaText->text, "8/10");
    EXPECT_EQ(m->staminaTimer->text, "0:0");
    now += std::chrono::seconds(2);
    Step(1);
    EXPECT_EQ(m->staminaTimer->text, "0:2");

    // Opening the menu again is not a first run.
    BrawnManager::Instance().SetBrawns(3);
    m = OpenMenu();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->staminaText->text, "3/10");
}
