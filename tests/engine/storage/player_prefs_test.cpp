/*
 * Runs the process-wide PlayerPrefs store against a real file in a temporary directory. The
 * fixture opens the store before each test and closes it afterwards; closing and reopening in
 * between makes later reads come from the file and not from memory. Tests that tamper with the
 * file or fork a child close the store first, then open it again to see what survived. Two of them
 * end a child process without an orderly close, to separate what Save guarantees from what closing
 * adds.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "TempDir.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/PlayerPrefs.h"

using engine::AtomicFile;
using engine::PlayerPrefs;
namespace fs = std::filesystem;

namespace {

// GoogleTest builds a new fixture object per test, so each test gets its own dir. TearDown runs
// before members are destroyed, which closes the store while its directory still exists.
class PlayerPrefsTest : public ::testing::Test {
protected:
    void SetUp() override { PlayerPrefs::Open(file()); }
    void TearDown() override { PlayerPrefs::Close(); }
    std::string file() const { return dir.file("prefs.sqlite"); }
    void Restart() {
        PlayerPrefs::Close();
        PlayerPrefs::Open(file());
    }
    // Lists the damaged stores that Open has set aside under the "prefs.sqlite.corrupt-" prefix.
    // Names containing "-wal" are left out, so a write-ahead log kept beside its store does not
    // make one incident count as two.
    std::vector<std::string> AsideCopies() const {
        std::vector<std::string> out;
        for (auto& e : fs::directory_iterator(dir.path())) {
            std::string name = e.path().filename().string();
            // rfind with start position 0 can match only at the beginning, which makes this a
            // prefix test.
            if (name.rfind("prefs.sqlite.corrupt-", 0) == 0 &&
                name.find("-wal") == std::string::npos)
                out.push_back(e.path().string());
        }
        return out;
    }
    storage_test::TempDir dir;
};

TEST_F(PlayerPrefsTest, SavedValuesSurviveARestart) {
    PlayerPrefs::SetInt("Index", 12);
    PlayerPrefs::SetInt("low", INT_MIN);
    PlayerPrefs::SetFloat("Game Version", 10.f);
    PlayerPrefs::SetFloat("XPOS_CONTENT", -0.1f);
    PlayerPrefs::SetString("Current Mission Name", "\xE6\x95\x99\xE7\xBB\x83 Mission");
    // The explicit length keeps the embedded zero byte; values must not be cut there on the way to
    // the file or back.
    PlayerPrefs::SetString("nul", std::string("a\0b", 3));
    ASSERT_TRUE(PlayerPrefs::Save());
    Restart();
    EXPECT_EQ(PlayerPrefs::GetInt("Index"), 12);
    EXPECT_EQ(PlayerPrefs::GetInt("low"), INT_MIN);
    EXPECT_EQ(PlayerPrefs::GetFloat("Game Version"), 10.f);
    // Compared exactly: -0.1f has no exact binary form, so any detour through rounded text would
    // show here.
    EXPECT_EQ(PlayerPrefs::GetFloat("XPOS_CONTENT"), -0.1f);
    EXPECT_EQ(PlayerPrefs::GetString("Current Mission Name"), "\xE6\x95\x99\xE7\xBB\x83 Mission");
    EXPECT_EQ(PlayerPrefs::GetString("nul"), std::string("a\0b", 3));
}

TEST_F(PlayerPrefsTest, LatestWriteWinsAndClosingFlushesPendingWrites) {
    PlayerPrefs::SetInt("COINS", 1);
    PlayerPrefs::Save();
    PlayerPrefs::SetInt("COINS", 2);
    PlayerPrefs::SetString("COINS_TEXT", "two");
    EXPECT_TRUE(PlayerPrefs::hasUnsavedChanges());
    Restart();  // an orderly shutdown saves what is pending
    EXPECT_EQ(PlayerPrefs::GetInt("COINS"), 2);
    EXPECT_EQ(PlayerPrefs::GetString("COINS_TEXT"), "two");
    EXPECT_FALSE(PlayerPrefs::hasUnsavedChanges());
}

TEST_F(PlayerPrefsTest, ACrashLosesOnlyWhatWasNotSaved) {
    // Closed before the fork, because an SQLite connection must not be carried into a child
    // process; each side opens its own.
    PlayerPrefs::Close();
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        PlayerPrefs::Open(file());
        PlayerPrefs::SetInt("saved", 1);
        PlayerPrefs::Save();
        PlayerPrefs::SetInt("unsaved", 1);
        PlayerPrefs::SetInt("saved", 2);
        // _exit also skips exit handlers and static destructors, so nothing can flush the two
        // pending writes, and the child never runs on into the parent's test code.
        _exit(0);  // no orderly shutdown
    }
    int status = 0;
    // The child must be gone before the parent opens the file, or the reads below could run ahead
    // of its Save.
    waitpid(child, &status, 0);
    PlayerPrefs::Open(file());
    // Still 1, because the change to 2 came after the Save; pending overwrites are lost just as
    // new keys are.
    EXPECT_EQ(PlayerPrefs::GetInt("saved"), 1);
    EXPECT_FALSE(PlayerPrefs::HasKey("unsaved"));
}

struct Mismatch {
    const char* stored;  // "int", "float" or "string"
    const char* read;
};

void PrintTo(const Mismatch& m, std::ostream* os) {
    *os << m.stored << "_read_as_" << m.read;
}

// WithParamInterface adds only the parameter. TestWithParam would bring in a second Test base
// beside the one the fixture already has.
class PlayerPrefsMismatch : public PlayerPrefsTest,
                            public ::testing::WithParamInterface<Mismatch> {};

TEST_P(PlayerPrefsMismatch, ReadsTheRequestedDefault) {
    const std::string stored = GetParam().stored, read = GetParam().read;
    if (stored == "int") PlayerPrefs::SetInt("k", 5);
    if (stored == "float") PlayerPrefs::SetFloat("k", 5.f);
    if (stored == "string") PlayerPrefs::SetString("k", "5");
    // The first pass reads the value still pending in memory. Restart then saves and reloads it,
    // so the second pass shows that the file remembers the kind as well as the value.
    for (int pass = 0; pass < 2; ++pass) {  // the same in memory and after a restart
        if (read == "int") {
            EXPECT_EQ(PlayerPrefs::GetInt("k"), 0);
            EXPECT_EQ(PlayerPrefs::GetInt("k", -3), -3);
        }
        if (read == "float") {
            EXPECT_EQ(PlayerPrefs::GetFloat("k"), 0.f);
            EXPECT_EQ(PlayerPrefs::GetFloat("k", 1.f), 1.f);
        }
        if (read == "string") {
            EXPECT_EQ(PlayerPrefs::GetString("k"), "");
            EXPECT_EQ(PlayerPrefs::GetString("k", "d"), "d");
        }
        // HasKey ignores the kind: a key read as the wrong type yields the default but still
        // exists.
        EXPECT_TRUE(PlayerPrefs::HasKey("k"));
        Restart();
    }
}

// All six pairings of three kinds in which stored and read differ. Values are never converted, so
// an int 5 read as a float gives 0 and not 5.
INSTANTIATE_TEST_SUITE_P(Kinds, PlayerPrefsMismatch,
                         ::testing::Values(Mismatch{"int", "float"}, Mismatch{"int", "string"},
                                           Mismatch{"float", "int"}, Mismatch{"float", "string"},
                                           Mismatch{"string", "int"}, Mismatch{"string", "float"}));

TEST_F(PlayerPrefsTest, NeverWrittenKeysReadAsTheDefault) {
    EXPECT_EQ(PlayerPrefs::GetInt("never"), 0);
    EXPECT_EQ(PlayerPrefs::GetFloat("never", 1.f), 1.f);
    EXPECT_EQ(PlayerPrefs::GetString("never"), "");
    EXPECT_FALSE(PlayerPrefs::HasKey("never"));
}

TEST_F(PlayerPrefsTest, HostileKeysAreStoredLiterally) {
    const std::vector<std::string> keys = {
        "'; DROP TABLE prefs; --",
        "\"quoted\" key",
        "Robert'); DELETE FROM prefs WHERE ('1'='1",
        "",
        "%s%n%x",
        "?1 ?2 :name @x $y",
        "\xE6\xB1\x89\xE5\xAD\x97",
        std::string("nul\0inside", 10),
        std::string(5000, 'k'),
        "Index",
        "index",  // keys are case-sensitive
    };
    for (size_t i = 0; i < keys.size(); ++i) {
        // Each key gets its own number, and its own text under a second name. If two keys were
        // merged, cut short or run as SQL, at least one of them would read back wrong.
        PlayerPrefs::SetInt(keys[i], static_cast<int>(i) + 100);
        PlayerPrefs::SetString(keys[i] + "#s", keys[i]);
    }
    ASSERT_TRUE(PlayerPrefs::Save());
    Restart();
    for (size_t i = 0; i < keys.size(); ++i) {
        EXPECT_EQ(PlayerPrefs::GetInt(keys[i]), static_cast<int>(i) + 100) << i;
        EXPECT_EQ(PlayerPrefs::GetString(keys[i] + "#s"), keys[i]) << i;
    }
    // "nul" is what the key with the embedded zero would become if it were cut there, so it must
    // not exist.
    EXPECT_FALSE(PlayerPrefs::HasKey("nul"));
}

TEST_F(PlayerPrefsTest, DeletionsPersist) {
    PlayerPrefs::SetInt("a", 1);
    PlayerPrefs::SetInt("b", 2);
    PlayerPrefs::Save();
    PlayerPrefs::DeleteKey("a");
    Restart();
    EXPECT_FALSE(PlayerPrefs::HasKey("a"));
    EXPECT_EQ(PlayerPrefs::GetInt("b"), 2);

    // The wipe and the write after it are both still pending when Restart closes the store, so
    // saving has to preserve their order.
    PlayerPrefs::DeleteAll();
    PlayerPrefs::SetInt("c", 3);  // written after the wipe, so it stays
    Restart();
    EXPECT_FALSE(PlayerPrefs::HasKey("b"));
    EXPECT_EQ(PlayerPrefs::GetInt("c"), 3);
}

TEST_F(PlayerPrefsTest, AFileThatIsNotAStoreIsKeptAsideAndAFreshStoreStarts) {
    PlayerPrefs::Close();
    std::ofstream(file(), std::ios::binary)
        << "this is not a database, just text a player typed in";
    PlayerPrefs::Open(file());
    // Setting the bad file aside must free its path for a real store; falling back to memory would
    // lose the progress saved below.
    EXPECT_FALSE(PlayerPrefs::isMemoryOnly());
    EXPECT_EQ(PlayerPrefs::GetInt("Index"), 0);
    PlayerPrefs::SetInt("Index", 4);
    ASSERT_TRUE(PlayerPrefs::Save());
    Restart();
    EXPECT_EQ(PlayerPrefs::GetInt("Index"), 4);
    auto copies = AsideCopies();
    ASSERT_EQ(copies.size(), 1u);
    // The copy must hold the original bytes, so that the player's data can still be recovered by
    // hand.
    EXPECT_EQ(AtomicFile::ReadFile(copies[0]),
              "this is not a database, just text a player typed in");
}

TEST_F(PlayerPrefsTest, ADamagedStoreNeverCrashesAndStaysUsable) {
    // 400 values of 100 characters come to 40000 bytes before any overhead, enough to spread the
    // store over several pages.
    for (int i = 0; i < 400; ++i)
        PlayerPrefs::SetString("key" + std::to_string(i), std::string(100, 'v'));
    PlayerPrefs::Close();
    const auto size = fs::file_size(file());
    // Keeps the damage inside the file: with more than 8192 bytes, the cut leaves at least 4096 +
    // 123 = 4219, and the scribble starts at 4096 + 17 = 4113.
    ASSERT_GT(size, 8192u);
    // Cut the file mid-page and scribble over a page in the middle.
    fs::resize_file(file(), size / 2 + 123);
    {
        // Opening for both reading and writing keeps the existing contents; an output-only stream
        // would empty the file first.
        std::fstream f(file(), std::ios::in | std::ios::out | std::ios::binary);
        f.seekp(4096 + 17);
        f << std::string(600, '\x5a');
    }
    PlayerPrefs::Open(file());
    EXPECT_FALSE(PlayerPrefs::isMemoryOnly());
    PlayerPrefs::SetInt("after", 1);
    ASSERT_TRUE(PlayerPrefs::Save());
    Restart();
    EXPECT_EQ(PlayerPrefs::GetInt("after"), 1);
    EXPECT_EQ(AsideCopies().size(), 1u) << "the damaged file should be kept for the player";
}

TEST_F(PlayerPrefsTest, AStoreThatCannotBeCreatedRunsInMemory) {
    // The fixture's store is still open here, so this also relies on Open being able to switch to
    // another path.
    PlayerPrefs::Open(dir.file("no/such/folder/prefs.sqlite"));
    EXPECT_TRUE(PlayerPrefs::isMemoryOnly());
    PlayerPrefs::SetInt("x", 3);
    EXPECT_EQ(PlayerPrefs::GetInt("x"), 3);
    // Reads and writes go on working in memory, but Save must report that nothing reached a file.
    // The missing folders are not created either.
    EXPECT_FALSE(PlayerPrefs::Save());
    EXPECT_FALSE(fs::exists(dir.file("no")));
}

TEST_F(PlayerPrefsTest, KillingTheProcessDuringSavesNeverTearsATransaction) {
    PlayerPrefs::Close();
    std::mt19937 rng(11);
    // Up to 30 ms, so that kills land at different points: before the store is open, between saves
    // or in the middle of one.
    std::uniform_int_distribution<int> delayUs(0, 30000);
    int lastSeen = -1;
    for (int round = 0; round < 12; ++round) {
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            PlayerPrefs::Open(file());
            // Two keys written in one Save must always be seen together.
            for (int i = PlayerPrefs::GetInt("a") + 1;; ++i) {
                // The loop has no exit and ends only by the kill, so the child never returns into
                // the test runner.
                PlayerPrefs::SetInt("a", i);
                PlayerPrefs::SetString("b", std::to_string(i));
                PlayerPrefs::Save();
            }
        }
        usleep(static_cast<useconds_t>(delayUs(rng)));
        kill(child, SIGKILL);
        int status = 0;
        // Waits until the killed child is really gone and its file locks are released before the
        // parent opens the store.
        waitpid(child, &status, 0);
        PlayerPrefs::Open(file());
        ASSERT_FALSE(PlayerPrefs::isMemoryOnly());
        EXPECT_TRUE(AsideCopies().empty()) << "a killed save must not look like damage";
        const int a = PlayerPrefs::GetInt("a");
        // The defaults agree as well (0 and "0"), so a child killed before its first Save still
        // passes.
        EXPECT_EQ(PlayerPrefs::GetString("b", "0"), std::to_string(a)) << "round " << round;
        EXPECT_GE(a, lastSeen) << "a saved value went back";
        lastSeen = a;
        // Closed again so that the next round's fork does not inherit an open store.
        PlayerPrefs::Close();
    }
    // Guards against an empty success: if no child ever got as far as saving, every check above
    // would pass on defaults.
    EXPECT_GT(lastSeen, 0) << "the writer was never given time to save";
}

}  // namespace
