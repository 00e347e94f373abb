/*
 * Checks the mission catalogue file: its exact bytes, the default table, saving, unlocking, the
 * version upgrade and recovery after damage. Most tests boot the game, change records through the
 * container or overwrite files underneath it, restart, and compare memory with disk. The catalogue
 * can be answered from the main file, its backup, the older copy, salvaged records or the
 * defaults, and tests remove or spoil some of these to show which one replied. Parameterised
 * suites run one check over many kinds of damage. The last test kills a saving process to show
 * that a reader finds a whole file at any moment.
 */
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "ProgressFixture.h"
#include "engine/storage/Json.h"
#include "progress/AircraftContainer.h"
#include "progress/MissionContainer.h"
#include "progress/PlayerPrefsHelper.h"

using contrail::MissionContainer;
using contrail::MissionsObjectConfig;
using contrail::PlayerPrefsHelper;

namespace {

// The exact bytes of the first record, so member order and the absence of spaces both matter. The
// adjacent literals join into one string.
constexpr const char* kFirstDefaultRecord =
    R"({"isUnlocked":true,"isActive":false,"Name":"Mission 1","m_SinglePistonLand":true,"m_Stunt":false,)"
    R"("m_SinglePistonWater":false,"m_Passenger":false,"m_Cargo":false,"m_Fighter":false,"isObjective1":false,)"
    R"("isObjective2":false,"isObjective3":false,"missionCounter":0,"grade":1,"objective1":"","objective2":"",)"
    R"("objective3":""})";

// The records of a catalogue text, each as its own byte string, split at the top level.
std::vector<std::string> RecordTexts(const std::string& file) {
    std::vector<std::string> out;
    const std::string head = R"({"json_data":[)";
    // A text with another opening gives no records, which the callers' size checks then report.
    if (file.rfind(head, 0) != 0) return out;
    int depth = 0;
    bool inString = false;
    size_t start = 0;
    for (size_t i = head.size(); i < file.size(); ++i) {
        char c = file[i];
        // Braces inside a string are text and must not change the depth. A backslash skips the
        // character after it, so an escaped quote does not end the string.
        if (inString) {
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
            continue;
        }
        if (c == '"')
            inString = true;
        else if (c == '{') {
            // The depth is tested before it is raised, so only an outermost brace marks a start.
            // For {"a":1},{"b":2} the first record starts at 0 and closes at 6, giving 7
            // characters, and the second starts at 8. The catalogue's own final brace takes the
            // depth from 0 to -1 and adds nothing.
            if (depth++ == 0) start = i;
        } else if (c == '}') {
            if (--depth == 0) out.push_back(file.substr(start, i - start + 1));
        }
    }
    return out;
}

class MissionCatalogue : public progress_test::ProgressTest {
protected:
    // Looks the instance up on every call, because Restart destroys the container and makes
    // another; a stored reference would dangle.
    MissionContainer& missions() { return *MissionContainer::instance; }
};

TEST_F(MissionCatalogue, DefaultRecordsHaveTheExactByteFormat) {
    Boot();
    const std::string file = read("/savedData.txt");
    auto records = RecordTexts(file);
    // Thirty numbered missions and the free-flight record at position 30.
    ASSERT_EQ(records.size(), 31u);
    EXPECT_EQ(records[0], kFirstDefaultRecord);
    EXPECT_EQ(file.back(), '}');
    // Parsing and dumping must give back the same bytes. That compares the whole file, where the
    // literal above covers just its first record.
    auto parsed = engine::Json::Parse(file);
    ASSERT_TRUE(parsed.has_value());
    EXPECT_EQ(parsed->Dump(), file) << "no whitespace between tokens";
    EXPECT_EQ(file.find_first_of("\n\t\r"), std::string::npos);
    EXPECT_EQ(file, MissionContainer::Serialise(MissionContainer::DefaultCatalogue()));
    EXPECT_NE(records[30].find(R"("Name":"Free Missions")"), std::string::npos);
    EXPECT_NE(records[30].find(R"("grade":0)"), std::string::npos);
}

// One expected record in short form. A letter present in flags means that member is true, and a
// missing letter means it is false, so both directions are checked.
struct DefaultRow {
    int position;
    int grade;
    const char* flags;  // l stunt s, w water, p passenger, c cargo, f fighter, L single-piston land
};

TEST_F(MissionCatalogue, DefaultCatalogueMatchesTheMissionTable) {
    // Positions count from 0 while names count from 1: {25, 5, "Lsf"} is "Mission 26", grade 5,
    // with land, stunt and fighter set and the other three clear. Position 30 alone has grade 0.
    const std::vector<DefaultRow> rows = {
        {0, 1, "L"},      {1, 1, "Ls"},   {2, 1, "Ls"}, {3, 1, "Ls"}, {4, 1, "w"},  {5, 1, "w"},
        {6, 2, "p"},      {7, 2, "p"},    {8, 2, "L"},  {9, 2, "w"},  {10, 2, "f"}, {11, 2, "f"},
        {12, 3, "f"},     {13, 3, "f"},   {14, 3, "c"}, {15, 3, "c"}, {16, 3, "p"}, {17, 3, "f"},
        {18, 4, "s"},     {19, 4, "Ls"},  {20, 4, "c"}, {21, 4, "f"}, {22, 4, "p"}, {23, 4, "f"},
        {24, 5, "c"},     {25, 5, "Lsf"}, {26, 5, "f"}, {27, 5, "f"}, {28, 5, "s"}, {29, 5, "f"},
        {30, 0, "Lspcf"},
    };
    const auto list = MissionContainer::DefaultCatalogue();
    // Stops here on a different length, since the loop indexes the list by the table's positions.
    ASSERT_EQ(list.size(), rows.size());
    for (const DefaultRow& r : rows) {
        const MissionsObjectConfig& m = list[static_cast<size_t>(r.position)];
        const std::string f = r.flags;
        // Adds the position to any failure message, as the checks below do not name their row.
        SCOPED_TRACE("position " + std::to_string(r.position));
        EXPECT_EQ(m.Name,
                  r.position < 30 ? "Mission " + std::to_string(r.position + 1) : "Free Missions");
        EXPECT_EQ(m.grade, r.grade);
        EXPECT_EQ(m.m_SinglePistonLand, f.find('L') != std::string::npos);
        EXPECT_EQ(m.m_Stunt, f.find('s') != std::string::npos);
        EXPECT_EQ(m.m_SinglePistonWater, f.find('w') != std::string::npos);
        EXPECT_EQ(m.m_Passenger, f.find('p') != std::string::npos);
        EXPECT_EQ(m.m_Cargo, f.find('c') != std::string::npos);
        EXPECT_EQ(m.m_Fighter, f.find('f') != std::string::npos);
        EXPECT_TRUE(m.isUnlocked);
        EXPECT_FALSE(m.isActive || m.isObjective1 || m.isObjective2 || m.isObjective3);
        EXPECT_EQ(m.missionCounter, 0);
        EXPECT_TRUE(m.objective1.empty() && m.objective2.empty() && m.objective3.empty());
    }
}

TEST_F(MissionCatalogue, AFreshInstallEndsWithBothFilesIdenticalAndVersionTen) {
    Boot();
    EXPECT_EQ(read("/savedData.txt"),
              MissionContainer::Serialise(MissionContainer::DefaultCatalogue()));
    // The upgrade copies the catalogue, so on a fresh install the two files start out the same.
    EXPECT_EQ(read("/oldsavedData.txt"), read("/savedData.txt"));
    EXPECT_EQ(PlayerPrefsHelper::getGameVersion(), 10.f);
    EXPECT_FALSE(engine::PlayerPrefs::hasUnsavedChanges())
        << "the version is flushed with the upgrade";
    EXPECT_EQ(missions().allMissionsConfig, MissionContainer::DefaultCatalogue());
    EXPECT_EQ(missions().filePath, "/savedData.txt");
    EXPECT_EQ(missions().oldFilePath, "/oldsavedData.txt");
}

TEST_F(MissionCatalogue, TheUpgradeRunsOncePerInstall) {
    Boot();
    MissionsObjectConfig done = missions().allMissionsConfig[0];
    // After this save the main file differs from the old copy, so an unwanted second upgrade would
    // show as a changed copy.
    done.missionCounter = 4;
    missions().SaveData(0, done);
    const std::string old = read("/oldsavedData.txt");
    Restart();
    EXPECT_EQ(read("/oldsavedData.txt"), old) << "version 10: no second copy";
    EXPECT_EQ(missions().allMissionsConfig[0].missionCounter, 4);

    // A store that lost its version (reinstall over old files) upgrades again from the file.
    engine::PlayerPrefs::SetFloat("Game Version", 3.f);
    Restart();
    // The stored 3 is below 10, so the copy is made again. It now holds the counter of 4, which
    // shows that the upgrade took the player's file and not the defaults.
    EXPECT_EQ(read("/oldsavedData.txt"), read("/savedData.txt"));
    EXPECT_EQ(missions().allMissionsConfig[0].missionCounter, 4);
    EXPECT_EQ(PlayerPrefsHelper::getGameVersion(), 10.f);
}

TEST_F(MissionCatalogue, SavingOneRecordLeavesEveryOtherByteAsBefore) {
    Boot();
    // Make the neighbours distinctive first, so a stale write would show.
    for (int i : {4, 6}) {
        MissionsObjectConfig m = missions().allMissionsConfig[static_cast<size_t>(i)];
        // Records 4 and 6 sit on either side of record 5, which is the one saved below.
        m.objective1 = "obj " + std::to_string(i);
        m.missionCounter = i;
        missions().SaveData(i, m);
    }
    // Taken after the neighbours were marked, so the comparison below covers their new contents.
    const auto before = RecordTexts(read("/savedData.txt"));
    MissionsObjectConfig five = missions().allMissionsConfig[5];
    five.isObjective2 = true;
    five.missionCounter = 3;
    five.objective1 = "Land on the lake";
    // UTF-8 text outside ASCII, which has to survive the write and the reading after the restart.
    five.objective3 = "\xE5\x9C\xA8\xE6\xB9\x96\xE9\x9D\xA2\xE9\x99\x8D\xE8\x90\xBD";
    ASSERT_TRUE(missions().SaveData(5, five));
    const std::string file = read("/savedData.txt");
    const auto after = RecordTexts(file);
    ASSERT_EQ(after.size(), before.size());
    for (size_t i = 0; i < after.size(); ++i)
        if (i != 5) {
            EXPECT_EQ(after[i], before[i]) << "record " << i;
        }
    EXPECT_NE(after[5], before[5]);
    // The container also keeps the raw text, and it must match the file byte for byte after a
    // save.
    EXPECT_EQ(missions().data, file);
    Restart();
    EXPECT_EQ(missions().allMissionsConfig[5], five);
}

TEST_F(MissionCatalogue, AnIndexOutsideTheCatalogueIsRefused) {
    Boot();
    const std::string before = read("/savedData.txt");
    MissionsObjectConfig m = missions().allMissionsConfig[0];
    // A counter that no other record holds, so an accepted write would change the file. Valid
    // indexes are 0 to 30, which makes 31 and -1 the nearest wrong ones.
    m.missionCounter = 99;
    EXPECT_FALSE(missions().SaveData(31, m));
    EXPECT_FALSE(missions().SaveData(-1, m));
    EXPECT_EQ(read("/savedData.txt"), before);
    EXPECT_EQ(missions().allMissionsConfig.size(), 31u);
    EXPECT_TRUE(logged("no record at index 31"));
    EXPECT_TRUE(logged("no record at index -1"));
}

TEST_F(MissionCatalogue, RewardedUnlockOpensTheRestOfTheList) {
    Boot();
    // Lock everything first, as the menu's unlock pass would for a new player.
    for (int i = 0; i < 31; ++i) {
        MissionsObjectConfig m = missions().allMissionsConfig[static_cast<size_t>(i)];
        // Records 0, 1 and 2 stay open and the other 28 are locked, so the unlock has something to
        // change and something to leave alone.
        m.isUnlocked = i < 3;
        missions().SaveData(i, m);
    }
    std::vector<int> redrawn;
    // The list's length sets where the unlock ends. From 12 with 30 entries it opens 12 to 29,
    // which is 18 redraw calls.
    missions().missionListEntries = [] { return 30; };
    missions().onListEntryUnlocked = [&](int p) { redrawn.push_back(p); };
    missions().UnlockAllMissions(12);

    EXPECT_EQ(PlayerPrefsHelper::getIndex(), 30);
    EXPECT_EQ(PlayerPrefsHelper::getMissionLockIndex(), 30);
    ASSERT_EQ(redrawn.size(), 18u);
    EXPECT_EQ(redrawn.front(), 12);
    EXPECT_EQ(redrawn.back(), 29);
    Restart();
    const auto& list = missions().allMissionsConfig;
    for (int i = 0; i < 31; ++i) {
        // Records 3 to 11 lie before the start and 30 lies after the end of the list, so they all
        // stay locked.
        const bool expected = i < 3 || (i >= 12 && i <= 29);
        EXPECT_EQ(list[static_cast<size_t>(i)].isUnlocked, expected) << i;
    }
    EXPECT_EQ(PlayerPrefsHelper::getIndex(), 30) << "the unlock is flushed";
}

TEST_F(MissionCatalogue, RewardedUnlockWithoutAListUsesThirtyEntries) {
    Boot();
    MissionsObjectConfig free = missions().allMissionsConfig[30];
    // Default records are unlocked, so this one has to be locked first or the check below could
    // not fail.
    free.isUnlocked = false;
    missions().SaveData(30, free);
    // No list length is supplied here, so 30 is assumed: records 28 and 29 are in range and 30 is
    // not.
    missions().UnlockAllMissions(28);
    EXPECT_EQ(PlayerPrefsHelper::getIndex(), 30);
    EXPECT_FALSE(missions().allMissionsConfig[30].isUnlocked) << "free flight is not a list entry";
    missions().UnlockAllMissions();  // the overload without a start does nothing
    // A start past the end of the list leaves the stored index at 30.
    missions().UnlockAllMissions(40);
    EXPECT_EQ(PlayerPrefsHelper::getIndex(), 30);
}

TEST_F(MissionCatalogue, TheReaderAcceptsEscapedAndRawTextAndRecordsWithoutObjectiveTexts) {
    // A record as the game writes it before the mission list has named its objectives: the
    // texts may be missing or null; every other member is there.
    const std::string head =
        R"({"json_data":[{"isUnlocked":true,"isActive":false,"Name":"Mission 1","m_SinglePistonLand":true,)"
        R"("m_Stunt":false,"m_SinglePistonWater":false,"m_Passenger":false,"m_Cargo":false,"m_Fighter":false,)"
        R"("isObjective1":true,"isObjective2":false,"isObjective3":false,"missionCounter":2,"grade":1,)";
    // In a raw literal the backslashes reach the parser, which has to decode them. The later text
    // holds the same characters as plain UTF-8, and both must give equal records.
    const std::string escaped = head + R"("objective2":"\u964d\u843d","objective3":null}]})";
    // The second argument is 1 to suit a text with a single record.
    auto list = MissionContainer::Parse(escaped, 1);
    ASSERT_TRUE(list.has_value());
    const MissionsObjectConfig& m = (*list)[0];
    EXPECT_EQ(m.objective2, "\xE9\x99\x8D\xE8\x90\xBD");
    EXPECT_TRUE(m.objective1.empty()) << "a missing text reads as empty";
    EXPECT_TRUE(m.objective3.empty()) << "a null text reads as empty";
    EXPECT_TRUE(m.isObjective1);
    EXPECT_EQ(m.missionCounter, 2);
    auto raw = MissionContainer::Parse(
        head + "\"objective2\":\"\xE9\x99\x8D\xE8\x90\xBD\",\"objective3\":null}]}", 1);
    ASSERT_TRUE(raw.has_value());
    EXPECT_EQ((*raw)[0], m);

    MissionContainer standalone;  // parsing needs no scene
    // The result goes into obj_MissionData, which is static and therefore shared by every
    // container.
    EXPECT_TRUE(standalone.deserialiseMissionsDataFormString(escaped));
    ASSERT_EQ(MissionContainer::obj_MissionData.json_data.size(), 1u);
    EXPECT_EQ(MissionContainer::obj_MissionData.json_data[0], m);
    // A failed read empties the shared data, so the record from the successful call above cannot
    // be mistaken for its result.
    EXPECT_FALSE(standalone.deserialiseMissionsDataFormString(R"({"json_data":[{"Name":)"));
    EXPECT_TRUE(MissionContainer::obj_MissionData.json_data.empty());
}

// A record is whole only with every member of its type: anything less is a damaged file, not a
// record of defaults (no stars, grade 0, or every aircraft unlocked).
struct BadRecord {
    // Becomes part of the test's name, where GoogleTest accepts only letters, digits and
    // underscores.
    const char* what;
    // The first match is replaced by the text in to; an empty to removes it. Patterns that delete
    // a member take one neighbouring comma with them, so what remains is still valid JSON and the
    // refusal is about the record.
    const char* from;
    const char* to;
};

class MissionRecordShape : public ::testing::TestWithParam<BadRecord> {};

TEST_P(MissionRecordShape, IsRefused) {
    const std::string good = MissionContainer::Serialise(MissionContainer::DefaultCatalogue());
    // Shows that the unedited text parses, so a refusal below can only come from the edit.
    ASSERT_TRUE(MissionContainer::Parse(good).has_value());
    std::string bad = good;
    const size_t at = bad.find(GetParam().from);
    ASSERT_NE(at, std::string::npos);
    // Only the first match changes, which damages "Mission 1" and leaves the other 30 records
    // whole. One bad record is enough to refuse the text.
    bad.replace(at, std::string(GetParam().from).size(), GetParam().to);
    EXPECT_FALSE(MissionContainer::Parse(bad).has_value()) << bad.substr(0, 400);
}

// The bad values are chosen to tempt a loose reader: 4294967296 is 2 to the power 32 and would
// become 0 if cut to 32 bits, 1.5 would round down to a valid grade, and 1 could pass for true.
INSTANTIATE_TEST_SUITE_P(
    Members, MissionRecordShape,
    ::testing::Values(BadRecord{"no_stars", R"("isObjective1":false,)", ""},
                      BadRecord{"no_grade", R"(,"grade":1)", ""},
                      BadRecord{"grade_as_text", R"("grade":1)", R"("grade":"1")"},
                      BadRecord{"grade_as_fraction", R"("grade":1)", R"("grade":1.5)"},
                      BadRecord{"counter_negative", R"("missionCounter":0)", R"("missionCounter":-1)"},
                      BadRecord{"counter_too_big", R"("missionCounter":0)",
                                R"("missionCounter":4294967296)"},
                      BadRecord{"flag_as_number", R"("isUnlocked":true)", R"("isUnlocked":1)"},
                      BadRecord{"no_name", R"("Name":"Mission 1",)", ""},
                      BadRecord{"text_as_number", R"("objective1":"")", R"("objective1":5)"}),
    [](const auto& info) { return std::string(info.param.what); });

TEST(AircraftRecordShape, EveryMemberMustBeThereWithItsType) {
    // The patterns below rely on the values of a default record: locked, 0 coins and an empty
    // name.
    std::vector<contrail::AircraftObjectConfig> list(3);
    const std::string good = contrail::AircraftContainer::Serialise(list);
    ASSERT_TRUE(contrail::AircraftContainer::Parse(good, 3).has_value());
    for (auto [from, to] : std::vector<std::pair<std::string, std::string>>{
             {R"("isLocked":true,)", ""},
             {R"("isLocked":true)", R"("isLocked":0)"},
             {R"("coinValue":0)", R"("coinValue":"0")"},
             {R"(,"Name":"")", ""}}) {
        std::string bad = good;
        bad.replace(bad.find(from), from.size(), to);
        EXPECT_FALSE(contrail::AircraftContainer::Parse(bad, 3).has_value()) << bad;
    }
}

TEST_F(MissionCatalogue, ARecordWithoutItsStarsIsRecoveredNotReadAsDefaults) {
    Boot();
    MissionsObjectConfig two = missions().allMissionsConfig[1];
    two.missionCounter = 4;
    two.isObjective1 = two.isObjective2 = true;
    ASSERT_TRUE(missions().SaveData(1, two));
    std::string text = read("/savedData.txt");
    // The defaults have no objective set, so the first match is in record 1, the one just saved.
    const size_t at = text.find(R"("isObjective1":true,)");
    ASSERT_NE(at, std::string::npos);
    // erase changes text in place and returns it, so the shortened text is what gets written.
    write("/savedData.txt", text.erase(at, std::string(R"("isObjective1":true,)").size()));
    Restart();
    EXPECT_EQ(missions().allMissionsConfig[1], two);
    EXPECT_EQ(filesStartingWith("savedData.txt.corrupt-").size(), 1u);

    // With no good copy anywhere, the damaged file's valid records are still kept in place.
    text = read("/savedData.txt");
    // The first grade of 1 belongs to record 0, so this time record 0 is the damaged one and
    // record 1 stays whole.
    const size_t grade = text.find(R"(,"grade":1)");
    write("/savedData.txt", text.erase(grade, std::string(R"(,"grade":1)").size()));
    engine::AtomicFile::Remove(path("/savedData.txt.bak"));
    engine::AtomicFile::Remove(path("/oldsavedData.txt"));
    engine::AtomicFile::Remove(path("/oldsavedData.txt.bak"));
    Restart();
    // Record 0 is replaced by its default while record 1 keeps its stars and its index. Dropping
    // the bad record without filling the gap would have moved the rest down by one.
    EXPECT_EQ(missions().allMissionsConfig[0], MissionContainer::DefaultCatalogue()[0]);
    EXPECT_EQ(missions().allMissionsConfig[1], two);
    EXPECT_TRUE(logged("restored from the salvaged records"));
}

TEST_F(MissionCatalogue, NoMoreRecordsAreKeptThanTheCatalogueHas) {
    Boot();
    auto list = missions().allMissionsConfig;
    // The extra records are valid copies, so the count is the only thing wrong: 231 records are
    // written and 31 are kept.
    for (int i = 0; i < 200; ++i) list.push_back(list[5]);
    write("/savedData.txt", MissionContainer::Serialise(list));
    Restart();
    EXPECT_EQ(missions().allMissionsConfig.size(), 31u);
}

// ---- damaged files ----

struct Damage {
    const char* what;
    // Takes the good text and returns the damaged one. Kinds that do not depend on the good text
    // leave their parameter unnamed.
    std::string (*apply)(const std::string& good);
};

// The hex escape ends at the P, which is not a hex digit, so the text starts with the single byte
// 0x89.
std::string Garbage(const std::string&) {
    return "\x89PNG this is not a catalogue";
}
// Half of the text ends before the array is closed, as after an interrupted plain write.
std::string Truncated(const std::string& good) {
    return good.substr(0, good.size() / 2);
}
std::string Emptied(const std::string&) {
    return "";
}
std::string NoRecords(const std::string&) {
    return R"({"other":[]})";
}
std::string NotAnArray(const std::string&) {
    return R"({"json_data":{"0":{}}})";
}
// Records hold no nested objects, so the last ",{" is where record 30 begins. Closing the text
// there leaves valid JSON with 30 records.
std::string TooFew(const std::string& good) {
    auto cut = good.rfind(",{");
    return good.substr(0, cut) + "]}";
}
// Takes off the closing "]}" and adds a number as one more element, so 31 good records are
// followed by something that is not a record.
std::string ForeignRecord(const std::string& good) {
    return good.substr(0, good.size() - 2) + ",42]}";
}
std::string TopLevelArray(const std::string&) {
    return "[1,2,3]";
}

// GoogleTest finds this overload by argument-dependent lookup and prints the kind's name instead
// of the struct's raw bytes.
void PrintTo(const Damage& d, std::ostream* os) {
    *os << d.what;
}

// The fixture already derives from testing::Test, so the parameter comes in through
// WithParamInterface; TestWithParam would bring in a second Test base.
class MissionCatalogueRecovery : public MissionCatalogue,
                                 public ::testing::WithParamInterface<Damage> {};

TEST_P(MissionCatalogueRecovery, TheLastGoodCopyComesBackAndTheDamagedFileIsKept) {
    Boot();
    MissionsObjectConfig five = missions().allMissionsConfig[5];
    // Makes the good text differ from the defaults, so falling back to them would not pass for a
    // recovery.
    five.missionCounter = 2;
    five.isObjective1 = true;
    missions().SaveData(5, five);
    const std::string good = read("/savedData.txt");
    const std::string damaged = GetParam().apply(good);
    write("/savedData.txt", damaged);

    Restart();
    EXPECT_EQ(missions().allMissionsConfig[5], five);
    EXPECT_EQ(missions().allMissionsConfig.size(), 31u);
    EXPECT_EQ(read("/savedData.txt"), good) << "the catalogue is back on disk";
    auto kept = filesStartingWith("savedData.txt.corrupt-");
    ASSERT_EQ(kept.size(), 1u);
    // The file set aside must hold the damaged bytes unchanged.
    EXPECT_EQ(read("/" + kept[0]), damaged);
    EXPECT_TRUE(logged("restored from the backup"));

    // The game goes on: the next save works and survives.
    five.missionCounter = 3;
    EXPECT_TRUE(missions().SaveData(5, five));
    Restart();
    EXPECT_EQ(missions().allMissionsConfig[5].missionCounter, 3);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, MissionCatalogueRecovery,
    ::testing::Values(Damage{"garbage", Garbage}, Damage{"truncated", Truncated},
                      Damage{"emptied", Emptied}, Damage{"no json_data", NoRecords},
                      Damage{"not an array", NotAnArray}, Damage{"too few", TooFew},
                      Damage{"foreign record", ForeignRecord},
                      Damage{"top-level array", TopLevelArray}),
    [](const auto& info) {
        std::string n = info.param.what;
        // Turns a readable kind into a legal test name: "top-level array" becomes
        // "top_level_array".
        for (char& c : n)
            if (c == ' ' || c == '-') c = '_';
        return n;
    });

TEST_F(MissionCatalogue, WithoutABackupTheOldCopyAnswersThenTheDefaults) {
    Boot();
    auto upgraded = missions().allMissionsConfig;
    // A counter of 7 exists only in the old copy, so finding it after the restart shows which file
    // answered. The backup written below is valid JSON but has no records, and must be passed
    // over.
    upgraded[2].missionCounter = 7;
    write("/oldsavedData.txt", MissionContainer::Serialise(upgraded));
    write("/savedData.txt", "{");
    write("/savedData.txt.bak", "{\"json_data\":[]}");
    Restart();
    EXPECT_EQ(missions().allMissionsConfig, upgraded);
    EXPECT_TRUE(logged("restored from the fallback copy"));

    // Now none of the three files holds a usable record, which leaves the defaults.
    write("/savedData.txt", "");
    write("/savedData.txt.bak", "");
    write("/oldsavedData.txt", "nothing");
    Restart();
    EXPECT_EQ(missions().allMissionsConfig, MissionContainer::DefaultCatalogue());
    EXPECT_EQ(read("/savedData.txt"),
              MissionContainer::Serialise(MissionContainer::DefaultCatalogue()));
    // One copy from each of the two recoveries, though the test's clock stood still between them;
    // the second must not replace the first.
    EXPECT_EQ(filesStartingWith("savedData.txt.corrupt-").size(), 2u);
}

TEST_F(MissionCatalogue, AShortFileKeepsItsRecordsAndGainsTheMissingDefaults) {
    Boot();
    auto list = missions().allMissionsConfig;
    list[1].missionCounter = 5;
    // Keeps records 0 to 19. The files removed below could otherwise supply a full list, and the
    // short one would not be used.
    list.resize(20);
    write("/savedData.txt", MissionContainer::Serialise(list));
    engine::AtomicFile::Remove(path("/savedData.txt.bak"));
    engine::AtomicFile::Remove(path("/oldsavedData.txt"));
    Restart();
    ASSERT_EQ(missions().allMissionsConfig.size(), 31u);
    EXPECT_EQ(missions().allMissionsConfig[1].missionCounter, 5);
    EXPECT_EQ(missions().allMissionsConfig[25], MissionContainer::DefaultCatalogue()[25]);
}

TEST_F(MissionCatalogue, AHandEditedFileNeverStopsTheGame) {
    Boot();
    const std::string good = read("/savedData.txt");
    // A fixed seed gives the same edits on every run, so a failing text can be reproduced.
    std::mt19937 rng(99);
    for (int round = 0; round < 40; ++round) {
        std::string text = good;
        for (int e = 0; e < 3; ++e) {
            // Every round starts from the good text and makes three edits. An edit either removes
            // 1 to 40 characters, fewer at the end of the text, or overwrites one character with
            // one of ten that matter to JSON. At most 120 characters go, so the text does not
            // become empty.
            const size_t at = rng() % text.size();
            if (rng() % 2)
                text.erase(at, 1 + rng() % 40);
            else
                text[at] = "{}[],:\"0tf"[rng() % 10];
        }
        write("/savedData.txt", text);
        const auto list = missions().getmissionObjectDatafromJSON();
        // Some edits leave the catalogue readable and others do not. Both must end with a full
        // list in memory and a file on disk that parses.
        ASSERT_GE(list.size(), 31u) << text;
        ASSERT_TRUE(MissionContainer::Parse(read("/savedData.txt")).has_value()) << text;
    }
}

TEST_F(MissionCatalogue, AMissingFileComesBackFromItsCopiesAndOnlyAFirstStartGetsDefaults) {
    Boot();
    MissionsObjectConfig m = missions().allMissionsConfig[0];
    m.missionCounter = 1;
    missions().SaveData(0, m);
    // Read after the save. Since list[0] must equal m below, the backup has to hold the newest
    // save and not the one before it.
    const std::string backup = read("/savedData.txt.bak");
    engine::AtomicFile::Remove(path("/savedData.txt"));
    auto list = missions().getmissionObjectDatafromJSON();
    EXPECT_EQ(list[0], m) << "the backup answers";
    EXPECT_EQ(read("/savedData.txt"), backup);
    EXPECT_EQ(read("/savedData.txt.bak"), backup) << "the good backup is never replaced by defaults";

    // All four files go, as on a first start; with any copy left, the defaults would not be the
    // right answer.
    engine::AtomicFile::Remove(path("/savedData.txt"));
    engine::AtomicFile::Remove(path("/savedData.txt.bak"));
    engine::AtomicFile::Remove(path("/oldsavedData.txt"));
    engine::AtomicFile::Remove(path("/oldsavedData.txt.bak"));
    list = missions().getmissionObjectDatafromJSON();
    EXPECT_EQ(list, MissionContainer::DefaultCatalogue());
    EXPECT_EQ(read("/savedData.txt"), MissionContainer::Serialise(list));
}

TEST_F(MissionCatalogue, KillingTheGameDuringSavesNeverLeavesAnUnreadableFile) {
    Boot();
    std::mt19937 rng(5);
    // A wait of 0 to 20 ms, so that kills fall at different points of a save.
    std::uniform_int_distribution<int> delayUs(0, 20000);
    int changed = 0;
    const std::string initial = read("/savedData.txt");
    for (int round = 0; round < 15; ++round) {
        // The child says when its first save is complete, so that every round kills it in
        // the middle of later saves however slow the machine is.
        int ready[2];
        ASSERT_EQ(pipe(ready), 0);
        // The child gets its own copy of the container, so its changes do not reach the parent's
        // memory. The files are what the two share.
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(ready[0]);
            MissionContainer& c = *MissionContainer::instance;
            // Has no end of its own. The child leaves it only by being killed, so it does not go
            // on to run the rest of the test.
            for (int i = 0;; ++i) {
                MissionsObjectConfig m = c.allMissionsConfig[static_cast<size_t>(i % 31)];
                m.missionCounter = i + 1;
                // The length runs from 0 to 199, for example 50 at i = 250, so the file keeps
                // changing size and a half-written mixture of two saves would not parse.
                m.objective1 = std::string(static_cast<size_t>(i % 200), 'x');
                c.SaveData(i % 31, m);
                // One byte after the first complete save tells the parent that later saves are
                // under way.
                if (i == 0) {
                    char one = 1;
                    (void)!::write(ready[1], &one, 1);
                    close(ready[1]);
                }
            }
        }
        // The parent gives up its own write end. If the child dies early, no writer is left and
        // the read returns 0 instead of waiting for ever.
        close(ready[1]);
        char got = 0;
        ASSERT_EQ(::read(ready[0], &got, 1), 1) << "the saving child died before its first save";
        close(ready[0]);
        usleep(static_cast<useconds_t>(delayUs(rng)));
        // SIGKILL cannot be caught, so the child gets no chance to finish a write or tidy up.
        kill(child, SIGKILL);
        int status = 0;
        // Waits until the child is gone, so nothing is still writing when the files are read.
        waitpid(child, &status, 0);
        const std::string file = read("/savedData.txt");
        ASSERT_TRUE(MissionContainer::Parse(file).has_value()) << "round " << round;
        ASSERT_TRUE(MissionContainer::Parse(read("/savedData.txt.bak")).has_value())
            << "round " << round;
        // Counts rounds whose file differs from the one at the first boot, which proves that saves
        // did reach the disk.
        if (file != initial) ++changed;
    }
    EXPECT_GT(changed, 0) << "no save completed before a kill, so the kills proved nothing";
    // After the kills a normal start must find nothing damaged to set aside and must clear the
    // temporary files that interrupted saves left behind.
    Restart();
    EXPECT_TRUE(filesStartingWith("savedData.txt.corrupt-").empty());
    EXPECT_TRUE(filesStartingWith("savedData.txt.tmp-").empty())
        << "leftover temporaries are cleared";
}

}  // namespace
