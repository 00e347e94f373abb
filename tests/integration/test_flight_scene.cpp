// The flight scene end to end, headless: a mission script reports success and the result
// screen saves the record, unlocks the next mission and pays the coins; an autopilot that dives
// into the ground ends on the failed screen with the crash text.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "FlightGameHarness.h"
#include "scenes/FlightScene.h"
#include "missions/MissionTable.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/Core.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "flight/AeroplaneCustomeController.h"
#include "engine/input/Input.h"
#include "engine/storage/Application.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/PlayerPrefs.h"
#include "services/FlightServices.h"
#include "flightscene/GameManager.h"
#include "flightscene/GamePlayManager.h"
#include "flightscene/MissionCompleteManager.h"
#include "flightscene/MissionSpecs.h"
#include "flightscene/Missions.h"
#include "progress/AircraftContainer.h"
#include "progress/AeroplanesContainer.h"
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
    // Counts from zero, one below the mission number: mission 7 uses 6. The tests set it right
    // after adding the component, before the first Update.
    int catalogueIndex = 0;
    void Update() override {
        // Without an aircraft the clock does not advance, so the two seconds begin only once it is
        // there.
        if (isMissionFailed || !m_aeroplane) return;
        waitTime += Time::deltaTime();
        // Nothing here remembers that the win was reported, so a later Update makes the call
        // again. The win test still expects a mission counter of exactly 1.
        if (waitTime > 2.f && MissionCompleteManager::_instance)
            MissionCompleteManager::_instance->MISSION_COMPLETE(true, true, true, catalogueIndex);
    }
};

// Every test gets a freshly booted engine and a scratch save named after itself. No autopilot is
// chosen at boot; a test that wants one sets the launch argument before it loads the scene.
class FlightSceneRun : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir_ = harness::OpenScratchSave(std::string("flight.") + info->name());
        eng_ = harness::BootFlightGame(std::nullopt);
    }
    void TearDown() override {
        harness::ShutDownFlightGame(eng_);
        harness::CloseScratchSave();
    }
    /// Flies until the run asks to stop or `seconds` of real time have passed.
    void Fly(float seconds) {
        // Measured in real time because a finished mission sets the time scale to 0, and a limit
        // in scaled game time would then never run out.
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
    // Emptied just before the load, so the positions looked up below belong to this load alone.
    flightservices::ClearJournal();
    // These numbers are the loader's own and not build positions: 2 and 3 both lead to GamePlay,
    // which sits at position 3, and 1 leads to MainMenu, which sits at 2.
    gm->LoadScene(2);  // the flight, from the menu
    ASSERT_TRUE(gm->LodingScreen);
    // Checked before any further step: the loading screen has to be up as soon as the call
    // returns.
    EXPECT_TRUE(gm->LodingScreen->activeSelf());
    EXPECT_TRUE(gm->isLoading());
    Fly(2.f);
    EXPECT_FALSE(gm->LodingScreen->activeSelf());
    ASSERT_TRUE(gm->_lodingEffect);
    EXPECT_FLOAT_EQ(gm->_lodingEffect->value(), 1.f);
    const auto& sent = flightservices::Journal();
    // Gives an entry's position in the journal, or the journal's size if it is absent. The two
    // checks together therefore prove that both entries exist and that 102 comes before 144.
    auto at = [&](const char* what) { return std::find(sent.begin(), sent.end(), what) - sent.begin(); };
    EXPECT_LT(at("ADShowNative 102"), at("ADShowNative 144"));
    EXPECT_LT(at("ADShowNative 144"), static_cast<long>(sent.size()));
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
    // This is a copy, so the change reaches the catalogue only through SaveData.
    MissionsObjectConfig next = catalogue->allMissionsConfig[7];
    next.isUnlocked = false;
    catalogue->SaveData(7, next);
    BrawnManager::Instance().SetCoins(1000);
    // Puts QuickWin in place of mission 7's own script. It has to be registered before the scene
    // loads and builds the mission.
    missiontable::testing::Use(7, [](GameObject& go) {
        auto* s = go.AddComponent<QuickWin>();
        s->catalogueIndex = 6;
        return s;
    });
    PlayerPrefs::SetInt("MISSION_NO", 7);
    PlayerPrefs::SetInt("AEROPLANE_INDEX", 4);  // bought
    // The chosen aircraft also needs a record that says it is bought, built here from the static
    // list's entry for the same index.
    AircraftContainer::instance->SaveData(4, AircraftContainer::BoughtRecord(AeroplanesContainer::StaticList()[4]));
    SceneManager::LoadScene("GamePlay");
    Fly(60.f);

    ASSERT_TRUE(RunReport::stopRequested()) << "the mission never ended";
    EXPECT_EQ(RunReport::Get("result"), "completed");
    EXPECT_EQ(RunReport::Get("stars"), "111");
    EXPECT_EQ(Time::timeScale(), 0.f);

    ASSERT_NE(BaseRewardsManager::instance, nullptr);
    // The base reward is read from the live table, so the sums below follow it if the table is
    // retuned.
    const int base = BaseRewardsManager::instance->Levels[6];
    EXPECT_GT(base, 0);
    // The starting 1000, the base reward and 1000 for each of three new stars: a base of 2000
    // would make 6000.
    EXPECT_EQ(BrawnManager::Instance().Coins(), 1000 + base + 3 * 1000);
    EXPECT_EQ(RunReport::Get("coins"), std::to_string(1000 + base + 3 * 1000));
    // The stored value is expected without the star money, 3000 less than the purse checked above.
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
    // A counter of 1 with all three objectives already met makes the coming win a repeat.
    done.missionCounter = 1;
    done.isObjective1 = done.isObjective2 = done.isObjective3 = true;
    catalogue->SaveData(6, done);
    BrawnManager::Instance().SetCoins(500);
    missiontable::testing::Use(7, [](GameObject& go) {
        auto* s = go.AddComponent<QuickWin>();
        s->catalogueIndex = 6;
        return s;
    });
    PlayerPrefs::SetInt("MISSION_NO", 7);
    SceneManager::LoadScene("GamePlay");
    Fly(60.f);
    ASSERT_EQ(RunReport::Get("result"), "completed");
    const int base = BaseRewardsManager::instance->Levels[6];
    // Integer division drops the remainder: a base of 1010 would pay 252. No star money is added,
    // since all three were already earned.
    EXPECT_EQ(BrawnManager::Instance().Coins(), 500 + base / 4);
    // The scratch save starts without experience, and a repeated win must not add any.
    EXPECT_EQ(PlayerPrefs::GetInt("XP_LEVEL"), 0);
    EXPECT_EQ(MissionContainer::instance->allMissionsConfig[6].missionCounter, 2);
}

TEST_F(FlightSceneRun, LevelUpPromptShowsWhenTheFirstWinCrossesAThreshold) {
    PlayerPrefs::SetInt("XP_LEVEL", 340);  // ten short of level 2
    missiontable::testing::Use(7, [](GameObject& go) {
        auto* s = go.AddComponent<QuickWin>();
        s->catalogueIndex = 6;
        return s;
    });
    PlayerPrefs::SetInt("MISSION_NO", 7);
    // The arguments go before the scene loads, and the loop below waits for the manager's own
    // success flag instead of a request to stop.
    LaunchArgs::Clear();  // not headless: let the result screen play on
    SceneManager::LoadScene("GamePlay");
    const double start = Time::realtimeSinceStartup();
    MissionCompleteManager* mc = nullptr;
    while (Time::realtimeSinceStartup() - start < 40.0) {
        eng_->Step();
        // Fetched again after every step, because the manager is null until the scene has created
        // it.
        mc = MissionCompleteManager::_instance;
        if (mc && mc->missionSuccessful) break;
    }
    ASSERT_TRUE(mc && mc->missionSuccessful);
    EXPECT_EQ(mc->initialPilotLevel, 1);
    // 600 steps give the result screen time to count up and reach the level prompt.
    for (int i = 0; i < 60 * 10; ++i) eng_->Step();  // the result's steps run on real time
    EXPECT_EQ(mc->finalPilotLevel, 2);
    ASSERT_TRUE(mc->currentLevelUPPrompt);
    EXPECT_TRUE(mc->currentLevelUPPrompt->activeSelf());
    EXPECT_EQ(mc->levelUPRewardCoin, 5000);
    // Taken after the mission's own payout, so the difference is the claimed reward alone.
    const int before = BrawnManager::Instance().Coins();
    mc->IsClaim();
    EXPECT_EQ(BrawnManager::Instance().Coins(), before + 5000);
}

TEST_F(FlightSceneRun, CrashAutopilotEndsOnTheFailedScreenWithTheCrashText) {
    // The fixture booted without an autopilot, so the dive is asked for here, before the scene
    // loads.
    LaunchArgs::Set("autopilot", "crash");
    // Starts at 3 so that the 0 below can only come from the crash resetting it.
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

TEST_F(FlightSceneRun, AirStartRetractsTheGearOpensTheThrottleAndFliesAtFourteen) {
    PlayerPrefs::SetInt("MISSION_NO", 5);    // a water mission, started over the island
    PlayerPrefs::SetInt("AEROPLANE_INDEX", 5);  // a jet with retractable gear, bought
    AircraftContainer::instance->SaveData(5, AircraftContainer::BoughtRecord(AeroplanesContainer::StaticList()[5]));
    SceneManager::LoadScene("GamePlay");
    // A single step, so that the throttle, gear and speed are read as the air start set them,
    // before the flight changes them.
    eng_->Step();
    GamePlayManager* gpm = GamePlayManager::_Instance;
    ASSERT_NE(gpm, nullptr);
    ASSERT_TRUE(gpm->_aeroplaneRef);
    AeroplaneCustomeController* plane = gpm->_aeroplaneRef.get();
    EXPECT_TRUE(plane->isInAir);
    EXPECT_FLOAT_EQ(Input::GetAxis("Throttle"), 1.f);
    EXPECT_FALSE(gpm->isGearOn);
    ASSERT_TRUE(gpm->GearButton);
    EXPECT_FALSE(gpm->GearButton->isOn());
    ASSERT_NE(plane->m_Rigidbody, nullptr);
    const Vector3 v = plane->m_Rigidbody->velocity();
    // The dot product with the nose direction leaves only the forward speed, so drift or sink does
    // not count. Values from 12.5 to 15.5 pass.
    EXPECT_NEAR(Vector3::Dot(v, plane->transform()->forward()), 14.f, 1.5f);
}

TEST_F(FlightSceneRun, BriefingHushesEveryMissionAfterTheFirst) {
    PlayerPrefs::SetInt("MISSION_NO", 1);
    SceneManager::LoadScene("GamePlay");
    // A few steps let the scene start and fill in its briefing before it is read.
    for (int i = 0; i < 3; ++i) eng_->Step();
    EXPECT_FLOAT_EQ(AudioListener::volume(), 1.f);
    GamePlayManager* gpm = GamePlayManager::_Instance;
    ASSERT_NE(gpm, nullptr);
    EXPECT_EQ(gpm->objective1->text, "1 - Learn to Take Off");
    EXPECT_EQ(gpm->objective3->text, "3 - Learn to Land the Aircraft");

    PlayerPrefs::SetInt("MISSION_NO", 3);
    SceneManager::LoadScene("GamePlay");
    for (int i = 0; i < 3; ++i) eng_->Step();
    // The reload builds a new flight scene, so the manager is fetched again and the earlier
    // pointer is not reused.
    gpm = GamePlayManager::_Instance;
    ASSERT_NE(gpm, nullptr);
    EXPECT_FLOAT_EQ(AudioListener::volume(), 0.3f);
    EXPECT_TRUE(gpm->isPause);
    // Searching backwards from position 0 can match only at the start, so this tests the prefix.
    EXPECT_EQ(gpm->objective1->text.rfind("1 - ", 0), 0u);
    // The prefix "1 - " is four characters long, so anything longer has some text after it.
    EXPECT_GT(gpm->objective1->text.size(), 4u);  // the mission's own line until the list names it
    // Accepting the briefing has to undo both of its effects, the lowered volume and the pause.
    gpm->DescriptionAccept();
    EXPECT_FLOAT_EQ(AudioListener::volume(), 1.f);
    EXPECT_FALSE(gpm->isPause);
}

TEST_F(FlightSceneRun, OnlyTheRunningMissionIsRegisteredForTriggerPoints) {
    // Mission 0 is free flight and has slot 0 for its script.
    PlayerPrefs::SetInt("MISSION_NO", 0);
    SceneManager::LoadScene("GamePlay");
    eng_->Step();
    ASSERT_NE(Missions::instance, nullptr);
    MissionSpecs* running = MissionSpecs::Running();
    ASSERT_NE(running, nullptr);
    EXPECT_EQ(running, Missions::instance->ScriptOf(0));
    EXPECT_EQ(GamePlayManager::_Instance->objective1->text, "");  // free flight has none
    // Starts at 1 because slot 0 is the one running. Every other slot must still hold a script,
    // but one that is not active.
    for (int n = 1; n < Missions::kSlots; ++n)
        EXPECT_FALSE(Missions::instance->ScriptOf(n)->isActiveAndEnabled()) << n;
    SceneManager::LoadScene("MainMenu");
    eng_->Step();
    // After the flight scene is left, no script may stay registered as running; two steps let the
    // change of scene finish first.
    eng_->Step();
    EXPECT_EQ(MissionSpecs::Running(), nullptr);
}
