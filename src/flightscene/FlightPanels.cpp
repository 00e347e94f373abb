/*
 * Builds the flight scene's pop-ups and loading screen in code and registers the builders under
 * prefab names. Each template gets a bare root object, lays out its widgets and hands pointers to
 * the component that drives them, such as PausePanel, LoadPanel or LodingEffect. The pause card
 * also carries scheme and graphics buttons that act through a PauseManager on their common parent
 * node. RegisterFlightPanels has to run before the GameManager wakes, since that manager looks for
 * "UI/LodingScreen" once and otherwise goes without it.
 */
#include "flightscene/FlightPanels.h"

#include "panels/UiKit.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/UI.h"
#include "flightscene/GameManager.h"
#include "flightscene/GamePlayManager.h"
#include "meta/GraphicsLevel.h"
#include "meta/SettingPanel.h"
#include "meta/SettingsManager.h"
#include "flightscene/PauseManager.h"
#include "flightscene/PausePanel.h"
#include "panels/BrawnPanel.h"
#include "panels/LoadPanel.h"
#include "panels/UIManager.h"
#include "services/FlightServices.h"
#include "progress/ProgressKeys.h"

namespace contrail {

using namespace engine;
using ui::Tr;
namespace col = ui::colours;

namespace {

// Anchor points as fractions of the parent, with y = 1 at the top. Offsets from TC are therefore
// negative to go down, and those from BC positive to go up.
constexpr Vector2 TC{0.5f, 1}, MC{0.5f, 0.5f}, BC{0.5f, 0};

RectTransform* PanelRoot(GameObject& root) {
    RectTransform* rt = RectTransform::Of(&root);
    rt->Stretch();
    return rt;
}

// The four main buttons are made with a null handler and handed to PausePanel, so what they do is
// decided there and not in this layout.
void PauseTemplate(GameObject& root) {
    PanelRoot(root);
    ui::Rect(root.transform(), Color{0.02f, 0.04f, 0.08f, 0.6f});
    auto* panel = root.AddComponent<PausePanel>();
    Image* card = ui::Card("Content", root.transform(), MC, {0, 0}, {900, 940}, col::CardSolid(), 40);
    Transform* c = card->transform();
    ui::LabelAt("Title", c, TC, {0, -46}, {800, 80}, Tr("暂停", "PAUSED"), 60, Color::white(), ui::kCentre, true);
    panel->resumeBtn = ui::MakeButton("Resume", c, TC, {0, -180}, {520, 96}, Tr("继续飞行", "RESUME"), col::Accent(), nullptr, 40);
    panel->restartBtn = ui::MakeButton("Restart", c, TC, {0, -292}, {520, 96}, Tr("重新开始", "RESTART"), Color::FromHex(0x2B3E5C), nullptr, 40);
    // Takes the same place as Restart, 292 below the card's top. It starts inactive so that the
    // two never show together on a fresh card; whoever shows one must hide the other.
    panel->endFreeFlightBtn = ui::MakeButton("EndFreeFlight", c, TC, {0, -292}, {520, 96}, Tr("结束自由飞行", "END FREE FLIGHT"), col::Good(), nullptr, 40);
    panel->endFreeFlightBtn->gameObject()->SetActive(false);
    panel->homeBtn = ui::MakeButton("Home", c, TC, {0, -404}, {520, 96}, Tr("返回主页", "HOME"), Color::FromHex(0x2B3E5C), nullptr, 40);
    panel->notice = ui::LabelAt("Notice", c, TC, {0, -500}, {820, 80}, "", 28, col::Accent(), ui::kCentre);
    panel->notice->gameObject()->SetActive(false);
    // Every setting, the volumes among them, in the settings pop-up over the card.
    ui::MakeRoundButton("Settings", c, {0, 1}, {64, -64}, 84, "≡", Color::FromHex(0x2B3E5C), [] {
        flightservices::PlayButtonSound();
        UIManager::Instance().ShowPanel<SettingPanel>();
    });

    // Control scheme and graphics, as in the settings.
    RectTransform* settings = ui::Node("Settings", c, BC, {0, 40}, {820, 300}, {0.5f, 0.f});
    // Sits on the node that is the parent of the scheme and graphics buttons. Their handlers
    // capture it as a raw pointer, so it must stay on that node and live as long as they do.
    auto* pm = settings->gameObject()->AddComponent<PauseManager>();
    ui::LabelAt("SchemeCaption", settings->transform(), TC, {0, -10}, {800, 40}, Tr("操控方式", "CONTROLS"), 26, col::Dim(), ui::kCentre, true);
    PauseManager* pmp = pm;
    // Both scheme buttons make the same two calls in the same order and differ only in the flag:
    // false for tilt, true for the stick.
    Button* tilt = ui::MakeButton("Tilt", settings->transform(), TC, {-170, -56}, {300, 84}, Tr("重力感应", "TILT"),
                                  Color::FromHex(0x2B3E5C), [pmp] { pmp->CheckState(false); pmp->CheckType(5); }, 30);
    Button* stick = ui::MakeButton("Joystick", settings->transform(), TC, {170, -56}, {300, 84}, Tr("摇杆", "JOYSTICK"),
                                   Color::FromHex(0x2B3E5C), [pmp] { pmp->CheckState(true); pmp->CheckType(5); }, 30);
    // The order is fixed as tilt at 0 and stick at 1; code that picks an entry by index depends on
    // it.
    pm->m_ControlScheme = {tilt->gameObject(), stick->gameObject()};
    ui::LabelAt("GraphicsCaption", settings->transform(), TC, {0, -162}, {800, 40}, Tr("画质", "GRAPHICS"), 26, col::Dim(), ui::kCentre, true);
    const char* levels[3][2] = {{"流畅", "LOW"}, {"高清", "HIGH"}, {"超清", "ULTRA"}};
    // The index is the column, the label and the stored quality value at once. For i = 0, 1, 2 the
    // x offset is -250, 0, 250, so reordering the labels would change what each stored number
    // means.
    for (int i = 0; i < 3; ++i) {
        Ref<GameObject> option;
        Button* b = ui::MakeButton(std::string("Graphics") + std::to_string(i), settings->transform(), TC,
                                   {-250.f + 250.f * static_cast<float>(i), -212}, {220, 70},
                                   Tr(levels[i][0], levels[i][1]), Color::FromHex(0x2B3E5C), nullptr, 26);
        Ref<GameObject> self(b->gameObject());
        // The level is stored first because changeGraphics takes no argument. The button is held
        // through a Ref and tested before use, as it may be gone by the end of the handler.
        b->onClick.AddListener([pmp, self, i] {
            PlayerPrefs::SetInt(keys::GraphicQuality, i);
            GraphicsLevel::changeGraphics();
            if (self) pmp->setState(self.get());
        });
        pm->m_Graphics.push_back(b->gameObject());
        // Marks the option that matches the stored level when the card is built: with 1 stored,
        // HIGH gets true and the other two get false.
        PauseManager::SetOpaque(b->gameObject(), PlayerPrefs::GetInt(keys::GraphicQuality) == i);
    }
}

void LoadTemplate(GameObject& root) {
    PanelRoot(root);
    auto* panel = root.AddComponent<LoadPanel>();
    RectTransform* content = ui::Fill("Content", root.transform());
    panel->background = ui::Rect(content->transform(), Color{0, 0, 0, 1});
    ui::LabelAt("Title", content->transform(), MC, {0, 80}, {1200, 120}, "CONTRAIL", 110, Color::white(), ui::kCentre, true);
    ui::LabelAt("Loading", content->transform(), BC, {0, 200}, {800, 60}, Tr("加载中…", "Loading…"), 34, col::Dim(), ui::kCentre);
    panel->loadingBar = ui::Bar("Bar", content->transform(), BC, {0, 140}, {900, 28}, col::Accent(), 0.f);
}

/// The game manager's loading screen, shown while a scene loads.
void LoadingScreenTemplate(GameObject& root) {
    auto* canvas = root.AddComponent<Canvas>();
    // Above the pop-up canvas, which has order 100, so the loading screen also covers a panel that
    // is still open.
    canvas->sortingOrder = 200;
    RectTransform::Of(&root);
    RectTransform* bg = ui::Fill("Background", root.transform());
    ui::Rect(bg->transform(), Color::FromHex(0x0B1626));
    ui::LabelAt("Title", bg->transform(), MC, {0, 80}, {1200, 120}, "CONTRAIL", 110, col::Accent(), ui::kCentre, true);
    ui::LabelAt("Loading", bg->transform(), BC, {0, 200}, {800, 60}, Tr("加载中…", "Loading…"), 34, col::Dim(), ui::kCentre);
    Image* fill = ui::Bar("Bar", bg->transform(), BC, {0, 140}, {900, 28}, col::Accent(), 0.f);
    auto* effect = root.AddComponent<LodingEffect>();
    // The callback holds the bar through a Ref, so a progress value that comes after the picture
    // is destroyed is dropped instead of written to dead memory.
    Ref<Image> bar(fill);
    effect->onValue = [bar](float v) {
        if (bar) bar->fillAmount = v;
    };
}

}  // namespace

// May be called again: the Exists checks keep a template that is already registered under a name,
// while the scheme callback is simply assigned anew.
void RegisterFlightPanels() {
    // A scheme picked in the settings pop-up during a flight swaps the controls at once.
    SettingsManager::onControlSchemeChanged = [] {
        // The manager is looked up when the setting changes and not at registration, so a change
        // made outside a flight does nothing here.
        if (GamePlayManager::_Instance) GamePlayManager::_Instance->SelectControlScheme();
    };
    if (!Prefabs::Exists("UI/LodingScreen")) Prefabs::Register("UI/LodingScreen", LoadingScreenTemplate);
    if (!Prefabs::Exists("UI/Canvas"))
        Prefabs::Register("UI/Canvas", [](GameObject& root) {
            root.setName("Canvas");
            auto* c = root.AddComponent<Canvas>();
            c->sortingOrder = 100;  // pop-ups above every scene's own interface
        });
    if (!Prefabs::Exists("UI/PausePanel")) Prefabs::Register("UI/PausePanel", PauseTemplate);
    if (!Prefabs::Exists("UI/LoadPanel")) Prefabs::Register("UI/LoadPanel", LoadTemplate);
    RegisterSharedPanels();
}

}  // namespace contrail
