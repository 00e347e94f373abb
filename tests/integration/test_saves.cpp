// A won mission's progress survives whatever stops the game: a kill at each durable write of
// the settlement, a store locked by another process, a disk that fills up, and a second game
// on the same folder. Each case ends with the player's coins and records either as before the
// win or as after it, never half of it, and never paid twice.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>

#include "FlightGameHarness.h"
#include "engine/storage/Application.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/storage/SaveHealth.h"
#include "flightscene/MissionSpecs.h"
#include "missions/MissionTable.h"
#include "progress/Catalogues.h"
#include "progress/MissionContainer.h"
#include "progress/ProgressKeys.h"
#include "progress/SettlementJournal.h"
#include "scenes/FlightScene.h"

using namespace contrail;
using namespace engine;
namespace fs = std::filesystem;

namespace {

constexpr int kMission = 5;  // the shortest laid-out flight to a win
constexpr int kIndex = kMission - 1;

fs::path Scratch(const std::string& name) {
    auto dir = fs::path(CONTRAIL_BINARY_DIR) / "tests" / "scratch" / ("saves." + name);
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

struct Outcome {
    int status = -1;
    std::string out;  // standard output and error together
};

Outcome Contrail(const std::string& args, const std::string& prefix = "") {
    const std::string cmd =
        prefix + "'" + std::string(CONTRAIL_BINARY_DIR) + "/contrail' " + args + " 2>&1";
    Outcome r;
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return r;
    std::array<char, 4096> buf{};
    while (fgets(buf.data(), buf.size(), p)) r.out += buf.data();
    const int st = pclose(p);
    r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    return r;
}

std::string Win(const fs::path& dir) {
    return "--headless --mission " + std::to_string(kMission) + " --autopilot --data-dir '" +
           dir.string() + "'";
}

/// What the player holds after a start of the game on `dir` (which finishes any cut-short win).
struct Progress {
    int wallet = 0;
    int xp = 0;
    int counter = -1;
    std::array<bool, 3> stars{};
    bool nextUnlocked = false;
    bool noteLeft = false;
    bool operator==(const Progress&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Progress& p) {
    return os << "wallet " << p.wallet << " xp " << p.xp << " count " << p.counter << " stars "
              << p.stars[0] << p.stars[1] << p.stars[2] << " next " << p.nextUnlocked << " note "
              << p.noteLeft;
}

/// Starts the game in this process on `dir`, as the next launch would, and reads the progress.
Progress NextStart(const fs::path& dir) {
    Application::SetPersistentDataPath(dir.string());
    PlayerPrefs::Open((dir / "prefs.sqlite").string());
    BrawnManager::Instance().Reload();
    auto eng = harness::BootFlightGame(std::nullopt, [] { missiontable::testing::Reset(); });
    Progress p;
    p.wallet = catalogue::Wallet();
    p.xp = PlayerPrefs::GetInt(keys::XpLevel);
    const catalogue::MissionView r = catalogue::Mission(kIndex);
    p.counter = r.missionCounter;
    p.stars = r.objectives;
    p.nextUnlocked = catalogue::Mission(kIndex + 1).isUnlocked;
    p.noteLeft = !settlement::Pending().empty();
    harness::ShutDownFlightGame(eng);
    harness::CloseScratchSave();
    return p;
}

/// A save folder as a first start leaves it, with the mission after ours locked, so that the
/// win's unlock shows.
fs::path FreshSave(const std::string& name) {
    const fs::path dir = Scratch(name);
    Application::SetPersistentDataPath(dir.string());
    PlayerPrefs::Open((dir / "prefs.sqlite").string());
    BrawnManager::Instance().Reload();
    auto eng = harness::BootFlightGame(std::nullopt, [] { missiontable::testing::Reset(); });
    MissionContainer* m = MissionContainer::instance;
    MissionsObjectConfig next = m->allMissionsConfig[kIndex + 1];
    next.isUnlocked = false;
    m->SaveData(kIndex + 1, next);
    PlayerPrefs::Save();
    harness::ShutDownFlightGame(eng);
    harness::CloseScratchSave();
    return dir;
}

void CopyFolder(const fs::path& from, const fs::path& to) {
    fs::remove_all(to);
    fs::copy(from, to, fs::copy_options::recursive);
}

/// The running mission has reported its end: what is written from here on is the settlement.
bool MissionEnded() {
    const MissionSpecs* m = MissionSpecs::Running();
    return m && m->isMissionFailed;
}

/// Flies the win in this process, as `contrail --headless --mission 5 --autopilot` does.
void FlyWin() {
    auto eng = harness::BootFlightGame("", [] { missiontable::testing::Reset(); });
    LaunchArgs::Set("mission", std::to_string(kMission));
    SceneManager::LoadScene(FirstSceneFromLaunchArgs());
    for (int frame = 0; frame < 36000 && !RunReport::stopRequested(); ++frame) eng->Step();
    eng->RunShutdownHooks();
    harness::ShutDownFlightGame(eng);
}

}  // namespace

// The settlement's durable writes, one after another: the store's commit of the coins with the
// note, the catalogue's replace, the shut-down save. A child process flies the win and is killed
// at the k-th write instant after the settlement begins; the next start must show either the
// whole win or none of it.
TEST(SaveKills, AKillAtEveryDurableWriteOfAWinLeavesAllOrNothing) {
    const fs::path base = FreshSave("kill-base");
    const Progress before = NextStart(base);
    ASSERT_EQ(before.counter, 0);

    const fs::path whole = Scratch("kill-whole");
    CopyFolder(base, whole);
    Application::SetPersistentDataPath(whole.string());
    PlayerPrefs::Open((whole / "prefs.sqlite").string());
    BrawnManager::Instance().Reload();
    int steps = 0;
    SaveHealth::SetProbe([&](std::string_view, const std::string&) {
        if (steps > 0 || MissionEnded()) ++steps;
        return true;
    });
    FlyWin();
    SaveHealth::SetProbe({});
    harness::CloseScratchSave();
    ASSERT_EQ(RunReport::Get("result"), "completed");
    const Progress after = NextStart(whole);
    ASSERT_EQ(after.counter, 1);
    ASSERT_GT(after.wallet, before.wallet);
    ASSERT_TRUE(after.nextUnlocked);
    ASSERT_FALSE(after.noteLeft);
    ASSERT_GE(steps, 4) << "the commit, the catalogue's write, its sync and its rename at least";

    int sawBefore = 0, sawAfter = 0;
    for (int k = 1; k <= steps; ++k) {
        SCOPED_TRACE("killed at write instant " + std::to_string(k) + " of " +
                     std::to_string(steps));
        const fs::path dir = Scratch("kill-" + std::to_string(k));
        CopyFolder(base, dir);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            Application::SetPersistentDataPath(dir.string());
            PlayerPrefs::Open((dir / "prefs.sqlite").string());
            BrawnManager::Instance().Reload();
            int seen = 0;
            SaveHealth::SetProbe([&](std::string_view, const std::string&) {
                if (seen > 0 || MissionEnded())
                    if (++seen == k) ::raise(SIGKILL);
                return true;
            });
            FlyWin();
            ::_exit(0);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "the child was not killed";
        const Progress next = NextStart(dir);
        EXPECT_FALSE(next.noteLeft) << next;
        if (next == before) {
            ++sawBefore;
        } else {
            EXPECT_EQ(next, after) << "half a win";
            ++sawAfter;
        }
        // Finishing is done once: a further start changes nothing, so nothing is paid twice.
        EXPECT_EQ(NextStart(dir), next);
    }
    // The store's commit is the dividing line: kills before it keep the old state, kills after
    // it the whole win.
    EXPECT_GE(sawBefore, 1);
    EXPECT_GE(sawAfter, steps - 2);
}

// Another process holding the store's write lock: the win cannot be saved, and says so; nothing
// of it is half on disk, and the next win of the same mission pays as it should.
TEST(SaveFaults, AWinOnALockedStoreIsReportedAndTheNextWinPays) {
    const fs::path dir = FreshSave("locked");
    Outcome first = Contrail(Win(dir));
    ASSERT_EQ(first.status, 0) << first.out;
    const Progress won = NextStart(dir);
    ASSERT_EQ(won.counter, 1);

    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((dir / "prefs.sqlite").c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    Outcome locked = Contrail(Win(dir));
    sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    EXPECT_EQ(locked.status, 1) << locked.out;
    EXPECT_NE(locked.out.find("save=failed"), std::string::npos) << locked.out;
    EXPECT_NE(locked.out.find("result=completed"), std::string::npos) << locked.out;
    EXPECT_EQ(NextStart(dir), won) << "nothing of the unsaved win is on disk";

    Outcome again = Contrail(Win(dir));
    EXPECT_EQ(again.status, 0) << again.out;
    const Progress second = NextStart(dir);
    EXPECT_EQ(second.counter, 2);
    EXPECT_GT(second.wallet, won.wallet) << "the repeat pays its quarter";
    EXPECT_EQ(second.xp, won.xp) << "experience is paid once";
}

// A disk that fills up, as a cap on the size of any file the game writes: whatever the cap,
// the bought aircraft stay, and the win is either all there after the next start or not at all.
TEST(SaveFaults, AFullDiskNeverCostsTheGarageOrHalfAWin) {
    const fs::path base = FreshSave("full-base");
    // An aircraft the player bought.
    std::string garage = AtomicFile::ReadFile((base / "AircraftsavedData.txt").string()).value();
    const std::string locked =
        R"({"isLocked":true,"coinValue":1000,"goldValue":10,"Name":"Aircraft 4"})";
    const size_t at = garage.find(locked);
    ASSERT_NE(at, std::string::npos);
    garage.replace(at, locked.size(),
                   R"({"isLocked":false,"coinValue":1000,"goldValue":10,"Name":"Aircraft 4"})");
    ASSERT_TRUE(AtomicFile::WriteAtomic((base / "AircraftsavedData.txt").string(), garage));
    ASSERT_TRUE(AtomicFile::WriteAtomic((base / "AircraftsavedData.txt.bak").string(), garage));
    const Progress before = NextStart(base);

    Progress after;
    bool haveAfter = false;
    int failed = 0;
    for (int kb : {0, 4, 8, 12, 16, 24, 32, 48}) {
        SCOPED_TRACE(std::to_string(kb) + " KB per file");
        const fs::path dir = Scratch("full-" + std::to_string(kb));
        CopyFolder(base, dir);
        // Writes past the cap fail as on a full disk (the signal they raise is ignored).
        Outcome r = Contrail(Win(dir), "trap '' XFSZ; ulimit -f " + std::to_string(kb) + "; exec ");
        ASSERT_TRUE(r.status == 0 || r.status == 1) << r.out;
        const bool saidFailed = r.out.find("save=failed") != std::string::npos;
        EXPECT_EQ(saidFailed, r.status == 1) << r.out;
        failed += saidFailed;
        Outcome start = Contrail("--headless --seconds 0.1 --data-dir '" + dir.string() + "'");
        ASSERT_EQ(start.status, 0) << start.out;
        const Progress next = NextStart(dir);
        const std::string now =
            AtomicFile::ReadFile((dir / "AircraftsavedData.txt").string()).value_or("");
        EXPECT_NE(
            now.find(R"({"isLocked":false,"coinValue":1000,"goldValue":10,"Name":"Aircraft 4"})"),
            std::string::npos)
            << "the garage is intact";
        EXPECT_FALSE(next.noteLeft) << next;
        if (next == before) continue;
        EXPECT_EQ(next.counter, 1) << next;
        EXPECT_TRUE(next.nextUnlocked) << next;
        if (!haveAfter) {
            after = next;
            haveAfter = true;
        }
        EXPECT_EQ(next, after) << "every saved win is the same whole win";
    }
    EXPECT_GE(failed, 1) << "the smallest caps must make the save fail";
}

// Two games on one folder would each rewrite whole files from their own stale copies.
TEST(SaveFaults, ASecondGameOnTheSameFolderRefusesWithAClearMessage) {
    const fs::path dir = Scratch("two");
    Application::SetPersistentDataPath(dir.string());
    ASSERT_EQ(Application::LockPersistentDataPath(), Application::FolderLock::Locked);
    Outcome second = Contrail("--headless --seconds 1 --data-dir '" + dir.string() + "'");
    Application::UnlockPersistentDataPath();
    Application::SetPersistentDataPath("");
    EXPECT_EQ(second.status, 1);
    EXPECT_NE(second.out.find("Another game (process " + std::to_string(::getpid()) + ")"),
              std::string::npos)
        << second.out;
    EXPECT_EQ(second.out.find("summary"), std::string::npos) << "it never started";
    EXPECT_FALSE(fs::exists(dir / "prefs.sqlite")) << "and touched nothing";

    // Once the first game is gone the folder is free again, even after a kill.
    Outcome third = Contrail("--headless --seconds 1 --data-dir '" + dir.string() + "'");
    EXPECT_EQ(third.status, 0) << third.out;
}
