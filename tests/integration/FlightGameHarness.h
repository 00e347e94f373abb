#pragma once
// What the in-process flight tests share: a save folder of their own under the build tree, and
// the game booted the way `contrail --headless` boots it for the flight scene.
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "scenes/FlightScene.h"
#include "missions/MissionTable.h"
#include "engine/core/Core.h"
#include "engine/input/Input.h"
#include "engine/storage/Application.h"
#include "engine/storage/PlayerPrefs.h"
#include "progress/BrawnManager.h"
#include "progress/ProgressStartup.h"

namespace harness {

/// A fresh save folder tests/scratch/<name> (slashes of parameterised names become '_'),
/// made the game's data folder with its store open.
inline std::filesystem::path OpenScratchSave(std::string name) {
    for (char& c : name)
        if (c == '/') c = '_';
    auto dir = std::filesystem::path(CONTRAIL_BINARY_DIR) / "tests" / "scratch" / name;
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    engine::Application::SetPersistentDataPath(dir.string());
    engine::PlayerPrefs::Open((dir / "prefs.sqlite").string());
    contrail::BrawnManager::Instance().Reload();
    engine::Input::Feed::Reset();
    return dir;
}

inline void CloseScratchSave() {
    engine::PlayerPrefs::Close();
    engine::Application::SetPersistentDataPath("");
    engine::Time::setTimeScale(1.f);
}

/// A headless engine with the flight scene registered and the start-up checks run.
/// `autopilot` is the launch argument's value, or none at all; `registerMore` adds scenes or
/// mission scripts before the checks.
/// `presentation` off runs as `contrail --headless` does, skipping what is only seen or heard.
inline std::unique_ptr<engine::Engine> BootFlightGame(std::optional<std::string> autopilot,
                                                      const std::function<void()>& registerMore = {},
                                                      bool presentation = true) {
    engine::LaunchArgs::Clear();
    engine::RunReport::Clear();
    engine::LaunchArgs::Set("headless", "1");
    if (autopilot) engine::LaunchArgs::Set("autopilot", *autopilot);
    engine::EngineConfig config;
    config.presentation = presentation;
    auto eng = std::make_unique<engine::Engine>(config);
    engine::SceneManager::ClearRegistry();
    contrail::missiontable::testing::NoScripts();
    contrail::RegisterFlightScene();
    if (registerMore) registerMore();
    contrail::progress::RunStartupChecks();
    return eng;
}

inline void ShutDownFlightGame(std::unique_ptr<engine::Engine>& eng) {
    contrail::missiontable::testing::Reset();
    eng.reset();
    engine::SceneManager::ClearRegistry();
}

}  // namespace harness
