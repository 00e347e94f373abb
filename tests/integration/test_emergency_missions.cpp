// The training and the emergency, passenger and cargo missions flown headless by the autopilot,
// as `contrail --headless --mission N --autopilot [crash]` flies them: each is won with at least
// two stars, and each crash ends it with its reason (the training, which never fails, starts the
// lesson over instead).
#include <gtest/gtest.h>

#include <string>

#include "FlightGameHarness.h"
#include "engine/core/Core.h"
#include "flight/AeroplaneCustomeController.h"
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
    {28, "failed", "Mission Failed"},
};

class EmergencyFlight : public ::testing::TestWithParam<Row> {
protected:
    void TearDown() override {
        harness::ShutDownFlightGame(eng_);
        harness::CloseScratchSave();
    }
    void Fly(const std::string& mode) { Fly(mode, GetParam().mission); }
    void Fly(const std::string& mode, int mission) {
        const Row r{mission, "", ""};
        harness::OpenScratchSave("emergency." + mode + "." + std::to_string(r.mission));
        eng_ = harness::BootFlightGame(mode, [] { missiontable::testing::Reset(); });
        LaunchArgs::Set("mission", std::to_string(r.mission));
        const std::string scene = FirstSceneFromLaunchArgs();
        ASSERT_EQ(scene, "GamePlay");
        SceneManager::LoadScene(scene);
        for (int frame = 0; frame < 36000 && !RunReport::stopRequested(); ++frame) {
            eng_->Step();
            if (auto* plane = FindObjectOfType<AeroplaneCustomeController>()) {
                if (plane->HEALTH < lowestHull) lowestHull = plane->HEALTH;
            }
        }
    }
    float lowestHull = 1000.f;
    std::unique_ptr<Engine> eng_;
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
class MissileHitFlight : public EmergencyFlight {};

TEST_F(MissileHitFlight, TheMissileStrikesTheFighterAndTheHullDropsByItsDamage) {
    Fly("auto", 28);
    ASSERT_EQ(RunReport::Get("result"), "completed");
    EXPECT_FLOAT_EQ(lowestHull, 40.f - 30.f) << "the missile missed, or struck more than once";
    EXPECT_GE(Stars(RunReport::Get("stars")), 2);
}

INSTANTIATE_TEST_SUITE_P(Missions, EmergencyFlight, ::testing::ValuesIn(kRows),
                         [](const ::testing::TestParamInfo<Row>& p) {
                             return "Mission" + std::to_string(p.param.mission);
                         });
