/*
 * Checks the player's wallet and progression figures: coins and stamina with their clamps, stamina
 * that refills with time, pilot levels and reward tables. The wallet is a single shared object
 * with a cache in front of PlayerPrefs, so tests change it through its methods, write the store
 * directly to get behind the cache, or call Restart to empty it. Refill tests move the fixture's
 * clock, now, by hand and then call UpdateRefill, which turns elapsed seconds into stamina. Reward
 * tables are filled from an arithmetic progression at the first engine step, and their total is
 * compared with the pilot level thresholds.
 */
#include <chrono>
#include <climits>
#include <ostream>
#include <string>

#include "ProgressFixture.h"
#include "engine/core/GameObject.h"
#include "progress/BaseRewardsManager.h"
#include "progress/DirectPrefs.h"
#include "progress/GameClock.h"
#include "progress/PilotLevels.h"
#include "progress/XPManager.h"

using contrail::BrawnManager;
using contrail::GameClock;
using engine::PlayerPrefs;
using namespace std::chrono_literals;

namespace {

using Wallet = progress_test::ProgressTest;

TEST_F(Wallet, WritesGoThroughAndSurviveARestart) {
    auto& b = BrawnManager::Instance();
    b.SetCoins(1200);
    b.AddCoins(300);
    b.DelCoins(2000);  // no balance check here: callers compare first
    b.SetBrawns(7);
    b.AddBrawns(3);
    Restart(false);
    // Reads the field itself, and before Coins(), because the getter reloads an empty cache from
    // the store and would hide whether the restart cleared it.
    EXPECT_EQ(b.coins, 0) << "the restart should have emptied the cache";
    // 1200 + 300 - 2000 gives -500, so a balance below zero is stored and read back as it is, not
    // clamped to 0.
    EXPECT_EQ(b.Coins(), -500);
    EXPECT_EQ(b.Brawns(), 10);
}

TEST_F(Wallet, AnEmptyWalletIsReadFromTheStoreEachTime) {
    auto& b = BrawnManager::Instance();
    // A balance of 0 also means "not cached yet", which is why the value written directly below is
    // picked up by the next read, while the 250 then held hides the 999.
    EXPECT_EQ(b.Coins(), 0);
    // Someone writes the key directly; with a cache of 0 the wallet sees it.
    PlayerPrefs::SetInt("New_OrvantaCoins", 250);
    EXPECT_EQ(b.Coins(), 250);
    // A cached non-zero value is not re-read.
    PlayerPrefs::SetInt("New_OrvantaCoins", 999);
    EXPECT_EQ(b.Coins(), 250);
}

TEST_F(Wallet, CountersSaturateInsteadOfWrapping) {
    auto& b = BrawnManager::Instance();
    b.SetCoins(INT_MAX - 10);
    // The plain sum would pass INT_MAX, and signed overflow is undefined in C++, so the limit has
    // to be applied without first computing that sum in an int.
    b.AddCoins(200000);
    EXPECT_EQ(b.Coins(), INT_MAX);
    b.SetBrawns(INT_MAX);
    b.AddBrawns(2);
    EXPECT_EQ(b.Brawns(), INT_MAX);
}

// One call of AddBrawnByTime: stamina before, points offered, stamina after. The expected value is
// the sum limited to 10, but never less than the starting stamina, so 9 plus 2 gives 10 while 12
// plus 2 stays 12.
struct TimeRefill {
    int stamina;
    int amount;
    int expected;
};

// GoogleTest finds this overload by argument-dependent lookup, so it must stay in the same
// namespace as TimeRefill for failures to show readable values.
void PrintTo(const TimeRefill& c, std::ostream* os) {
    *os << c.stamina << "_plus_" << c.amount;
}

// Uses WithParamInterface and not TestWithParam, because the fixture already brings the Test base
// class and a second one would make it ambiguous.
class StaminaByTime : public progress_test::ProgressTest,
                      public ::testing::WithParamInterface<TimeRefill> {};

TEST_P(StaminaByTime, StopsAtTheCapAndNeverTakesAway) {
    auto& b = BrawnManager::Instance();
    b.SetBrawns(GetParam().stamina);
    b.AddBrawnByTime(GetParam().amount);
    EXPECT_EQ(b.Brawns(), GetParam().expected);
}

// The INT_MAX row makes stamina plus amount too large for an int, so the cap must hold even where
// a simple addition would overflow.
INSTANTIATE_TEST_SUITE_P(Cases, StaminaByTime,
                         ::testing::Values(TimeRefill{0, 3, 3}, TimeRefill{7, 3, 10},
                                           TimeRefill{9, 2, 10}, TimeRefill{10, 1, 10},
                                           TimeRefill{12, 2, 12}, TimeRefill{5, 0, 5},
                                           TimeRefill{5, INT_MAX, 10}));

TEST_F(Wallet, RewardsLiftStaminaAboveTheCap) {
    auto& b = BrawnManager::Instance();
    b.SetBrawns(10);
    // AddBrawns is the reward path and ignores the cap that AddBrawnByTime keeps. Above the cap
    // the text still shows the true count, and no refill countdown is offered.
    b.AddBrawns(3);
    EXPECT_EQ(b.Brawns(), 13);
    EXPECT_EQ(b.StaminaText(), "13/10");
    EXPECT_FALSE(b.ShowRefillTimer());
}

struct RefillCase {
    int stamina;
    int secondsSinceRefill;
    int expectedStamina;
    bool clockRestarts;
};

void PrintTo(const RefillCase& c, std::ostream* os) {
    *os << c.stamina << "_after_" << c.secondsSinceRefill << "s";
}

class StaminaRefill : public progress_test::ProgressTest,
                      public ::testing::WithParamInterface<RefillCase> {};

// Sets the refill time to now, moves the clock, then runs one refill. The order matters: advancing
// now before SetBrawnsTime would leave an elapsed time of zero.
TEST_P(StaminaRefill, WholeIntervalsBecomeStaminaAndTheRestIsDropped) {
    auto& b = BrawnManager::Instance();
    const RefillCase& c = GetParam();
    b.SetBrawns(c.stamina);
    b.SetBrawnsTime(GameClock::FormatLocal(now));
    now += std::chrono::seconds(c.secondsSinceRefill);
    auto tick = b.UpdateRefill();
    EXPECT_EQ(b.Brawns(), c.expectedStamina);
    EXPECT_DOUBLE_EQ(tick.elapsedSeconds, c.secondsSinceRefill);
    EXPECT_EQ(tick.refilled, c.clockRestarts);
    const auto stored = GameClock::ParseLocal(PlayerPrefs::GetString("BrawnsTime"));
    // An assertion and not an expectation, because both branches below dereference the optional.
    ASSERT_TRUE(stored.has_value());
    if (c.clockRestarts) {
        EXPECT_EQ(*stored, now) << "the refill time becomes now";
        EXPECT_EQ(b.nextGetBrawnsTime.count(), 0.0);
    } else {
        // Too short a wait must leave the stored time untouched. If each call moved it to now,
        // frequent calls would keep the elapsed time near zero and no point would ever be earned.
        EXPECT_EQ(*stored, now - std::chrono::seconds(c.secondsSinceRefill));
        EXPECT_DOUBLE_EQ(b.nextGetBrawnsTime.count(), c.secondsSinceRefill);
    }
}

// An interval is 300 s and the wait must exceed it. 899 s holds two whole intervals, so 3 becomes
// 5; 86400 s holds 288, and the cap cuts that to 10.
INSTANTIATE_TEST_SUITE_P(
    Figures, StaminaRefill,
    ::testing::Values(RefillCase{9, 650, 10, true},   // two points, capped at 10
                      RefillCase{12, 650, 12, true},  // above the cap: unchanged
                      RefillCase{3, 299, 3, false},   // not yet
                      RefillCase{3, 300, 3, false},   // exactly one interval: not more than it
                      RefillCase{3, 301, 4, true},    // one point, the extra second lost
                      RefillCase{3, 899, 5, true},    // two points, 299 s lost
                      RefillCase{0, 86400, 10, true}));

TEST_F(Wallet, TheSecondBeyondTheIntervalIsLost) {
    auto& b = BrawnManager::Instance();
    b.SetBrawns(3);
    b.SetBrawnsTime(GameClock::FormatLocal(now));
    // 301 s earns one point, 3 to 4, and restarts the clock. The next 299 s are too few, and 2 s
    // more make 301 since that restart, so 4 becomes 5.
    now += 301s;
    b.UpdateRefill();
    now += 299s;  // 600 s since the first refill time, but only 299 since the restart
    b.UpdateRefill();
    EXPECT_EQ(b.Brawns(), 4);
    now += 2s;
    b.UpdateRefill();
    EXPECT_EQ(b.Brawns(), 5);
}

TEST_F(Wallet, AnUnreadableRefillTimeCountsAsNowAndIsRewritten) {
    auto& b = BrawnManager::Instance();
    // Covers empty text, plain words, month 13, 30 February, missing seconds and offset, an offset
    // without its colon, and bytes that are not valid UTF-8.
    for (const char* bad :
         {"", "yesterday", "2024-13-01 00:00:00 +00:00", "2024-02-30 10:00:00 +00:00",
          "2024-05-01 10:00", "2024-05-01 10:00:00 +0200", "\xFF\xFE"}) {
        b.SetBrawns(2);
        PlayerPrefs::SetString("BrawnsTime", bad);
        // The bad text goes into the store behind the wallet, so Reload must come before
        // UpdateRefill for it to be seen.
        b.Reload();
        auto tick = b.UpdateRefill();
        EXPECT_EQ(b.Brawns(), 2) << bad;
        EXPECT_TRUE(tick.refilled) << bad;
        // An optional compared with a plain value is unequal when empty, so this line also fails
        // if the rewritten time cannot be parsed.
        EXPECT_EQ(GameClock::ParseLocal(PlayerPrefs::GetString("BrawnsTime")), now) << bad;
        EXPECT_FALSE(PlayerPrefs::hasUnsavedChanges()) << bad;
    }
}

TEST_F(Wallet, ARefillTimeInTheFutureRestartsTheClockInsteadOfStallingIt) {
    auto& b = BrawnManager::Instance();
    b.SetBrawns(2);
    // Counting from this time would give a negative wait for two days, so the first update moves
    // it back to now without granting a point; 301 s later a normal refill works again.
    b.SetBrawnsTime(GameClock::FormatLocal(now + 48h));  // the device clock was set back
    b.UpdateRefill();
    EXPECT_EQ(b.Brawns(), 2);
    EXPECT_EQ(GameClock::ParseLocal(b.GetBrawnsTime()), now);
    now += 301s;
    b.UpdateRefill();
    EXPECT_EQ(b.Brawns(), 3);
}

TEST_F(Wallet, TheFirstMainPanelFillsStaminaOnce) {
    auto& b = BrawnManager::Instance();
    EXPECT_TRUE(b.RunFirstPanelSetup());
    EXPECT_EQ(b.Brawns(), 10);
    EXPECT_EQ(b.StaminaText(), "10/10");
    EXPECT_FALSE(b.ShowRefillTimer());
    EXPECT_EQ(GameClock::ParseLocal(b.GetBrawnsTime()), now);
    EXPECT_TRUE(contrail::DirectPrefs::GetFirstDovraDone());
    b.SetBrawns(4);
    // The first call leaves a stored flag, and with it set the second call returns false and keeps
    // the 4 instead of filling up to 10 again.
    EXPECT_FALSE(b.RunFirstPanelSetup());
    EXPECT_EQ(b.Brawns(), 4);
}

TEST_F(Wallet, PlayCostsOnePointAndNeedsOne) {
    auto& b = BrawnManager::Instance();
    b.SetBrawns(1);
    EXPECT_TRUE(b.TrySpendBrawn());
    EXPECT_EQ(b.Brawns(), 0);
    EXPECT_FALSE(b.TrySpendBrawn());
    EXPECT_EQ(b.Brawns(), 0);
    // Spending needs at least one point, not merely a non-zero count, so -2 is refused and left
    // alone.
    b.SetBrawns(-2);
    EXPECT_FALSE(b.TrySpendBrawn());
    EXPECT_EQ(b.Brawns(), -2);
    EXPECT_TRUE(b.ShowRefillTimer());
}

TEST(RefillTimer, ShowsMinutesAndSecondsWithoutLeadingZeros) {
    // Fractions are cut, not rounded: 247.9 becomes 247, which is 4 * 60 + 7, and 59.99 stays
    // 0:59. Negative time shows as 0:0.
    EXPECT_EQ(BrawnManager::RefillTimerText(247.9), "4:7");
    EXPECT_EQ(BrawnManager::RefillTimerText(0), "0:0");
    EXPECT_EQ(BrawnManager::RefillTimerText(59.99), "0:59");
    EXPECT_EQ(BrawnManager::RefillTimerText(600), "10:0");
    EXPECT_EQ(BrawnManager::RefillTimerText(-3), "0:0");
}

TEST(RefillTimeText, ReadsBackToTheSameInstantInAnyZone) {
    // This instant is 10:40:00 UTC on 2024-05-01. 12:40 at +02:00 and 05:10 at -05:30 both
    // subtract their offset to reach it.
    const GameClock::TimePoint t{std::chrono::seconds(1714560000)};
    const std::string text = GameClock::FormatLocal(t);
    EXPECT_EQ(GameClock::ParseLocal(text), t) << text;
    // The stored offset, not the reader's zone, decides the instant.
    EXPECT_EQ(GameClock::ParseLocal("2024-05-01 12:40:00 +02:00"),
              GameClock::TimePoint(std::chrono::seconds(1714560000)));
    EXPECT_EQ(GameClock::ParseLocal("2024-05-01 05:10:00 -05:30"),
              GameClock::TimePoint(std::chrono::seconds(1714560000)));
    EXPECT_EQ(GameClock::ParseLocal("2024-02-29 00:00:00 +00:00"),
              GameClock::TimePoint(std::chrono::seconds(1709164800)));
    EXPECT_FALSE(GameClock::ParseLocal("2023-02-29 00:00:00 +00:00").has_value());
    EXPECT_FALSE(GameClock::ParseLocal("2024-05-01 12:40:00 +02:00 trailing").has_value());
}

// ---- pilot levels ----

struct Band {
    int xp;
    const char* label;
    const char* progress;
};

void PrintTo(const Band& b, std::ostream* os) {
    *os << b.xp << "_xp";
}

class PilotLevelBands : public ::testing::TestWithParam<Band> {};

TEST_P(PilotLevelBands, LabelAndBar) {
    EXPECT_EQ(contrail::PilotLevelFor(GetParam().xp).label, GetParam().label) << GetParam().xp;
    EXPECT_EQ(contrail::PilotLevelProgressText(GetParam().xp), GetParam().progress);
}

// A threshold belongs to the level it opens: 349 is still Lv.1 and 350 is Lv.2. The text shows
// total points over the next threshold, not points gained inside the level.
INSTANTIATE_TEST_SUITE_P(
    Edges, PilotLevelBands,
    ::testing::Values(Band{0, "Lv.1", "0/350"}, Band{349, "Lv.1", "349/350"},
                      Band{350, "Lv.2", "350/3500"}, Band{3499, "Lv.2", "3499/3500"},
                      Band{3500, "Lv.3", "3500/9900"}, Band{9900, "Lv.4", "9900/19500"},
                      Band{19500, "Lv.5", "19500/32300"}, Band{32300, "Lv.6", "32300/48300"},
                      Band{48300, "Lv.7", "48300/67500"}, Band{67500, "Lv.8", "67500/89900"},
                      Band{89899, "Lv.8", "89899/89900"}, Band{89900, "Lv.9", "MAXED OUT"},
                      Band{INT_MAX, "Lv.9", "MAXED OUT"}, Band{-40, "Lv.1", "-40/350"}));

TEST(PilotLevels, BarFillAndLevelUpRewards) {
    EXPECT_FLOAT_EQ(contrail::PilotLevelBarFill(175), 0.5f);
    // The fill is total over next threshold, so reaching Lv.2 drops the bar from nearly full to
    // 350/3500, a tenth. Negative points give 0 here, although the text shows them unchanged.
    EXPECT_FLOAT_EQ(contrail::PilotLevelBarFill(350), 0.1f);
    EXPECT_FLOAT_EQ(contrail::PilotLevelBarFill(89900), 1.f);
    EXPECT_FLOAT_EQ(contrail::PilotLevelBarFill(-5), 0.f);
    const auto& lv2 = contrail::PilotLevelFor(350);
    EXPECT_EQ(lv2.rewardCoins, 5000);
    EXPECT_EQ(lv2.rewardGold, 1);
    const auto& lv8 = contrail::PilotLevelFor(67500);
    EXPECT_EQ(lv8.rewardCoins, 200000);
    EXPECT_EQ(lv8.rewardGold, 3);
    EXPECT_EQ(contrail::PilotLevelFor(0).rewardCoins, 0);
    EXPECT_EQ(contrail::PilotLevelTable().size(), 9u);
}

// ---- reward tables ----

TEST_F(Wallet, RewardTablesFillByTheProgressionWhenTheyStart) {
    engine::Engine eng;
    auto* go = engine::GameObject::Create("Rewards");
    auto* xp = go->AddComponent<contrail::XPManager>();
    auto* coins = go->AddComponent<contrail::BaseRewardsManager>();
    EXPECT_EQ(contrail::XPManager::instance, xp);
    EXPECT_EQ(contrail::BaseRewardsManager::instance, coins);
    xp->Levels[5] = -1;  // whatever the scene left there is overwritten
    // The instance pointers are already set after AddComponent, but the tables are filled only in
    // this step.
    eng.Step();
    ASSERT_EQ(xp->Levels.size(), 31u);
    ASSERT_EQ(coins->Levels.size(), 31u);
    EXPECT_EQ(xp->Levels[0], 100);
    EXPECT_EQ(coins->Levels[0], coins->m_aNull);
    for (size_t i = 1; i < 31; ++i) {
        const int n = static_cast<int>(i);
        EXPECT_EQ(xp->a[i], xp->baseValueA + (n - 1) * xp->commonDifference);
        // Closed form of the start value plus a[1] to a[n]. n * (n - 1) is even, so dividing by 2
        // loses nothing as long as the multiplication comes first.
        EXPECT_EQ(xp->Levels[i], 100 + n * xp->baseValueA + xp->commonDifference * n * (n - 1) / 2)
            << i;
        EXPECT_EQ(coins->Levels[i], coins->m_aNull + n * coins->baseValueA +
                                        coins->commonDifference * n * (n - 1) / 2)
            << i;
    }
    // A first grade-1 mission pays a few hundred coins, a grade-5 one several thousand.
    EXPECT_GE(coins->Levels[0], 200);
    EXPECT_LE(coins->Levels[5], 999);
    for (int i = 24; i <= 29; ++i) EXPECT_GE(coins->Levels[i], 3000) << i;
    // Every first completion together reaches the top pilot level, and not much sooner.
    int total = 0;
    for (int v : xp->Levels) total += v;
    EXPECT_EQ(contrail::PilotLevelFor(total).level, 9);
    // Without the last two entries the sum must fall short of the 89900 that opens level 9.
    EXPECT_LT(contrail::PilotLevelFor(total - xp->Levels[30] - xp->Levels[29]).level, 9);
}

TEST(RewardTables, ALengthChangedOnTheComponentIsHonoured) {
    contrail::BaseRewardsManager rewards;
    rewards.Levels.assign(40, 7);
    rewards.FillLevels();
    ASSERT_EQ(rewards.a.size(), 40u);
    // FillLevels takes its length from Levels, not a fixed 31: 300 + 1950 + 7410 = 9660 for entry
    // 39. With no entries it must not write the first one either.
    EXPECT_EQ(rewards.Levels[39], 300 + 39 * 50 + 10 * 39 * 38 / 2);
    rewards.Levels.clear();
    rewards.FillLevels();
    EXPECT_TRUE(rewards.a.empty());
}

}  // namespace
