// The training and the emergency, passenger and cargo missions flown headless by the autopilot,
// as `contrail --headless --mission N --autopilot [crash]` flies them: each is won with at least
// two stars, and each crash ends it with its reason (the training, which never fails, starts the
// lesson over instead).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>

#include "FlightGameHarness.h"
#include "engine/core/Core.h"
#include "engine/core/Time.h"
#include "flight/AeroplaneCustomeController.h"
#include "flight/AeroplaneExplossion.h"
#include "flightscene/GamePlayManager.h"
#include "missions/MissionTable.h"

using namespace contrail;
using namespace engine;

namespace {

struct Row {
    int mission;
    const char* crashResult;  // what a crash leaves as the run's result
    const char* crashReason;  // and its reason ("" where none is reported)
};

const Row kRows[] = {
    {1, "running", ""},
    {6, "failed", "Crashed!"},
    {8, "failed", "Crashed!"},
    {9, "failed", "Crashed!"},
    {16, "failed", "Crashed!"},
    {17, "failed", "Mission Failed"},  // into the sea at night: the failed screen's own words
    {21, "failed", "Crashed!"},
    {23, "failed", "Crashed!"},
    {25, "failed", "Mission Failed"},
    {28, "failed", "Crashed!"},  // it starts over land now, near the safe zone
};

/// One headless flight of a mission by the autopilot in `mode`, watching the hull and the engine.
class MissionRun : public ::testing::Test {
protected:
    void TearDown() override {
        harness::ShutDownFlightGame(eng_);
        harness::CloseScratchSave();
    }
    void Fly(const std::string& mode, int mission) {
        harness::OpenScratchSave("emergency." + mode + "." + std::to_string(mission));
        eng_ = harness::BootFlightGame(mode, [] { missiontable::testing::Reset(); });
        LaunchArgs::Set("mission", std::to_string(mission));
        const std::string scene = FirstSceneFromLaunchArgs();
        ASSERT_EQ(scene, "GamePlay");
        SceneManager::LoadScene(scene);
        for (int frame = 0; frame < 36000 && !RunReport::stopRequested(); ++frame) {
            eng_->Step();
            if (auto* plane = FindObjectOfType<AeroplaneCustomeController>()) {
                if (plane->HEALTH < lowestHull) lowestHull = plane->HEALTH;
                // The engine dies with the strike's damage (8, 16) or the missile's hit (28).
                const GamePlayManager* gpm = GamePlayManager::_Instance;
                const auto* damage = plane->GetComponentInChildren<AeroplaneExplossion>(true);
                if ((gpm && gpm->isExploded) || (damage && damage->isMissileHitMission)) deadFor += Time::deltaTime();
                // The lever gets a second to run down from where it stood.
                if (deadFor > 1.f) powerAfterDeath = std::max(powerAfterDeath, plane->Throttle());
            }
        }
    }
    float lowestHull = 1000.f;
    float deadFor = 0.f;          // game seconds since the engine died
    float powerAfterDeath = 0.f;  // the most throttle the engine gave once it had died
    std::unique_ptr<Engine> eng_;
};

class EmergencyFlight : public MissionRun, public ::testing::WithParamInterface<Row> {
protected:
    using MissionRun::Fly;
    void Fly(const std::string& mode) { Fly(mode, GetParam().mission); }
};

int Stars(const std::string& digits) {
    int n = 0;
    for (char c : digits) n += c == '1';
    return n;
}

}  // namespace

TEST_P(EmergencyFlight, AutopilotWinsWithTwoStarsOrMore) {
    Fly("auto");
    ASSERT_EQ(RunReport::Get("result"), "completed") << "mission " << GetParam().mission;
    const std::string stars = RunReport::Get("stars");
    EXPECT_GE(Stars(stars), 2) << stars;
    EXPECT_EQ(stars[0], '1');
}

TEST_P(EmergencyFlight, ACrashEndsItWithItsReason) {
    Fly("crash");
    const Row& r = GetParam();
    EXPECT_EQ(RunReport::Get("result"), r.crashResult) << "mission " << r.mission;
    if (*r.crashReason) {
        EXPECT_EQ(RunReport::Get("reason"), r.crashReason);
    }
    if (r.mission == 1) {
        EXPECT_EQ(RunReport::Get("restarts"), "1") << "the lesson starts over";
    }
}

// Mission 28 opens with the hull at 40 and one enemy missile on the fighter's tail: it has to
// strike, through the aircraft's own damage path (30 a missile), and the crippled fighter still
// gets its pilot out over the safe zone.
class MissileHitFlight : public MissionRun {};

TEST_F(MissileHitFlight, TheMissileStrikesTheFighterAndTheHullDropsByItsDamage) {
    Fly("auto", 28);
    ASSERT_EQ(RunReport::Get("result"), "completed");
    EXPECT_FLOAT_EQ(lowestHull, 40.f - 30.f) << "the missile missed, or struck more than once";
    EXPECT_GE(Stars(RunReport::Get("stars")), 2);
}

// Once the engine has died no pilot gets power back from it, on the keys or with the stick and
// lever alike, and the dead-stick flight still ends on the ground in one piece.
class DeadEngineFlight : public MissionRun,
                         public ::testing::WithParamInterface<std::tuple<int, const char*>> {};

TEST_P(DeadEngineFlight, NoPowerAfterTheEngineDiesAndStillWon) {
    const auto [mission, mode] = GetParam();
    Fly(mode, mission);
    EXPECT_GT(deadFor, 1.f) << "the engine never died";
    EXPECT_EQ(powerAfterDeath, 0.f);
    ASSERT_EQ(RunReport::Get("result"), "completed") << RunReport::Get("reason");
    EXPECT_GE(Stars(RunReport::Get("stars")), 2);
}

INSTANTIATE_TEST_SUITE_P(Missions, DeadEngineFlight,
                         ::testing::Combine(::testing::Values(8, 16, 28), ::testing::Values("auto", "keys")),
                         [](const ::testing::TestParamInfo<std::tuple<int, const char*>>& p) {
                             return "Mission" + std::to_string(std::get<0>(p.param)) + "_" + std::get<1>(p.param);
                         });

INSTANTIATE_TEST_SUITE_P(Missions, EmergencyFlight, ::testing::ValuesIn(kRows),
                         [](const ::testing::TestParamInfo<Row>& p) {
                             return "Mission" + std::to_string(p.param.mission);
                         });
