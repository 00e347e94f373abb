/*
 * Exercises AtomicFile against real files: replacing, reading, moving aside, copying and removing.
 * Each test works in its own temporary folder, plants files with plain writes where it needs a
 * particular state, and then checks both the bytes and the number of entries left behind. Two
 * tests fork a child, one to make a write fail under a file size limit and one to be killed at a
 * random moment, while the parent inspects what remains on disk.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "TempDir.h"
#include "engine/storage/AtomicFile.h"

using engine::AtomicFile;
namespace fs = std::filesystem;

namespace {

// Counts direct children only, folders included, so a forgotten temporary shows up as one entry
// too many.
int CountEntries(const std::string& dir) {
    int n = 0;
    for ([[maybe_unused]] auto& e : fs::directory_iterator(dir)) ++n;
    return n;
}

// Writes in place without AtomicFile, to plant leftovers and damaged files. The stream is a
// temporary, so it is flushed and closed before the function returns.
void WriteRaw(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// A payload that says whether it arrived whole: a header with its own length and fill byte,
// then the fill. A torn or mixed file fails the check.
std::string Payload(int generation) {
    // Length and fill both change with the generation, so neighbouring payloads differ throughout.
    // Generation 8 has 65536 + 4096 = 69632 fill bytes of 'I'.
    const size_t len = 64 * 1024 + static_cast<size_t>(generation % 7) * 4096;
    const char fill = static_cast<char>('A' + generation % 26);
    std::string header = "gen=" + std::to_string(generation) + ";len=" + std::to_string(len) + ";";
    return header + std::string(len, fill) + ";end";
}

// Reads the generation from the header, rebuilds that payload and compares every byte, so a cut
// end or a mix of two generations does not match.
bool IsWholePayload(const std::string& bytes) {
    auto gen = bytes.find("gen="), lenAt = bytes.find(";len=");
    if (gen != 0 || lenAt == std::string::npos) return false;
    int generation = std::stoi(bytes.substr(4, lenAt - 4));
    return bytes == Payload(generation);
}

TEST(AtomicWrite, CreatesThenReplacesWithoutLeavingTemporaries) {
    storage_test::TempDir dir;
    const std::string target = dir.file("save.txt");
    ASSERT_TRUE(AtomicFile::WriteAtomic(target, "first"));
    EXPECT_EQ(AtomicFile::ReadFile(target), "first");
    // The explicit length of 7 keeps the zero byte and what follows it; without it the string
    // would end after "sec".
    ASSERT_TRUE(AtomicFile::WriteAtomic(target, std::string("sec\0ond", 7)));
    EXPECT_EQ(AtomicFile::ReadFile(target), std::string("sec\0ond", 7));
    ASSERT_TRUE(AtomicFile::WriteAtomic(target, ""));
    EXPECT_EQ(AtomicFile::ReadFile(target), "");
    EXPECT_EQ(CountEntries(dir.path()), 1);
}

TEST(AtomicWrite, ALeftoverTemporaryNeverReplacesTheTarget) {
    // What a crash between "temp written" and "renamed" leaves behind.
    storage_test::TempDir dir;
    const std::string target = dir.file("save.txt");
    ASSERT_TRUE(AtomicFile::WriteAtomic(target, "good old bytes"));
    const std::string stale = target + std::string(AtomicFile::kTempMarker) + "4242-0";
    WriteRaw(stale, "half a ne");
    EXPECT_EQ(AtomicFile::ReadFile(target), "good old bytes");

    // The return value is the number of files removed.
    EXPECT_EQ(AtomicFile::RemoveStaleTemporaries(target), 1);
    EXPECT_FALSE(fs::exists(stale));
    EXPECT_EQ(AtomicFile::ReadFile(target), "good old bytes");
    ASSERT_TRUE(AtomicFile::WriteAtomic(target, "new"));
    EXPECT_EQ(AtomicFile::ReadFile(target), "new");
}

TEST(AtomicWrite, RemovingTemporariesLeavesOtherFilesAlone) {
    storage_test::TempDir dir;
    const std::string target = dir.file("a.txt");
    WriteRaw(dir.file("a.txt.corrupt-20240101-000000"), "kept");
    // Carries the temporary marker, but for b.txt, so cleaning up after a.txt must not touch it.
    WriteRaw(dir.file("b.txt" + std::string(AtomicFile::kTempMarker) + "1-0"), "someone else's");
    EXPECT_EQ(AtomicFile::RemoveStaleTemporaries(target), 0);
    EXPECT_EQ(CountEntries(dir.path()), 2);
}

TEST(AtomicWrite, AFailingWriteKeepsTheOldFile) {
    storage_test::TempDir dir;
    const std::string target = dir.file("save.txt");
    ASSERT_TRUE(AtomicFile::WriteAtomic(target, "old"));

    // The child can write at most 1 KiB per file: the big write fails half way, as on a full disk.
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // By default SIGXFSZ would kill the child at the limit. Ignored, it lets the write call
        // return an error, which WriteAtomic has to report.
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit lim{1024, 1024};
        setrlimit(RLIMIT_FSIZE, &lim);
        bool ok = AtomicFile::WriteAtomic(target, std::string(64 * 1024, 'x'));
        // Exit code 0 means that the write reported failure, as it should. _exit ends the child
        // without running the parent's exit handlers or returning into the test runner.
        _exit(ok ? 1 : 0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the write should have reported failure";
    EXPECT_EQ(AtomicFile::ReadFile(target), "old");
    EXPECT_EQ(CountEntries(dir.path()), 1) << "the temporary file should be gone";
}

TEST(AtomicWrite, ATargetThatCannotBeReplacedReportsFailure) {
    storage_test::TempDir dir;
    EXPECT_FALSE(AtomicFile::WriteAtomic(dir.file("missing/sub/save.txt"), "x"));
    // A folder with something in it cannot be replaced by renaming a file over it.
    fs::create_directory(dir.file("occupied"));
    WriteRaw(dir.file("occupied/inside"), "keep me");
    EXPECT_FALSE(AtomicFile::WriteAtomic(dir.file("occupied"), "x"));
    EXPECT_EQ(AtomicFile::ReadFile(dir.file("occupied/inside")), "keep me");
    EXPECT_EQ(CountEntries(dir.path()), 1);
}

TEST(AtomicWrite, AProcessKilledMidWriteLeavesAWholeFile) {
    storage_test::TempDir dir;
    const std::string target = dir.file("save.txt");
    ASSERT_TRUE(AtomicFile::WriteAtomic(target, Payload(0)));
    // The fixed seed repeats the same delays of 0 to 15 ms in each run, though where a kill lands
    // still depends on scheduling.
    std::mt19937 rng(7);
    std::uniform_int_distribution<int> delayUs(0, 15000);
    int generation = 1, replaced = 0;
    for (int round = 0; round < 25; ++round) {
        const int start = generation;
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // The child never leaves this loop; only the SIGKILL below ends it.
            for (int g = start;; ++g) AtomicFile::WriteAtomic(target, Payload(g));
        }
        usleep(static_cast<useconds_t>(delayUs(rng)));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        auto bytes = AtomicFile::ReadFile(target);
        ASSERT_TRUE(bytes.has_value()) << "round " << round;
        ASSERT_TRUE(IsWholePayload(*bytes))
            << "round " << round << ": torn file of " << bytes->size() << " bytes";
        // Generation 0 is written only before the first round, so any other content proves that
        // some child completed a replacement.
        if (*bytes != Payload(0)) ++replaced;
        // Each round starts at its own number: 1, 1001, 2001 and so on.
        generation += 1000;
        // A killed child has no chance to clean up, so its temporary may still be there.
        AtomicFile::RemoveStaleTemporaries(target);
    }
    EXPECT_GT(replaced, 0) << "no write ever completed, so the kills proved nothing";
}

TEST(AtomicRead, MissingFilesAndFoldersReadAsNothing) {
    storage_test::TempDir dir;
    EXPECT_FALSE(AtomicFile::ReadFile(dir.file("nope")).has_value());
    EXPECT_FALSE(AtomicFile::ReadFile(dir.path()).has_value());
    EXPECT_FALSE(AtomicFile::Exists(dir.path()));
    WriteRaw(dir.file("empty"), "");
    // An empty file reads as an empty string, which differs from the missing value a nonexistent
    // file gives.
    EXPECT_EQ(AtomicFile::ReadFile(dir.file("empty")), "");
    EXPECT_TRUE(AtomicFile::Exists(dir.file("empty")));
}

TEST(AtomicMoveAside, KeepsTheBytesUnderADatedNameAndNeverOverwrites) {
    storage_test::TempDir dir;
    const std::string target = dir.file("savedData.txt");
    WriteRaw(target, "broken {");
    auto first = AtomicFile::MoveAside(target);
    ASSERT_TRUE(first.has_value());
    EXPECT_FALSE(fs::exists(target));
    EXPECT_EQ(AtomicFile::ReadFile(*first), "broken {");
    // Searching backwards from position 0 can match only at the start, so this tests for a prefix.
    EXPECT_EQ(first->rfind(target + ".corrupt-", 0), 0u) << *first;

    // The second move usually falls within the same second as the first, so the date alone may not
    // tell the two names apart.
    WriteRaw(target, "broken again");
    auto second = AtomicFile::MoveAside(target);
    ASSERT_TRUE(second.has_value());
    EXPECT_NE(*first, *second);
    EXPECT_EQ(AtomicFile::ReadFile(*first), "broken {");
    EXPECT_EQ(AtomicFile::ReadFile(*second), "broken again");
    EXPECT_FALSE(AtomicFile::MoveAside(target).has_value());
}

// The names a copy kept at `when` (and its numbered siblings) would take.
std::string KeptName(const std::string& target, std::time_t when) {
    // Local time and this format have to match the names MoveAside gives, or the planted copies
    // would not collide with its own.
    std::tm tm{};
    localtime_r(&when, &tm);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &tm);
    return target + ".corrupt-" + stamp;
}

TEST(AtomicMoveAside, ManyCopiesInOneSecondAreAllKept) {
    // A store that keeps failing its check at start-up, in a loop that restarts the game: more
    // than a thousand copies within one second, none of which may be lost.
    storage_test::TempDir dir;
    const std::string target = dir.file("prefs.sqlite");
    const std::time_t now = std::time(nullptr);
    // Three seconds are filled because the clock may tick on while the files are written. Each
    // second gets the plain name and the suffixes -1 to -1000, so 1001 names are taken.
    for (std::time_t t = now; t < now + 3; ++t) {
        WriteRaw(KeptName(target, t), "kept at " + std::to_string(t));
        for (int n = 1; n <= 1000; ++n)
            WriteRaw(KeptName(target, t) + "-" + std::to_string(n), "kept " + std::to_string(n));
    }
    WriteRaw(target, "the newest damage");
    auto kept = AtomicFile::MoveAside(target);
    ASSERT_TRUE(kept.has_value());
    EXPECT_EQ(AtomicFile::ReadFile(*kept), "the newest damage");
    // 3 * 1001 planted copies plus the one just moved make 3004; a smaller count would mean that
    // one was overwritten.
    EXPECT_EQ(CountEntries(dir.path()), 3 * 1001 + 1);
    for (std::time_t t = now; t < now + 3; ++t) {
        EXPECT_EQ(AtomicFile::ReadFile(KeptName(target, t)), "kept at " + std::to_string(t));
        EXPECT_EQ(AtomicFile::ReadFile(KeptName(target, t) + "-1000"), "kept 1000");
    }
}

TEST(AtomicCopy, CopiesWholeFilesAndRefusesMissingOnes) {
    storage_test::TempDir dir;
    WriteRaw(dir.file("a"), "payload");
    EXPECT_TRUE(AtomicFile::Copy(dir.file("a"), dir.file("b")));
    EXPECT_EQ(AtomicFile::ReadFile(dir.file("b")), "payload");
    EXPECT_FALSE(AtomicFile::Copy(dir.file("missing"), dir.file("c")));
    EXPECT_FALSE(fs::exists(dir.file("c")));
    EXPECT_TRUE(AtomicFile::Remove(dir.file("b")));
    // Removing a file that is already gone also counts as success.
    EXPECT_TRUE(AtomicFile::Remove(dir.file("b")));
    EXPECT_FALSE(fs::exists(dir.file("b")));
}

}  // namespace
