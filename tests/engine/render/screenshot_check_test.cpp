// The game's --screenshot mode must produce a real picture: many colours, a sky that differs
// from the ground below it. The checker itself is tested on pictures made here.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "engine/render/Png.h"
#include "tests/engine/render/DisplayHarness.h"

using namespace engine;

namespace {

struct Verdict {
    // A default Verdict is a pass, so the checker ends with an empty return, and only failures
    // fill in a reason.
    bool ok = true;
    std::string why;
};

/// What a screenshot of the game must look like to count as a picture.
Verdict LooksLikeAPicture(const Image& img) {
    // The floor also protects the averages below. At 16 rows the top quarter is rows 0 to 3 and
    // the bottom quarter rows 12 to 15, so neither pixel count can be zero when it is divided by.
    if (img.width < 16 || img.height < 16) return {false, "too small"};
    std::set<uint32_t> colours;
    double top[3] = {}, bottom[3] = {};
    size_t topN = 0, bottomN = 0;
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x) {
            // Pixels are row by row, four bytes each, and alpha is ignored. The cast comes first
            // so that the whole product is computed in size_t.
            const uint8_t* p = &img.rgba[(static_cast<size_t>(y) * img.width + x) * 4];
            // Five bits a channel: the noise of the last bits does not make a blank picture rich.
            colours.insert((p[0] >> 3) << 10 | (p[1] >> 3) << 5 | (p[2] >> 3));
            // The middle half belongs to neither sum, so a horizon may lie anywhere in it. With
            // 180 rows the top is 0 to 44 and the bottom 135 to 179.
            if (y < img.height / 4) {
                for (int c = 0; c < 3; ++c) top[c] += p[c];
                ++topN;
            } else if (y >= img.height * 3 / 4) {
                for (int c = 0; c < 3; ++c) bottom[c] += p[c];
                ++bottomN;
            }
        }
    double diff = 0;
    // Sums the gaps between the channel means. For the flat two-colour picture made below that is
    // 20 + 20 + 170 = 210, far over the limit, so only the colour count can reject it.
    for (int c = 0; c < 3; ++c) diff += std::abs(top[c] / topN - bottom[c] / bottomN);
    if (colours.size() < 200)
        return {false, "only " + std::to_string(colours.size()) + " distinct colours"};
    if (diff < 30)
        return {false, "the top quarter and the bottom quarter look alike (" + std::to_string(diff) + ")"};
    return {};
}

// Sky and detail switch independently, so a test can take away one property at a time. The fill of
// 255 makes every pixel opaque, since the loop writes only the three colour bytes.
Image Synthetic(int w, int h, bool sky, bool detail) {
    Image img{w, h, std::vector<uint8_t>(static_cast<size_t>(w) * h * 4, 255)};
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t* p = &img.rgba[(static_cast<size_t>(y) * w + x) * 4];
            bool upper = y < h / 2;
            p[0] = static_cast<uint8_t>(sky && upper ? 80 : 60);
            p[1] = static_cast<uint8_t>(sky && upper ? 140 : 160);
            p[2] = static_cast<uint8_t>(sky && upper ? 230 : 60);
            // The pattern cannot wrap a byte: red reaches at most 80 + 127 = 207 and green at most
            // 160 + 63 = 223.
            if (detail) {
                p[0] = static_cast<uint8_t>(p[0] + (x * 7 + y * 3) % 128);
                p[1] = static_cast<uint8_t>(p[1] + (x * 3 + y) % 64);
            }
        }
    return img;
}

TEST(ScreenshotCheck, TellsPicturesFromBlankFrames) {
    EXPECT_FALSE(LooksLikeAPicture(Synthetic(320, 180, false, false)).ok) << "one flat colour";
    EXPECT_FALSE(LooksLikeAPicture(Synthetic(320, 180, true, false)).ok) << "two flat colours";
    EXPECT_FALSE(LooksLikeAPicture(Synthetic(320, 180, false, true)).ok) << "no sky over the ground";
    EXPECT_TRUE(LooksLikeAPicture(Synthetic(320, 180, true, true)).ok);
}

TEST(ScreenshotCheck, PngRoundTripKeepsEveryPixel) {
    Image img = Synthetic(64, 32, true, true);
    std::string path = ::testing::TempDir() + "contrail_roundtrip.png";
    ASSERT_TRUE(WritePng(path, img));
    Image back;
    ASSERT_TRUE(ReadPng(path, back));
    EXPECT_EQ(back.width, 64);
    EXPECT_EQ(back.height, 32);
    EXPECT_EQ(back.rgba, img.rgba);
    // Removing the file makes the same path serve as the missing file in the next check.
    std::remove(path.c_str());
    EXPECT_FALSE(ReadPng(path, back)) << "a missing file is no picture";
    EXPECT_FALSE(WritePng(::testing::TempDir() + "no/such/dir/x.png", img));
    EXPECT_FALSE(WritePng(path, Image{})) << "nothing to write";
}

TEST(ScreenshotCheck, GameScreenshotOfTheArtPreviewIsAPicture) {
    std::string bin = std::string(CONTRAIL_BINARY_DIR) + "/contrail";
    // An unbuilt game skips the test, while a machine with no way to show a window fails it below.
    if (std::system(("test -x '" + bin + "'").c_str()) != 0)
        GTEST_SKIP() << "the game binary is not built (cmake --build <dir> --target contrail)";
    const char* display = std::getenv("DISPLAY");
    // An empty DISPLAY counts as none.
    bool haveDisplay = display && *display;
    if (!haveDisplay && std::system("command -v xvfb-run >/dev/null 2>&1") != 0)
        FAIL() << "no display and no xvfb-run: install xvfb (tools/setup.sh)";
    std::string png = ::testing::TempDir() + "contrail_artpreview_check.png";
    std::string log = ::testing::TempDir() + "contrail_artpreview_check.log";
    // A picture left by an earlier run must not pass for the one this run should write.
    std::remove(png.c_str());
    // Its own data folder: a test never touches the player's saves.
    std::string data = ::testing::TempDir() + "contrail_artpreview_data";
    std::string cmd = "'" + bin + "' --screenshot '" + png + "' --scene artpreview --after 1 --size 640x360" +
                      " --data-dir '" + data + "'";
    // Both ways of running collect the game's output in the log, which is read back so that a
    // failed assertion can print it.
    int rc = haveDisplay ? std::system((cmd + " >'" + log + "' 2>&1").c_str())
                         : rendertest::RunUnderXvfb(cmd, log);
    std::ifstream in(log);
    std::stringstream out;
    out << in.rdbuf();
    ASSERT_EQ(rc, 0) << out.str();
    Image img;
    ASSERT_TRUE(ReadPng(png, img)) << out.str();
    EXPECT_EQ(img.width, 640);
    EXPECT_EQ(img.height, 360);
    Verdict v = LooksLikeAPicture(img);
    EXPECT_TRUE(v.ok) << v.why;
    std::remove(png.c_str());
}

}  // namespace
