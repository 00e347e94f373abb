// The frame's own behaviour in a running mission: hub events reach the handlers and go when the
// mission ends, one report per mission, delayed reports on game time, slow motion on real time,
// hints with their time scales, double speed clearing an objective for good.
#include <gtest/gtest.h>

#include "MissionRig.h"
#include "missions/MissionScript.h"

using namespace contrail;
using namespace engine;

namespace {

class Probe : public MissionScript {
public:
    bool first = true, second = true, third = false;
    int stars = 0;
    unsigned hubEvents() const override { return StarTake | Speed2x; }
    void OnStarTake() override { ++stars; }
    void OnSpeed2x() override { second = false; }  // double speed is forbidden here
};

class FrameTest : public contrail::testing::MissionRig {
protected:
    void SetUp() override {
        MissionRig::SetUp();
        probe = Build<Probe>(8, [](GameObject& go) { return go.AddComponent<Probe>(); });
        gpm->DescriptionAccept();
    }
    Probe* probe = nullptr;
};

}  // namespace

TEST_F(FrameTest, HubEventsReachTheScriptUntilItIsSwitchedOff) {
    Events::_Instance->_starTake.Raise();
    EXPECT_EQ(probe->stars, 1);
    missionObject->SetActive(false);
    Events::_Instance->_starTake.Raise();
    EXPECT_EQ(probe->stars, 1);
    EXPECT_EQ(Events::_Instance->_starTake.Count(), 0);
}

TEST_F(FrameTest, DoubleSpeedClearsTheObjectiveForGood) {
    Events::_Instance->_speed2xDelegate.Raise();
    EXPECT_FALSE(probe->second);
    probe->second = false;
    Events::_Instance->_speed2xDelegate.Raise();  // a second press does not restore it
    EXPECT_FALSE(probe->second);
}

TEST_F(FrameTest, OnlyTheFirstReportCounts) {
    EXPECT_TRUE(probe->Report(true, true, false));
    EXPECT_TRUE(probe->isMissionFailed);
    EXPECT_FALSE(probe->Report(true, true, true));
    Frames(2);
    EXPECT_EQ(complete->missionNumber, 7);
    EXPECT_TRUE(complete->isStar2);
    EXPECT_FALSE(complete->isStar3);
}

TEST_F(FrameTest, NoReportAfterAFailure) {
    probe->MissionFailed();
    EXPECT_TRUE(probe->isMissionFailed);
    EXPECT_FALSE(probe->Report(true, true, true));
}

TEST_F(FrameTest, DelayedReportWaitsGameTimeAndEvaluatesAtTheEnd) {
    // Variant (a): objective 1 now, the star goal read when the wait is over.
    probe->third = false;
    probe->DelayedReport(2.f, [this] { probe->third = probe->stars >= 1; },
                         [this] { return std::array<bool, 3>{probe->first, probe->second, probe->third}; });
    Frames(60);
    Events::_Instance->_starTake.Raise();  // a star picked up during the wait still counts
    Time::setTimeScale(0.f);  // a freeze stops the wait
    Frames(300);
    EXPECT_FALSE(probe->isMissionFailed);
    Time::setTimeScale(1.f);
    Frames(62);
    EXPECT_TRUE(probe->isMissionFailed);
    Frames(2);
    EXPECT_TRUE(complete->isStar3);
}

TEST_F(FrameTest, SlowMotionRunsOnRealTime) {
    probe->SlowMotion(1.5f);
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.1f);
    Frames(80);  // 1.33 s of real time
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.1f);
    Frames(12);
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.f);
}

TEST_F(FrameTest, HintsSlowTheGameUnlessPausedWhenTheMissionSaysSo) {
    GameObject* hint = GameObject::Create("Hint");
    hint->SetActive(false);
    probe->ShowHint(hint, 0.05f);
    EXPECT_TRUE(hint->activeSelf());
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.05f);
    probe->HideHint(hint);
    EXPECT_FALSE(hint->activeSelf());
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.f);

    gpm->isPause = true;
    Time::setTimeScale(0.f);  // the pause screen's freeze
    probe->ShowHint(hint, 0.2f, true);
    EXPECT_TRUE(hint->activeSelf());
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.f);  // the pause keeps its freeze
    probe->ShowHint(hint, 0.2f, false);
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.2f);
}

TEST_F(FrameTest, HealthIsTheFlightModelsAndStaysInRange) {
    ASSERT_NE(plane, nullptr);
    probe->SetHealth(42.f);
    EXPECT_FLOAT_EQ(plane->HEALTH, 42.f);
    EXPECT_FLOAT_EQ(probe->Health(), 42.f);
    probe->SetHealth(140.f);
    EXPECT_FLOAT_EQ(probe->Health(), 100.f);
    probe->SetHealth(-5.f);
    EXPECT_FLOAT_EQ(probe->Health(), 0.f);
}
