#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "autopilot/Autopilot.h"
#include "engine/core/Core.h"
#include "engine/input/Input.h"
#include "engine/storage/Application.h"
#include "engine/storage/PlayerPrefs.h"
#include "flight/AeroplaneCustomeController.h"
#include "flight/GroundAeroplane.h"
#include "flightscene/WorldLayout.h"
#include "scenes/Game.h"

using namespace contrail;
using namespace engine;

namespace {

// One take-off, the airfield's circuit with a hard bank each way, a landing and a stop on the
// runway, flown headless in the free flight by the autopilot through the same axes and buttons
// a player uses: the free flight's old name, "sandbox", with its autopilot.
TEST(Circuit, TakesOffBanksBothWaysLandsAndStopsOnTheRunway) {
    Input::Feed::Reset();
    const std::string dir = std::string(CONTRAIL_BINARY_DIR) + "/tests/scratch/circuit";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    Application::SetPersistentDataPath(dir);
    PlayerPrefs::Open(dir + "/" + PlayerPrefs::kFileName);
    PlayerPrefs::DeleteAll();
    Engine eng;
    SceneManager::ClearRegistry();
    LaunchArgs::Clear();
    RunReport::Clear();
    LaunchArgs::Set("scene", "sandbox");
    LaunchArgs::Set("autopilot", "auto");
    LaunchArgs::Set("headless", "1");
    RegisterGame();
    BootGame();
    EXPECT_EQ(LaunchArgs::Get("mission"), "0") << "the sandbox's name flies the free flight";
    EXPECT_EQ(LaunchArgs::Get("autopilot"), "circuit");
    SceneManager::LoadScene("sandbox");
    eng.Step();
    ASSERT_EQ(SceneManager::GetActiveScene()->name(), "GamePlay");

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

    // Stopped on the start airport's runway itself, not beside it or past its end.
    const world::Layout& w = world::Get();
    const world::Airport* a = w.FindAirport(w.startAirport);
    ASSERT_NE(a, nullptr);
    const Vector3 offset = plane->transform()->position() - a->surfaceCentre();
    const Vector3 right = Vector3::Cross(Vector3::up(), a->direction());
    EXPECT_LT(std::fabs(Vector3::Dot(offset, a->direction())), a->length * 0.5f);
    EXPECT_LT(std::fabs(Vector3::Dot(offset, right)), a->width * 0.5f);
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
    LaunchArgs::Clear();
    PlayerPrefs::Close();
    Application::SetPersistentDataPath("");
}

}  // namespace
