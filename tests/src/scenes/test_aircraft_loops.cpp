// An aircraft sounds like one aircraft: one engine loop and one wind loop, alone and in the
// flight scene, and the sound switch takes both away and brings both back.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "scenes/FlightAircraft.h"
#include "scenes/FlightScene.h"
#include "services/GameSounds.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Core.h"
#include "engine/input/Input.h"
#include "engine/physics/Rigidbody.h"
#include "engine/storage/PlayerPrefs.h"
#include "flight/AeroplaneCustomeController.h"
#include "progress/Catalogues.h"
#include "events/Events.h"
#include "progress/AeroplanesContainer.h"
#include "progress/PlayerPrefsHelper.h"

using namespace contrail;
using namespace engine;

namespace {

// Tally of looped sources by kind. A loop that is neither an engine nor the wind lands in `other`,
// so a stray one fails a test that expects zero there instead of passing unseen.
struct Loops {
    int engine = 0, wind = 0, other = 0;
};

/// The looped sources sounding anywhere on the aircraft, by what they play.
Loops PlayingLoops(GameObject& aircraft) {
    // Sources are matched by clip, not by path, so the counts hold only while Load returns for a
    // path a clip equal to the one the aircraft's source holds.
    const AudioClipPtr jet = AudioClips::Load(SoundPaths::JetEngine);
    const AudioClipPtr prop = AudioClips::Load(SoundPaths::PropellerEngine);
    const AudioClipPtr wind = AudioClips::Load(SoundPaths::Wind);
    Loops n;
    for (AudioSource* s : aircraft.GetComponentsInChildren<AudioSource>(true)) {
        // Both conditions matter: one-shots are left out, and so is a loop that exists but is
        // stopped, which is how the sound switch shows up as a count of 0.
        if (!s->loop() || !s->isPlaying()) continue;
        // Jet and propeller share one count, so an aircraft playing both gives 2 and fails.
        if (s->clip() == jet || s->clip() == prop)
            ++n.engine;
        else if (s->clip() == wind)
            ++n.wind;
        else
            ++n.other;
    }
    return n;
}

class AircraftLoops : public ::testing::Test {
protected:
    void SetUp() override {
        const auto dir = std::filesystem::path(CONTRAIL_BINARY_DIR) / "tests" / "scratch" / "loops";
        std::filesystem::create_directories(dir);
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        PlayerPrefs::Open((dir / (std::string(info->name()) + ".sqlite")).string());
        // The file is named after the test and stays in the build folder, so values from an
        // earlier run are wiped first. The sound setting is written after this, or it would be
        // wiped too.
        PlayerPrefs::DeleteAll();
        PlayerPrefsHelper::setSound(true);
        Input::Feed::Reset();
        LaunchArgs::Clear();
        eng_ = std::make_unique<Engine>();
        SceneManager::ClearRegistry();
        RegisterGameSounds();
    }
    void TearDown() override {
        SceneManager::ClearRegistry();
        // The engine goes while the store is still open, so anything that reads or writes a
        // preference as it is destroyed still can.
        eng_.reset();
        LaunchArgs::Clear();
        PlayerPrefs::Close();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) eng_->Step(1.f / 60.f);
    }
    /// A bare scene with the hub and one aircraft of `prefab`, a few frames in.
    GameObject* Fly(const std::string& prefab) {
        // Stays null until the scene's builder runs. The builder fills it through a reference, so
        // the load has to happen within this call.
        GameObject* plane = nullptr;
        SceneManager::RegisterScene("hangar", [&](Scene&) {
            GameObject::Create("Events")->AddComponent<Events>();
            plane = Instantiate(prefab, {0, 100, 0}, Quaternion{});
            // With no pilot, a dynamic body would fall; a kinematic one ignores gravity and stays
            // where it was placed.
            if (auto* body = plane ? plane->GetComponent<Rigidbody>() : nullptr)
                body->setIsKinematic(true);
        });
        SceneManager::LoadScene("hangar");
        Frames(5);
        return plane;
    }
    std::unique_ptr<Engine> eng_;
};

TEST_F(AircraftLoops, TheFreeFlightsAircraftPlaysOneEngineAndOneWind) {
    // The circuit's autopilot flies it, so no desktop controls are made.
    LaunchArgs::Set("autopilot", "circuit");
    RegisterFlightScene();
    PlayerPrefsHelper::setCurrentMission(0);
    SceneManager::LoadScene("GamePlay");
    Frames(5);
    auto* model = FindObjectOfType<AeroplaneCustomeController>();
    ASSERT_NE(model, nullptr);
    const Loops n = PlayingLoops(*model->gameObject());
    EXPECT_EQ(n.engine, 1);
    EXPECT_EQ(n.wind, 1);
    EXPECT_EQ(n.other, 0);
}

TEST_F(AircraftLoops, EveryAircraftOfTheFlightScenePlaysOneEngineAndOneWind) {
    RegisterFlightAircraft();
    const auto& list = AeroplanesContainer::StaticList();
    // An empty list would let the loop below pass without checking anything.
    ASSERT_FALSE(list.empty());
    for (const AeroplaneObject& a : list) {
        SCOPED_TRACE(a.model);
        GameObject* plane = Fly(catalogue::AircraftPrefabName(a.model));
        ASSERT_NE(plane, nullptr);
        // Only this aircraft's own hierarchy is counted, so the ones flown in earlier rounds
        // cannot add to it.
        const Loops n = PlayingLoops(*plane);
        EXPECT_EQ(n.engine, 1);
        EXPECT_EQ(n.wind, 1);
        EXPECT_EQ(n.other, 0);
    }
}

TEST_F(AircraftLoops, TheSoundSwitchSilencesTheWindWithTheEngineAndBringsBothBack) {
    RegisterFlightAircraft();
    const auto& list = AeroplanesContainer::StaticList();
    ASSERT_FALSE(list.empty());
    GameObject* plane = Fly(catalogue::AircraftPrefabName(list.front().model));
    ASSERT_NE(plane, nullptr);
    ASSERT_NE(Events::_Instance, nullptr);

    // The event carries no value, so the setting must be stored before it is raised.
    PlayerPrefsHelper::setSound(false);
    Events::_Instance->soundStateChange.Raise();
    Frames(1);
    Loops n = PlayingLoops(*plane);
    EXPECT_EQ(n.engine, 0);
    EXPECT_EQ(n.wind, 0);

    PlayerPrefsHelper::setSound(true);
    Events::_Instance->soundStateChange.Raise();
    Frames(1);
    // Exactly 1 again shows that the loops resumed and that no second one was started beside them,
    // which would give 2.
    n = PlayingLoops(*plane);
    EXPECT_EQ(n.engine, 1);
    EXPECT_EQ(n.wind, 1);
}

}  // namespace
