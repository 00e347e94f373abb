// The whole loop as a player plays it, through the executable: a fresh install, the title
// page, the mode, the grade, the mission list, the flight flown by the autopilot through the
// player's own controls, the result screen's NEXT, and back on the mission list with the next
// mission open and the coins on the top bar.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "engine/storage/Json.h"

namespace {

struct RunResult {
    int status = -1;
    std::string out;
};

RunResult RunGame(const std::string& args) {
    const std::string cmd = std::string(CONTRAIL_BINARY_DIR) + "/contrail " + args + " 2>&1";
    RunResult r;
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return r;
    std::array<char, 4096> buf{};
    while (fgets(buf.data(), buf.size(), p)) r.out += buf.data();
    const int st = pclose(p);
    r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    return r;
}

/// The key=value fields of the summary line.
std::map<std::string, std::string> Summary(const std::string& out) {
    std::map<std::string, std::string> f;
    const size_t at = out.find("summary ");
    if (at == std::string::npos) return f;
    std::istringstream line(out.substr(at, out.find('\n', at) - at));
    for (std::string w; line >> w;)
        if (size_t eq = w.find('='); eq != std::string::npos) f[w.substr(0, eq)] = w.substr(eq + 1);
    return f;
}

std::filesystem::path Fresh(const char* tag) {
    auto d = std::filesystem::path(CONTRAIL_BINARY_DIR) / "tests" / "scratch" / ("loop." + std::string(tag));
    std::filesystem::remove_all(d);
    std::filesystem::create_directories(d);
    return d;
}

std::string Write(const std::filesystem::path& dir, const std::string& text) {
    const auto file = dir / "play.txt";
    std::ofstream(file) << text;
    return file.string();
}

}  // namespace

TEST(MenuLoop, AFreshInstallFliesTheFirstOpenMissionAndComesBackToTheNextOne) {
    const auto dir = Fresh("fly");
    const auto save = dir / "save";
    std::filesystem::create_directories(save);
    const std::string script = Write(dir, R"(# the way a player goes, by the buttons on screen
wait 1
click Play
click Flying Mission
click Grade1
click MissionSelect/Summary/Next
# the aircraft choice: the first aircraft the mission takes that is bought
click BottomPanels/Start
until scene GamePlay
# the autopilot flies; the result screen's buttons take a moment to come up
until button MissionCompletePrompt/Card/Next within 900
wait 3
click MissionCompletePrompt/Card/Next
until scene MainMenu
wait 2
quit
)");
    const RunResult r = RunGame("--headless --autopilot --seconds 1200 --data-dir " + save.string() +
                            " --input-script " + script);
    ASSERT_EQ(r.status, 0) << r.out;
    const auto f = Summary(r.out);
    EXPECT_EQ(f.at("input_script"), "done") << r.out;
    EXPECT_EQ(f.at("scene"), "MainMenu");
    EXPECT_EQ(f.at("mission"), "2") << "a fresh install opens on the furthest open mission";
    EXPECT_EQ(f.at("result"), "completed") << r.out;
    // Back on the mission list, on the next mission, open, with the coins on the top bar.
    EXPECT_EQ(f.at("menu_page"), "3");
    EXPECT_EQ(f.at("selected"), "3");
    EXPECT_EQ(f.at("selected_open"), "1");
    ASSERT_TRUE(f.count("top_coins"));
    EXPECT_NE(f.at("top_coins"), "500") << "the starting coins, unchanged by the win";

    // What the flight saved: the record with its stars, and the next one open.
    std::ifstream in(save / "savedData.txt");
    std::stringstream text;
    text << in.rdbuf();
    auto doc = engine::Json::Parse(text.str());
    ASSERT_TRUE(doc);
    const engine::Json& records = (*doc)["json_data"];
    EXPECT_TRUE(records[1]["isObjective1"].asBool());
    EXPECT_GE(records[1]["missionCounter"].asInt(), 1);
    EXPECT_TRUE(records[2]["isUnlocked"].asBool());
}

TEST(MenuLoop, AScriptThatCannotDoWhatItSaysFailsTheRun) {
    const auto dir = Fresh("bad");
    const auto save = dir / "save";
    std::filesystem::create_directories(save);
    struct Case {
        const char* script;
        int status;
        const char* says;
    } cases[] = {
        {"click NoSuchButton within 2\n", 1, "line 1: no button 'NoSuchButton'"},
        {"wait 1\nuntil scene Nowhere within 1\n", 1, "line 2: the scene 'Nowhere' never came"},
        {"jump 3\n", 2, "line 1: unknown command 'jump'"},
        {"wait soon\n", 2, "line 1: wait takes seconds"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        const RunResult r = RunGame("--headless --seconds 20 --data-dir " + save.string() +
                                " --input-script " + Write(dir, c.script));
        EXPECT_EQ(r.status, c.status) << r.out;
        EXPECT_NE(r.out.find(c.says), std::string::npos) << r.out;
    }
    const RunResult missing = RunGame("--headless --data-dir " + save.string() + " --input-script " +
                                  (dir / "none.txt").string());
    EXPECT_EQ(missing.status, 2);
    EXPECT_NE(missing.out.find("cannot read the input script"), std::string::npos);
}
