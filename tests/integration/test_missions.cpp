// The four laid-out missions flown end to end by the autopilot, headless: each ends won with at
// least two stars, the record keeps its objectives and count, the next mission opens and the
// coins are paid; a second flight of mission 2 pays a quarter of the base reward.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "FlightGameHarness.h"
#include "scenes/FlightScene.h"
#include "engine/core/Core.h"
#include "engine/input/Input.h"
#include "engine/storage/Application.h"
#include "engine/storage/PlayerPrefs.h"
#include "flight/AeroplaneCustomeController.h"
#include "flight/Bindings.h"
#include "flight/DesktopControls.h"
#include "flightscene/GamePlayManager.h"
#include "flightscene/ObjectivePointer.h"
#include "progress/Catalogues.h"
#include "missions/MissionTable.h"
#include "progress/BaseRewardsManager.h"
#include "progress/BrawnManager.h"
#include "progress/MissionContainer.h"
#include "progress/ProgressStartup.h"

using namespace contrail;
using namespace engine;

namespace {

class MissionFlight : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir_ = harness::OpenScratchSave(std::string("missions.") + info->name());
        Start();
    }
    void TearDown() override {
        Stop();
        harness::CloseScratchSave();
    }
    void Start() { eng_ = harness::BootFlightGame("", [] { missiontable::testing::Reset(); }); }
    void Stop() { harness::ShutDownFlightGame(eng_); }
    /// Flies mission `n` as `contrail --headless --mission n --autopilot` does, for at most
    /// ten simulated minutes.
    void Fly(int n) {
        LaunchArgs::Set("mission", std::to_string(n));
        const std::string scene = FirstSceneFromLaunchArgs();
        ASSERT_EQ(scene, "GamePlay");
        SceneManager::LoadScene(scene);
        for (int frame = 0; frame < 36000 && !RunReport::stopRequested(); ++frame) eng_->Step();
    }
    std::filesystem::path dir_;
    std::unique_ptr<Engine> eng_;
};

int Stars(const std::string& digits) {
    int n = 0;
    for (char c : digits) n += c == '1';
    return n;
}

}  // namespace

TEST_P(MissionFlight, AutopilotWinsWithTwoStarsOrMoreAndTheSaveShowsIt) {
    const int n = GetParam();
    const int index = n - 1;
    // Lock the next mission to see the win open it.
    MissionContainer* catalogue = MissionContainer::instance;
    ASSERT_NE(catalogue, nullptr);
    MissionsObjectConfig next = catalogue->allMissionsConfig[static_cast<size_t>(index + 1)];
    next.isUnlocked = false;
    catalogue->SaveData(index + 1, next);
    const int walletBefore = catalogue::Wallet();

    Fly(n);
    ASSERT_EQ(RunReport::Get("result"), "completed") << "mission " << n;
    const std::string stars = RunReport::Get("stars");
    // The air show has no extra goals: it simply completes.
    EXPECT_GE(Stars(stars), n == 29 ? 1 : 2) << stars;
    EXPECT_EQ(stars[0], '1');

    const catalogue::MissionView record = catalogue::Mission(index);
    EXPECT_EQ(record.missionCounter, 1);
    for (size_t i = 0; i < 3; ++i) EXPECT_EQ(record.objectives[i], stars[i] == '1') << i;
    EXPECT_TRUE(catalogue::Mission(index + 1).isUnlocked);
    EXPECT_EQ(catalogue::Wallet() - walletBefore, catalogue::BaseReward(index) + 500 * ((index / 6) + 1) * Stars(stars))
        << "base reward plus 500 a star a grade";
    // The flight took the one to four minutes a player would need.
    const float simSeconds = Time::time();
    EXPECT_GT(simSeconds, 60.f);
    EXPECT_LT(simSeconds, 300.f);
    // A time goal leaves the autopilot a quarter of it to spare, so a person at the keys can
    // make it too.
    const struct {
        int mission;
        int goal;
    } goals[] = {{2, 270}, {5, 240}};
    const int clock = std::atoi(RunReport::Get("clock").c_str());
    EXPECT_GT(clock, 30);
    for (const auto& g : goals) {
        if (g.mission == n) {
            EXPECT_LE(clock * 4, g.goal * 3) << "clock=" << clock << " of a " << g.goal << " s goal";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(LaidOutMissions, MissionFlight, ::testing::Values(2, 3, 4, 5, 7, 10, 11, 12, 15, 19, 20, 26, 27, 29),
                         [](const ::testing::TestParamInfo<int>& p) { return "Mission" + std::to_string(p.param); });

// Missions that start in the air wait, frozen, behind their briefing: the aircraft hangs where
// it was placed and the clock reads 0 however long the player reads; FLY lets both go.
TEST_F(MissionFlight, AirStartsAndTheirClocksWaitForFly) {
    for (int n : {5, 7, 15}) {
        SCOPED_TRACE(n);
        Stop();
        eng_ = harness::BootFlightGame(std::nullopt, [] { missiontable::testing::Reset(); });
        LaunchArgs::Set("mission", std::to_string(n));
        SceneManager::LoadScene(FirstSceneFromLaunchArgs());
        eng_->Step();
        GamePlayManager* gpm = GamePlayManager::_Instance;
        ASSERT_NE(gpm, nullptr);
        AeroplaneCustomeController* plane = gpm->_aeroplaneRef.get();
        ASSERT_NE(plane, nullptr);
        ASSERT_TRUE(plane->isInAir);
        const Vector3 placed = plane->transform()->position();
        for (int frame = 0; frame < 60 * 20; ++frame) eng_->Step();  // twenty seconds of reading
        ASSERT_TRUE(gpm->descriptionPrompt->activeSelf());
        EXPECT_EQ(RunReport::Get("clock"), "0");
        EXPECT_LT((plane->transform()->position() - placed).magnitude(), 0.01f) << "it flew behind the briefing";
        gpm->DescriptionAccept();
        for (int frame = 0; frame < 60 * 3; ++frame) eng_->Step();
        EXPECT_GT((plane->transform()->position() - placed).magnitude(), 30.f) << "FLY let it go";
        EXPECT_GE(std::atoi(RunReport::Get("clock").c_str()), 2);
    }
}

// The plane to follow wears the HUD's objective pointer, as the combat missions' enemies do, so
// it can be found again out of sight or in the fog of mission 20.
TEST_F(MissionFlight, TheFollowMissionsMarkThePlaneToFollow) {
    for (int n : {4, 20}) {
        SCOPED_TRACE(n);
        Stop();
        eng_ = harness::BootFlightGame("", [] { missiontable::testing::Reset(); });
        LaunchArgs::Set("mission", std::to_string(n));
        SceneManager::LoadScene(FirstSceneFromLaunchArgs());
        for (int frame = 0; frame < 60 * 10; ++frame) eng_->Step();
        int onThePlane = 0;
        for (ObjectivePointer* p : FindObjectsOfType<ObjectivePointer>()) {
            GameObject* target = p->target.get();
            if (target && target->name() == "PlaneToFollow") ++onThePlane;
        }
        EXPECT_EQ(onThePlane, 1);
    }
}

// Mission 10's small second view keeps the sinking yacht in sight through the flight, and goes
// with the HUD when the result screen comes.
TEST_F(MissionFlight, TheYachtsInsetViewWatchesTheYachtUntilTheResult) {
    LaunchArgs::Set("mission", "10");
    SceneManager::LoadScene(FirstSceneFromLaunchArgs());
    for (int frame = 0; frame < 60 * 20; ++frame) eng_->Step();
    GameObject* view = GameObject::Find("InsetCamera");
    GameObject* yacht = GameObject::Find("SinkingYacht");
    ASSERT_NE(view, nullptr);
    ASSERT_NE(yacht, nullptr);
    EXPECT_TRUE(view->activeInHierarchy());
    const Vector3 toYacht = (yacht->transform()->position() - view->transform()->position()).normalized();
    EXPECT_GT(Vector3::Dot(view->transform()->forward(), toYacht), 0.99f);
    for (int frame = 0; frame < 36000 && !RunReport::stopRequested(); ++frame) eng_->Step();
    ASSERT_EQ(RunReport::Get("result"), "completed");
    EXPECT_FALSE(view->activeInHierarchy());
}

TEST_F(MissionFlight, SecondFlightOfMission2PaysAQuarterOfTheBase) {
    Fly(2);
    ASSERT_EQ(RunReport::Get("result"), "completed");
    const int afterFirst = catalogue::Wallet();
    Stop();
    Start();
    Fly(2);
    ASSERT_EQ(RunReport::Get("result"), "completed");
    // The stars were all earned the first time: the repeat pays the quarter and nothing more.
    EXPECT_EQ(catalogue::Wallet() - afterFirst, catalogue::BaseReward(1) / 4);
    EXPECT_EQ(catalogue::Mission(1).missionCounter, 2);
}

TEST(MissionCommandLine, HeadlessAutopilotRunOfMission2EndsCompleted) {
    const auto dir = std::filesystem::path(CONTRAIL_BINARY_DIR) / "tests" / "scratch" / "missions.cli";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const std::string cmd = std::string(CONTRAIL_BINARY_DIR) +
                            "/contrail --headless --mission 2 --autopilot --data-dir " + dir.string() + " 2>/dev/null";
    FILE* p = popen(cmd.c_str(), "r");
    ASSERT_NE(p, nullptr);
    std::string out;
    char buf[512];
    while (fgets(buf, sizeof buf, p)) out += buf;
    EXPECT_EQ(pclose(p), 0);
    EXPECT_NE(out.find("summary result=completed"), std::string::npos) << out;
    EXPECT_NE(out.find("mission=2"), std::string::npos) << out;
    EXPECT_TRUE(std::filesystem::exists(dir / "savedData.txt"));
}

namespace {

/// The same flights with the autopilot diving into the ground: each ends failed on the crash.
class MissionCrash : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        harness::OpenScratchSave(std::string("missions.crash.") + info->name());
        eng_ = harness::BootFlightGame("crash", [] { missiontable::testing::Reset(); });
    }
    void TearDown() override {
        harness::ShutDownFlightGame(eng_);
        harness::CloseScratchSave();
    }
    std::unique_ptr<Engine> eng_;
};

}  // namespace

TEST_P(MissionCrash, ACrashFailsTheMissionWithItsReason) {
    LaunchArgs::Set("mission", std::to_string(GetParam()));
    SceneManager::LoadScene(FirstSceneFromLaunchArgs());
    for (int frame = 0; frame < 60 * 120 && !RunReport::stopRequested(); ++frame) eng_->Step();
    EXPECT_EQ(RunReport::Get("result"), "failed");
    EXPECT_EQ(RunReport::Get("reason"), "Crashed!");
    EXPECT_EQ(RunReport::Get("stars"), "000");
}

INSTANTIATE_TEST_SUITE_P(RacesAndNavigation, MissionCrash, ::testing::Values(3, 4, 10, 11, 12, 19, 20, 26, 27, 29),
                         [](const ::testing::TestParamInfo<int>& p) { return "Mission" + std::to_string(p.param); });

namespace {

/// The first four missions a new player meets, the race of mission 19 (the rivals fly on past
/// its finish, out of the racers' way), the reversed controls of mission 23 (where the
/// desktop hand has to ease off the way the keys now act) and the three whose engine dies on the
/// way (8, 16, 28: nothing a player does brings the power back), the training (1: its pupil
/// types what the cards say, and a pilot handed over lets go of its keys) and the wing walker's
/// swipe roll (9: the desktop hand leaves a roll alone, or upside down it pulls it into a loop),
/// flown on the keyboard alone: the
/// keyboard pilot holds and lets go of the player's own arrow and throttle keys, at a finger's
/// pace, and everything goes through the desktop controls a person at the keys uses.
struct KeyboardRow {
    int mission;
    // What the flight earns: the second airport of 8 and 16 is beyond a dead engine, and in 19 a
    // new player's aircraft lets two rivals home first.
    const char* stars;
};

class KeyboardFlight : public ::testing::TestWithParam<KeyboardRow> {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        harness::OpenScratchSave(std::string("missions.keys.") + info->name());
        eng_ = harness::BootFlightGame("keys", [] { missiontable::testing::Reset(); });
    }
    void TearDown() override {
        harness::ShutDownFlightGame(eng_);
        harness::CloseScratchSave();
    }
    std::unique_ptr<Engine> eng_;
};

}  // namespace

TEST_P(KeyboardFlight, WonOnTheKeysAlone) {
    LaunchArgs::Set("mission", std::to_string(GetParam().mission));
    SceneManager::LoadScene(FirstSceneFromLaunchArgs());
    bool banked = false, pitched = false;
    for (int frame = 0; frame < 36000 && !RunReport::stopRequested(); ++frame) {
        eng_->Step();
        if (auto* desk = FindObjectOfType<DesktopControls>()) {
            banked = banked || desk->Held(DesktopAction::BankLeft) || desk->Held(DesktopAction::BankRight);
            pitched = pitched || desk->Held(DesktopAction::PitchUp) || desk->Held(DesktopAction::PitchDown);
        }
    }
    // Some of these fly straight to the water or the runway and never need a bank.
    EXPECT_TRUE(banked || pitched) << "flown without the arrow keys";
    ASSERT_EQ(RunReport::Get("result"), "completed") << RunReport::Get("reason");
    EXPECT_EQ(RunReport::Get("stars"), GetParam().stars);
}

INSTANTIATE_TEST_SUITE_P(Missions, KeyboardFlight,
                         ::testing::Values(KeyboardRow{1, "111"}, KeyboardRow{9, "111"},
                                           KeyboardRow{2, "111"}, KeyboardRow{5, "111"}, KeyboardRow{7, "111"},
                                           KeyboardRow{15, "111"}, KeyboardRow{19, "101"}, KeyboardRow{23, "111"}, KeyboardRow{8, "110"},
                                           KeyboardRow{16, "110"}, KeyboardRow{28, "111"}),
                         [](const ::testing::TestParamInfo<KeyboardRow>& p) {
                             return "Mission" + std::to_string(p.param.mission);
                         });
