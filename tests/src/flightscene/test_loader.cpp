// The game manager's pure rules: scene numbers to build positions, the automatic graphics
// level and the grade page the menu opens on after a flight.
#include <gtest/gtest.h>

#include "flightscene/GameManager.h"

using contrail::GameManager;

TEST(Loader, SceneNumbersMapToTheNextPositionExceptTheFlightReload) {
    EXPECT_EQ(GameManager::ScenePositionFor(1), 2);  // main menu
    EXPECT_EQ(GameManager::ScenePositionFor(2), 3);  // flight from the menu
    EXPECT_EQ(GameManager::ScenePositionFor(3), 3);  // the flight reloads itself
    EXPECT_EQ(GameManager::ScenePositionFor(0), 1);
}

TEST(GraphicsLevel, MemoryBands) {
    struct Case {
        int mb, stored, level;
    };
    // High 1000, ultra-high 2000, ultra-high ram 3000.
    const Case cases[] = {{999, 2, 0}, {1000, 0, 1}, {1999, 0, 1}, {2000, 1, 1},
                          {2000, 0, 0}, {3000, 1, 1}, {3001, 0, 2}};
    for (const Case& c : cases)
        EXPECT_EQ(GameManager::AutoGraphicLevel(c.mb, 1000, 2000, 3000, c.stored), c.level) << c.mb;
    // With the ultra-high threshold below 2000, exactly 2000 is ultra-high.
    EXPECT_EQ(GameManager::AutoGraphicLevel(2000, 1000, 2000, 1500, 0), 2);
}

TEST(GradePage, ReturnFromAFlight) {
    struct Case {
        int g, last;
        bool next;
        int page;
        bool advance;
    };
    const Case cases[] = {
        {0, 5, true, 1, true},   {3, 5, true, 4, true},  {2, 5, false, 2, false},
        {4, 2, false, 4, false}, {4, 2, true, 4, false}, {1, 0, true, 1, false},
        {4, 5, true, -1, false}, {4, 5, false, -1, false},
    };
    for (const Case& c : cases) {
        auto r = GameManager::ChooseGradePage(c.g, c.last, c.next);
        EXPECT_EQ(r.page, c.page) << c.g << "/" << c.last << "/" << c.next;
        EXPECT_EQ(r.advance, c.advance) << c.g << "/" << c.last << "/" << c.next;
    }
}
