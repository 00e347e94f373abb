// The executable as scripts and CI meet it: flags, exit codes and the one summary line.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>
#include <algorithm>
#include <unistd.h>

#include "engine/storage/PlayerPrefs.h"

namespace {

// Runs the built contrail program as a child process and checks what a script can observe: its
// exit status, its output and the save it leaves behind. RunContrail passes a command line to the
// shell and returns the status with the captured text, while TempDir supplies an emptied folder
// path for the run's save. Refused arguments are expected to exit with 2, and good runs with 0.
// The last test also opens the save in this process, which it can do only after the child has
// ended.
struct RunResult {
    int status;
    std::string out;
};

// The arguments reach the shell as written, so a quoted '' in a test case arrives as an empty
// argument. By default the error stream is thrown away and out holds standard output alone;
// withErrors merges the two, for tests that read the reason for a refusal.
RunResult RunContrail(const std::string& args, bool withErrors = false) {
    std::string cmd = std::string(CONTRAIL_BINARY_DIR) + "/contrail " + args +
                      (withErrors ? " 2>&1" : " 2>/dev/null");
    FILE* p = popen(cmd.c_str(), "r");
    // A status of -1 means that the program could not be started or did not exit normally, which
    // no expected exit code can be mistaken for.
    RunResult r{-1, {}};
    if (!p) return r;
    // fgets keeps the newlines, and a line longer than the buffer arrives in pieces that are
    // simply joined again, so the output is complete.
    std::array<char, 4096> buf{};
    while (fgets(buf.data(), buf.size(), p)) r.out += buf.data();
    // Waits for the child to end, so once this function returns, its save is no longer in use.
    int st = pclose(p);
    // The exit code has a meaning only after a normal exit; a child killed by a signal gives -1
    // here.
    r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    return r;
}

// The process id keeps test processes running at the same time apart: tag bad in process 4321
// gives contrail-cli-bad-4321. Leftovers are removed but the folder is not created. A second call
// with the same tag returns the same path and wipes what the first run left there.
std::string TempDir(const char* tag) {
    auto d = std::filesystem::temp_directory_path() /
             ("contrail-cli-" + std::string(tag) + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(d);
    return d.string();
}

TEST(CommandLine, BadFlagsAndValuesExitWithTwo) {
    // The data folder option is added after each entry, so the bare --scene here is followed by
    // another flag and not by the end of the command line.
    for (const char* args : {"--no-such-flag", "--headless --seconds abc", "--headless --seconds -3",
                             "--mission 31", "--lang fr", "--size 12by3", "--headless --scene",
                             "--scene sandbox --mission 2",
                             // No mode may hand out a result the flight did not earn.
                             "--headless --mission 2 --autopilot win"}) {
        SCOPED_TRACE(args);
        // A folder of its own: a refusal that comes after the save folder is opened must not
        // meet another run's lock on the shared default folder instead.
        RunResult r = RunContrail(std::string(args) + " --data-dir " + TempDir("bad"));
        EXPECT_EQ(r.status, 2);
        // Standard output must stay empty on a refusal, so a script reading the summary never
        // takes a message for one.
        EXPECT_EQ(r.out, "");
    }
}

// Refusals that need the game's own tables (scenes, their autopilots, the aircraft list): each
// exits with 2 before anything runs and says what was wrong.
TEST(CommandLine, ValuesThatDoNotFitTheGameAreRefusedWithAReason) {
    const std::string dir = TempDir("fit");
    struct Case {
        std::string args;
        std::string says;
    };
    // Each reason is matched as a part of the output, so the wording around it is free to change.
    // The shortest run is one frame: at the default of 60 frames a second that is about 0.017 s,
    // so 0.001 s is refused, and so is 0.4 s with frames of 1 s.
    const Case cases[] = {
        {"--headless --mission 2 --autopilot sideways", "does not fit the GamePlay scene"},
        {"--headless --mission 2 --autopilot circuit", "it flies: auto, crash"},
        {"--headless --scene sandbox --autopilot crash", "does not fit the sandbox scene"},
        {"--headless --autopilot", "the MainMenu scene has no aircraft to fly"},
        {"--headless --mission 2 --aircraft 17", "--aircraft takes 0 to 16"},
        {"--headless --scene ''", "--scene needs a scene name"},
        {"--headless --data-dir ''", "--data-dir needs a folder"},
        {"--headless --frame-time 1e-300", "--frame-time takes seconds from 0.0001 to 1"},
        {"--headless --frame-time 1e-7", "--frame-time takes seconds from 0.0001 to 1"},
        {"--headless --frame-time 2", "--frame-time takes seconds from 0.0001 to 1"},
        {"--headless --seconds 0.001", "shorter than one frame"},
        {"--headless --seconds 0.4 --frame-time 1", "shorter than one frame"},
        {"--screenshot /nonexistent-folder/shot.png --scene sandbox", "its folder does not exist"},
        {"--screenshot " + dir + " --scene sandbox", "it is a folder"},
    };
    // TempDir only names the folder, and the last case needs it to exist in order to be refused as
    // a folder.
    std::filesystem::create_directories(dir);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        // A case that tries out --data-dir itself must not be given a second one.
        const std::string args = c.args.find("--data-dir") == std::string::npos
                                     ? c.args + " --data-dir " + dir
                                     : c.args;
        RunResult r = RunContrail(args, true);
        EXPECT_EQ(r.status, 2) << r.out;
        EXPECT_NE(r.out.find(c.says), std::string::npos) << r.out;
        // The summary belongs to a run that took place, so its absence shows that the refusal came
        // first.
        EXPECT_EQ(r.out.find("summary"), std::string::npos) << "nothing ran";
    }
}

TEST(CommandLine, UnknownSceneIsABadValue) {
    EXPECT_EQ(RunContrail("--headless --scene NoSuchScene --data-dir " + TempDir("scene")).status, 2);
}

TEST(CommandLine, HelpAndVersion) {
    RunResult h = RunContrail("--help");
    EXPECT_EQ(h.status, 0);
    EXPECT_NE(h.out.find("--headless"), std::string::npos);
    EXPECT_NE(h.out.find("--screenshot"), std::string::npos);
    RunResult v = RunContrail("--version");
    EXPECT_EQ(v.status, 0);
    // A match at position 0 means that the output begins with the program's name and a space.
    EXPECT_EQ(v.out.rfind("contrail ", 0), 0u);
}

TEST(CommandLine, WeatherNamesAreListedAndAnUnknownOneExitsWithTwo) {
    const char* names[] = {"sunny", "evening", "night", "thunder-night", "foggy", "day-thunder"};
    RunResult h = RunContrail("--help");
    for (const char* n : names) EXPECT_NE(h.out.find(n), std::string::npos) << n;
    // The refusal names every weather there is (on stderr, with the exit status 2).
    const std::string cmd = std::string(CONTRAIL_BINARY_DIR) + "/contrail --weather hail 2>&1 >/dev/null";
    // The order of the redirections matters: errors are first pointed at the pipe, then standard
    // output alone is discarded. The other way round, both would be discarded and nothing could be
    // read.
    FILE* p = popen(cmd.c_str(), "r");
    ASSERT_NE(p, nullptr);
    std::string err;
    std::array<char, 4096> buf{};
    while (fgets(buf.data(), buf.size(), p)) err += buf.data();
    const int st = pclose(p);
    EXPECT_EQ(WIFEXITED(st) ? WEXITSTATUS(st) : -1, 2);
    EXPECT_NE(err.find("hail"), std::string::npos) << err;
    for (const char* n : names) EXPECT_NE(err.find(n), std::string::npos) << n << " in " << err;
}

TEST(CommandLine, WeatherOverridesAnySceneHeadless) {
    // Free flight's storm, a mission's fog and the sandbox's night: the weather named is the
    // weather flown.
    RunResult r = RunContrail("--headless --mission 0 --weather thunder-night --seconds 7 --data-dir " + TempDir("storm"));
    ASSERT_EQ(r.status, 0);
    // The leading space makes the match start at a whole key and not at the tail of a longer one.
    EXPECT_NE(r.out.find(" weather=thunder-night"), std::string::npos) << r.out;
    // The run lasts seven simulated seconds so that the storm has time to flash; the setting alone
    // would show in the summary of a shorter run.
    EXPECT_NE(r.out.find(" flashes=2"), std::string::npos) << r.out;
    RunResult m = RunContrail("--headless --mission 2 --weather foggy --seconds 2 --data-dir " + TempDir("fog"));
    EXPECT_NE(m.out.find(" weather=foggy"), std::string::npos) << m.out;
    RunResult s = RunContrail("--headless --scene sandbox --weather night --seconds 1 --data-dir " + TempDir("sbx"));
    EXPECT_NE(s.out.find(" weather=night"), std::string::npos) << s.out;
    // Without the flag a flight keeps its own weather.
    RunResult d = RunContrail("--headless --mission 0 --seconds 1 --data-dir " + TempDir("own"));
    EXPECT_NE(d.out.find(" weather=sunny"), std::string::npos) << d.out;
}

TEST(CommandLine, APopUpOpensOverTheFirstSceneByItsName) {
    for (const char* panel : {"ShortTaskPanel", "SignPanel", "TurnPanel", "GirdPanel", "GetCoinsPanel", "BrawnPanel"}) {
        SCOPED_TRACE(panel);
        RunResult r = RunContrail(std::string("--headless --scene MainMenu --seconds 1 --open-panel ") + panel +
                                  " --data-dir " + TempDir("panel"));
        // The panel's name is checked when the game starts, so a normal exit with a summary shows
        // that it was recognised.
        EXPECT_EQ(r.status, 0) << r.out;
        EXPECT_NE(r.out.find("summary "), std::string::npos) << r.out;
    }
    RunResult bad = RunContrail("--headless --scene MainMenu --open-panel NoSuchPanel --data-dir " + TempDir("nopanel"), true);
    EXPECT_EQ(bad.status, 2);
    EXPECT_NE(bad.out.find("--open-panel NoSuchPanel: there is no such pop-up"), std::string::npos) << bad.out;
}

TEST(CommandLine, HeadlessRunPrintsExactlyOneSummaryLine) {
    RunResult r = RunContrail("--headless --seconds 5 --data-dir " + TempDir("summary"));
    ASSERT_EQ(r.status, 0);
    ASSERT_EQ(r.out.rfind("summary ", 0), 0u) << r.out;
    // Together with the check that the output starts with the summary, a single newline rules out
    // any other line before or after it.
    EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 1);
    // Five simulated seconds at 60 frames a second make 300 frames, so both figures are exact. The
    // wall time varies from machine to machine, so only its key is looked for.
    for (const char* key : {" result=", " scene=", " sim_s=5.00", " wall_s=", " frames=300"})
        EXPECT_NE(r.out.find(key), std::string::npos) << key << " in " << r.out;
}

// Every way into the game runs the same first-run set-up: a flight or the sandbox started straight
// from the command line on a fresh save finds sound and music on and the starting coins and gold,
// as the menu does.
TEST(CommandLine, EveryEntryPointRunsTheFirstRunSetUp) {
    const char* keys[] = {"Sound_State", "Music_State", "COINS", "GOLD"};
    // Holds one row of values for each entry point, in the order of keys.
    std::vector<std::vector<int>> seen;
    for (const char* entry : {"--headless --seconds 0.5", "--headless --mission 2 --seconds 0.5",
                              "--headless --scene sandbox --seconds 0.5"}) {
        SCOPED_TRACE(entry);
        const std::string dir = TempDir("first-run");
        RunResult r = RunContrail(std::string(entry) + " --data-dir " + dir);
        ASSERT_EQ(r.status, 0) << r.out;
        // Reads the file the child wrote. Its path must be built from the same folder that was
        // passed on the command line.
        engine::PlayerPrefs::Open(dir + "/" + engine::PlayerPrefs::kFileName);
        std::vector<int> values;
        for (const char* k : keys) {
            // Tells a key that was never written from one that holds some value; the fallback of
            // -1 below would also stand out in the comparison.
            EXPECT_TRUE(engine::PlayerPrefs::HasKey(k)) << k;
            values.push_back(engine::PlayerPrefs::GetInt(k, -1));
        }
        // The save is closed before its folder is deleted, and before the next entry point uses
        // the same path again.
        engine::PlayerPrefs::Close();
        std::filesystem::remove_all(dir);
        EXPECT_EQ(values[0], 1);
        EXPECT_EQ(values[1], 1);
        seen.push_back(values);
    }
    // The starting coins and gold are not spelled out here, only required to be equal for all
    // three entry points, so changing the amounts does not break the test.
    for (const auto& v : seen) EXPECT_EQ(v, seen.front());
}

}  // namespace
