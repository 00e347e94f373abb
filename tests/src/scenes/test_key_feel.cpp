// How the aircraft answers the keyboard, measured on the real flight model through the real
// input path: keys into the desktop's pretend phone, its accelerometer read by the tilt scheme,
// the attitude command of the input mapping, the flight model. A tap banks a little, a held
// bank holds, letting go levels out without swinging through, the nose settles when its key is
// released, and a held turn comes round in a few seconds.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "flight/DesktopControls.h"
#include "scenes/FlightScene.h"
#include "services/GameSounds.h"
#include "engine/core/Core.h"
#include "engine/input/Input.h"
#include "engine/platform/Gamepad.h"
#include "engine/storage/Application.h"
#include "engine/storage/PlayerPrefs.h"
#include "flight/AeroplaneCustomeController.h"
#include "flightscene/GamePlayManager.h"
#include "progress/BrawnManager.h"
#include "missions/MissionTable.h"
#include "progress/ProgressStartup.h"

using namespace contrail;
using namespace engine;

namespace {

constexpr float kDt = 1.f / 60.f;

class Feeder : public EngineSystem {
public:
    std::vector<std::function<void()>> next;
    void BeginFrame() override {
        Gamepad::Feed::BeginFrame();
        for (auto& f : next) f();
        next.clear();
    }
};

/// An air start of `mission`, its briefing accepted, flown by keys alone.
class KeyFeel {
public:
    explicit KeyFeel(int mission, int aircraft = -1) {
        dir_ = std::filesystem::path(CONTRAIL_BINARY_DIR) / "tests" / "scratch" /
               ("key-feel-" + std::to_string(mission));
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        Application::SetPersistentDataPath(dir_.string());
        PlayerPrefs::Open((dir_ / "prefs.sqlite").string());
        BrawnManager::Instance().Reload();
        Input::Feed::Reset();
        Gamepad::Feed::Reset();
        Input::Feed::ScreenSize(1920, 1080);
        LaunchArgs::Clear();
        RunReport::Clear();
        eng_ = std::make_unique<Engine>();
        feeder_ = std::make_shared<Feeder>();
        eng_->AddSystem(feeder_);
        SceneManager::ClearRegistry();
        missiontable::testing::Reset();
        RegisterFlightScene();
        progress::RunStartupChecks();
        RegisterGameSounds();
        LaunchArgs::Set("mission", std::to_string(mission));
        if (aircraft >= 0) LaunchArgs::Set("aircraft", std::to_string(aircraft));
        SceneManager::LoadScene(FirstSceneFromLaunchArgs());
        Frames(5);
        Key("return", true);
        Frames(1);
        Key("return", false);
        Frames(1);
        plane = FindObjectOfType<AeroplaneCustomeController>();
        started_ = true;
    }
    ~KeyFeel() {
        missiontable::testing::Reset();
        eng_.reset();
        SceneManager::ClearRegistry();
        PlayerPrefs::Close();
        Application::SetPersistentDataPath("");
        Time::setTimeScale(1.f);
        Input::Feed::Reset();
        Gamepad::Feed::Reset();
    }
    void Frames(int n, const std::function<void()>& each = {}) {
        for (int i = 0; i < n && (plane || !started_); ++i) {
            eng_->Step(kDt);
            if (each) each();
        }
    }
    void Seconds(float s, const std::function<void()>& each = {}) {
        Frames(static_cast<int>(s / kDt + 0.5f), each);
    }
    void Key(const std::string& key, bool down) {
        feeder_->next.push_back([key, down] { Input::Feed::Key(key, down); });
    }
    /// Degrees, right wing down positive.
    float Bank() const { return plane ? plane->RollAngle() * Mathf::Rad2Deg : 0.f; }
    /// Degrees, nose up positive.
    float Pitch() const { return plane ? -plane->PitchAngle() * Mathf::Rad2Deg : 0.f; }
    float Heading() const {
        if (!plane) return 0.f;
        const Vector3 f = plane->transform()->forward();
        return std::atan2(f.x, f.z) * Mathf::Rad2Deg;
    }
    float Height() const { return plane ? plane->transform()->position().y : 0.f; }

    Ref<AeroplaneCustomeController> plane;

private:
    std::filesystem::path dir_;
    bool started_ = false;
    std::unique_ptr<Engine> eng_;
    std::shared_ptr<Feeder> feeder_;
};

float Unwrap(float d) {
    while (d > 180.f) d -= 360.f;
    while (d < -180.f) d += 360.f;
    return d;
}

struct Feel {
    float tapBank = 0, tapOvershoot = 0;
    float holdBank = 0, holdMax = 0, releaseOvershoot = 0, levelSeconds = 0;
    float pitchPeak = 0, pitchSettleSeconds = 0, altitudeSwing = 0;
    float turnSeconds = 0, turnOvershoot = 0, turnHeightLoss = 0;
};

Feel Measure(int mission, int aircraft, const std::function<void(DesktopFeel&)>& tune = {}) {
    KeyFeel f(mission, aircraft);
    Feel m;
    if (!f.plane) return m;
    if (tune) tune(FindObjectOfType<DesktopControls>()->bindings.feel);
    f.Seconds(2.f);  // settle into level flight
    // A tap.
    f.Key("right", true);
    f.Seconds(0.25f, [&] { m.tapBank = std::max(m.tapBank, f.Bank()); });
    f.Key("right", false);
    f.Seconds(4.f, [&] {
        m.tapBank = std::max(m.tapBank, f.Bank());
        m.tapOvershoot = std::max(m.tapOvershoot, -f.Bank());
    });
    // A held bank, then let go.
    f.Key("left", true);
    f.Seconds(2.5f, [&] { m.holdMax = std::max(m.holdMax, -f.Bank()); });
    m.holdBank = -f.Bank();
    f.Key("left", false);
    float t = 0;
    bool levelled = false;
    f.Seconds(5.f, [&] {
        t += kDt;
        m.releaseOvershoot = std::max(m.releaseOvershoot, f.Bank());
        if (!levelled && std::fabs(f.Bank()) < 5.f) {
            levelled = true;
            m.levelSeconds = t;
        }
    });
    // The nose: half a second up, then let go.
    const float h0 = f.Height();
    f.Key("down", true);
    f.Seconds(0.5f);
    f.Key("down", false);
    t = 0;
    float hMin = h0, hMax = h0, last = f.Pitch();
    f.Seconds(6.f, [&] {
        t += kDt;
        const float p = f.Pitch();
        m.pitchPeak = std::max(m.pitchPeak, p);
        if (std::fabs(p - last) > 0.05f || std::fabs(p) > 2.f) m.pitchSettleSeconds = t;
        last = p;
        hMin = std::min(hMin, f.Height());
        hMax = std::max(hMax, f.Height());
    });
    m.altitudeSwing = hMax - hMin;
    // A 180-degree turn: hold right until the heading has come round, then let go.
    float turned = 0, prev = f.Heading();
    const float hTurn = f.Height();
    t = 0;
    f.Key("right", true);
    for (int i = 0; i < 60 * 40 && turned < 180.f && f.plane; ++i) {
        f.Frames(1);
        t += kDt;
        const float h = f.Heading();
        turned += Unwrap(h - prev);
        prev = h;
        // Let go early enough for the roll-out to finish the turn, as a player would.
        if (turned > 150.f) f.Key("right", false);
    }
    m.turnSeconds = t;
    f.Key("right", false);
    f.Seconds(4.f, [&] { m.turnOvershoot = std::max(m.turnOvershoot, -f.Bank()); });
    m.turnHeightLoss = hTurn - f.Height();
    return m;
}

// Each kind of aircraft (the propeller aircraft every flyable mission uses, a jet, a fighter)
// flown by keys from an air start: the same sequence, the same bounds.
TEST(KeyFeel, KeysBankLevelPitchAndTurnAsAPlayerExpects) {
    const struct {
        const char* what;
        int aircraft;
    } kinds[] = {{"propeller", 0}, {"jet", 5}, {"fighter", 16}};
    for (const auto& k : kinds) {
        SCOPED_TRACE(k.what);
        const Feel m = Measure(7, k.aircraft);
        ASSERT_GT(m.holdBank, 0.f) << "no aircraft flew";
        EXPECT_GT(m.tapBank, 3.f) << "a quarter-second tap banks a little";
        EXPECT_LT(m.tapBank, 20.f) << "and no more than a little";
        EXPECT_LT(m.tapOvershoot, 3.f) << "the tap's bank levels out without swinging the other way";
        EXPECT_GT(m.holdBank, 65.f) << "a held key banks steeply";
        EXPECT_LT(m.holdMax - m.holdBank, 5.f) << "and holds that bank without swinging past it";
        EXPECT_LT(m.releaseOvershoot, 5.f) << "letting go levels out without overshoot";
        EXPECT_LT(m.levelSeconds, 2.5f) << "and within a couple of seconds";
        EXPECT_LT(m.pitchSettleSeconds, 2.5f) << "the nose settles soon after its key is let go";
        EXPECT_LT(m.altitudeSwing, 50.f) << "so the height barely swings";
        EXPECT_LT(m.turnSeconds, 8.5f) << "a held turn comes round 180 degrees in about 6-8 s";
        EXPECT_GT(m.turnSeconds, 4.f);
        EXPECT_LT(m.turnOvershoot, 5.f);
        EXPECT_LT(std::fabs(m.turnHeightLoss), 100.f) << "and holds its height";
    }
}

}  // namespace
