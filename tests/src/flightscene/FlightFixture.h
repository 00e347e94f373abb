#pragma once
// A running engine with a private store for the flight-scene tests.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Core.h"
#include "engine/storage/Application.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/UISystem.h"

namespace contrail::testing {

class FlightFixture : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir_ = std::filesystem::path(CONTRAIL_BINARY_DIR) / "tests" / "scratch" /
               (std::string(info->test_suite_name()) + "." + info->name());
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        engine::Application::SetPersistentDataPath(dir_.string());
        engine::PlayerPrefs::Open((dir_ / "prefs.sqlite").string());
        engine::LaunchArgs::Clear();
        engine::RunReport::Clear();
        eng_ = std::make_unique<engine::Engine>();
        engine::ui::EnsureSystem();
    }
    void TearDown() override {
        eng_.reset();
        engine::PlayerPrefs::Close();
        engine::Application::SetPersistentDataPath("");
        engine::Time::setTimeScale(1.f);
    }
    /// Steps whole frames of `dt` real seconds.
    void Frames(int n, float dt = 1.f / 60.f) {
        for (int i = 0; i < n; ++i) eng_->Step(dt);
    }
    /// Steps frames until `seconds` of game time have passed at the current time scale.
    void GameSeconds(float seconds) {
        const float start = engine::Time::time();
        int guard = 0;
        while (engine::Time::time() - start < seconds - 1e-4f && guard++ < 100000) eng_->Step(1.f / 60.f);
    }
    engine::Engine& eng() { return *eng_; }
    std::filesystem::path dir_;
    std::unique_ptr<engine::Engine> eng_;
};

}  // namespace contrail::testing
