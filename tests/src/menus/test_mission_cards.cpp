// The mission list's rules without a scene: stars from the record's flags, which missions are
// open or locked, the unlock pass, the entry a grade's list opens on, and which aircraft a
// mission brings.
#include <gtest/gtest.h>

#include <set>

#include "menus/MissionCards.h"
#include "progress/MissionContainer.h"

using namespace contrail;
using namespace contrail::menu;

namespace {

/// The default catalogue after the unlock pass with progress mark `index`, and the missions in
/// `finished` completed with their first objective.
std::vector<MissionsObjectConfig> Catalogue(int index, std::set<int> finished = {}) {
    // The unlock pass runs before the finished flags are set, so finishing a mission here cannot
    // open another one. Mission numbers start at 1 and records at 0: {2, 5} marks records 1 and 4.
    // A number must lie between 1 and the catalogue's size, since it is used as an index
    // unchecked.
    std::vector<MissionsObjectConfig> records = MissionContainer::DefaultCatalogue();
    ApplyUnlockPass(records, index);
    for (int n : finished) {
        records[static_cast<size_t>(n - 1)].isObjective1 = true;
        records[static_cast<size_t>(n - 1)].missionCounter = 1;
    }
    return records;
}

}  // namespace

// In these rows the first star follows objective 1, the second lights when objective 2 or 3 is
// met, and the third needs both. Objective 3 alone therefore lights the second star, and 2 with 3
// lights the last two while the first stays dark.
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

// Mission n is read from record n - 1, and a locked one names mission n - 1 as the one to finish.
// Progress mark 6 opens records up to 7, which is mission 8, so mission 9 is locked and waits for
// 8. An empty catalogue locks nothing.
TEST(MissionCardState, FollowsTheCatalogueRecordOnly) {
    struct Case {
        const char* what;
        std::vector<MissionsObjectConfig> records;
        int number;
        CardState state;
        int unlockedBy;
    } cases[] = {
        {"a new game: the first two are open", Catalogue(0), 1, CardState::Open, 0},
        {"", Catalogue(0), 2, CardState::Open, 0},
        {"the third waits for the second", Catalogue(0), 3, CardState::Locked, 2},
        {"a later one waits for the one before it", Catalogue(0), 15, CardState::Locked, 14},
        {"progress mark 6 opens up to mission 8", Catalogue(6), 8, CardState::Open, 0},
        {"and not mission 9", Catalogue(6), 9, CardState::Locked, 8},
        {"a finished mission does not open a locked record", Catalogue(0, {2, 5}), 5,
         CardState::Locked, 4},
        {"a catalogue that has never run the pass", MissionContainer::DefaultCatalogue(), 15,
         CardState::Open, 0},
        {"no catalogue at all", {}, 7, CardState::Open, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Starting from -1 shows that StateOf writes the output for open missions too, where 0
        // means that no mission is being waited for.
        int by = -1;
        EXPECT_EQ(StateOf(c.number, c.records, &by), c.state);
        EXPECT_EQ(by, c.unlockedBy);
    }
}

TEST(MissionCards, CarryStarsStateTextsAndAircraftOfEachMission) {
    std::vector<MissionsObjectConfig> records = Catalogue(1, {2});
    // The helper has already set objective 1, so the record now holds 1 and 3. The card keeps both
    // views of it: objectives stays {true, false, true}, while stars closes up to {true, true,
    // false}, which counts as 2.
    records[1].isObjective3 = true;  // mission 2: objectives 1 and 3
    records[1].isObjective2 = false;
    const std::vector<MissionCard> cards = BuildCards(records, false);
    // An assertion and not an expectation, because the cards are indexed directly below, up to 14.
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
    // The grade counts from 1 and the position inside it from 0. Index 14 at position 2 puts the
    // start of grade 3 at index 12, which is mission 13.
    EXPECT_EQ(fifteen.positionInGrade, 2);
    EXPECT_EQ(fifteen.state, CardState::Locked);
    EXPECT_EQ(fifteen.unlockedBy, 14);

    // The records are the same and only the flag differs, so the change in name, description and
    // aircraft name comes from the language alone.
    const std::vector<MissionCard> zh = BuildCards(records, true);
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
    // Cleared by hand first: a pass that opened the first record along with the others would turn
    // it back to true and fail the next check.
    records[0].isUnlocked = false;
    const std::vector<int> changed = ApplyUnlockPass(records, 4);
    EXPECT_FALSE(records[0].isUnlocked);
    // Mark 4 opens records 1 to 5, which are missions 2 to 6, and the pass also closes those from
    // 6 onwards. It sets the flag both ways and does not merely add open missions.
    for (size_t p = 1; p <= 5; ++p) EXPECT_TRUE(records[p].isUnlocked) << p;
    for (size_t p = 6; p < records.size(); ++p) EXPECT_FALSE(records[p].isUnlocked) << p;
    // Only the records that changed are reported, so nothing is written for the rest.
    ASSERT_FALSE(changed.empty());
    // Records 1 to 5 were open in the default catalogue already, so the first one reported is 6,
    // which the pass had to close.
    EXPECT_EQ(changed.front(), 6);
    EXPECT_EQ(changed.back(), static_cast<int>(records.size()) - 1);
    EXPECT_TRUE(ApplyUnlockPass(records, 4).empty());
    // This builds on the state the earlier passes left behind. Raising the mark from 4 to 5 moves
    // the last open record from 5 to 6, so 6 alone is reported.
    EXPECT_EQ(ApplyUnlockPass(records, 5), std::vector<int>{6});
}

TEST(GradeSelection, FirstVisitGoesFurthestLaterOnesRememberAndAFlightMovesOn) {
    const std::vector<MissionCard> fresh = BuildCards(Catalogue(0), false);
    // Missions 1 to 3 open, 4 locked: the grade's first visit lands on the third.
    const std::vector<MissionCard> three = BuildCards(Catalogue(1), false);
    // Mark 14 opens records up to 15. Grade 3 starts at index 12, so its positions 0 to 3 are open
    // and a first visit lands on 3.
    const std::vector<MissionCard> later = BuildCards(Catalogue(14), false);
    // lastPlayed and expected are positions inside the grade, counted from 0, not mission numbers.
    // A remembered position that is locked or out of range falls back to the furthest open one,
    // and to 0 when nothing is open. After a flight the choice moves on by one if that entry is
    // open, but does not leave the grade: position 5 of grade 2 stays 5 although the next record
    // is open.
    struct Case {
        const char* what;
        const std::vector<MissionCard>* cards;
        int grade;
        ListVisit visit;
        int lastPlayed, expected;
    } cases[] = {
        {"new game: the furthest of the two open", &fresh, 1, ListVisit::FirstInRun, 0, 1},
        {"first visit, 1 to 3 open", &three, 1, ListVisit::FirstInRun, 0, 2},
        {"first visit ignores an older choice", &three, 1, ListVisit::FirstInRun, 1, 2},
        {"again: the mission chosen last", &three, 1, ListVisit::Again, 1, 1},
        {"again, the last choice locked now", &fresh, 1, ListVisit::Again, 4, 1},
        {"a stored position out of range", &three, 1, ListVisit::Again, 9, 2},
        {"nothing open in the grade", &fresh, 3, ListVisit::FirstInRun, 0, 0},
        {"back from a flight: the one after", &three, 1, ListVisit::BackFromFlight, 1, 2},
        {"back from a flight, the next locked", &three, 1, ListVisit::BackFromFlight, 2, 2},
        {"back from the last of a grade", &later, 2, ListVisit::BackFromFlight, 5, 5},
        {"grade 3 half open", &later, 3, ListVisit::FirstInRun, 0, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(InitialSelection(*c.cards, c.grade, c.visit, c.lastPlayed), c.expected);
    }
}
