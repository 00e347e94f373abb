// Into the ground, headless: the crash handler wrecks the aircraft, the camera turns on the
// wreck, the failed screen says "Crashed!" and the game freezes, with the mission's
// continuation mark cleared in the store. Once in process, once through the executable.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "FlightGameHarness.h"
#include "scenes/FlightScene.h"
#include "engine/core/Core.h"
#include "engine/input/Input.h"
#include "engine/render/ParticleSystem.h"
#include "engine/storage/Application.h"
#include "engine/storage/PlayerPrefs.h"
#include "flight/AeroplaneCustomeController.h"
#include "flight/AeroplaneExplossion.h"
#include "flight/CameraFollow.h"
#include "events/Events.h"
#include "flightscene/GamePlayManager.h"
#include "flightscene/MissionFailedManager.h"
#include "progress/BrawnManager.h"
#include "progress/ProgressStartup.h"

using namespace contrail;
using namespace engine;

namespace {

class CrashRun : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = harness::OpenScratchSave("crash.in-process");
        eng_ = harness::BootFlightGame("crash");
    }
    void TearDown() override {
        harness::ShutDownFlightGame(eng_);
        harness::CloseScratchSave();
        // Launch arguments are shared by the whole process, so they are emptied here to keep this
        // run's settings out of the next test.
        LaunchArgs::Clear();
    }
    std::filesystem::path dir_;
    std::unique_ptr<Engine> eng_;
};

TEST_F(CrashRun, DivingIntoTheGroundWrecksTheAircraftAndEndsOnCrashed) {
    PlayerPrefs::SetInt("MISSION_NO", 2);
    PlayerPrefs::SetInt("AEROPLANE_INDEX", 0);
    // The mark starts at 1 so that the 0 expected at the end shows it was cleared, not merely
    // never set.
    PlayerPrefs::SetInt("CONTINUE_MISSION_COMPLETE", 1);
    SceneManager::LoadScene("GamePlay");

    // Watch the crash handler up to the moment it acts; the aircraft goes with it.
    Ref<AeroplaneExplossion> handler;
    int destroyedEvents = 0;
    bool listening = false;
    // Starts below any real hull value, so the later check for 100 fails if no reading was ever
    // taken.
    float lastHealth = -1.f;
    // 60 * 240 is 14400 frames, four minutes at sixty frames a second.
    for (int frame = 0; frame < 60 * 240 && !RunReport::stopRequested(); ++frame) {
        eng_->Step();
        // The events object may not exist until the scene is running, so each frame tries again.
        // The flag keeps it to one subscription; a second would count the same loss twice.
        if (!listening && Events::_Instance) {
            Events::_Instance->_planeDestroyed.Subscribe(this, "crash", [&] { ++destroyedEvents; });
            listening = true;
        }
        // Once the loss is reported the handler is no longer looked up, so an empty reference
        // after the loop means the one being watched is gone.
        if (!handler && destroyedEvents == 0)
            if (GamePlayManager* gpm = GamePlayManager::_Instance; gpm && gpm->_aeroplaneRef)
                handler = gpm->_aeroplaneRef->GetComponent<AeroplaneExplossion>();
        // Read after every step while the handler lives, which leaves the last hull value seen
        // before the aircraft was destroyed.
        if (handler) lastHealth = handler->GetComponent<AeroplaneCustomeController>()->HEALTH;
    }
    ASSERT_TRUE(RunReport::stopRequested()) << "no crash within four minutes";
    EXPECT_EQ(destroyedEvents, 1) << "the aircraft's crash handler reported one loss";
    EXPECT_FALSE(handler) << "and went with the aircraft";
    EXPECT_FLOAT_EQ(lastHealth, 100.f) << "an impact, not wear";

    EXPECT_EQ(RunReport::Get("result"), "failed");
    EXPECT_EQ(RunReport::Get("reason"), "Crashed!");
    ASSERT_NE(MissionFailedManager::_instance, nullptr);
    EXPECT_EQ(MissionFailedManager::_instance->texts().heading, "Crashed!");
    GamePlayManager* gpm = GamePlayManager::_Instance;
    ASSERT_NE(gpm, nullptr);
    ASSERT_TRUE(gpm->MissionFailedPrompt);
    EXPECT_TRUE(gpm->MissionFailedPrompt->activeInHierarchy());
    EXPECT_EQ(PlayerPrefs::GetInt("CONTINUE_MISSION_COMPLETE"), 0);
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.f);

    // The aircraft is gone; the camera drifts round its burning wreck.
    EXPECT_EQ(FindObjectOfType<AeroplaneCustomeController>(), nullptr);
    // The cast gives null if the camera script is of another type, and the assertion below stops
    // the test before it is used.
    auto* rig = dynamic_cast<CameraFollow*>(gpm->_cameraFollowScript);
    ASSERT_NE(rig, nullptr);
    EXPECT_TRUE(rig->isAeroplaneDestroy);
    GameObject* wreck = rig->targetObj.get();
    ASSERT_NE(wreck, nullptr);
    EXPECT_EQ(wreck->name(), "BurntPlane");
    // Counts the wreck's particle systems that are still running; at least two must be.
    int alive = 0;
    for (ParticleSystem* p : wreck->GetComponentsInChildren<ParticleSystem>())
        if (p->IsAlive()) ++alive;
    EXPECT_GE(alive, 2);
    EXPECT_LT(Vector3::Distance(rig->transform()->position(), wreck->transform()->position()),
              30.f);
}

// --- through the executable -----------------------------------------------------------------

std::string RunContrail(const std::string& args, int& status) {
    // The command goes through the shell, so the arguments are split at spaces. Only standard
    // output is captured.
    const std::string cmd = std::string(CONTRAIL_BINARY_DIR) + "/contrail " + args + " 2>/dev/null";
    std::string out;
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) {
        status = -1;
        return out;
    }
    // A line longer than the buffer arrives in several pieces, which the loop joins again in
    // order.
    std::array<char, 4096> buf{};
    while (fgets(buf.data(), buf.size(), p)) out += buf.data();
    const int st = pclose(p);
    // A normal exit gives the program's own code; an end by signal gives -1, the same as a pipe
    // that could not be opened.
    status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    return out;
}

TEST(CrashCommandLine, MissionTwoCrashEndsFailedWithCrashedAndClearsTheContinuationMark) {
    // The process id keeps test processes running side by side out of each other's directory.
    const auto dir =
        std::filesystem::temp_directory_path() / ("contrail-crash-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    int status = 0;
    const std::string out =
        RunContrail("--headless --mission 2 --autopilot crash --data-dir " + dir.string(), status);
    // A failed mission is still an orderly run, so the exit code has to be 0; the outcome is read
    // from the printed report.
    ASSERT_EQ(status, 0) << out;
    EXPECT_NE(out.find(" result=failed"), std::string::npos) << out;
    EXPECT_NE(out.find(" reason=Crashed!"), std::string::npos) << out;

    // The store is opened here only after the game process has ended, so this reads what that
    // process left on disk.
    PlayerPrefs::Open((dir / PlayerPrefs::kFileName).string());
    EXPECT_TRUE(PlayerPrefs::HasKey("CONTINUE_MISSION_COMPLETE"));
    // The default of -1 tells a stored 0 from a missing key.
    EXPECT_EQ(PlayerPrefs::GetInt("CONTINUE_MISSION_COMPLETE", -1), 0);
    PlayerPrefs::Close();
    std::filesystem::remove_all(dir);
}

}  // namespace
