#pragma once
// A mission started from the command line's selection in the real flight scene, its briefing
// accepted, flown by keys fed as the window feeds them.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "support/ScratchSave.h"
#include "engine/core/Core.h"
#include "engine/input/Input.h"
#include "engine/platform/Gamepad.h"
#include "engine/storage/Application.h"
#include "engine/storage/PlayerPrefs.h"
#include "flight/AeroplaneCustomeController.h"
#include "missions/MissionTable.h"
#include "progress/BrawnManager.h"
#include "progress/ProgressStartup.h"
#include "scenes/FlightScene.h"
#include "services/GameSounds.h"

namespace keyflight {

using namespace contrail;
using namespace engine;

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
    /// `accept` false leaves the briefing up.
    explicit KeyFeel(int mission, int aircraft = -1, bool accept = true) {
        // A folder of its own per test: the suite runs tests side by side.
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir_ = harness::OpenScratchSave("key-flight." + std::string(info ? info->test_suite_name() : "") + "." + std::string(info ? info->name() : "") + "." + std::to_string(mission));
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
        if (accept) Press("return");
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
    /// Frames whether or not the aircraft is still there.
    void Run(int n) {
        for (int i = 0; i < n; ++i) eng_->Step(kDt);
    }
    void Seconds(float s, const std::function<void()>& each = {}) {
        Frames(static_cast<int>(s / kDt + 0.5f), each);
    }
    void Key(const std::string& key, bool down) {
        feeder_->next.push_back([key, down] { Input::Feed::Key(key, down); });
    }
    void Press(const std::string& key) {
        Key(key, true);
        Frames(1);
        Key(key, false);
        Frames(1);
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

}  // namespace keyflight
