#pragma once
// The start-up scenes headless: an empty store of their own, the scripted native side, the
// privacy screen and the splash at positions 0 and 1, a stand-in main menu that counts how
// often it is built, and keys and gamepad buttons fed at the start of a frame as a window would.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Core.h"
#include "engine/input/Input.h"
#include "engine/platform/Gamepad.h"
#include "engine/platform/NativeServices.h"
#include "engine/platform/NativeServicesScripted.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/UI.h"
#include "panels/StartupPanels.h"
#include "services/ClientIdeMessage.h"
#include "services/ClientIdeSystem.h"
#include "services/GameSounds.h"
#include "startup/StartupScenes.h"

namespace contrail::testing {

/// Presses keys (Input names) and gamepad buttons for one frame each.
struct PressFeeder : engine::EngineSystem {
    std::vector<std::string> keys, pad;
    std::vector<std::string> held, heldPad;
    void BeginFrame() override {
        engine::Gamepad::Feed::BeginFrame();
        for (auto& k : held) engine::Input::Feed::Key(k, false);
        for (auto& b : heldPad) engine::Gamepad::Feed::Button(0, b, false);
        held = std::exchange(keys, {});
        heldPad = std::exchange(pad, {});
        for (auto& k : held) engine::Input::Feed::Key(k, true);
        for (auto& b : heldPad) engine::Gamepad::Feed::Button(0, b, true);
    }
};

class StartupTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        for (char& c : name)
            if (c == '/') c = '_';
        dir_ = std::filesystem::temp_directory_path() /
               ("contrail-startup-" + std::to_string(::getpid()) + "-" + name);
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        engine::PlayerPrefs::Open((dir_ / "prefs.sqlite").string());
        engine::LaunchArgs::Clear();
        engine::Input::Feed::Reset();
        engine::Gamepad::Feed::Reset();
        engine::Gamepad::Feed::Connect(0, "test pad");
        ClientIdeSystem::ResetPending();
        engine_ = std::make_unique<engine::Engine>();
        engine::ui::EnsureSystem();
        feeder_ = std::make_shared<PressFeeder>();
        engine_->AddSystem(feeder_);
        scripted = &engine::NativeServices::Install<engine::ScriptedNativeServices>();
        engine::GameObject::Create("ClientIdeMessage")->AddComponent<ClientIdeMessage>();
        engine::SceneManager::ClearRegistry();
        RegisterStartupScenes();
        engine::SceneManager::RegisterScene("MainMenu", [this](engine::Scene& s) {
            ++menuBuilds;
            s.CreateGameObject("MenuRoot");
        });
        RegisterStartScene();
        RegisterStartupPanels();
        RegisterGameSounds();
    }
    void TearDown() override {
        engine_.reset();
        engine::NativeServices::ClearReceiver();
        engine::NativeServices::Uninstall();
        ClientIdeSystem::ResetPending();
        engine::SceneManager::ClearRegistry();
        engine::LaunchArgs::Clear();
        engine::Input::Feed::Reset();
        engine::Gamepad::Feed::Reset();
        engine::Time::setTimeScale(1.f);
        engine::PlayerPrefs::Close();
        std::filesystem::remove_all(dir_);
    }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) engine_->Step();
    }
    /// Steps for `seconds` of game time.
    void Run(float seconds) { Step(static_cast<int>(seconds * 60.f + 0.5f)); }
    /// Steps until `done` holds, for at most `seconds`; the seconds it took, or -1.
    float RunUntil(const std::function<bool()>& done, float seconds) {
        for (int i = 0; i <= static_cast<int>(seconds * 60.f); ++i) {
            if (done()) return static_cast<float>(i) / 60.f;
            engine_->Step();
        }
        return -1.f;
    }
    void Load(std::string_view scene) {
        engine::SceneManager::LoadScene(scene);
        Step();
    }
    static bool Active(std::string_view name) {
        engine::Scene* s = engine::SceneManager::GetActiveScene();
        return s && s->name() == name;
    }
    /// Presses a key, or a gamepad button ("pad:a"), for one frame and steps past it.
    void Press(const std::string& what) {
        if (what.rfind("pad:", 0) == 0) feeder_->pad.push_back(what.substr(4));
        else feeder_->keys.push_back(what);
        Step(2);
    }
    template <class T>
    static T* Find(std::string_view object) {
        engine::GameObject* go = engine::GameObject::Find(object);
        return go ? go->GetComponent<T>() : nullptr;
    }
    /// "ADShowNative" requests with this placement code.
    int Placements(std::string_view code) const {
        int n = 0;
        for (const auto& r : scripted->RequestsOf("ADShowNative")) n += r.parameter == code;
        return n;
    }

    engine::Engine& eng() { return *engine_; }

    engine::ScriptedNativeServices* scripted = nullptr;
    int menuBuilds = 0;

private:
    std::filesystem::path dir_;
    std::unique_ptr<engine::Engine> engine_;
    std::shared_ptr<PressFeeder> feeder_;
};

}  // namespace contrail::testing
