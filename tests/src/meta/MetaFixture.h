#pragma once
// The meta-game's pop-ups over a fresh install: the store and the clock of the progress tests,
// the panel templates, and scripted native services whose videos and toasts the test answers
// and reads.
#include <gtest/gtest.h>

#include <ctime>
#include <string>

#include "../progress/ProgressFixture.h"
#include "engine/core/Core.h"
#include "engine/platform/NativeServices.h"
#include "engine/platform/NativeServicesScripted.h"
#include "engine/ui/UI.h"
#include "meta/MetaPanels.h"
#include "panels/UIManager.h"
#include "progress/BrawnManager.h"
#include "services/ClientIdeSystem.h"

namespace meta_test {

class MetaTest : public progress_test::ProgressTest {
protected:
    void SetUp() override {
        ProgressTest::SetUp();
        Boot();
        engine::ui::EnsureSystem();
        contrail::ClientIdeSystem::ResetPending();
        native = &engine::NativeServices::Install<engine::ScriptedNativeServices>();
        contrail::RegisterMetaPanels();
        engine::Time::setTimeScale(1.f);
    }
    void TearDown() override {
        // Panels live on the kept canvas: close them so that the next test opens its own.
        for (const char* name : {"ShortTaskPanel", "SignPanel", "TurnPanel", "GirdPanel", "GetCoinsPanel",
                                 "BrawnPanel", "TipsPanel"})
            contrail::UIManager::Instance().HidePanel(name);
        Frames(60);
        contrail::ClientIdeSystem::ResetPending();
        engine::NativeServices::Uninstall();
        ProgressTest::TearDown();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) game->Step(1.f / 60.f);
    }
    void Seconds(float s) { Frames(static_cast<int>(s * 60.f + 0.5f)); }

    /// A local date and time, as the device's clock shows it.
    static contrail::GameClock::TimePoint At(int y, int mo, int d, int h = 12, int mi = 0) {
        std::tm tm{};
        tm.tm_year = y - 1900;
        tm.tm_mon = mo - 1;
        tm.tm_mday = d;
        tm.tm_hour = h;
        tm.tm_min = mi;
        tm.tm_isdst = -1;
        return std::chrono::system_clock::from_time_t(std::mktime(&tm));
    }

    int coins() { return contrail::BrawnManager::Instance().Coins(); }
    int stamina() { return contrail::BrawnManager::Instance().Brawns(); }
    /// The English text of the newest toast, "" when none came since the last look.
    std::string Toast() {
        const auto alerts = native->RequestsOf("ADShowAlert");
        std::string t = alerts.size() > seenAlerts_ ? alerts.back().parameter : "";
        seenAlerts_ = alerts.size();
        return t;
    }
    /// Tags of the videos asked for since the last look.
    int VideosAskedFor(const std::string& tag) {
        int n = 0;
        for (const auto& r : native->RequestsOf("TestADShowVideo"))
            if (r.parameter == tag) ++n;
        return n;
    }

    engine::ScriptedNativeServices* native = nullptr;

private:
    size_t seenAlerts_ = 0;
};

}  // namespace meta_test
