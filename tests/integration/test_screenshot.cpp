// The game's own screenshot mode, run as a player's machine would run it (a virtual display,
// Mesa drawing): the free flight on the runway must show a world, a sky over the ground, the
// HUD's Chinese title and the throttle lever in its corner; a flight over the sea and a crash into it must still show the
// world through the drops on the lens.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>
#include <string>

#include "engine/render/Png.h"

namespace {

namespace fs = std::filesystem;

bool HaveXvfb() { return std::system("command -v xvfb-run >/dev/null 2>&1") == 0; }

fs::path Scratch(const std::string& tag) {
    fs::path d = fs::temp_directory_path() / ("contrail-shot-" + tag + "-" + std::to_string(::getpid()));
    fs::remove_all(d);
    fs::create_directories(d);
    return d;
}

/// Renders the free flight, under its old name "sandbox", at `size` once the opening sweep has
/// handed over to the HUD; the exit status of the game.
int Shoot(const fs::path& file, const fs::path& dataDir, const std::string& size) {
    const std::string cmd = "timeout 180 xvfb-run -a -s \"-screen 0 1280x1280x24\" " +
                            std::string(CONTRAIL_BINARY_DIR) + "/contrail --screenshot '" + file.string() +
                            "' --scene sandbox --after 12 --size " + size + " --lang zh --data-dir '" +
                            dataDir.string() + "' >/dev/null 2>&1";
    const int st = std::system(cmd.c_str());
    return WIFEXITED(st) ? WEXITSTATUS(st) : -1;
}

struct Rgb {
    double r = 0, g = 0, b = 0;
};

Rgb Mean(const engine::Image& img, int y0, int y1) {
    Rgb m;
    double n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = 0; x < img.width; ++x) {
            const uint8_t* p = &img.rgba[(static_cast<size_t>(y) * img.width + x) * 4];
            m.r += p[0];
            m.g += p[1];
            m.b += p[2];
            ++n;
        }
    m.r /= n;
    m.g /= n;
    m.b /= n;
    return m;
}

int DistinctColours(const engine::Image& img) {
    std::set<uint32_t> seen;
    for (size_t i = 0; i + 3 < img.rgba.size(); i += 4)
        seen.insert(static_cast<uint32_t>(img.rgba[i]) << 16 | static_cast<uint32_t>(img.rgba[i + 1]) << 8 |
                    img.rgba[i + 2]);
    return static_cast<int>(seen.size());
}

/// Light-on-dark strokes crossed per row, on average, in a box. A line of Chinese characters
/// crosses many strokes on most rows; an empty card crosses none, and the boxes a font draws
/// for characters it lacks cross two.
double StrokesPerRow(const engine::Image& img, int x0, int y0, int x1, int y1) {
    int crossings = 0, rows = 0;
    for (int y = y0; y < y1; ++y) {
        bool inStroke = false;
        int rowCrossings = 0;
        for (int x = x0; x < x1; ++x) {
            const uint8_t* p = &img.rgba[(static_cast<size_t>(y) * img.width + x) * 4];
            const bool light = p[0] > 200 && p[1] > 200 && p[2] > 200;
            if (light && !inStroke) ++rowCrossings;
            inStroke = light;
        }
        if (rowCrossings > 0) {
            crossings += rowCrossings;
            ++rows;
        }
    }
    return rows ? static_cast<double>(crossings) / rows : 0.0;
}

/// How much neighbouring pixels differ, on average, along the rows of a box: a world seen
/// through a few drops stays smooth; a lens that throws each pixel's lookup far across the frame
/// shatters it into grain.
double Grain(const engine::Image& img, int x0, int y0, int x1, int y1) {
    double sum = 0;
    long n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x + 1 < x1; ++x) {
            const uint8_t* p = &img.rgba[(static_cast<size_t>(y) * img.width + x) * 4];
            sum += std::abs(p[0] - p[4]) + std::abs(p[1] - p[5]) + std::abs(p[2] - p[6]);
            ++n;
        }
    return n ? sum / n : 0.0;
}

/// The share of the frame covered by its most common colour.
double LargestColourShare(const engine::Image& img) {
    std::map<uint32_t, int> count;
    int best = 0;
    for (size_t i = 0; i + 3 < img.rgba.size(); i += 4)
        best = std::max(best, ++count[static_cast<uint32_t>(img.rgba[i]) << 16 |
                                      static_cast<uint32_t>(img.rgba[i + 1]) << 8 | img.rgba[i + 2]]);
    return static_cast<double>(best) / (img.rgba.size() / 4);
}

/// The throttle lever's yellow handle in the bottom right corner of the picture.
int ThrottleHandle(const engine::Image& img) {
    int yellow = 0;
    for (int y = img.height - 200; y < img.height; ++y)
        for (int x = img.width - 160; x < img.width; ++x) {
            const uint8_t* p = &img.rgba[(static_cast<size_t>(y) * img.width + x) * 4];
            yellow += p[0] > 230 && p[1] > 170 && p[1] < 230 && p[2] < 100;
        }
    return yellow;
}

void ExpectFinishedPicture(const engine::Image& img) {
    // A world, not a cleared screen: sky gradient, grass, runway, aircraft and the HUD.
    EXPECT_GT(DistinctColours(img), 2000);
    // The sky above the ground: the top band is blue, the bottom band is something else.
    const int band = img.height / 10;
    const Rgb top = Mean(img, 0, band), bottom = Mean(img, img.height - band, img.height);
    EXPECT_GT(top.b, top.r + 40) << "the top of the picture is not sky";
    EXPECT_GT(std::abs(top.r - bottom.r) + std::abs(top.g - bottom.g) + std::abs(top.b - bottom.b), 60.0)
        << "the bottom of the picture looks like the top";
    // The flight card's Chinese title, where the HUD puts it on a 1280-pixel-scale canvas.
    EXPECT_GT(StrokesPerRow(img, 40, 34, 190, 66), 3.0) << "no Chinese text in the title";
    // The throttle lever stays on screen in the bottom right corner, whatever the shape.
    EXPECT_GT(ThrottleHandle(img), 1000) << "the throttle lever is not in the corner";
}

TEST(Screenshot, FreeFlightShowsTheWorldUnderTheSkyAndTheChineseHud) {
    if (!HaveXvfb()) GTEST_SKIP() << "xvfb-run is not installed";
    const fs::path dir = Scratch("landscape");
    const fs::path file = dir / "freeflight.png";
    ASSERT_EQ(Shoot(file, dir, "1280x720"), 0);
    engine::Image img;
    ASSERT_TRUE(engine::ReadPng(file.string(), img));
    ASSERT_EQ(img.width, 1280);
    ASSERT_EQ(img.height, 720);
    ExpectFinishedPicture(img);
    fs::remove_all(dir);
}

TEST(Screenshot, PortraitScreenLaysTheHudOutAgain) {
    if (!HaveXvfb()) GTEST_SKIP() << "xvfb-run is not installed";
    const fs::path dir = Scratch("portrait");
    const fs::path file = dir / "freeflight-portrait.png";
    ASSERT_EQ(Shoot(file, dir, "720x1280"), 0);
    engine::Image img;
    ASSERT_TRUE(engine::ReadPng(file.string(), img));
    ASSERT_EQ(img.width, 720);
    ASSERT_EQ(img.height, 1280);
    ExpectFinishedPicture(img);
    fs::remove_all(dir);
}

/// A flight of the flight scene, flown by the autopilot (`mode` "auto" or "crash") to the
/// moment `after`.
struct Flight {
    const char* tag;
    const char* mission;
    const char* mode;
    const char* after;
    const char* aircraft = nullptr;  // the mission's own when none
};

std::string Args(const Flight& f, const fs::path& dataDir) {
    return std::string(" --mission ") + f.mission + (f.aircraft ? std::string(" --aircraft ") + f.aircraft : "") +
           " --autopilot " + f.mode + " --lang en --data-dir '" + dataDir.string() + "'";
}

/// The summary line of the same flight flown headless to the same moment. The screenshot mode
/// flies exactly what the headless mode flies, so the line tells what the picture shows.
std::string HeadlessSummary(const Flight& f, const char* seconds) {
    const fs::path dir = Scratch(std::string(f.tag) + "-headless");
    const std::string cmd = "timeout 120 " + std::string(CONTRAIL_BINARY_DIR) + "/contrail --headless" +
                            Args(f, dir) + " --seconds " + seconds + " 2>/dev/null";
    std::string out;
    if (FILE* p = popen(cmd.c_str(), "r")) {
        char buf[512];
        while (std::fgets(buf, sizeof buf, p)) out += buf;
        pclose(p);
    }
    fs::remove_all(dir);
    return out;
}

/// A `key=value` field of a summary line, or "" when it is missing.
std::string Field(const std::string& summary, const std::string& key) {
    const size_t at = summary.find(" " + key + "=");
    if (at == std::string::npos) return {};
    const size_t from = at + key.size() + 2;
    return summary.substr(from, summary.find_first_of(" \n", from) - from);
}

void ShootFlight(const Flight& f, const std::string& size, engine::Image& img) {
    const fs::path dir = Scratch(f.tag);
    const fs::path file = dir / (std::string(f.tag) + ".png");
    const std::string cmd = "timeout 180 xvfb-run -a -s \"-screen 0 1280x1280x24\" " +
                            std::string(CONTRAIL_BINARY_DIR) + "/contrail --screenshot '" + file.string() + "'" +
                            Args(f, dir) + " --after " + f.after + " --size " + size + " >/dev/null 2>&1";
    const int st = std::system(cmd.c_str());
    ASSERT_TRUE(WIFEXITED(st) && WEXITSTATUS(st) == 0) << cmd;
    ASSERT_TRUE(engine::ReadPng(file.string(), img));
    fs::remove_all(dir);
}

/// The share of a band's pixels that are warmer than they are blue.
double WarmShare(const engine::Image& img, int y0, int y1) {
    int warm = 0, n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = 0; x < img.width; ++x, ++n) {
            const uint8_t* p = &img.rgba[(static_cast<size_t>(y) * img.width + x) * 4];
            warm += p[0] > p[2] + 20;
        }
    return n ? static_cast<double>(warm) / n : 0.0;
}

/// The share of a box's pixels that are pale grey to white. The sky and the sea have none; a
/// drop that draws as a solid ball is one.
double PaleShare(const engine::Image& img, int x0, int y0, int x1, int y1) {
    int pale = 0, n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x, ++n) {
            const uint8_t* p = &img.rgba[(static_cast<size_t>(y) * img.width + x) * 4];
            pale += p[0] > 170 && p[1] > 170 && p[2] > 170;
        }
    return n ? static_cast<double>(pale) / n : 0.0;
}

// The seaplane skims the sea in the last seconds before it sets down on it, in its own spray,
// and the drops build up on the lens. Seen through them the picture must still be sky over sea:
// drops that bend the view too far throw each pixel's lookup across the frame and paint the
// sea with balls of the aircraft's and the HUD's colours. Small, because the flight is long to
// draw under a software renderer.
TEST(Screenshot, SkimmingTheSeaTheWorldShowsThroughTheDrops) {
    if (!HaveXvfb()) GTEST_SKIP() << "xvfb-run is not installed";
    const Flight skim{"sea-lens", "5", "auto", "96.3"};
    // The moment is late in the skim, with drops on the lens: a change to the approach that
    // moves the skim must move the moment too, or this test would look at a clean lens.
    const std::string summary = HeadlessSummary(skim, skim.after);
    ASSERT_EQ(Field(summary, "result"), "running") << summary;
    ASSERT_GE(std::atoi(Field(summary, "lens").c_str()), 8) << "no drops on the lens at this moment: " << summary;

    engine::Image img;
    ASSERT_NO_FATAL_FAILURE(ShootFlight(skim, "320x180", img));
    ASSERT_EQ(img.width, 320);
    ASSERT_EQ(img.height, 180);
    const int h = img.height;
    EXPECT_GT(DistinctColours(img), 1000);
    EXPECT_LT(LargestColourShare(img), 0.5);
    // The sky at the top and the sea under the horizon, above the aircraft: blue both.
    const Rgb sky = Mean(img, 0, h / 10), sea = Mean(img, h * 35 / 100, h / 2);
    EXPECT_GT(sky.b, sky.r + 40) << "the top of the picture is not sky";
    EXPECT_GT(sea.b, sea.r + 80) << "the sea under the horizon is not the sea";
    // A clean band over the sea has nothing warm in it and is smooth.
    EXPECT_LT(WarmShare(img, 0, h / 2), 0.02) << "warm colour over the sea: the drops paint over the world";
    EXPECT_LT(Grain(img, 0, h * 35 / 100, img.width, h / 2), 16.0) << "the sea under the horizon is broken into grain";
    EXPECT_LT(PaleShare(img, img.width / 5, h * 35 / 100, img.width * 4 / 5, h / 2), 0.02)
        << "pale balls over the sea";
}

// A land plane set down on the sea after the same skim: it is lost in the water, and the drops
// it gathered stay on the lens behind the failed card. The world behind the card must still be
// the world, not balls of colour.
TEST(Screenshot, ALandPlaneLostInTheSeaLeavesTheWorldBehindTheFailedCard) {
    if (!HaveXvfb()) GTEST_SKIP() << "xvfb-run is not installed";
    const Flight lost{"sea-crash", "5", "auto", "98", "0"};
    const std::string after = HeadlessSummary(lost, lost.after);
    ASSERT_GE(std::atoi(Field(after, "lens").c_str()), 10) << "no drops on the lens at this moment: " << after;
    const std::string end = HeadlessSummary(lost, "200");
    ASSERT_EQ(Field(end, "result"), "failed") << end;

    engine::Image img;
    ASSERT_NO_FATAL_FAILURE(ShootFlight(lost, "640x360", img));
    ASSERT_EQ(img.width, 640);
    ASSERT_EQ(img.height, 360);
    const int w = img.width, h = img.height;
    EXPECT_GT(DistinctColours(img), 1000);
    EXPECT_LT(LargestColourShare(img), 0.5);
    // The failed card is up: its red heading.
    int red = 0;
    for (int y = h * 25 / 100; y < h * 33 / 100; ++y)
        for (int x = w * 30 / 100; x < w * 48 / 100; ++x) {
            const uint8_t* p = &img.rgba[(static_cast<size_t>(y) * w + x) * 4];
            red += p[0] > 180 && p[1] < 110 && p[2] < 110;
        }
    EXPECT_GT(red, 100) << "no failed card";
    // Left of the card, between the speed read-out and the steering button, the dimmed world is
    // smooth (about 1.2 here); balls of drops under the dimming break it up (about 4).
    EXPECT_LT(Grain(img, 0, h * 56 / 100, w * 16 / 100, h * 82 / 100), 2.5) << "the drops paint over the world";
}

}  // namespace
