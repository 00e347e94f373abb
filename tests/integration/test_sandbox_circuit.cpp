#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "autopilot/Autopilot.h"
#include "scenes/Sandbox.h"
#include "engine/core/Core.h"
#include "engine/input/Input.h"
#include "engine/storage/PlayerPrefs.h"
#include "flight/AeroplaneCustomeController.h"
#include "flight/GroundAeroplane.h"

using namespace contrail;
using namespace engine;

namespace {

// One take-off, a circuit with a hard bank each way, a landing and a stop on the runway, flown
// headless by the autopilot through the same axes and buttons a player uses.
TEST(SandboxCircuit, TakesOffBanksBothWaysLandsAndStopsOnTheRunway) {
    Input::Feed::Reset();
    // The flight reads the store (the mission number); keep it away from the player's own.
    PlayerPrefs::Open(std::string(CONTRAIL_BINARY_DIR) + "/sandbox-circuit-prefs.sqlite");
    PlayerPrefs::DeleteAll();
    Engine eng;
    SceneManager::ClearRegistry();
    LaunchArgs::Clear();
    RunReport::Clear();
    LaunchArgs::Set("autopilot", "circuit");
    RegisterSandbox();
    SceneManager::LoadScene("sandbox");

    const double limit = 600.0;  // ten minutes of simulated time
    bool tookOff = false;
    float maxGroundSpeedOnRunway = 0.f;
    while (Time::time() < limit && !RunReport::stopRequested()) {
        eng.Step();
        if (auto* plane = FindObjectOfType<AeroplaneCustomeController>()) {
            tookOff = tookOff || plane->Altitude() > 60.f;
            if (!tookOff)
                maxGroundSpeedOnRunway = std::max(maxGroundSpeedOnRunway, plane->ForwardSpeed());
        }
    }
    ASSERT_TRUE(RunReport::stopRequested()) << "the circuit did not end within " << limit << " s";

    auto* pilot = FindObjectOfType<Autopilot>();
    auto* plane = FindObjectOfType<AeroplaneCustomeController>();
    ASSERT_NE(pilot, nullptr);
    ASSERT_NE(plane, nullptr);
    EXPECT_TRUE(tookOff);
    EXPECT_GT(maxGroundSpeedOnRunway, 20.f);
    EXPECT_EQ(pilot->landings, 1);
    EXPECT_GT(pilot->maxAltitude, 100.f);
    EXPECT_GE(pilot->maxBankLeft, 45.f);
    EXPECT_GE(pilot->maxBankRight, 45.f);
    EXPECT_TRUE(pilot->stopped());
    EXPECT_FALSE(plane->isInAir);
    EXPECT_LT(plane->ForwardSpeed(), 1.f);

    // Stopped on the runway itself, not beside it or past its end.
    const SandboxRunway& rw = SandboxLayout().runway;
    const Vector3 offset = plane->transform()->position() - rw.centre;
    const Vector3 right = Vector3::Cross(Vector3::up(), rw.direction);
    EXPECT_LT(std::fabs(Vector3::Dot(offset, rw.direction)), rw.length * 0.5f);
    EXPECT_LT(std::fabs(Vector3::Dot(offset, right)), rw.width * 0.5f);
    auto* sensor = plane->GetComponentInChildren<GroundAeroplane>();
    ASSERT_NE(sensor, nullptr);
    EXPECT_TRUE(sensor->LandOnRunway);

    // The headless summary carries the same figures.
    EXPECT_EQ(RunReport::Get("landings"), "1");
    EXPECT_EQ(RunReport::Get("result"), "landed");
    EXPECT_FALSE(RunReport::Get("max_alt").empty());
    EXPECT_FALSE(RunReport::Get("max_bank").empty());

    SceneManager::ClearRegistry();
    Input::Feed::Reset();
    PlayerPrefs::Close();
}

}  // namespace
