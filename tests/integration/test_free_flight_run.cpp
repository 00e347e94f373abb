// The free flight, headless, through the executable: the autopilot flies the circuit, takes each
// of the four kinds of side mission in turn and wins it (every win closes its complete screen,
// which restarts the free flight, so each later mission begins with a fresh take-off roll from
// the reloaded scene), then declines the next offer and ends the flight from the pause panel.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>

#include "engine/storage/PlayerPrefs.h"
#include "progress/ProgressKeys.h"

namespace {

std::string RunContrail(const std::string& args, int& status) {
    const std::string cmd = std::string(CONTRAIL_BINARY_DIR) + "/contrail " + args + " 2>/dev/null";
    std::string out;
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) {
        status = -1;
        return out;
    }
    std::array<char, 4096> buf{};
    while (fgets(buf.data(), buf.size(), p)) out += buf.data();
    const int st = pclose(p);
    status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    return out;
}

/// The value of `key=` on the summary line, or "" when it is missing.
std::string Field(const std::string& out, const std::string& key) {
    const size_t line = out.rfind("summary ");
    if (line == std::string::npos) return "";
    const size_t at = out.find(" " + key + "=", line);
    if (at == std::string::npos) return "";
    const size_t from = at + key.size() + 2;
    return out.substr(from, out.find_first_of(" \n", from) - from);
}

TEST(FreeFlightRun, TheAutopilotWinsAllFourSideMissionsAndEndsFromThePausePanel) {
    const auto dir =
        std::filesystem::temp_directory_path() / ("contrail-freeflight-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    int status = 0;
    const std::string out = RunContrail(
        "--headless --mission 0 --autopilot freeflight --data-dir " + dir.string(), status);
    ASSERT_EQ(status, 0) << out;
    // Ended by the player's own button, well before the run's default time limit, not by a crash.
    EXPECT_EQ(Field(out, "result"), "completed") << out;
    EXPECT_EQ(Field(out, "side_won"), "4") << out;
    EXPECT_LT(std::stof(Field(out, "sim_s")), 3600.f) << out;
    // At least the four side-mission rewards (the distance reward comes on top), all paid into
    // the wallet of this fresh save.
    const int earned = std::stoi(Field(out, "earned"));
    EXPECT_GE(earned, 4 * 250) << out;
    EXPECT_EQ(std::stoi(Field(out, "coins")), earned) << out;
    EXPECT_GT(std::stoi(Field(out, "distance")), 300) << out;

    engine::PlayerPrefs::Open((dir / engine::PlayerPrefs::kFileName).string());
    EXPECT_EQ(engine::PlayerPrefs::GetInt(std::string(contrail::keys::FreeFlightCompleteCount), 0), 4);
    engine::PlayerPrefs::Close();
    std::filesystem::remove_all(dir);
}

}  // namespace
