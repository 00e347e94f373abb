// Race points count rival passes: one per rival in a row, up to the point's limit; two rivals
// alternating are each counted until the flags are full.
#include <gtest/gtest.h>

#include <vector>

#include "flightscene/RaceCheckedPoint.h"

using namespace contrail;

TEST(RivalPasses, CountsEachRivalOncePerRunUpToTheLimit) {
    const struct {
        const char* what;
        std::vector<int> passes;
        int limit;
        int counted;
    } cases[] = {
        {"three rivals", {1, 2, 3}, 3, 3},
        {"the same rival twice in a row counts once", {1, 1}, 3, 1},
        {"alternating rivals count on every pass", {1, 2, 1, 2}, 3, 3},
        {"a full point takes no more", {1, 2, 3, 1}, 3, 3},
        {"a point that records one rival", {1, 2, 3}, 1, 1},
        {"a limit above three is three", {1, 2, 3, 4}, 5, 3},
        {"a point that records none", {1, 2}, 0, 0},
    };
    for (const auto& c : cases) {
        RivalPasses p;
        int counted = 0;
        for (int r : c.passes) counted += p.Record(r, c.limit) ? 1 : 0;
        EXPECT_EQ(counted, c.counted) << c.what;
        EXPECT_EQ(p.count(), c.counted) << c.what;
        EXPECT_EQ(p.lastEnemy, c.passes.back()) << c.what;
    }
}

TEST(RivalPasses, FlagsFillInOrder) {
    RivalPasses p;
    p.Record(2, 3);
    EXPECT_TRUE(p.flags[0]);
    EXPECT_FALSE(p.flags[1]);
    p.Record(3, 3);
    EXPECT_TRUE(p.flags[1]);
    EXPECT_FALSE(p.flags[2]) << "flag 2 means the third rival pass";
}
