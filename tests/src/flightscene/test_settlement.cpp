// What a won mission pays: base reward, star coins by grade, experience on the first
// completion only, and the pilot level bands the result screen shows.
#include <gtest/gtest.h>

#include <climits>

#include "flightscene/MissionCompleteManager.h"

using contrail::MissionCompleteManager;
using In = MissionCompleteManager::SettlementInput;

namespace {

// A first completion of a grade 2 mission with all three objectives met and none stored. Each test
// changes only the fields it is about, so a change to these values shifts the expected sums
// throughout the settlement tests.
In FirstGrade2() {
    In in;
    in.missionNo = 7;
    in.run = {true, true, true};
    in.recordCounter = 0;
    in.recordObjectives = {false, false, false};
    in.grade = 2;
    in.baseReward = 1200;
    in.xpReward = 400;
    in.wallet = 10000;
    return in;
}

}  // namespace

TEST(Settlement, FirstCompletionPaysBaseAndEveryNewStar) {
    auto s = MissionCompleteManager::Settle(FirstGrade2());
    EXPECT_EQ(s.missionBaseReward, 1200);
    // This total holds the old wallet plus the base reward only; the star coins are counted in
    // walletGain.
    EXPECT_EQ(s.coinsKey, 10000 + 1200);
    EXPECT_EQ(s.baseCoinValue, 1000);
    EXPECT_EQ(s.coinCounter, 3);
    // A star is worth 500 times the grade, here 1000, so the gain is 1200 + 3 * 1000.
    EXPECT_EQ(s.walletGain, 4200);
    EXPECT_EQ(s.xpGain, 400);
    EXPECT_EQ(s.missionCounter, 1);
    EXPECT_EQ(s.objectives, (std::array<bool, 3>{true, true, true}));
}

TEST(Settlement, RepeatPaysAQuarterAndNoStarTwice) {
    In in = FirstGrade2();
    // A counter above zero is what makes this a repeat: the base drops to 1200 / 4 = 300 and no
    // experience is paid.
    in.recordCounter = 1;
    in.recordObjectives = {true, true, true};
    auto s = MissionCompleteManager::Settle(in);
    EXPECT_EQ(s.missionBaseReward, 300);
    EXPECT_EQ(s.coinsKey, 10000 + 300);
    EXPECT_EQ(s.coinCounter, 0);
    EXPECT_EQ(s.walletGain, 300);
    EXPECT_EQ(s.xpGain, 0);
    EXPECT_EQ(s.missionCounter, 2);
}

TEST(Settlement, RepeatKeepsStoredStarsAndPaysOnlyTheNewOne) {
    In in = FirstGrade2();
    in.recordCounter = 3;
    // The run misses the second objective, which is already stored, and meets the third, which is
    // not. The stored set becomes the union of both, and only the third star pays.
    in.run = {true, false, true};
    in.recordObjectives = {true, true, false};
    in.baseReward = 1202;  // a quarter drops the fraction
    auto s = MissionCompleteManager::Settle(in);
    EXPECT_EQ(s.missionBaseReward, 300);
    EXPECT_EQ(s.objectives, (std::array<bool, 3>{true, true, true}));
    EXPECT_EQ(s.newStar, (std::array<bool, 3>{false, false, true}));
    EXPECT_EQ(s.walletGain, 300 + 1000);
}

TEST(Settlement, FirstCompletionWithoutStarsStoresWhatTheRunMet) {
    In in = FirstGrade2();
    in.run = {true, false, false};
    auto s = MissionCompleteManager::Settle(in);
    EXPECT_EQ(s.objectives, (std::array<bool, 3>{true, false, false}));
    // One star met, one star paid: 1200 plus 1000.
    EXPECT_EQ(s.walletGain, 1200 + 1000);
}

TEST(Settlement, GradeOutsideOneToFivePaysNoWalletButStillCounts) {
    // One value on each side of the valid range and a negative one. An invalid grade drops the
    // whole wallet gain, base included, while coinsKey still takes the base reward.
    for (int grade : {0, 6, -1}) {
        In in = FirstGrade2();
        in.grade = grade;
        auto s = MissionCompleteManager::Settle(in);
        EXPECT_FALSE(s.gradeValid) << grade;
        EXPECT_EQ(s.walletGain, 0) << grade;
        EXPECT_EQ(s.coinCounter, 0) << grade;
        EXPECT_EQ(s.missionCounter, 1) << grade;  // the record is still saved
        EXPECT_EQ(s.coinsKey, 10000 + 1200) << grade;
    }
}

TEST(Settlement, StarCoinsScaleWithGrade) {
    for (int grade = 1; grade <= 5; ++grade) {
        In in = FirstGrade2();
        in.grade = grade;
        in.run = {true, false, false};
        // From 1700 at grade 1 to 3700 at grade 5.
        EXPECT_EQ(MissionCompleteManager::Settle(in).walletGain, 1200 + 500 * grade) << grade;
    }
}

TEST(PilotLevels, BandsAndBarFill) {
    struct Case {
        int xp, level;
        float fill;
        const char* label;
    };
    // Mostly pairs on either side of a threshold, which itself already belongs to the next level.
    // The bar divides all experience by the next threshold, not just the part earned within the
    // band, so level 2 begins at 350 / 3500 = 0.1. Level 9 has no next threshold, and its expected
    // fill is the experience itself.
    const Case cases[] = {
        {0, 1, 0.f, "Lv.1"},          {349, 1, 349.f / 350.f, "Lv.1"},
        {350, 2, 350.f / 3500.f, "Lv.2"}, {3499, 2, 3499.f / 3500.f, "Lv.2"},
        {3500, 3, 3500.f / 9900.f, "Lv.3"}, {89899, 8, 89899.f / 89900.f, "Lv.8"},
        {89900, 9, 89900.f, "Lv.9"},   {250000, 9, 250000.f, "Lv.9"},
    };
    for (const Case& c : cases) {
        auto p = MissionCompleteManager::PilotLevelFor(c.xp);
        EXPECT_EQ(p.level, c.level) << c.xp;
        EXPECT_FLOAT_EQ(p.fill, c.fill) << c.xp;
        EXPECT_EQ(p.levelText, c.label) << c.xp;
    }
}

TEST(PilotLevels, LevelUpRewardsAndTexts) {
    // The three arrays run in parallel, one entry for each level from 2 to 8, so entry i belongs
    // to level i + 2. Level 9 is checked on its own below, as it shows fixed texts instead of
    // amounts.
    const int xpAt[] = {350, 3500, 9900, 19500, 32300, 48300, 67500};
    const int coins[] = {5000, 10000, 30000, 60000, 90000, 140000, 200000};
    const int diamonds[] = {1, 1, 2, 2, 3, 3, 3};
    for (int i = 0; i < 7; ++i) {
        auto p = MissionCompleteManager::PilotLevelFor(xpAt[i]);
        EXPECT_EQ(p.level, i + 2);
        EXPECT_EQ(p.rewardCoin, coins[i]);
        EXPECT_EQ(p.rewardDiamond, diamonds[i]);
        EXPECT_EQ(p.coinsText, std::to_string(coins[i]) + " Coins");
        EXPECT_EQ(p.diamondsAnim, "+" + std::to_string(diamonds[i]));
    }
    auto max = MissionCompleteManager::PilotLevelFor(90000);
    EXPECT_EQ(max.coinsText, "Max Level");
    EXPECT_EQ(max.diamondsAnim, "MAX Level");
    EXPECT_EQ(max.levelUpText, "9");
    // Level 1 is where a pilot starts, not a level gained, so it has no reward and no text.
    auto first = MissionCompleteManager::PilotLevelFor(10);
    EXPECT_EQ(first.rewardCoin, 0);
    EXPECT_TRUE(first.coinsText.empty());
}

// Counters and rewards at the edge of what the store holds stop there instead of wrapping.
TEST(Settlement, RewardsAndCountersSaturate) {
    In in = FirstGrade2();
    // Only 100 short of the limit, so adding any larger reward would overflow a plain int sum.
    in.wallet = INT_MAX - 100;
    in.baseReward = INT_MAX;
    in.grade = 5;
    auto s = MissionCompleteManager::Settle(in);
    EXPECT_EQ(s.coinsKey, INT_MAX);
    EXPECT_EQ(s.walletGain, INT_MAX) << "base plus three stars";

    // Now a repeat with the counter already full and all stars stored. The counter must stay put,
    // and the gain is exactly a quarter of the base, which fits without being limited; added to
    // the wallet it still hits the limit.
    in.recordCounter = INT_MAX;
    in.recordObjectives = {true, true, true};
    s = MissionCompleteManager::Settle(in);
    EXPECT_EQ(s.missionCounter, INT_MAX);
    EXPECT_EQ(s.coinsKey, INT_MAX);
    EXPECT_EQ(s.walletGain, INT_MAX / 4);
}
