#pragma once
// A fresh install per test: its own data folder and store, a clock that only moves when the
// test says so, and "restarts" that drop everything held in memory.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "../../engine/storage/TempDir.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/storage/Application.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/PlayerPrefs.h"
#include "progress/BrawnManager.h"
#include "progress/GameClock.h"
#include "progress/ProgressStartup.h"

namespace progress_test {

class ProgressTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Application::SetPersistentDataPath(dir.path());
        engine::PlayerPrefs::Open(dir.file("prefs.sqlite"));
        contrail::BrawnManager::Instance().Reload();
        contrail::GameClock::SetSource([this] { return now; });
        engine::Log::SetSink(
            [this](engine::LogLevel, std::string_view line) { logLines.emplace_back(line); });
    }
    void TearDown() override {
        game.reset();
        engine::Log::SetSink({});
        contrail::GameClock::SetSource({});
        engine::PlayerPrefs::Close();
        engine::Application::SetPersistentDataPath("");
        contrail::BrawnManager::Instance().Reload();
    }

    /// Starts the game's engine and the progress start-up checks, as the boot code does.
    void Boot() {
        game.reset();
        game.emplace();
        ASSERT_TRUE(contrail::progress::RunStartupChecks());
    }
    /// The app is closed (the store flushed on the way out) and opened again.
    void Restart(bool boot = true) {
        game.reset();
        engine::PlayerPrefs::Close();
        engine::PlayerPrefs::Open(dir.file("prefs.sqlite"));
        contrail::BrawnManager::Instance().Reload();
        if (boot) Boot();
    }

    std::string path(const std::string& slashName) const { return dir.path() + slashName; }
    std::string read(const std::string& slashName) const {
        return engine::AtomicFile::ReadFile(path(slashName)).value_or("<missing>");
    }
    void write(const std::string& slashName, const std::string& bytes) const {
        ASSERT_TRUE(engine::AtomicFile::WriteAtomic(path(slashName), bytes));
    }
    /// Files in the data folder whose names start with `prefix` (dated copies and such).
    std::vector<std::string> filesStartingWith(const std::string& prefix) const;

    bool logged(const std::string& fragment) const {
        for (auto& l : logLines)
            if (l.find(fragment) != std::string::npos) return true;
        return false;
    }

    storage_test::TempDir dir;
    contrail::GameClock::TimePoint now =
        contrail::GameClock::TimePoint(std::chrono::seconds(1714560000));
    std::optional<engine::Engine> game;
    std::vector<std::string> logLines;
};

inline std::vector<std::string> ProgressTest::filesStartingWith(const std::string& prefix) const {
    std::vector<std::string> out;
    for (auto& e : std::filesystem::directory_iterator(dir.path())) {
        std::string name = e.path().filename().string();
        if (name.rfind(prefix, 0) == 0) out.push_back(name);
    }
    return out;
}

}  // namespace progress_test
