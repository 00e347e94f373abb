// How the aircraft answers the keyboard, measured on the real flight model through the real
// input path: keys into the desktop's pretend phone, its accelerometer read by the tilt scheme,
// the attitude command of the input mapping, the flight model. A tap banks a little, a held
// bank holds, letting go levels out without swinging through, the nose settles when its key is
// released, and a held turn comes round in a few seconds.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "KeyFlight.h"
#include "engine/render/Camera.h"
#include "flight/CameraFollow.h"
#include "flight/DesktopControls.h"
#include "flightscene/GamePlayManager.h"
#include "missions/Mission9.h"

using namespace contrail;
using namespace engine;

namespace {

using keyflight::KeyFeel;
using keyflight::kDt;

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

// Mission 7 speaks of the gear only to an aircraft that has one to move: with the fixed-gear
// airliner it lays out for, no hint and no gear button; with a jet, whose wheels fold away in
// an air start, the hint shows beside the gear button, and the gear key lowers the gear and
// clears the hint.
TEST(MissionGear, TheGearHintShowsOnlyWithAGearThePlayerCanMove) {
    const struct {
        const char* what;
        int aircraft;
        bool movable;
    } cases[] = {{"the mission's airliner", -1, false}, {"a jet", 5, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        KeyFeel f(7, c.aircraft);
        ASSERT_TRUE(f.plane);
        GamePlayManager* gpm = GamePlayManager::_Instance;
        ASSERT_NE(gpm, nullptr);
        auto* mission = FindObjectOfType<Mission9>();
        ASSERT_NE(mission, nullptr);
        f.Seconds(0.5f);
        const bool hint = mission->gearTutorial && mission->gearTutorial->activeInHierarchy();
        const bool button = gpm->GearUIObject && gpm->GearUIObject->activeInHierarchy();
        EXPECT_EQ(hint, c.movable);
        EXPECT_EQ(button, c.movable) << "the hint never asks for a button the HUD does not show";
        EXPECT_EQ(mission->fullDescription.find("gear"), std::string::npos) << "the briefing does not ask either";
        if (!c.movable) continue;
        ASSERT_FALSE(gpm->isGearOn);
        f.Key("g", true);
        f.Frames(1);
        f.Key("g", false);
        f.Seconds(0.5f);
        EXPECT_TRUE(gpm->isGearOn) << "the gear key lowers the gear";
        EXPECT_FALSE(mission->gearTutorial->activeInHierarchy()) << "and the hint goes";
    }
}

}  // namespace

namespace {

// The chase view (the camera list's first) keeps the horizon level through a steep bank, and
// in a climb the point the aircraft is heading for at its old height stays in view above the
// aircraft instead of behind it.
TEST(ChaseView, HorizonStaysLevelInABankAndTheTargetShowsInAClimb) {
    KeyFeel f(7);
    ASSERT_TRUE(f.plane);
    auto* rig = FindObjectOfType<CameraFollow>();
    ASSERT_NE(rig, nullptr);
    Camera* cam = rig->ExteriorCamera();
    ASSERT_NE(cam, nullptr);
    f.Seconds(1.f);
    f.Key("left", true);
    float worstTilt = 0.f, steepest = 0.f;
    f.Seconds(3.f, [&] {
        const Vector3 right = cam->transform()->right();
        worstTilt = std::max(worstTilt, std::fabs(std::asin(std::clamp(right.y, -1.f, 1.f))) * Mathf::Rad2Deg);
        steepest = std::max(steepest, std::fabs(f.Bank()));
    });
    f.Key("left", false);
    ASSERT_GT(steepest, 60.f);
    EXPECT_LT(worstTilt, 2.f) << "the chase view rolled with the aircraft";
    f.Seconds(5.f);
    // Into a climb; the target lies ahead at the height the climb began from.
    const Vector3 start = f.plane->transform()->position();
    Vector3 ahead = f.plane->transform()->forward();
    ahead.y = 0.f;
    const Vector3 target = start + ahead.normalized() * 600.f;
    f.Key("down", true);
    float lowest = 1.f;
    float nose = 0.f;
    f.Seconds(2.f, [&] {
        nose = std::max(nose, f.Pitch());
        if (!f.plane) return;
        const Vector3 t = cam->WorldToViewportPoint(target);
        const Vector3 a = cam->WorldToViewportPoint(f.plane->transform()->position());
        lowest = std::min(lowest, t.y - a.y);
    });
    f.Key("down", false);
    ASSERT_GT(nose, 12.f) << "the climb never came";
    EXPECT_GT(lowest, 0.1f) << "the target sank behind the aircraft";
}

}  // namespace
