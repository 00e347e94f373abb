// The shared mechanics of the mission scripts: the clock text, the bank-angle fold, star goals,
// the timing beacon, checkpoint chains and the catalogue table.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Core.h"
#include "flightscene/Checkpoint.h"
#include "missions/MissionScript.h"
#include "missions/MissionTable.h"
#include "missions/TimeFormate.h"
#include "progress/MissionContainer.h"

using namespace contrail;
using namespace engine;

TEST(ClockText, MinutesAndSecondsWithTheLeadingZeroBelowTenMinutes) {
    const struct {
        float seconds;
        const char* text;
    } cases[] = {
        {599.f, "09:59"}, {600.f, "10:00"}, {61.f, "01:01"}, {545.f, "09:05"}, {0.f, "00:00"},
        {760.f, "12:40"}, {59.99f, "00:59"},  // truncated, never rounded up
        {3600.f, "60:00"}, {-3.f, "00:00"},  // a countdown that overshot reads zero
    };
    for (const auto& c : cases) EXPECT_EQ(TimeFormate::secToMinute(c.seconds), c.text) << c.seconds;
}

TEST(BankAngle, FoldAndSignAroundTheHalfTurn) {
    const struct {
        float a, folded, sign;
    } cases[] = {{0, 0, 0}, {45, 45, 45}, {180, 180, 180}, {181, 179, -179}, {300, 60, -60}, {359, 1, -1}};
    for (const auto& c : cases) {
        EXPECT_FLOAT_EQ(bank::Folded(c.a), c.folded) << c.a;
        EXPECT_FLOAT_EQ(bank::Signed(c.a), c.sign) << c.a;
    }
}

TEST(StarGoals, AllStarsOnlyWhenTheCountBecomesEqual) {
    StarGoal all;
    all.total = 3;
    EXPECT_FALSE(all.Take());
    EXPECT_FALSE(all.Take());
    EXPECT_FALSE(all.met);
    EXPECT_TRUE(all.Take());  // the third of three
    EXPECT_TRUE(all.met);
    EXPECT_FALSE(all.Take());  // a fourth pickup does not report again
    EXPECT_TRUE(all.met);

    StarGoal none;  // a scene without stars: the goal cannot be met by counting past it
    none.total = 0;
    EXPECT_FALSE(none.Take());
    EXPECT_FALSE(none.met);
}

TEST(StarGoals, AnyStarOnTheFirstPickup) {
    StarGoal any;
    any.kind = StarGoal::Kind::Any;
    any.total = 5;
    EXPECT_TRUE(any.Take());
    EXPECT_TRUE(any.met);
    EXPECT_FALSE(any.Take());
}

TEST(TimingBeacon, ReleaseWindowsAreStrict) {
    const struct {
        float p;
        bool good, perfect;
    } cases[] = {
        {0.f, true, true},       {16.5f, true, true},    {-16.5f, true, true},
        {16.6f, true, false},    {-16.6f, true, false},  {33.1f, true, false},
        {33.2f, false, false},   {-33.2f, false, false}, {166.f, false, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TimingBeacon::Good(c.p), c.good) << c.p;
        EXPECT_EQ(TimingBeacon::Perfect(c.p), c.perfect) << c.p;
    }
}

TEST(TimingBeacon, SweepsTheBarInTwoRealSecondsAndTurnsBack) {
    TimingBeacon b;
    float t = 0.f;
    EXPECT_FLOAT_EQ(b.Position(t), -166.f);
    for (int i = 0; i < 60; ++i) b.Tick(t, 1.f / 60.f);  // one second: half way
    EXPECT_NEAR(b.Position(t), 0.f, 0.5f);
    for (int i = 0; i < 61; ++i) b.Tick(t, 1.f / 60.f);  // past the end: the ends swap
    EXPECT_FLOAT_EQ(b.min, 166.f);
    EXPECT_FLOAT_EQ(b.max, -166.f);
    EXPECT_NEAR(b.Position(t), 166.f, 0.5f);
    // Two beacons sharing one phase stand at the same place.
    TimingBeacon other = b;
    EXPECT_FLOAT_EQ(other.Position(t), b.Position(t));
}

namespace {
class ChainTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng_ = std::make_unique<Engine>();
        for (int i = 0; i < 3; ++i) {
            GameObject* go = GameObject::Create("Checkpoint " + std::to_string(i + 1));
            chain.points.push_back(go->AddComponent<Checkpoint>());
        }
    }
    void TearDown() override { eng_.reset(); }
    std::unique_ptr<Engine> eng_;
    CheckpointChain chain;
};
}  // namespace

TEST_F(ChainTest, InOrderPassesCountAndTheLastEndsTheChain) {
    chain.ShowOnlyFirst();
    EXPECT_TRUE(chain.points[0]->gameObject()->activeSelf());
    EXPECT_FALSE(chain.points[1]->gameObject()->activeSelf());
    for (int i = 0; i < 3; ++i) {
        chain.points[static_cast<size_t>(i)]->isChecked = true;
        EXPECT_TRUE(chain.Pass()) << i;
        chain.Activate(chain.passed);
    }
    EXPECT_TRUE(chain.done());
    EXPECT_TRUE(chain.points[2]->gameObject()->activeSelf());
}

TEST_F(ChainTest, ACheckpointPassedOutOfOrderIsRefused) {
    // The second ring flown before the first: the one at the current position is not passed.
    chain.points[1]->isChecked = true;
    EXPECT_FALSE(chain.InOrder());
    EXPECT_FALSE(chain.Pass());
    EXPECT_EQ(chain.passed, 0);
    chain.points[0]->isChecked = true;
    EXPECT_TRUE(chain.Pass());
    EXPECT_TRUE(chain.Pass());  // the second was already passed: now it is its turn
    EXPECT_EQ(chain.passed, 2);
    EXPECT_FALSE(chain.Pass());  // the third has not been flown
}

TEST(MissionTable, IndexGradeAndKindsOfAllThirtyMissions) {
    const auto& rows = missiontable::Rows();
    const auto catalogue = MissionContainer::DefaultCatalogue();
    ASSERT_GE(catalogue.size(), 30u);
    for (int n = 1; n <= 30; ++n) {
        const missiontable::Row& r = rows[static_cast<size_t>(n - 1)];
        EXPECT_EQ(r.number, n);
        EXPECT_EQ(missiontable::IndexOf(n), n - 1);
        EXPECT_EQ(missiontable::GradeOf(n), (n - 1) / 6 + 1);
        // The catalogue's own record agrees on the grade and the kinds of aircraft.
        const MissionsObjectConfig& rec = catalogue[static_cast<size_t>(n - 1)];
        EXPECT_EQ(rec.grade, missiontable::GradeOf(n)) << n;
        EXPECT_EQ(rec.m_SinglePistonWater, r.kinds.water) << n;
        EXPECT_EQ(rec.m_Passenger, r.kinds.passenger) << n;
        EXPECT_EQ(rec.m_Cargo, r.kinds.cargo) << n;
        EXPECT_EQ(rec.m_Fighter, r.kinds.fighter) << n;
        EXPECT_EQ(rec.m_Stunt, r.kinds.stunt) << n;
        EXPECT_EQ(rec.m_SinglePistonLand, r.kinds.land) << n;
    }
    EXPECT_EQ(missiontable::GradeOf(6), 1);
    EXPECT_EQ(missiontable::GradeOf(7), 2);
    EXPECT_EQ(missiontable::GradeOf(30), 5);
    EXPECT_EQ(missiontable::Find(15)->script, "Mission7");
    EXPECT_EQ(missiontable::Find(0), nullptr);
    EXPECT_EQ(missiontable::Find(31), nullptr);
}
