// The daily tasks' statistics after real flights through the executable: a won mission 2
// (take-off, the rings, the landing) feeds distance, height, the landing streak and the run of
// missions; a crash afterwards counts one crash and ends both runs.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>

#include "engine/storage/PlayerPrefs.h"
#include "progress/ProgressKeys.h"

using engine::PlayerPrefs;
namespace keys = contrail::keys;

namespace {

std::string RunGame(const std::string& args) {
    const std::string cmd = std::string(CONTRAIL_BINARY_DIR) + "/contrail " + args + " 2>/dev/null";
    std::string out;
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return out;
    std::array<char, 4096> buf{};
    while (fgets(buf.data(), buf.size(), p)) out += buf.data();
    pclose(p);
    return out;
}

struct Stats {
    int distance, height, landings, crashes, missionsInARow;
};

Stats Read(const std::filesystem::path& dir) {
    PlayerPrefs::Open((dir / PlayerPrefs::kFileName).string());
    Stats s{PlayerPrefs::GetInt(keys::FlyDistance), PlayerPrefs::GetInt(keys::FlyHeight),
            PlayerPrefs::GetInt(keys::ContinueLanding), PlayerPrefs::GetInt(keys::MaxCrash),
            PlayerPrefs::GetInt(keys::ContinueMissionComplete)};
    PlayerPrefs::Close();
    return s;
}

}  // namespace

TEST(DailyTaskCounters, AWonFlightAndThenACrashAreCountedAsFlown) {
    const auto dir = std::filesystem::temp_directory_path() / ("contrail-tasks-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const std::string save = " --data-dir " + dir.string();

    std::string out = RunGame("--headless --mission 2 --autopilot" + save);
    ASSERT_NE(out.find(" result=complete"), std::string::npos) << out;
    const Stats won = Read(dir);
    // Mission 2's course runs a few kilometres; the rings are flown well above the field.
    EXPECT_GT(won.distance, 2000) << out;
    EXPECT_GT(won.height, 500) << out;
    EXPECT_EQ(won.landings, 1) << "the landing at the end of the mission";
    EXPECT_EQ(won.crashes, 0);
    EXPECT_EQ(won.missionsInARow, 1);

    out = RunGame("--headless --mission 2 --autopilot crash" + save);
    ASSERT_NE(out.find(" result=failed"), std::string::npos) << out;
    const Stats crashed = Read(dir);
    EXPECT_EQ(crashed.crashes, 1);
    EXPECT_EQ(crashed.landings, 0) << "the crash ended the streak";
    EXPECT_EQ(crashed.missionsInARow, 0) << "and the run of missions";
    EXPECT_GE(crashed.distance, won.distance) << "distance only ever adds up";
    std::filesystem::remove_all(dir);
}
