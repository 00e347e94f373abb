// The flight scene end to end, headless: a mission script reports success and the result
// screen saves the record, unlocks the next mission and pays the coins; an autopilot that dives
// into the ground ends on the failed screen with the crash text.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "content/flightscene/FlightScene.h"
#include "engine/core/Core.h"
#include "engine/input/Input.h"
#include "engine/storage/Application.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/PlayerPrefs.h"
#include "flightscene/GameManager.h"
#include "flightscene/GamePlayManager.h"
#include "flightscene/MissionCompleteManager.h"
#include "flightscene/MissionSpecs.h"
#include "flightscene/Missions.h"
#include "progress/BaseRewardsManager.h"
#include "progress/BrawnManager.h"
#include "progress/MissionContainer.h"
#include "progress/ProgressStartup.h"
#include "progress/XPManager.h"

using namespace contrail;
using namespace engine;

namespace {

/// Wins as soon as the aircraft has rolled for a couple of seconds, with all three objectives.
class QuickWin : public MissionSpecs {
public:
    int catalogueIndex = 0;
    void Update() override {
        if (isMissionFailed || !m_aeroplane) return;
        waitTime += Time::deltaTime();
        if (waitTime > 2.f && MissionCompleteManager::_instance)
            MissionCompleteManager::_instance->MISSION_COMPLETE(true, true, true, catalogueIndex);
    }
};

class FlightSceneRun : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir_ = std::filesystem::path(CONTRAIL_BINARY_DIR) / "tests" / "scratch" / (std::string("flight.") + info->name());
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
        SceneManager::ClearRegistry();
        ClearMissionScripts();
        RegisterFlightScene();
        progress::RunStartupChecks();
    }
    void TearDown() override {
        ClearMissionScripts();
        eng_.reset();
        SceneManager::ClearRegistry();
        PlayerPrefs::Close();
        Application::SetPersistentDataPath("");
        Time::setTimeScale(1.f);
    }
    /// Flies until the run asks to stop or `seconds` of real time have passed.
    void Fly(float seconds) {
        const double start = Time::realtimeSinceStartup();
        while (!RunReport::stopRequested() && Time::realtimeSinceStartup() - start < seconds) eng_->Step();
    }
    std::filesystem::path dir_;
    std::unique_ptr<Engine> eng_;
};

}  // namespace

TEST_F(FlightSceneRun, FlightSceneSitsAtBuildPositionThreeWithItsAlias) {
    EXPECT_EQ(SceneManager::GetBuildIndex("GamePlay"), 3);
    EXPECT_EQ(SceneManager::GetBuildIndex("GameScene"), 3);
    EXPECT_EQ(SceneManager::GetBuildIndex("MainMenu"), 2);
}

TEST_F(FlightSceneRun, LoaderMapsSceneNumbersToPositions) {
    SceneManager::LoadScene("MainMenu");
    eng_->Step();
    GameManager* gm = GameManager::Ensure();
    gm->LoadScene(2);  // the flight, from the menu
    Fly(2.f);
    ASSERT_NE(SceneManager::GetActiveScene(), nullptr);
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "GamePlay");
    EXPECT_FALSE(gm->isLoading());
    gm->LoadScene(3);  // the flight reloads itself
    Fly(2.f);
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "GamePlay");
    gm->LoadScene(1);
    Fly(2.f);
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "MainMenu");
    // The manager is kept across every load, and a second one stays inert.
    EXPECT_EQ(GameManager::_instance, gm);
}

TEST_F(FlightSceneRun, WinSavesTheRecordUnlocksTheNextAndPaysTheCoins) {
    // Mission 7 (catalogue index 6) is a grade-2 mission; lock mission 8 to see it open.
    MissionContainer* catalogue = MissionContainer::instance;
    ASSERT_NE(catalogue, nullptr);
    MissionsObjectConfig next = catalogue->allMissionsConfig[7];
    next.isUnlocked = false;
    catalogue->SaveData(7, next);
    BrawnManager::Instance().SetCoins(1000);
    RegisterMissionScript(7, [](GameObject& go) {
        auto* s = go.AddComponent<QuickWin>();
        s->catalogueIndex = 6;
        return s;
    });
    PlayerPrefs::SetInt("MISSION_NO", 7);
    PlayerPrefs::SetInt("AEROPLANE_INDEX", 4);
    SceneManager::LoadScene("GamePlay");
    Fly(60.f);

    ASSERT_TRUE(RunReport::stopRequested()) << "the mission never ended";
    EXPECT_EQ(RunReport::Get("result"), "completed");
    EXPECT_EQ(RunReport::Get("stars"), "111");
    EXPECT_EQ(Time::timeScale(), 0.f);

    ASSERT_NE(BaseRewardsManager::instance, nullptr);
    const int base = BaseRewardsManager::instance->Levels[6];
    EXPECT_GT(base, 0);
    EXPECT_EQ(BrawnManager::Instance().Coins(), 1000 + base + 3 * 1000);
    EXPECT_EQ(RunReport::Get("coins"), std::to_string(1000 + base + 3 * 1000));
    EXPECT_EQ(PlayerPrefs::GetInt("COINS"), 1000 + base);
    EXPECT_EQ(PlayerPrefs::GetInt("XP_LEVEL"), XPManager::instance->Levels[6]);
    EXPECT_EQ(PlayerPrefs::GetInt("Index"), 6);
    EXPECT_EQ(PlayerPrefs::GetInt("MISSION_COMPLETE_COUNTER"), 1);

    // The record on disk, read back as a fresh start would.
    auto text = AtomicFile::ReadFile(catalogue->savedDataPath());
    ASSERT_TRUE(text.has_value());
    auto records = MissionContainer::Parse(*text);
    ASSERT_TRUE(records.has_value());
    const MissionsObjectConfig& won = (*records)[6];
    EXPECT_EQ(won.missionCounter, 1);
    EXPECT_TRUE(won.isObjective1 && won.isObjective2 && won.isObjective3);
    EXPECT_TRUE((*records)[7].isUnlocked);
}

TEST_F(FlightSceneRun, RepeatWinPaysAQuarterAndNoStarTwice) {
    MissionContainer* catalogue = MissionContainer::instance;
    MissionsObjectConfig done = catalogue->allMissionsConfig[6];
    done.missionCounter = 1;
    done.isObjective1 = done.isObjective2 = done.isObjective3 = true;
    catalogue->SaveData(6, done);
    BrawnManager::Instance().SetCoins(500);
    RegisterMissionScript(7, [](GameObject& go) {
        auto* s = go.AddComponent<QuickWin>();
        s->catalogueIndex = 6;
        return s;
    });
    PlayerPrefs::SetInt("MISSION_NO", 7);
    SceneManager::LoadScene("GamePlay");
    Fly(60.f);
    ASSERT_EQ(RunReport::Get("result"), "completed");
    const int base = BaseRewardsManager::instance->Levels[6];
    EXPECT_EQ(BrawnManager::Instance().Coins(), 500 + base / 4);
    EXPECT_EQ(PlayerPrefs::GetInt("XP_LEVEL"), 0);
    EXPECT_EQ(MissionContainer::instance->allMissionsConfig[6].missionCounter, 2);
}

TEST_F(FlightSceneRun, LevelUpPromptShowsWhenTheFirstWinCrossesAThreshold) {
    PlayerPrefs::SetInt("XP_LEVEL", 340);  // ten short of level 2
    RegisterMissionScript(7, [](GameObject& go) {
        auto* s = go.AddComponent<QuickWin>();
        s->catalogueIndex = 6;
        return s;
    });
    PlayerPrefs::SetInt("MISSION_NO", 7);
    LaunchArgs::Clear();  // not headless: let the result screen play on
    SceneManager::LoadScene("GamePlay");
    const double start = Time::realtimeSinceStartup();
    MissionCompleteManager* mc = nullptr;
    while (Time::realtimeSinceStartup() - start < 40.0) {
        eng_->Step();
        mc = MissionCompleteManager::_instance;
        if (mc && mc->missionSuccessful) break;
    }
    ASSERT_TRUE(mc && mc->missionSuccessful);
    EXPECT_EQ(mc->initialPilotLevel, 1);
    for (int i = 0; i < 60 * 10; ++i) eng_->Step();  // the result's steps run on real time
    EXPECT_EQ(mc->finalPilotLevel, 2);
    ASSERT_TRUE(mc->currentLevelUPPrompt);
    EXPECT_TRUE(mc->currentLevelUPPrompt->activeSelf());
    EXPECT_EQ(mc->levelUPRewardCoin, 5000);
    const int before = BrawnManager::Instance().Coins();
    mc->IsClaim();
    EXPECT_EQ(BrawnManager::Instance().Coins(), before + 5000);
}

TEST_F(FlightSceneRun, CrashAutopilotEndsOnTheFailedScreenWithTheCrashText) {
    LaunchArgs::Set("autopilot", "crash");
    PlayerPrefs::SetInt("CONTINUE_MISSION_COMPLETE", 3);
    PlayerPrefs::SetInt("MISSION_NO", 3);
    PlayerPrefs::SetInt("AEROPLANE_INDEX", 0);
    SceneManager::LoadScene("GamePlay");
    Fly(240.f);
    ASSERT_TRUE(RunReport::stopRequested()) << "no crash within four minutes";
    EXPECT_EQ(RunReport::Get("result"), "failed");
    EXPECT_EQ(RunReport::Get("reason"), "Crashed!");
    EXPECT_EQ(PlayerPrefs::GetInt("CONTINUE_MISSION_COMPLETE"), 0);
    EXPECT_EQ(Time::timeScale(), 0.f);
}
