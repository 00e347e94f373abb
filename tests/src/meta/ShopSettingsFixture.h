#pragma once
// A fresh install with the game's engine running, the interface system up and the shop and
// settings templates registered; the native side answers only when a test says so.
#include "../progress/ProgressFixture.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Core.h"
#include "engine/platform/Gamepad.h"
#include "engine/platform/NativeServicesScripted.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderSettings.h"
#include "engine/ui/UI.h"
#include "meta/GraphicsLevel.h"
#include "meta/MetaPanels.h"
#include "meta/SettingPanel.h"
#include "services/ClientIdeSystem.h"

namespace shop_test {

class ShopSettingsTest : public progress_test::ProgressTest {
protected:
    void SetUp() override {
        ProgressTest::SetUp();
        Boot();
        engine::ui::EnsureSystem();
        contrail::ClientIdeSystem::ResetPending();
        native = &engine::NativeServices::Install<engine::ScriptedNativeServices>();
        contrail::RegisterMetaPanels();  // the coin offer the skin shop opens
        contrail::RegisterShopAndSettingsPanels();
        engine::Gamepad::Feed::Reset();
    }
    void TearDown() override {
        contrail::ClientIdeSystem::ResetPending();
        engine::NativeServices::Uninstall();
        for (engine::AudioBus b : {engine::AudioBus::Effects, engine::AudioBus::Music, engine::AudioBus::Master})
            engine::AudioSource::SetBusVolume(b, 1.f);
        engine::Gamepad::Feed::Reset();
        contrail::GraphicsLevel::ClearObjects();
        engine::QualitySettings::Reset();
        engine::RenderSettings::Reset();
        ProgressTest::TearDown();
    }
    /// Whether the native side was sent `command` with `parameter`.
    bool Sent(std::string_view command, std::string_view parameter) const {
        for (const auto& r : native->requests())
            if (r.command == command && r.parameter == parameter) return true;
        return false;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) game->Step(1.f / 60.f);
    }
    engine::ScriptedNativeServices* native = nullptr;
};

}  // namespace shop_test
