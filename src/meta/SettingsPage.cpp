/*
 * Builds the settings page as two cards: general settings on the left, one row per desktop key
 * action on the right. A SettingsManager is attached first, because the left card's widgets store
 * themselves in its fields and send their events back to it. A SettingsBindings component on the
 * right card takes the key presses in the same way. Button callbacks reach these components
 * through a Ref and do nothing if it is empty. The stored state is put on the widgets last, once
 * they all exist.
 */
#include "meta/SettingsPage.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/UI.h"
#include "meta/SettingsBindings.h"
#include "meta/SettingsManager.h"
#include "meta/SettingsWidgets.h"
#include "panels/UiKit.h"
#include "services/FlightServices.h"

namespace contrail {

using namespace engine;
using ui::Tr;
namespace col = ui::colours;

namespace {

// Anchors are fractions of the parent with y pointing up, so an offset downwards from a top anchor
// is negative.
constexpr Vector2 TL{0, 1}, TC{0.5f, 1}, TR{1, 1};
// A shade lighter than the toggles, so that an option switched off still shows its place.
const Color kCard = Color::FromHex(0x1A2C47, 0.9f);

struct ActionText {
    DesktopAction action;
    const char* zh;
    const char* en;
};
// The order here is the order down the card. The 16 rows of 44 start at 96 and end at 800; the
// hint and reset button are centred 36 lower, and the button reaches 866 of the card's 880.
// Another row would push it over the edge.
constexpr ActionText kActions[] = {
    {DesktopAction::BankLeft, "向左倾斜", "Bank left"},      {DesktopAction::BankRight, "向右倾斜", "Bank right"},
    {DesktopAction::PitchDown, "机头向下", "Nose down"},     {DesktopAction::PitchUp, "机头向上", "Nose up"},
    {DesktopAction::ThrottleUp, "加油门", "Throttle up"},    {DesktopAction::ThrottleDown, "减油门", "Throttle down"},
    {DesktopAction::Brake, "刹车", "Brake"},                 {DesktopAction::Gear, "起落架", "Gear"},
    {DesktopAction::Speed2x, "双倍速度", "Double speed"},    {DesktopAction::Roll, "横滚", "Roll"},
    {DesktopAction::Flip, "翻转", "Flip"},                   {DesktopAction::Fire, "机炮", "Gun"},
    {DesktopAction::Missile, "导弹", "Missile"},             {DesktopAction::Camera, "切换视角", "Camera view"},
    {DesktopAction::Pause, "暂停", "Pause"},                 {DesktopAction::Scheme, "重力感应 / 摇杆", "Tilt / stick"},
};

void BuildBindings(Transform* card, float width) {
    auto* kb = card->gameObject()->AddComponent<SettingsBindings>();
    Ref<SettingsBindings> self(kb);
    settingsui::Centred(ui::LabelAt("Heading", card, TL, {40.f + (width - 80.f) * 0.5f, -54.f}, {width - 80.f, 60},
                                    Tr("键盘按键", "Keys"), 34, col::Accent(), ui::kLeft, true));
    float y = 96.f;
    constexpr float kRow = 44.f;
    for (const ActionText& a : kActions) {
        // Each button is 6 shorter than its row, which leaves the gap between rows: the first
        // covers 99 to 137 below the card's top, the second 143 to 181.
        Button* row = settingsui::Centred(ui::MakeButton(std::string("Key_") + std::string(ActionName(a.action)), card, TL,
                                                         {width * 0.5f, -y - kRow * 0.5f}, {width - 80.f, kRow - 6.f}, "",
                                                         Color{1, 1, 1, 0.06f}, nullptr, 24));
        const DesktopAction action = a.action;
        row->onClick.AddListener([self, action] {
            flightservices::PlayButtonSound();
            if (SettingsBindings* b = self.get()) b->Listen(action);
        });
        ui::LabelAt("Action", row->transform(), {0, 0.5f}, {24, 0}, {360, kRow}, Tr(a.zh, a.en), 26,
                    Color::white(), ui::kLeft);
        Text* keys = ui::LabelAt("Keys", row->transform(), {1, 0.5f}, {-24, 0}, {420, kRow}, "", 26,
                                 col::Accent(), ui::kRight, true);
        // The action is stored with its text, so the component can match a binding to its row
        // without relying on position.
        kb->rows.push_back({action, keys});
        y += kRow;
    }
    // Hint and reset button share a line without overlapping: at a width of 800 the hint covers 40
    // to 520 and the button 520 to 760.
    kb->hint = settingsui::Centred(ui::LabelAt("Hint", card, TL, {width * 0.5f - 120.f, -y - 36.f}, {width - 320.f, 50},
                                               "", 24, col::Dim(), ui::kLeft));
    settingsui::Centred(ui::MakeButton("ResetKeys", card, TL, {width - 160.f, -y - 36.f}, {240, 60}, Tr("恢复默认", "DEFAULT KEYS"),
                   Color::FromHex(0x2B3E5C),
                   [self] {
                       flightservices::PlayButtonSound();
                       if (SettingsBindings* b = self.get()) b->ResetAll();
                   },
                   24));
    // Comes after the loop and the hint because it needs the rows and the hint text in place.
    kb->Refresh();
}

}  // namespace

// With no page root nothing is built, and `back` is dropped without being called.
void BuildSettingsPage(Scene& /*scene*/, GameObject* pageRoot, std::function<void()> back) {
    if (!pageRoot) return;
    Transform* root = pageRoot->transform();
    RectTransform::Of(pageRoot);
    RectTransform* content = ui::Fill("Settings", root);
    auto* m = content->gameObject()->AddComponent<SettingsManager>();
    m->m_SettingsPanel = pageRoot;
    m->back = std::move(back);
    Ref<SettingsManager> self(m);

    ui::LabelAt("Title", content->transform(), TL, {290, -40}, {700, 70}, Tr("设置", "SETTINGS"), 50, Color::white(),
                ui::kLeft, true);
    ui::MakeButton("Back", content->transform(), TL, {60, -36}, {200, 78}, Tr("返回", "BACK"), Color::FromHex(0x2B3E5C),
                   [self] {
                       if (SettingsManager* s = self.get()) s->Back();
                   },
                   30);

    // The phone's switches and the sound, on the left.
    constexpr float kLeftWidth = 900.f, kTop = 170.f;
    Image* left = settingsui::Centred(ui::Card("General", content->transform(), TL, {80 + kLeftWidth * 0.5f, -kTop - 440.f},
                           {kLeftWidth, 880}, kCard, 36));
    RectTransform* inner = ui::Node("Rows", left->transform(), TL, {40 + (kLeftWidth - 80.f) * 0.5f, -440.f},
                                    {kLeftWidth - 80.f, 880}, {0.5f, 0.5f});
    // The rows just fit the 880 of the card: 24 at the top, 64 for a heading, five switches of 76,
    // a gap of 12, another 64, three sliders and the full-screen row come to 848. A further row
    // needs a taller card or a smaller row height.
    settingsui::Column c{inner->transform(), kLeftWidth - 80.f, 24.f, 76.f, 280.f};
    settingsui::Heading(c, Tr("游戏", "Game"));
    settingsui::PhoneSwitches(c, *m);
    c.y += 12.f;
    settingsui::Heading(c, Tr("声音与画面", "Sound and screen"));
    settingsui::VolumeSliders(c, *m, true);
    settingsui::FullScreenSwitch(c, *m);

    // The desktop's keys, on the right.
    constexpr float kRightWidth = 800.f;
    // Anchored to the right edge, while the left card hangs from the left edge. With their margins
    // of 80 the two need a page at least 1860 wide to stay apart.
    Image* right = settingsui::Centred(ui::Card("Keys", content->transform(), TR, {-80 - kRightWidth * 0.5f, -kTop - 440.f},
                            {kRightWidth, 880}, kCard, 36));
    BuildBindings(right->transform(), kRightWidth);

    // The widgets were built with fixed starting states, such as the first graphics level on, so
    // this must follow the last of them.
    m->setDefaultValue();
}

}  // namespace contrail
