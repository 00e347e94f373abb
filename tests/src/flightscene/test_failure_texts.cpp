// The failed screen's explanation: which text wins when several causes apply, and which
// aircraft it recommends.
#include <gtest/gtest.h>

#include "flightscene/MissionFailedManager.h"

using contrail::MissionFailedManager;
using Crash = MissionFailedManager::Crash;
using Texts = MissionFailedManager::Texts;

namespace {

// Calls the static rules of the failed screen directly, with no engine running. This pair is
// handed in as the screen's current texts, so getting its heading back means that no rule replaced
// them. The text tests fill in a Crash flag by flag and compare the chosen heading or text, while
// the recommendation tests pass category flags and an ownership flag and check the aircraft number
// and whether the screen closes up.
const Texts kScreen{"screen text", "screen heading"};

Crash Retractable() {
    Crash c;
    c.hasGroundSensor = true;
    c.retractableGear = true;
    return c;
}

}  // namespace

TEST(FailTexts, RulesInOrderLaterTextsWin) {
    struct Case {
        const char* name;
        Crash crash;
        const char* heading;
    };
    // Each row stores its own copy of the crash, so a block can change one flag and push again
    // without disturbing earlier rows.
    std::vector<Case> cases;
    {
        Crash c = Retractable();
        c.gearOn = false;
        c.landOnRunway = true;
        cases.push_back({"gear up on the runway", c, "Gears OFF"});
        c.landOnGround = true;
        cases.push_back({"gear up on the runway and the ground", c, "Crashed!"});
    }
    {
        Crash c = Retractable();
        c.gearOn = true;
        c.landOnRunway = true;
        cases.push_back({"gear down on the runway", c, "Crashed!"});
    }
    {
        // With retractable gear the later rule wins: the timer beats health, and clearing the
        // timer lets the health heading through.
        Crash c = Retractable();
        c.gearOn = true;
        c.healthEmpty = true;
        c.timerOver = true;
        cases.push_back({"health and timer both", c, "Time Over"});
        c.timerOver = false;
        cases.push_back({"health only", c, "No Health"});
    }
    {
        Crash c = Retractable();
        c.gearOn = false;
        cases.push_back({"gear up in the air", c, "screen heading"});
    }
    {
        // The retractable flag stays at its default here. A timer that has run out gives
        // "Crashed!" and not "Time Over", and adding a brake failure brings back the screen's own
        // heading.
        Crash c;
        c.hasGroundSensor = true;
        c.landOnRunway = true;
        cases.push_back({"fixed gear on the runway keeps the screen", c, "screen heading"});
        c.landOnRunway = false;
        c.timerOver = true;
        cases.push_back({"fixed gear elsewhere stops at the crash", c, "Crashed!"});
        c.brakeFailed = true;
        cases.push_back({"fixed gear braking keeps the screen", c, "screen heading"});
    }
    {
        // Without a ground sensor the first cause wins instead: braking and then health each beat
        // a timer that is still set, and the timer's heading appears once both are cleared.
        Crash c;
        c.hasGroundSensor = false;
        c.brakeFailed = true;
        c.timerOver = true;
        cases.push_back({"no sensor, braking stops", c, "Braking Error"});
        c.brakeFailed = false;
        c.healthEmpty = true;
        cases.push_back({"no sensor, health stops", c, "No Health"});
        c.healthEmpty = false;
        cases.push_back({"no sensor, timer", c, "Time Over"});
        c.timerOver = false;
        cases.push_back({"no sensor, nothing", c, "screen heading"});
    }
    for (const Case& k : cases)
        EXPECT_EQ(MissionFailedManager::ChooseFailTexts(k.crash, kScreen).heading, k.heading)
            << k.name;
}

TEST(FailTexts, ExactTextsWithTheirTrailingBlanks) {
    // The same crash collects causes without clearing the runway contact, so each new text has to
    // displace the one before: gear, ground distance, health, timer. The blanks at the end of the
    // last two are part of the expected strings.
    Crash c = Retractable();
    c.gearOn = false;
    c.landOnRunway = true;
    EXPECT_EQ(MissionFailedManager::ChooseFailTexts(c, kScreen).text,
              "Pilot you forgot to turn on the Gears!");
    c.gearOn = true;
    EXPECT_EQ(MissionFailedManager::ChooseFailTexts(c, kScreen).text,
              "Pilot keep a significant distance from the ground!");
    c.healthEmpty = true;
    EXPECT_EQ(MissionFailedManager::ChooseFailTexts(c, kScreen).text,
              "Pilot keep a check health bar! ");
    c.timerOver = true;
    EXPECT_EQ(MissionFailedManager::ChooseFailTexts(c, kScreen).text,
              "Pilot keep a check Timer to complete the mission! ");
    Crash b;
    b.brakeFailed = true;
    EXPECT_EQ(MissionFailedManager::ChooseFailTexts(b, kScreen).text,
              "Pilot do not apply brakes in high speed!");
}

TEST(Recommendation, FirstCategoryFlagPicksTheAircraft) {
    struct Case {
        bool water, passenger, cargo, stunt, fighter;
        int aircraft;
    };
    // Each row drops the leading flag of the row before, which shows the priority: water gives 9,
    // then passenger 4, cargo 15, stunt 11 and fighter 16, with -1 when no flag is set.
    const Case cases[] = {
        {true, true, true, true, true, 9},   {false, true, true, true, true, 4},
        {false, false, true, true, true, 15}, {false, false, false, true, true, 11},
        {false, false, false, false, true, 16}, {false, false, false, false, false, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MissionFailedManager::RecommendedAircraftFor(c.water, c.passenger, c.cargo,
                                                               c.stunt, c.fighter),
                  c.aircraft);
}

TEST(Recommendation, LockedAircraftKeepsThePictureOwnedOneIsDropped) {
    auto locked = MissionFailedManager::Recommend(5, true, false, false, false, false, false);
    EXPECT_EQ(locked.aircraft, 9);
    EXPECT_FALSE(locked.relayout);
    auto owned = MissionFailedManager::Recommend(5, true, false, false, false, false, true);
    EXPECT_TRUE(owned.relayout);
}

TEST(Recommendation, MissionsWithoutARecommendationAndRecordsWithoutCategories) {
    // Water and passenger are both set, yet the result is -1, so these mission numbers override
    // the categories.
    for (int m : {2, 9, 25}) {
        auto r = MissionFailedManager::Recommend(m, true, true, false, false, false, false);
        EXPECT_TRUE(r.relayout) << m;
        EXPECT_EQ(r.aircraft, -1) << m;
    }
    // An aircraft of -1 does not by itself mean closing up: with no category set the layout stays,
    // even though the owned flag is true.
    auto none = MissionFailedManager::Recommend(3, false, false, false, false, false, true);
    EXPECT_FALSE(none.relayout);
    EXPECT_EQ(none.aircraft, -1);
}
