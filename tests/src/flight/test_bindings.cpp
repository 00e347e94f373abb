/*
 * Checks how key and gamepad bindings are put together from the built-in defaults, a bindings.json
 * in the content folder and one in the user folder. The fixture gives each test its own pair of
 * folders and collects log messages, so a test writes files, calls LoadBindings and compares the
 * result with DefaultBindings. The ApplyBindings tests skip the disk and parse a text straight
 * into existing bindings. Bad input has to leave usable bindings behind, and where a file or entry
 * is refused the log is checked as well.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "flight/Bindings.h"
#include "engine/core/Log.h"

using namespace contrail;

namespace {

namespace fs = std::filesystem;

bool Has(const std::vector<std::string>& list, const std::string& name) {
    return std::find(list.begin(), list.end(), name) != list.end();
}

/// A scratch content folder and save folder, each with an optional bindings.json.
class BindingsFiles : public ::testing::Test {
protected:
    void SetUp() override {
        // The folder carries the test's name, so tests of this fixture don't share files. Removing
        // it first clears what an aborted run may have left, since TearDown would not have run
        // then.
        root_ = fs::path(CONTRAIL_BINARY_DIR) / "bindings-test" /
                ::testing::UnitTest::GetInstance()->current_test_info()->name();
        fs::remove_all(root_);
        fs::create_directories(content());
        fs::create_directories(user());
        // Each message is copied into a string because the view need not outlive the call. The
        // sink holds a pointer to this fixture.
        engine::Log::SetSink([this](engine::LogLevel, std::string_view m) { log_.emplace_back(m); });
    }
    void TearDown() override {
        // The sink has to go before the fixture is destroyed, or a later log call would write into
        // a dead log_.
        engine::Log::SetSink(nullptr);
        fs::remove_all(root_);
    }
    std::string content() const { return (root_ / "content").string(); }
    std::string user() const { return (root_ / "user").string(); }
    void Write(const std::string& dir, const std::string& text) {
        // The temporary stream closes at the end of the statement, so the text is on disk before
        // LoadBindings runs. Opening truncates, so a second Write replaces the first.
        std::ofstream(fs::path(dir) / "bindings.json", std::ios::binary) << text;
    }
    bool Logged(const std::string& part) const {
        return std::any_of(log_.begin(), log_.end(),
                           [&](const std::string& l) { return l.find(part) != std::string::npos; });
    }

    fs::path root_;
    std::vector<std::string> log_;
};

// Walks the actions by casting 0 to kDesktopActionCount - 1, so the enum values must stay
// contiguous from zero. Lists are compared in order, and a mismatch names its action without
// stopping the loop.
void ExpectSame(const DesktopBindings& a, const DesktopBindings& b) {
    for (int i = 0; i < kDesktopActionCount; ++i) {
        const auto act = static_cast<DesktopAction>(i);
        EXPECT_EQ(a[act].keys, b[act].keys) << ActionName(act);
        EXPECT_EQ(a[act].buttons, b[act].buttons) << ActionName(act);
    }
    EXPECT_FLOAT_EQ(a.feel.throttleRate, b.feel.throttleRate);
    EXPECT_FLOAT_EQ(a.feel.wheelStep, b.feel.wheelStep);
    EXPECT_EQ(a.feel.invertPitch, b.feel.invertPitch);
}

TEST(BindingNames, EveryActionHasAUniqueNameThatReadsBack) {
    for (int i = 0; i < kDesktopActionCount; ++i) {
        const auto act = static_cast<DesktopAction>(i);
        ASSERT_FALSE(ActionName(act).empty());
        // The round trip also proves uniqueness: if two actions shared a name, the lookup could
        // return only one of them and the other would fail here.
        EXPECT_EQ(ActionFromName(ActionName(act)), act);
    }
    EXPECT_FALSE(ActionFromName("barrelRoll").has_value());
}

TEST(BindingDefaults, ShippedFileMatchesTheBuiltInKeysAndNoKeyDoesTwoThings) {
    const std::string data = std::string(CONTRAIL_SOURCE_DIR) + "/data";
    // The user folder does not exist, so only the files under data can change the result.
    const DesktopBindings shipped = LoadBindings(data, data + "/no-such-folder");
    ExpectSame(shipped, DefaultBindings());
    for (int i = 0; i < kDesktopActionCount; ++i)
        for (const auto& key : shipped[static_cast<DesktopAction>(i)].keys)
            EXPECT_EQ(shipped.ActionsForKey(key).size(), 1u) << "key " << key;
    // The keys players look for first.
    EXPECT_TRUE(Has(shipped[DesktopAction::BankLeft].keys, "left"));
    EXPECT_TRUE(Has(shipped[DesktopAction::BankRight].keys, "d"));
    EXPECT_TRUE(Has(shipped[DesktopAction::PitchDown].keys, "up"));
    EXPECT_TRUE(Has(shipped[DesktopAction::Pause].keys, "escape"));
    EXPECT_TRUE(Has(shipped[DesktopAction::Pause].buttons, "start"));
}

TEST_F(BindingsFiles, MissingFilesGiveTheBuiltInKeys) {
    ExpectSame(LoadBindings(content(), user()), DefaultBindings());
}

TEST_F(BindingsFiles, UserFileOverridesOnlyTheActionsItNamesAndTakesTheirKeys) {
    // Brake takes space from fire, gear repeats a key, and fire takes a button from roll, so one
    // load covers moving and removing duplicates in both sections.
    Write(user(), R"({"keys": {"brake": ["Space"], "gear": ["h", "h"]},
                      "gamepad": {"fire": ["rightshoulder"]},
                      "feel": {"invertPitch": true, "wheelStep": 0.1}})");
    const DesktopBindings b = LoadBindings(content(), user());
    EXPECT_EQ(b[DesktopAction::Brake].keys, std::vector<std::string>{"space"});  // lower case
    EXPECT_EQ(b[DesktopAction::Gear].keys, std::vector<std::string>{"h"});       // once
    // Space left the fire button: one key, one action.
    EXPECT_FALSE(Has(b[DesktopAction::Fire].keys, "space"));
    EXPECT_EQ(b.ActionsForKey("space").size(), 1u);
    // The right shoulder fires now and no longer rolls.
    EXPECT_EQ(b[DesktopAction::Fire].buttons, std::vector<std::string>{"rightshoulder"});
    // Roll ends up empty because the right shoulder was its only button; a taken name is not
    // replaced by another.
    EXPECT_TRUE(b[DesktopAction::Roll].buttons.empty());
    // Everything not named keeps its defaults.
    const DesktopBindings d = DefaultBindings();
    EXPECT_EQ(b[DesktopAction::BankLeft].keys, d[DesktopAction::BankLeft].keys);
    // Brake was named under "keys" only. Keys and buttons are replaced separately, so its gamepad
    // buttons stay.
    EXPECT_EQ(b[DesktopAction::Brake].buttons, d[DesktopAction::Brake].buttons);
    EXPECT_TRUE(b.feel.invertPitch);
    EXPECT_FLOAT_EQ(b.feel.wheelStep, 0.1f);
    EXPECT_FLOAT_EQ(b.feel.throttleRate, d.feel.throttleRate);
    EXPECT_TRUE(Logged("using your keys"));
}

TEST_F(BindingsFiles, UserFileBeatsTheShippedOne) {
    Write(content(), R"({"keys": {"camera": ["v"]}})");
    Write(user(), R"({"keys": {"camera": ["f2"]}})");
    // The user's list replaces the shipped one instead of extending it: "v" is gone.
    EXPECT_EQ(LoadBindings(content(), user())[DesktopAction::Camera].keys, std::vector<std::string>{"f2"});
}

TEST_F(BindingsFiles, BrokenUserFileIsIgnoredWithALogLine) {
    // In turn: an object cut off after a usable entry, valid JSON with an array at the root, an
    // empty file, and a bare null. The first must not leave brake half applied.
    const char* broken[] = {"{ \"keys\": { \"brake\": [\"space\"", "[\"brake\"]", "", "null"};
    for (const char* text : broken) {
        // Without this, the log line from the previous text would satisfy the check for the next
        // one.
        log_.clear();
        Write(user(), text);
        SCOPED_TRACE(text);
        ExpectSame(LoadBindings(content(), user()), DefaultBindings());
        EXPECT_TRUE(Logged("ignoring")) << "no log line for a broken file";
    }
}

TEST_F(BindingsFiles, UnknownActionsAndBadEntriesAreSkippedTheRestApplies) {
    // Good and bad entries are mixed at each level. Gear keeps "j" and drops the number and the
    // empty string, and "r" still reaches roll although an unknown action listed it first.
    Write(user(), R"({"keys": {"barrelRoll": ["r"], "gear": ["j", 5, ""], "flip": "q",
                               "roll": ["r"]},
                      "feel": {"wheelStep": 7, "throttleRate": "fast"}})");
    const DesktopBindings b = LoadBindings(content(), user());
    EXPECT_EQ(b[DesktopAction::Gear].keys, std::vector<std::string>{"j"});
    EXPECT_EQ(b[DesktopAction::Roll].keys, std::vector<std::string>{"r"});
    // "flip" was not a list: it keeps its default.
    EXPECT_EQ(b[DesktopAction::Flip].keys, DefaultBindings()[DesktopAction::Flip].keys);
    EXPECT_TRUE(Logged("barrelRoll"));
    EXPECT_TRUE(Logged("flip"));
    // Numbers out of range are held to what can still be flown; non-numbers are skipped.
    EXPECT_FLOAT_EQ(b.feel.wheelStep, 1.f);
    EXPECT_FLOAT_EQ(b.feel.throttleRate, DefaultBindings().feel.throttleRate);
}

TEST(ApplyBindings, NonObjectDocumentLeavesBindingsUntouched) {
    DesktopBindings b = DefaultBindings();
    // A key that differs from the default shows that a failed call neither changes the bindings
    // nor resets them.
    b[DesktopAction::Brake].keys = {"k"};
    for (const char* text : {"", "42", "[]", "{\"keys\": "}) {
        EXPECT_FALSE(ApplyBindings(text, b)) << text;
        EXPECT_EQ(b[DesktopAction::Brake].keys, std::vector<std::string>{"k"});
    }
}

}  // namespace

// Only a regular file of modest size is read as the player's bindings: anything else in its
// place is skipped with a log line, and the built-in keys stay.
TEST_F(BindingsFiles, OnlyARegularFileUnderTheCapIsRead) {
    const fs::path file = fs::path(user()) / "bindings.json";
    struct Case {
        const char* what;
        // A plain function pointer is enough because the lambdas capture nothing. Each one creates
        // its entry at a path that must be free.
        void (*make)(const fs::path& file);
    };
    // Opening a fifo for reading normally blocks until a writer appears, and /dev/zero never ends,
    // so a loader that simply opened and read the path would hang on either.
    const Case cases[] = {
        {"fifo", [](const fs::path& f) { ASSERT_EQ(::mkfifo(f.c_str(), 0644), 0); }},
        {"endless device", [](const fs::path& f) { fs::create_symlink("/dev/zero", f); }},
        {"folder", [](const fs::path& f) { fs::create_directory(f); }},
        {"too large",
         [](const fs::path& f) {
             // The padding alone fills the cap, so the text around it pushes the file over. The
             // JSON is otherwise valid and rebinds brake to "f", which would show if it were
             // parsed.
             std::ofstream(f, std::ios::binary)
                 << R"({"keys":{"brake":["f"]},"pad":")" << std::string(kMaxBindingsFileBytes, 'x')
                 << "\"}";
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Removes whatever the previous case made, folder included. A symbolic link is removed
        // itself, not its target.
        fs::remove_all(file);
        c.make(file);
        log_.clear();
        const DesktopBindings b = LoadBindings(content(), user());
        EXPECT_EQ(b[DesktopAction::Brake].keys, DefaultBindings()[DesktopAction::Brake].keys);
        EXPECT_TRUE(std::any_of(log_.begin(), log_.end(), [](const std::string& l) {
            return l.find("not a regular file") != std::string::npos;
        }));
    }
}

// Many names, duplicated and taken from other actions, give the same result as a few.
TEST(ApplyBindings, ManyNamesKeepTheFirstOfEachAndTakeThemFromOtherActions) {
    std::string list;
    // The names k0 to k49999 come round twice, and the closing "b" also absorbs the trailing
    // comma. That leaves 50000 + 1 = 50001 distinct keys in order of first appearance. At this
    // size, comparing each name with all the earlier ones would take billions of steps.
    for (int i = 0; i < 100000; ++i) list += "\"k" + std::to_string(i % 50000) + "\",";
    const std::string text = R"({"keys":{"fire":[)" + list + R"("b"]}})";
    DesktopBindings b = DefaultBindings();
    ASSERT_TRUE(ApplyBindings(text, b));
    const auto& fire = b[DesktopAction::Fire].keys;
    ASSERT_EQ(fire.size(), 50001u);
    EXPECT_EQ(fire.front(), "k0");
    EXPECT_EQ(fire.back(), "b");
    EXPECT_TRUE(b[DesktopAction::Brake].keys.empty()) << "b moved to fire";
}
