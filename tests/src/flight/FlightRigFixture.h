#pragma once
// A flight scene in miniature for the aircraft-side tests: a hub, a store of its own, and the
// frame loop at a fixed 60 frames per second.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Core.h"
#include "engine/input/Input.h"
#include "engine/storage/PlayerPrefs.h"
#include "events/Events.h"

namespace contrail::aircrafttest {

/// Feeds devices from inside a frame, before the other components read them (input fed between
/// frames is aged by the next frame's start).
class Feeder : public engine::Behaviour {
public:
    std::function<void()> next;
    void Update() override {
        if (auto fn = std::move(next)) {
            next = nullptr;
            fn();
        }
    }
};

class FlightRig : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        const auto dir =
            std::filesystem::path(CONTRAIL_BINARY_DIR) / "tests" / "scratch" / "aircraft";
        std::filesystem::create_directories(dir);
        engine::PlayerPrefs::Open(
            (dir / (std::string(info->test_suite_name()) + "." + info->name() + ".sqlite"))
                .string());
        engine::PlayerPrefs::DeleteAll();
        engine::Input::Feed::Reset();
        engine::Time::setTimeScale(1.f);
        eng_ = std::make_unique<engine::Engine>();
        engine::SceneManager::ClearRegistry();
        engine::SceneManager::RegisterScene("rig", [this](engine::Scene&) {
            hub = engine::GameObject::Create("Events")->AddComponent<Events>();
            feeder = engine::GameObject::Create("Feeder")->AddComponent<Feeder>();
            if (build) build();
        });
        engine::SceneManager::LoadScene("rig");
        eng_->Step(kDt);
    }
    void TearDown() override {
        engine::SceneManager::ClearRegistry();
        eng_.reset();
        engine::PlayerPrefs::DeleteAll();
        engine::PlayerPrefs::Close();
        engine::Time::setTimeScale(1.f);
    }
    /// Scene content added before the first frame (set in the test's own SetUp, before the
    /// fixture's).
    std::function<void()> build;

    void Frames(int n) {
        for (int i = 0; i < n; ++i) eng_->Step(kDt);
    }
    void Seconds(float s) { Frames(static_cast<int>(s / kDt + 0.5f)); }

    static constexpr float kDt = 1.f / 60.f;
    /// Runs `fn` early in the next frame's updates, then steps that frame.
    void FeedFrame(std::function<void()> fn) {
        feeder->next = std::move(fn);
        Frames(1);
    }

    Events* hub = nullptr;
    Feeder* feeder = nullptr;
    std::unique_ptr<engine::Engine> eng_;
};

}  // namespace contrail::aircrafttest
