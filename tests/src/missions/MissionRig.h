#pragma once
// A small flight scene for the mission tests: the hub, the flight manager, both result screens,
// the mission list with one mission object, and a bare aircraft template, so that a script runs
// exactly as in a flight while the test steers what the aircraft reports.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Core.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/storage/Application.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/UISystem.h"
#include "flight/AeroplaneCustomeController.h"
#include "flight/InputController.h"
#include "events/Events.h"
#include "flightscene/GamePlayManager.h"
#include "flightscene/MissionCompleteManager.h"
#include "flightscene/MissionFailedManager.h"
#include "flightscene/MissionSpecs.h"
#include "flightscene/Missions.h"
#include "progress/BrawnManager.h"
#include "progress/ProgressStartup.h"

namespace contrail::testing {

class MissionRig : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir_ = std::filesystem::path(CONTRAIL_BINARY_DIR) / "tests" / "scratch" /
               (std::string("missions.") + info->test_suite_name() + "." + info->name());
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        engine::Application::SetPersistentDataPath(dir_.string());
        engine::PlayerPrefs::Open((dir_ / "prefs.sqlite").string());
        BrawnManager::Instance().Reload();
        engine::LaunchArgs::Clear();
        engine::RunReport::Clear();
        engine::LaunchArgs::Set("headless", "1");
        eng_ = std::make_unique<engine::Engine>();
        engine::ui::EnsureSystem();
        progress::RunStartupChecks();
        engine::Prefabs::Register("MissionRigPlane", [](engine::GameObject& root) {
            root.setTag("Player");
            root.AddComponent<engine::Rigidbody>()->setIsKinematic(true);
            auto* box = root.AddComponent<engine::BoxCollider>();
            box->setSize({10.f, 2.f, 8.f});
            root.AddComponent<AeroplaneCustomeController>();
            root.AddComponent<InputController>();
        });
    }
    void TearDown() override {
        eng_.reset();
        engine::Prefabs::Clear();
        engine::PlayerPrefs::Close();
        engine::Application::SetPersistentDataPath("");
        engine::Time::setTimeScale(1.f);
    }

    /// Builds the scene for mission number `n`; `addScript` puts the script (and its points) on
    /// the mission object. The mission is switched on at the end, as the flight scene does.
    template <class Script, class Fn>
    Script* Build(int n, Fn&& addScript) {
        engine::PlayerPrefs::SetInt("MISSION_NO", n);
        engine::GameObject::Create("Events")->AddComponent<Events>();
        engine::GameObject* managers = engine::GameObject::Create("Managers");
        managers->SetActive(false);
        gpm = managers->AddComponent<GamePlayManager>();
        complete = managers->AddComponent<MissionCompleteManager>();
        failed = managers->AddComponent<MissionFailedManager>();
        failed->m_gamePlayManager = gpm;
        engine::GameObject* list = engine::GameObject::Create("Missions");
        list->SetActive(false);
        missions = list->AddComponent<Missions>();
        missions->m_GamePlayManager = gpm;
        for (int i = 0; i < n; ++i) missions->m_AllMissionObject.push_back(nullptr);
        missionObject = engine::GameObject::Create("Mission " + std::to_string(n), list->transform());
        missionObject->SetActive(false);
        missions->m_AllMissionObject.push_back(missionObject);
        Script* s = addScript(*missionObject);
        s->missionNumber = n;  // as the mission table tells a script it builds
        managers->SetActive(true);
        // The flight manager took the stored aircraft's template when it woke; fly the bare one.
        gpm->_aeroplaneObject = "MissionRigPlane";
        gpm->m_MissionNumber = n;
        list->SetActive(true);
        eng_->Step();
        plane = s->_controller;
        return s;
    }

    void Frames(int n, float dt = 1.f / 60.f) {
        for (int i = 0; i < n; ++i) eng_->Step(dt);
    }
    /// The aircraft's collider, which trigger points see.
    engine::Collider* PlaneCollider() const {
        return plane ? plane->gameObject()->GetComponent<engine::Collider>() : nullptr;
    }

    std::filesystem::path dir_;
    std::unique_ptr<engine::Engine> eng_;
    GamePlayManager* gpm = nullptr;
    MissionCompleteManager* complete = nullptr;
    MissionFailedManager* failed = nullptr;
    Missions* missions = nullptr;
    engine::GameObject* missionObject = nullptr;
    AeroplaneCustomeController* plane = nullptr;
};

}  // namespace contrail::testing
