// The mission list's rules without a scene: stars from the record's flags, which missions are
// open, locked or still being built, the unlock pass, the card a grade opens on, what NEXT
// flies and which aircraft a mission brings.
#include <gtest/gtest.h>

#include <set>

#include "menus/MissionCards.h"
#include "progress/MissionContainer.h"

using namespace contrail;
using namespace contrail::menu;

namespace {

/// The missions that have scripts of their own today.
const std::set<int> kBuilt{2, 5, 7, 15};
bool Built(int n) {
    return kBuilt.count(n) > 0;
}

/// The default catalogue after the unlock pass with progress mark `index`, and the missions in
/// `finished` completed with their first objective.
std::vector<MissionsObjectConfig> Catalogue(int index, std::set<int> finished = {}) {
    std::vector<MissionsObjectConfig> records = MissionContainer::DefaultCatalogue();
    ApplyUnlockPass(records, index);
    for (int n : finished) {
        records[static_cast<size_t>(n - 1)].isObjective1 = true;
        records[static_cast<size_t>(n - 1)].missionCounter = 1;
    }
    return records;
}

}  // namespace

TEST(MissionCardStars, LitFromTheRecordsObjectives) {
    struct Case {
        bool o1, o2, o3;
        std::array<bool, 3> lit;
    } cases[] = {
        {false, false, false, {false, false, false}}, {true, false, false, {true, false, false}},
        {false, true, false, {false, true, false}},   {false, false, true, {false, true, false}},
        {true, false, true, {true, true, false}},  // the second star stands for either extra goal
        {false, true, true, {false, true, true}},     {true, true, true, {true, true, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.o1 << c.o2 << c.o3);
        EXPECT_EQ(StarsFor(c.o1, c.o2, c.o3), c.lit);
    }
}

TEST(MissionCardState, FollowsTheCatalogueAndWhatCanBeFlown) {
    struct Case {
        const char* what;
        std::vector<MissionsObjectConfig> records;
        int number;
        CardState state;
        int unlockedBy;
    } cases[] = {
        {"a mission without its own script", Catalogue(29), 3, CardState::ComingSoon, 0},
        {"the training stand-in", Catalogue(29), 1, CardState::ComingSoon, 0},
        {"the first built mission on a new game", Catalogue(0), 2, CardState::Open, 0},
        {"the next built one waits for it", Catalogue(0), 5, CardState::Locked, 2},
        {"further ones wait for the first unfinished one", Catalogue(0), 15, CardState::Locked, 2},
        {"finishing 2 opens 5 past two unbuilt missions", Catalogue(1, {2}), 5, CardState::Open, 0},
        {"and 7 then waits for 5", Catalogue(1, {2}), 7, CardState::Locked, 5},
        {"2, 5 and 7 done open 15 in grade 3", Catalogue(6, {2, 5, 7}), 15, CardState::Open, 0},
        {"a record the catalogue unlocked is open", Catalogue(6), 7, CardState::Open, 0},
        {"a catalogue that has never run the pass", MissionContainer::DefaultCatalogue(), 15,
         CardState::Open, 0},
        {"no catalogue at all", {}, 7, CardState::Open, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        int by = -1;
        EXPECT_EQ(StateOf(c.number, c.records, Built, &by), c.state);
        EXPECT_EQ(by, c.unlockedBy);
    }
}

TEST(MissionCardState, ACompletedRunCountsAsFinishedEvenWithoutTheFirstObjectiveFlag) {
    std::vector<MissionsObjectConfig> records = Catalogue(0);
    records[1].missionCounter = 2;
    EXPECT_EQ(StateOf(5, records, Built), CardState::Open);
    records[1].missionCounter = 0;
    EXPECT_EQ(StateOf(5, records, Built), CardState::Locked);
}

TEST(MissionCards, CarryStarsStateTextsAndAircraftOfEachMission) {
    std::vector<MissionsObjectConfig> records = Catalogue(1, {2});
    records[1].isObjective3 = true;  // mission 2: objectives 1 and 3
    const std::vector<MissionCard> cards = BuildCards(records, Built, false);
    ASSERT_EQ(cards.size(), 30u);
    const MissionCard& two = cards[1];
    EXPECT_EQ(two.number, 2);
    EXPECT_EQ(two.index, 1);
    EXPECT_EQ(two.grade, 1);
    EXPECT_EQ(two.positionInGrade, 1);
    EXPECT_EQ(two.stars, (std::array<bool, 3>{true, true, false}));
    EXPECT_EQ(two.objectives, (std::array<bool, 3>{true, false, true}));
    EXPECT_EQ(two.starCount(), 2);
    EXPECT_TRUE(two.completed);
    EXPECT_EQ(two.name, "Mission 2");
    EXPECT_EQ(two.description, "Fly through the rings in turn, then stop in the blue zone");
    EXPECT_EQ(two.objectiveTexts[1], "Collect every star");
    EXPECT_EQ(two.aircraftName, "Kestrel S2");
    const MissionCard& fifteen = cards[14];
    EXPECT_EQ(fifteen.grade, 3);
    EXPECT_EQ(fifteen.positionInGrade, 2);
    EXPECT_EQ(fifteen.state, CardState::Locked);
    EXPECT_EQ(fifteen.unlockedBy, 5);

    const std::vector<MissionCard> zh = BuildCards(records, Built, true);
    EXPECT_EQ(zh[1].name, "任务 2");
    EXPECT_EQ(zh[1].description, "依次飞过圆环，然后停在蓝色区域");
    EXPECT_EQ(zh[1].aircraftName, "红隼 S2");
}

TEST(MissionCards, RecommendedAircraft) {
    struct Case {
        int mission, aircraft;
    } cases[] = {
        {1, 4},  // the training mission's own
        {2, 1},  // layouts name theirs
        {5, 9},   {7, 4},
        {15, 14}, {11, 12},  // a fighter mission without one: the first fighter of the list
        {6, 8},              // a water mission: the first seaplane
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mission);
        EXPECT_EQ(RecommendedAircraft(c.mission), c.aircraft);
    }
}

TEST(UnlockPass, OpensUpToOnePastTheProgressMarkAndLeavesTheFirstRecordAlone) {
    std::vector<MissionsObjectConfig> records = MissionContainer::DefaultCatalogue();
    records[0].isUnlocked = false;
    const std::vector<int> changed = ApplyUnlockPass(records, 4);
    EXPECT_FALSE(records[0].isUnlocked);
    for (size_t p = 1; p <= 5; ++p) EXPECT_TRUE(records[p].isUnlocked) << p;
    for (size_t p = 6; p < records.size(); ++p) EXPECT_FALSE(records[p].isUnlocked) << p;
    // Only the records that changed are reported, so nothing is written for the rest.
    ASSERT_FALSE(changed.empty());
    EXPECT_EQ(changed.front(), 6);
    EXPECT_EQ(changed.back(), static_cast<int>(records.size()) - 1);
    EXPECT_TRUE(ApplyUnlockPass(records, 4).empty());
    EXPECT_EQ(ApplyUnlockPass(records, 5), std::vector<int>{6});
}

TEST(GradeSelection, OpensOnTheLastPlayedOpenCardOrTheFurthestOpenOne) {
    const std::vector<MissionCard> fresh = BuildCards(Catalogue(0), Built, false);
    const std::vector<MissionCard> later = BuildCards(Catalogue(6, {2, 5, 7}), Built, false);
    struct Case {
        const char* what;
        const std::vector<MissionCard>* cards;
        int grade, lastPlayed, expected;
    } cases[] = {
        {"new game: the one open mission", &fresh, 1, 0, 2},
        {"last played is coming soon", &fresh, 1, 2, 2},
        {"last played is locked", &fresh, 1, 4, 2},
        {"nothing open in the grade", &fresh, 3, 0, 13},
        {"last played open", &later, 1, 1, 2},
        {"furthest open before the first lock", &later, 1, 0, 5},
        {"grade 3 with 15 open", &later, 3, 0, 15},
        {"a stored position out of range", &later, 3, 9, 15},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(DefaultSelection(*c.cards, c.grade, c.lastPlayed), c.expected);
    }
}

TEST(GradeSelection, NextSkipsWhatCannotBeFlown) {
    const std::vector<MissionCard> cards = BuildCards(Catalogue(4, {2, 5}), Built, false);
    EXPECT_EQ(NextFlyable(cards, 2), 5);
    EXPECT_EQ(NextFlyable(cards, 5), 7);
    EXPECT_EQ(NextFlyable(cards, 7), 0);  // 15 still waits for 7
    EXPECT_EQ(NextFlyable(BuildCards(Catalogue(29, {2, 5, 7, 15}), Built, false), 15), 0);
}
