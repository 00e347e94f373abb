#pragma once
// The settings pop-up, over the menu's main panel and over the flight's pause card: the
// volumes, the phone's switches and the contact line the channel gives.
#include <functional>
#include <string>

#include "engine/core/Object.h"
#include "panels/BasePanel.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace contrail {

struct ChannelObj;
class SettingsManager;

class SettingPanel : public BasePanel {
public:
    static constexpr const char* kPanelName = "SettingPanel";

    engine::Ref<engine::Button> closeBtn;
    /// "Email:" and the channel's address, shown when the channel says so.
    engine::Ref<engine::Text> contact;
    engine::Ref<SettingsManager> settings;

    void Init() override;
    void ShowPanel() override;
    void HidePanel(std::function<void()> cellBack) override;
    void Update() override;
    void Close();

    /// The contact line for a channel answer; empty when it shows no address.
    static std::string ContactLine(const ChannelObj& channel);

private:
    bool wired_ = false;
};

/// Registers the templates "UI/SettingPanel" and "UI/SkinShopPanel".
void RegisterShopAndSettingsPanels();

}  // namespace contrail
