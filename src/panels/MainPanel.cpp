#include "panels/MainPanel.h"

#include "engine/core/Core.h"
#include "engine/ui/UI.h"
#include "panels/BrawnPanel.h"
#include "panels/LoadPanel.h"
#include "panels/UIManager.h"
#include "panels/UiKit.h"
#include "progress/BrawnManager.h"
#include "services/AdShow.h"
#include "services/FlightServices.h"

namespace contrail {

using namespace engine;
using ui::Tr;
namespace col = ui::colours;

std::array<MainPanel::SideButton, 8> MainPanel::SideButtons() {
    return {{{&settingBtn, "SettingPanel", false},
             {&coinsBtn, "GetCoinsPanel", false},
             {&brawnBtn, "BrawnPanel", false},
             {&signBtn, "SignPanel", false},
             {&shopBtn, "SkinShopPanel", false},
             {&turnBtn, "TurnPanel", false},
             {&girdBtn, "GirdPanel", false},
             {&debugBtn, "GirdPanel", true}}};
}

void MainPanel::ShowPanel() {
    FindGroups();
    AdShow::AdHome();
    gameObject()->SetActive(true);
    if (panelCanvasGroup) panelCanvasGroup->alpha = 1.f;
    if (canvasGroup) canvasGroup->alpha = 1.f;
    // Under every pop-up that opens over the menu.
    transform()->SetAsFirstSibling();
}

void MainPanel::HidePanel(std::function<void()> cellBack) {
    gameObject()->SetActive(false);
    if (cellBack) cellBack();
}

void MainPanel::Init() {
    // A fresh install starts with full stamina and the refill clock running.
    BrawnManager::Instance().RunFirstPanelSetup();
    ChangeCoins();
    if (!wired_) {
        wired_ = true;
        Ref<MainPanel> self(this);
        for (const SideButton& s : SideButtons()) {
            Button* b = *s.button;
            if (!b) continue;
            const std::string panel = s.panel;
            const bool silent = s.silent;
            b->onClick.AddListener([panel, silent] {
                if (!silent) flightservices::PlayButtonSound();
                UIManager::Instance().ShowPanel(panel);
            });
        }
        if (playBtn)
            playBtn->onClick.AddListener([self] {
                if (MainPanel* p = self.get()) p->Play();
            });
    }
    // A side button without its pop-up in this build would be a dead end.
    for (const SideButton& s : SideButtons())
        if (Button* b = *s.button; b && b != debugBtn && b != coinsBtn && b != brawnBtn)
            b->gameObject()->SetActive(Prefabs::Exists("UI/" + std::string(s.panel)));
    // The wallet opens the coin offer once the build has it.
    if (coinsBtn) coinsBtn->setInteractable(Prefabs::Exists("UI/" + std::string(SideButtons()[1].panel)));
    ChangeCoins();
    ChangeBrawn();
}

void MainPanel::ApplyLayout(bool portrait) {
    layout_ = portrait ? 1 : 0;
    const float row = portrait ? -130.f : -36.f;
    if (coinsBtn) RectTransform::Of(coinsBtn->gameObject())->Place({1, 1}, {-60, row}, {270, 78});
    if (brawnBtn) RectTransform::Of(brawnBtn->gameObject())->Place({1, 1}, {-350, row}, {240, 78});
    // Right to left from the chips, only those this build shows, close enough to leave the
    // pages' titles clear.
    float x = portrait ? -60.f : -640.f;
    const float y = portrait ? -300.f : -72.f;
    for (Button* b : {settingBtn, shopBtn, signBtn, turnBtn, girdBtn}) {
        if (!b) continue;
        RectTransform* rt = RectTransform::Of(b->gameObject());
        rt->Place({1, 1}, {x, y}, {72, 72});
        if (b->gameObject()->activeSelf()) x -= 100.f;
    }
}

void MainPanel::Update() {
    if (const Canvas* canvas = gameObject()->GetComponentInParent<Canvas>()) {
        const bool portrait = canvas->size().y > canvas->size().x;
        if (static_cast<int>(portrait) != layout_) ApplyLayout(portrait);
    }
    BrawnManager& b = BrawnManager::Instance();
    const BrawnManager::RefillTick tick = b.UpdateRefill();
    timeSpan = std::chrono::duration<double>(tick.refilled ? 0.0 : tick.elapsedSeconds);
    if (tick.refilled) ChangeBrawn();
    if (brawnsTime) brawnsTime->text = BrawnManager::RefillTimerText(timeSpan.count());
    // Coins change behind the panel (a prize, a purchase); the text follows them.
    ChangeCoins();
    if (brawns && brawns->text != b.StaminaText()) ChangeBrawn();
}

void MainPanel::ChangeCoins() {
    if (coins) coins->text = std::to_string(BrawnManager::Instance().Coins());
}

void MainPanel::ChangeBrawn() {
    BrawnManager& b = BrawnManager::Instance();
    const bool timer = b.ShowRefillTimer();
    if (brawns) {
        brawns->text = b.StaminaText();
        // Centred in the chip at the cap, above the timer below it.
        RectTransform::Of(brawns->gameObject())->anchoredPosition = {-26, timer ? 10.f : 0.f};
    }
    if (brawnsTime) brawnsTime->gameObject()->SetActive(timer);
}

bool MainPanel::Play() {
    flightservices::PlayButtonSound();
    if (!BrawnManager::Instance().TrySpendBrawn()) {
        UIManager::Instance().ShowPanel<BrawnPanel>();
        return false;
    }
    ChangeBrawn();
    UIManager::Instance().HidePanel<MainPanel>();
    if (auto* load = UIManager::Instance().ShowPanel<LoadPanel>())
        load->GoMain([] { SceneManager::LoadScene("GameScene"); });
    else
        SceneManager::LoadScene("GameScene");
    return true;
}

namespace {

constexpr Vector2 TR{1, 1}, MC{0.5f, 0.5f};

Text* Glyph(Transform* parent, const std::string& name, Vector2 anchor, Vector2 pos, float size,
            const std::string& glyph, Color c) {
    return ui::LabelAt(name, parent, anchor, pos, {size, size}, glyph,
                       static_cast<int>(size * 0.9f), c, ui::kCentre, true);
}

/// A chip of the top bar: a rounded card with an icon, made a button.
Button* Chip(Transform* parent, const std::string& name, Vector2 pos, Vector2 size,
             const std::string& glyph, Color glyphColour) {
    Image* card = ui::Card(name, parent, TR, pos, size, col::Card(), static_cast<int>(size.y / 2));
    Glyph(card->transform(), "Icon", {0, 0.5f}, {40, 0}, 50, glyph, glyphColour);
    auto* b = card->gameObject()->AddComponent<Button>();
    b->targetGraphic = card;
    return b;
}

void MainPanelTemplate(GameObject& root) {
    RectTransform::Of(&root)->Stretch();
    auto* panel = root.AddComponent<MainPanel>();
    // The content: a full-screen frame that takes no clicks itself.
    RectTransform* content = ui::Fill("Content", root.transform());
    Transform* c = content->transform();

    Button* wallet = Chip(c, "Coins", {-60, -36}, {270, 78}, "●", col::Accent());
    panel->coins = ui::LabelAt("Value", wallet->transform(), {1, 0.5f}, {-28, 0}, {180, 60}, "0",
                               34, Color::white(), ui::kRight, true);
    panel->coinsBtn = wallet;

    Button* stamina = Chip(c, "Stamina", {-350, -36}, {240, 78}, "♥", col::Good());
    panel->brawns = ui::LabelAt("Value", stamina->transform(), {1, 0.5f}, {-26, 10}, {150, 44},
                                "0/10", 30, Color::white(), ui::kRight, true);
    panel->brawnsTime = ui::LabelAt("Timer", stamina->transform(), {1, 0.5f}, {-26, -22},
                                    {150, 26}, "", 20, col::Dim(), ui::kRight);
    panel->brawnBtn = stamina;

    // The side buttons, right to left beside the chips: round, with a word under each.
    struct Side {
        Button** slot;
        const char* name;
        const char* glyph;
        const char* zh;
        const char* en;
    } sides[] = {
        // Glyphs the interface font has, in both languages.
        {&panel->settingBtn, "Settings", "≡", "设置", "SETTINGS"},
        {&panel->shopBtn, "Shop", "★", "皮肤", "SKINS"},
        {&panel->signBtn, "Sign", "√", "签到", "SIGN IN"},
        {&panel->turnBtn, "Turn", "◎", "转盘", "WHEEL"},
        {&panel->girdBtn, "Gird", "■", "九宫格", "GRID"},
    };
    float x = -650.f;
    for (const Side& s : sides) {
        Button* b = ui::MakeRoundButton(s.name, c, TR, {x, -72}, 72, s.glyph, col::Card(), nullptr);
        ui::LabelAt("Caption", b->transform(), {0.5f, 0}, {0, -22}, {110, 26}, Tr(s.zh, s.en), 18,
                    Color::white(), ui::kCentre, true);
        *s.slot = b;
        x -= 112.f;
    }
    // The debug button opens the grid too; only a developer build shows it.
    panel->debugBtn = ui::MakeRoundButton("Debug", c, TR, {x, -75}, 60, "·", col::Card(), nullptr);
    panel->debugBtn->gameObject()->SetActive(false);
    // The panel's own play button starts the flight of the stored selection; the menu pages
    // carry the player's way to it, so it stays out of sight there.
    panel->playBtn = ui::MakeButton("Play", c, MC, {0, -380}, {420, 110}, Tr("开始", "PLAY"),
                                    col::Accent(), nullptr, 44);
    panel->playBtn->gameObject()->SetActive(false);
}

}  // namespace

void RegisterMainPanels() {
    if (!Prefabs::Exists("UI/MainPanel")) Prefabs::Register("UI/MainPanel", MainPanelTemplate);
}

}  // namespace contrail
