#pragma once
// A clean run for the platform services: a fresh engine, an empty store in a folder of its
// own, the scripted native services installed and no persistent objects left from before.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Core.h"
#include "engine/platform/NativeServices.h"
#include "engine/platform/NativeServicesScripted.h"
#include "engine/storage/PlayerPrefs.h"
#include "services/BKMusic.h"
#include "services/ClientIdeMessage.h"
#include "services/ClientIdeSystem.h"
#include "services/LanguageManager.h"

namespace contrail::testing {

class ServicesTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        for (char& c : name)
            if (c == '/') c = '_';
        dir_ = std::filesystem::temp_directory_path() /
               ("contrail-services-" + std::to_string(::getpid()) + "-" + name);
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        engine::PlayerPrefs::Open((dir_ / "prefs.sqlite").string());
        engine::LaunchArgs::Clear();
        engine::AudioClips::Clear();
        ClientIdeSystem::ResetPending();
        LanguageManager::mLanguage = 0;
        engine_ = std::make_unique<engine::Engine>();
        scripted = &engine::NativeServices::Install<engine::ScriptedNativeServices>();
    }
    void TearDown() override {
        engine::Log::SetSink({});
        engine_.reset();  // takes the kept objects (and their statics) with it
        engine::NativeServices::ClearReceiver();
        engine::NativeServices::Uninstall();
        ClientIdeSystem::ResetPending();
        engine::LaunchArgs::Clear();
        engine::PlayerPrefs::Close();
        std::filesystem::remove_all(dir_);
    }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) engine_->Step();
    }
    /// Steps fixed frames for `seconds` of real time.
    void Run(float seconds) { engine_->RunFor(seconds); }

    /// A receiver, as the boot code makes it.
    ClientIdeMessage* MakeReceiver() {
        return engine::GameObject::Create("ClientIdeMessage")->AddComponent<ClientIdeMessage>();
    }

    /// Captures log lines from here on.
    std::vector<std::string>& CaptureLog() {
        engine::Log::SetSink([this](engine::LogLevel, std::string_view m) { logLines.emplace_back(m); });
        return logLines;
    }
    bool Logged(std::string_view part) const {
        for (const auto& l : logLines)
            if (l.find(part) != std::string::npos) return true;
        return false;
    }

    /// A clip of `seconds` of quiet tone.
    static engine::AudioClipPtr Clip(float seconds, const char* name = "clip") {
        return engine::AudioClip::Create(name, std::vector<float>(static_cast<size_t>(44100 * seconds), 0.1f), 1,
                                         44100);
    }

    engine::ScriptedNativeServices* scripted = nullptr;
    std::vector<std::string> logLines;

private:
    std::filesystem::path dir_;
    std::unique_ptr<engine::Engine> engine_;
};

}  // namespace contrail::testing
