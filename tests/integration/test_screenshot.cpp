// The game's own screenshot mode, run as a player's machine would run it (a virtual display,
// Mesa drawing): the sandbox picture must show a world, a sky over the ground and the Chinese
// half of the bilingual title.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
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

/// Renders the sandbox after `after` seconds at `size`; the exit status of the game.
int Shoot(const fs::path& file, const fs::path& dataDir, const std::string& size, const char* after = "5") {
    const std::string cmd = "timeout 180 xvfb-run -a -s \"-screen 0 1280x1280x24\" " +
                            std::string(CONTRAIL_BINARY_DIR) + "/contrail --screenshot '" + file.string() +
                            "' --scene sandbox --after " + after + " --size " + size + " --lang zh --data-dir '" +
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

void ExpectFinishedPicture(const engine::Image& img) {
    // A world, not a cleared screen: sky gradient, grass, sea, runway, aircraft and the HUD.
    EXPECT_GT(DistinctColours(img), 2000);
    // The sky above the ground: the top band is blue, the bottom band is something else.
    const int band = img.height / 10;
    const Rgb top = Mean(img, 0, band), bottom = Mean(img, img.height - band, img.height);
    EXPECT_GT(top.b, top.r + 40) << "the top of the picture is not sky";
    EXPECT_GT(std::abs(top.r - bottom.r) + std::abs(top.g - bottom.g) + std::abs(top.b - bottom.b), 60.0)
        << "the bottom of the picture looks like the top";
    // The title card's Chinese characters, where the HUD puts them on a 1280-pixel-scale canvas.
    EXPECT_GT(StrokesPerRow(img, 48, 34, 192, 76), 3.0) << "no Chinese text in the title";
    // The English half sits right of it.
    EXPECT_GT(StrokesPerRow(img, 196, 34, 400, 76), 3.0) << "no English text in the title";
}

TEST(Screenshot, SandboxShowsTheWorldUnderTheSkyAndTheBilingualTitle) {
    if (!HaveXvfb()) GTEST_SKIP() << "xvfb-run is not installed";
    const fs::path dir = Scratch("landscape");
    const fs::path file = dir / "sandbox.png";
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
    const fs::path file = dir / "sandbox-portrait.png";
    ASSERT_EQ(Shoot(file, dir, "720x1280", "1"), 0);
    engine::Image img;
    ASSERT_TRUE(engine::ReadPng(file.string(), img));
    ASSERT_EQ(img.width, 720);
    ASSERT_EQ(img.height, 1280);
    ExpectFinishedPicture(img);
    // The throttle lever stays on screen in the bottom right corner: its white handle is there.
    int white = 0;
    for (int y = img.height - 200; y < img.height; ++y)
        for (int x = img.width - 140; x < img.width; ++x) {
            const uint8_t* p = &img.rgba[(static_cast<size_t>(y) * img.width + x) * 4];
            white += p[0] > 240 && p[1] > 240 && p[2] > 240;
        }
    EXPECT_GT(white, 500) << "the throttle lever is not in the corner";
}

}  // namespace
