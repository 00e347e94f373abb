/*
 * Builds the settings pop-up and runs it: the template lays out the card, its rows and the contact
 * label, and hands the panel its close button and its SettingsManager. Init wires the button and
 * asks the channel for the contact address, and both showing and hiding make the manager reread
 * the stored settings. The button, Escape and the manager's back callback all end in Close, which
 * has UIManager hide the panel.
 */
#include "meta/SettingPanel.h"

#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/input/Input.h"
#include "engine/ui/UI.h"
#include "meta/MetaPanels.h"
#include "meta/SettingsManager.h"
#include "meta/SettingsWidgets.h"
#include "meta/SkinShopPanel.h"
#include "panels/UIManager.h"
#include "panels/UiKit.h"
#include "services/AdShow.h"
#include "services/FlightServices.h"

namespace contrail {

using namespace engine;
using ui::Tr;
namespace col = ui::colours;

// Needs both the channel's flag and an address; the empty string it gives otherwise is what keeps
// the label hidden in Init's callback.
std::string SettingPanel::ContactLine(const ChannelObj& channel) {
    if (!channel.showMail || channel.mail.empty()) return {};
    return AdShow::AdFanYi("客服邮箱:", "Email:") + channel.mail;
}

void SettingPanel::Init() {
    // A second Init would add another click listener and ask the channel again.
    if (wired_) return;
    wired_ = true;
    Ref<SettingPanel> self(this);
    if (closeBtn)
        closeBtn->onClick.AddListener([self] {
            if (SettingPanel* p = self.get()) p->Close();
        });
    if (contact) contact->gameObject()->SetActive(false);
    AdShow::AdChannel(
        [self](const ChannelObj& channel) {
            // The answer may come after the panel is gone, so the callback goes through the Ref
            // and gives up when it is empty.
            SettingPanel* p = self.get();
            if (!p || !p->contact) return;
            const std::string line = ContactLine(channel);
            p->contact->text = line;
            p->contact->gameObject()->SetActive(!line.empty());
        },
        this);
}

void SettingPanel::ShowPanel() {
    BasePanel::ShowPanel();
    if (SettingsManager* m = settings.get()) m->setDefaultValue();
}

void SettingPanel::HidePanel(std::function<void()> cellBack) {
    if (SettingsManager* m = settings.get()) m->setDefaultValue();
    BasePanel::HidePanel(std::move(cellBack));
}

void SettingPanel::Update() {
    if (isClosing() || meta::PopUpAbove(this)) return;
    if (Input::GetKeyDown("escape")) Close();
}

void SettingPanel::Close() {
    // Once closing has begun, a further click or Escape neither plays the sound nor hides again.
    if (isClosing()) return;
    flightservices::PlayButtonSound();
    UIManager::Instance().HidePanel<SettingPanel>();
}

namespace {

void SettingTemplate(GameObject& root) {
    constexpr Vector2 TC{0.5f, 1}, MC{0.5f, 0.5f}, BC{0.5f, 0}, TR{1, 1}, TL{0, 1};
    RectTransform::Of(&root)->Stretch();
    ui::Rect(root.transform(), Color{0.02f, 0.04f, 0.08f, 0.6f});
    auto* panel = root.AddComponent<SettingPanel>();
    constexpr float kW = 1100.f, kH = 900.f;
    Image* card = ui::Card("Content", root.transform(), MC, {0, 0}, {kW, kH}, col::CardSolid(), 40);
    Transform* c = card->transform();
    ui::LabelAt("Title", c, TC, {0, -50}, {900, 80}, Tr("设置", "SETTINGS"), 52, Color::white(), ui::kCentre, true);
    panel->closeBtn = ui::MakeRoundButton("Close", c, TR, {-56, -56}, 76, "✕", Color::FromHex(0x2B3E5C), nullptr);

    // Placed by its centre: x = 60 + 980 / 2 = 550 and y = -120 - 700 / 2 = -470, so the box
    // starts 60 in from the card's left edge and 120 below its top.
    RectTransform* rows = ui::Node("Rows", c, TL, {60 + (kW - 120.f) * 0.5f, -120.f - 350.f}, {kW - 120.f, 700}, {0.5f, 0.5f});
    auto* m = rows->gameObject()->AddComponent<SettingsManager>();
    Ref<SettingPanel> self(panel);
    m->back = [self] {
        if (SettingPanel* p = self.get()) p->Close();
    };
    panel->settings = m;
    settingsui::Column column{rows->transform(), kW - 120.f, 30.f, 76.f, 300.f};
    settingsui::VolumeSliders(column, *m, true);
    column.y += 10.f;
    settingsui::PhoneSwitches(column, *m);
    panel->contact = ui::LabelAt("Contact", c, BC, {0, 50}, {kW - 120.f, 50}, "", 28, col::Dim(), ui::kCentre);
    // The widgets exist only from here on, and setDefaultValue passes over those not yet bound.
    m->setDefaultValue();
}

}  // namespace

void RegisterShopAndSettingsPanels() {
    if (!Prefabs::Exists("UI/SettingPanel")) Prefabs::Register("UI/SettingPanel", SettingTemplate);
    RegisterSkinShopPanel();
}

}  // namespace contrail
