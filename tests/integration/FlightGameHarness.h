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
#include "support/ScratchSave.h"

namespace harness {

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
