#pragma once
// A test's own save folder under the build tree, made the game's data folder with its store
// open, so no test reads or writes another's progress (or the player's).
#include <filesystem>
#include <string>

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/storage/Application.h"
#include "engine/storage/PlayerPrefs.h"
#include "progress/BrawnManager.h"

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

}  // namespace harness
