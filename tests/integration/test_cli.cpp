// The executable as scripts and CI meet it: flags, exit codes and the one summary line.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>
#include <algorithm>
#include <unistd.h>

namespace {

struct RunResult {
    int status;
    std::string out;
};

RunResult RunContrail(const std::string& args) {
    std::string cmd = std::string(CONTRAIL_BINARY_DIR) + "/contrail " + args + " 2>/dev/null";
    FILE* p = popen(cmd.c_str(), "r");
    RunResult r{-1, {}};
    if (!p) return r;
    std::array<char, 4096> buf{};
    while (fgets(buf.data(), buf.size(), p)) r.out += buf.data();
    int st = pclose(p);
    r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    return r;
}

std::string TempDir(const char* tag) {
    auto d = std::filesystem::temp_directory_path() /
             ("contrail-cli-" + std::string(tag) + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(d);
    return d.string();
}

TEST(CommandLine, BadFlagsAndValuesExitWithTwo) {
    for (const char* args : {"--no-such-flag", "--headless --seconds abc", "--headless --seconds -3",
                             "--mission 31", "--lang fr", "--size 12by3", "--headless --scene",
                             "--scene sandbox --mission 2",
                             // No mode may hand out a result the flight did not earn.
                             "--headless --mission 2 --autopilot win"}) {
        SCOPED_TRACE(args);
        RunResult r = RunContrail(args);
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.out, "");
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
    EXPECT_EQ(v.out.rfind("contrail ", 0), 0u);
}

TEST(CommandLine, HeadlessRunPrintsExactlyOneSummaryLine) {
    RunResult r = RunContrail("--headless --seconds 5 --data-dir " + TempDir("summary"));
    ASSERT_EQ(r.status, 0);
    ASSERT_EQ(r.out.rfind("summary ", 0), 0u) << r.out;
    EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 1);
    for (const char* key : {" result=", " scene=", " sim_s=5.00", " wall_s=", " frames=300"})
        EXPECT_NE(r.out.find(key), std::string::npos) << key << " in " << r.out;
}

}  // namespace
