// The weathers as a player sees them, drawn by the game's screenshot mode under a virtual
// display: night is darker than day but keeps its lights, fog greys the view, and a thunder
// flash brightens the frame it falls on.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>

#include "engine/render/Png.h"

namespace {

namespace fs = std::filesystem;

struct Stats {
    double luminance = 0;   // mean, 0..255
    double saturation = 0;  // mean of max - min channel
    int brightPoints = 0;   // pixels near white
};

Stats Measure(const engine::Image& img, int y0, int y1) {
    Stats s;
    double n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = 0; x < img.width; ++x) {
            const uint8_t* p = &img.rgba[(static_cast<size_t>(y) * img.width + x) * 4];
            const double l = 0.2126 * p[0] + 0.7152 * p[1] + 0.0722 * p[2];
            s.luminance += l;
            s.saturation += std::max({p[0], p[1], p[2]}) - std::min({p[0], p[1], p[2]});
            s.brightPoints += l > 170 ? 1 : 0;
            ++n;
        }
    s.luminance /= n;
    s.saturation /= n;
    return s;
}

class WeatherScreenshots : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) return;
        dir_ = fs::temp_directory_path() / ("contrail-weather-" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        // Free flight on the runway, before the take-off: the same view in every weather. One
        // virtual display for all the pictures.
        const char* shots[][3] = {{"sunny", "sunny", "2.5"},           {"night", "night", "2.5"},
                                  {"foggy", "foggy", "2.5"},           {"storm", "thunder-night", "2.5"},
                                  {"storm-flash", "thunder-night", "3.05"}, {"day-storm-flash", "day-thunder", "3.05"},
                                  {"day-storm", "day-thunder", "2.5"}};
        std::string script;
        for (const auto& s : shots) {
            const fs::path data = dir_ / s[0];
            script += std::string(CONTRAIL_BINARY_DIR) + "/contrail --screenshot '" + (dir_ / s[0]).string() +
                      ".png' --mission 0 --weather " + s[1] + " --after " + s[2] +
                      " --size 640x360 --lang en --data-dir '" + data.string() + "' >/dev/null 2>&1; ";
        }
        const fs::path sh = dir_ / "shots.sh";
        FILE* f = std::fopen(sh.c_str(), "w");
        if (!f) return;
        std::fputs(script.c_str(), f);
        std::fclose(f);
        const std::string cmd = "timeout 300 xvfb-run -a -s \"-screen 0 1280x720x24\" sh '" + sh.string() + "'";
        ran_ = std::system(cmd.c_str()) == 0;
        for (const auto& s : shots) {
            engine::Image img;
            if (engine::ReadPng((dir_ / (std::string(s[0]) + ".png")).string(), img)) images_[s[0]] = img;
        }
    }
    static void TearDownTestSuite() {
        if (!dir_.empty()) fs::remove_all(dir_);
    }
    void SetUp() override {
        if (dir_.empty()) GTEST_SKIP() << "xvfb-run is not installed";
        ASSERT_TRUE(ran_) << "the screenshot runs failed";
    }
    const engine::Image& Shot(const std::string& name) { return images_.at(name); }
    /// The whole picture, or its upper half (sky and far land, above the aircraft).
    Stats Whole(const std::string& name) { return Measure(Shot(name), 0, Shot(name).height); }

    static inline fs::path dir_;
    static inline bool ran_ = false;
    static inline std::map<std::string, engine::Image> images_;
};

}  // namespace

// One test: CTest runs every test in a process of its own, and the pictures are made once.
TEST_F(WeatherScreenshots, NightIsDarkFogIsGreyAndFlashesAreBright) {
    // Night is dark, but its lights shine.
    const Stats day = Whole("sunny"), night = Whole("night");
    EXPECT_LT(night.luminance, day.luminance * 0.35) << day.luminance << " " << night.luminance;
    // The runway's and the aircraft's lights still stand out of the dark.
    EXPECT_GT(night.brightPoints, 20);
    // The sea and the sky do not merge into one black: the sky over the horizon is lighter
    // than the night's darkest parts.
    const engine::Image& img = Shot("night");
    const Stats sky = Measure(img, img.height / 4, img.height * 3 / 8);
    EXPECT_GT(sky.luminance, 12.0);

    // Fog greys the view.
    const Stats fog = Whole("foggy");
    EXPECT_LT(fog.saturation, day.saturation * 0.8) << day.saturation << " " << fog.saturation;
    // The sky's blue gives way to the fog's grey.
    const engine::Image& d = Shot("sunny");
    const engine::Image& f = Shot("foggy");
    const Stats daySky = Measure(d, 0, d.height / 4), fogSky = Measure(f, 0, f.height / 4);
    EXPECT_LT(fogSky.saturation, daySky.saturation * 0.4);

    // A thunder flash brightens the frame it falls on, by night and by day.
    const Stats dark = Whole("storm"), flash = Whole("storm-flash");
    EXPECT_GT(flash.luminance, dark.luminance * 2.0 + 20.0) << dark.luminance << " " << flash.luminance;
    const Stats storm = Whole("day-storm"), dayFlash = Whole("day-storm-flash");
    EXPECT_GT(dayFlash.luminance, storm.luminance + 25.0) << storm.luminance << " " << dayFlash.luminance;
    // A storm by day is darker than a sunny day.
    EXPECT_LT(storm.luminance, day.luminance);
}
