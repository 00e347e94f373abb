// The combat missions flown headless by the autopilot through the stick, the throttle and the
// fire buttons: a fight is won with at least two stars, and a dive into the ground fails it as a
// crash.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "FlightGameHarness.h"
#include "engine/core/Core.h"
#include "engine/physics/Collider.h"
#include "engine/ui/Text.h"
#include "flight/AeroplaneCustomeController.h"
#include "flightscene/GamePlayManager.h"
#include "missions/EnemyBaseCamp.h"
#include "missions/MissionTable.h"
#include "scenes/CombatPrefabs.h"
#include "scenes/FlightScene.h"

using namespace contrail;
using namespace engine;

namespace {

// Each comparison adds 0 or 1, so only '1' digits count: "101" gives 2 and an empty string gives
// 0.
int Stars(const std::string& digits) {
    int n = 0;
    for (char c : digits) n += c == '1';
    return n;
}

struct CombatRun {
    int mission;
    const char* autopilot;  // "" flies the fight, "crash" dives
};

class CombatFlight : public ::testing::TestWithParam<CombatRun> {
protected:
    void SetUp() override {
        // For a parameterised test the name carries the instance's suffix, such as Mission13Won,
        // so each flight asks for a scratch save of its own.
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir_ = harness::OpenScratchSave(std::string("combat.") + info->name());
        eng_ = harness::BootFlightGame(GetParam().autopilot, [] {
            missiontable::testing::Reset();
            RegisterCombatPrefabs();
        });
    }
    void TearDown() override {
        // The engine goes down first, while the scratch save it ran on is still open.
        harness::ShutDownFlightGame(eng_);
        harness::CloseScratchSave();
    }
    void Fly(int n) {
        // The mission number travels as a launch argument, so it has to be set before
        // FirstSceneFromLaunchArgs picks the scene.
        LaunchArgs::Set("mission", std::to_string(n));
        SceneManager::LoadScene(FirstSceneFromLaunchArgs());
        // The cap ends a flight that never asks to stop; at sixty frames a second 36000 frames are
        // ten minutes. The checks on the result then decide the test.
        for (int frame = 0; frame < 36000 && !RunReport::stopRequested(); ++frame) eng_->Step();
    }
    std::filesystem::path dir_;
    std::unique_ptr<Engine> eng_;
};

TEST_P(CombatFlight, EndsAsFlown) {
    const CombatRun& run = GetParam();
    ASSERT_TRUE(missiontable::HasScript(run.mission));
    Fly(run.mission);
    // Wrapping the pointer in a string makes this compare characters and not addresses.
    if (std::string(run.autopilot) == "crash") {
        EXPECT_EQ(RunReport::Get("result"), "failed");
        EXPECT_EQ(RunReport::Get("reason"), "Crashed!");
    } else {
        ASSERT_EQ(RunReport::Get("result"), "completed") << "mission " << run.mission;
        const std::string stars = RunReport::Get("stars");
        // Two stars alone are not enough, as the first must be among them: "110" passes, while
        // "011" and "100" fail.
        EXPECT_EQ(stars[0], '1');
        EXPECT_GE(Stars(stars), 2) << stars;
    }
}

// A missile site tells the player on the info line when its range is entered and left: it
// speaks through the mission being flown.
TEST(MissileSiteMessage, EnteringAndLeavingTheRangeSetTheInfoLine) {
    harness::OpenScratchSave("combat.site_message");
    std::unique_ptr<Engine> eng = harness::BootFlightGame(std::nullopt, [] {
        missiontable::testing::Reset();
        RegisterCombatPrefabs();
    });
    LaunchArgs::Set("mission", "24");
    SceneManager::LoadScene(FirstSceneFromLaunchArgs());
    // The scene gets 60 frames to come up before the site and the aircraft are looked for.
    for (int frame = 0; frame < 60; ++frame) eng->Step();
    auto* site = FindObjectOfType<EnemyBaseCamp>(true);
    GamePlayManager* gpm = GamePlayManager::_Instance;
    ASSERT_NE(site, nullptr);
    ASSERT_NE(gpm, nullptr);
    ASSERT_TRUE(gpm->_aeroplaneRef);
    // The site is handed a collider tagged Player from the aircraft's own hierarchy; if several
    // carry the tag, the last one found is used.
    Collider* body = nullptr;
    for (Collider* c : gpm->_aeroplaneRef->gameObject()->GetComponentsInChildren<Collider>(true))
        if (c->gameObject()->CompareTag("Player")) body = c;
    ASSERT_NE(body, nullptr);
    ASSERT_TRUE(gpm->infoText);
    // The trigger handlers are called directly, so the messages are tested without having to fly
    // into range.
    site->OnTriggerEnter(body);
    EXPECT_EQ(gpm->infoText->text, "Dodge the Enemy Missiles");
    site->OnTriggerExit(body);
    EXPECT_EQ(gpm->infoText->text, "Reach the Marked Drop Zone");
    harness::ShutDownFlightGame(eng);
    harness::CloseScratchSave();
}

INSTANTIATE_TEST_SUITE_P(Fights, CombatFlight,
                         ::testing::Values(CombatRun{13, ""}, CombatRun{13, "crash"}, CombatRun{14, ""},
                                           CombatRun{14, "crash"}, CombatRun{18, ""}, CombatRun{18, "crash"},
                                           CombatRun{22, ""}, CombatRun{22, "crash"}, CombatRun{24, ""},
                                           CombatRun{24, "crash"}, CombatRun{30, ""}, CombatRun{30, "crash"}),
                         [](const auto& info) {
                             // Each mission appears twice in the list, so the outcome is part of
                             // the name to keep it unique: {13, ""} becomes Mission13Won and {13,
                             // "crash"} becomes Mission13Crashed.
                             return "Mission" + std::to_string(info.param.mission) +
                                    (std::string(info.param.autopilot).empty() ? "Won" : "Crashed");
                         });

}  // namespace
