// A headless run leaves out what is only seen or heard (particles, spins, button tints, map
// blips, sound synthesis); the flight itself must not notice. The same seed and the same
// autopilot are flown with all of that on, as a window runs it, and without, and the two
// flights are compared exactly, pose by pose.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FlightGameHarness.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Core.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/UISystem.h"
#include "flight/AeroplaneCustomeController.h"
#include "flightscene/GamePlayManager.h"
#include "missions/MissionTable.h"
#include "scenes/FlightScene.h"
#include "services/GameSounds.h"

using namespace contrail;
using namespace engine;

namespace {

struct Sample {
    long long frame;
    Vector3 position;
    Quaternion rotation;
    Vector3 velocity;
    bool operator==(const Sample&) const = default;
};

struct Flight {
    std::vector<Sample> samples;
    std::string summary;
    bool synthesised = false;  // whether any sound was made on the way
};

Flight FlyMission(int mission, bool presentation) {
    harness::OpenScratchSave(std::string("parity.") + (presentation ? "shown" : "headless"));
    AudioClips::UnloadAll();
    auto eng = harness::BootFlightGame("", [] {
        RegisterGameSounds();
        missiontable::testing::Reset();
    }, presentation);
    // As the window sets itself up: the mixer follows the sources (with no device to play
    // to) and the interface makes its geometry every frame.
    AudioSystem::Config audio;
    audio.openDevice = false;
    eng->AddSystem(std::make_shared<AudioSystem>(audio));
    UISystem::SetDrawingEnabled(presentation);
    LaunchArgs::Set("mission", std::to_string(mission));
    SceneManager::LoadScene(FirstSceneFromLaunchArgs());

    Flight f;
    for (long long frame = 0; frame < 36000 && !RunReport::stopRequested(); ++frame) {
        eng->Step();
        if (frame % 30 != 0) continue;
        GamePlayManager* gpm = GamePlayManager::_Instance;
        AeroplaneCustomeController* plane = gpm ? gpm->_aeroplaneRef.get() : nullptr;
        if (!plane) continue;
        Rigidbody* rb = plane->GetComponent<Rigidbody>();
        f.samples.push_back({frame, plane->transform()->position(), plane->transform()->rotation(),
                             rb ? rb->velocity() : Vector3{}});
    }
    for (auto& [k, v] : RunReport::fields()) f.summary += k + "=" + v + " ";
    for (const std::string& path : AudioClips::Paths()) f.synthesised = f.synthesised || AudioClips::IsLoaded(path);
    harness::ShutDownFlightGame(eng);
    UISystem::SetDrawingEnabled(false);
    harness::CloseScratchSave();
    return f;
}

}  // namespace

TEST(HeadlessParity, MissionTwoFliesTheSameWithAndWithoutWhatIsOnlySeenOrHeard) {
    const Flight shown = FlyMission(2, true);
    const Flight headless = FlyMission(2, false);
    ASSERT_GT(shown.samples.size(), 100u) << "the flight should last minutes";
    EXPECT_NE(shown.summary.find("result=completed"), std::string::npos) << shown.summary;
    EXPECT_EQ(headless.summary, shown.summary);
    ASSERT_EQ(headless.samples.size(), shown.samples.size());
    for (size_t i = 0; i < shown.samples.size(); ++i)
        ASSERT_EQ(headless.samples[i], shown.samples[i]) << "the flights part at frame " << shown.samples[i].frame;
    EXPECT_TRUE(shown.synthesised) << "with presentation on, the flight's sounds are made";
    EXPECT_FALSE(headless.synthesised) << "headless, no sound is synthesised";
}
