#pragma once
// The menu scene booted headless as the executable boots it, on a save folder of the test's
// own, with keys and a gamepad fed through the input layer a frame at a time.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "support/ScratchSave.h"
#include "engine/core/Core.h"
#include "engine/input/Input.h"
#include "engine/platform/Gamepad.h"
#include "engine/storage/Application.h"
#include "engine/storage/PlayerPrefs.h"
#include "menus/MainMenuManager.h"
#include "menus/MainMenuScene.h"
#include "missions/MissionTable.h"
#include "progress/GameClock.h"
#include "progress/ProgressStartup.h"
#include "scenes/FlightScene.h"
#include "services/ClientIdeSystem.h"
#include "services/GameSounds.h"

namespace menutest {

/// Hands the keys and pad buttons of the next frame to the devices as it begins.
struct KeyFeeder : engine::EngineSystem {
    std::vector<std::pair<std::string, bool>> next, pad;
    void BeginFrame() override {
        for (auto& [key, down] : next) engine::Input::Feed::Key(key, down);
        for (auto& [b, down] : pad) engine::Gamepad::Feed::Button(0, b, down);
        next.clear();
        pad.clear();
    }
};

class MenuSceneTest : public ::testing::Test {
protected:
    /// A fresh save "<prefix><test name>", the flight scene, the menu and the sounds registered
    /// (and whatever `registerMore` adds), and the start-up checks run.
    void Boot(const std::string& prefix, const std::function<void()>& registerMore = {}) {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir_ = harness::OpenScratchSave(prefix + info->name());
        engine::Gamepad::Feed::Reset();
        engine::LaunchArgs::Clear();
        engine::RunReport::Clear();
        engine::LaunchArgs::Set("headless", "1");
        eng_ = std::make_unique<engine::Engine>();
        keys_ = std::make_shared<KeyFeeder>();
        eng_->AddSystem(keys_);
        engine::SceneManager::ClearRegistry();
        contrail::missiontable::testing::Reset();
        contrail::RegisterFlightScene();
        contrail::RegisterMainMenu();
        contrail::RegisterGameSounds();
        if (registerMore) registerMore();
        contrail::progress::RunStartupChecks();
        contrail::ClientIdeSystem::ResetPending();
    }
    void TearDown() override {
        contrail::missiontable::testing::Reset();
        contrail::ClientIdeSystem::ResetPending();
        contrail::GameClock::SetSource({});
        eng_.reset();
        engine::SceneManager::ClearRegistry();
        engine::PlayerPrefs::Close();
        engine::Application::SetPersistentDataPath("");
        engine::Time::setTimeScale(1.f);
        engine::Gamepad::Feed::Reset();
    }

    void Step(int frames) {
        for (int i = 0; i < frames; ++i) eng_->Step();
    }
    void Press(const char* key) {
        keys_->next.emplace_back(key, true);
        Step(1);
        keys_->next.emplace_back(key, false);
        Step(1);
    }
    void Pad(const char* button) {
        if (!engine::Gamepad::connected(0)) engine::Gamepad::Feed::Connect(0, "test pad");
        keys_->pad.emplace_back(button, true);
        Step(1);
        keys_->pad.emplace_back(button, false);
        Step(1);
    }
    static int Page() {
        return contrail::MainMenuManager::instance ? contrail::MainMenuManager::instance->ShowingPage() : -2;
    }
    /// Steps until page `page` shows and no page switch is pending.
    bool WaitForPage(int page, int frames = 240) {
        for (int i = 0; i < frames; ++i) {
            if (Page() == page && !contrail::MainMenuManager::instance->switching()) return true;
            Step(1);
        }
        return Page() == page && !contrail::MainMenuManager::instance->switching();
    }

    std::filesystem::path dir_;
    std::unique_ptr<engine::Engine> eng_;
    std::shared_ptr<KeyFeeder> keys_;
};

}  // namespace menutest
