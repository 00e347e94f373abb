/*
 * Builds the main menu scene in code, without a layout file. BuildMainMenu prepares the
 * catalogues, flight panels, backdrop and audio, then creates an inactive canvas with one panel
 * per page index and lets the Build functions fill them. The builders put widgets into the panels
 * and store references to them in MainMenuManager and the mode, grade and mission managers, which
 * drive the menu afterwards. Buttons reach those managers through captured pointers. The root is
 * switched on last, so the components wake with their references already filled in.
 */
#include "menus/MainMenuScene.h"

#include <cstdio>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Core.h"
#include "engine/ui/UI.h"
#include "flightscene/FlightPanels.h"
#include "flightscene/GameManager.h"
#include "garage/GaragePages.h"
#include "menus/GradeManager.h"
#include "menus/MainMenuManager.h"
#include "menus/MenuBackdrop.h"
#include "menus/MenuManager.h"
#include "menus/MissionCards.h"
#include "menus/MissionConfig.h"
#include "menus/MissionManager.h"
#include "menus/ModeManager.h"
#include "meta/SettingsPage.h"
#include "meta/ShopPage.h"
#include "panels/MainPanel.h"
#include "panels/UIManager.h"
#include "panels/UiKit.h"
#include "progress/PlayerPrefsHelper.h"
#include "progress/ProgressStartup.h"
#include "services/AdShow.h"
#include "services/FlightServices.h"
#include "services/GameSounds.h"
#include "services/MainMenuAudioManager.h"


namespace contrail {

using namespace engine;
using ui::Tr;
namespace col = ui::colours;
namespace pages = menu::pages;

namespace {

// Anchors are fractions of the parent with y pointing up, so a widget hung from TL or TR moves
// down with a negative y offset, and one on BL moves up with a positive one.
constexpr Vector2 TL{0, 1}, TR{1, 1}, BL{0, 0}, MC{0.5f, 0.5f}, TC{0.5f, 1}, BC{0.5f, 0};
// The mission row is fitted to this margin: its six cards run from 60 to 1860 on a 1920 wide
// content node. A change here moves the row, and the card width or gap must follow.
constexpr float kMargin = 60.f;
const Color kButtonDark = Color::FromHex(0x2B3E5C);
// Indexed from 0, while grades are numbered from 1 in the mission entries, so an entry reads its
// colour at grade - 1. The grade page, the markers and the header pill share this table.
const Color kGradeColours[5] = {Color::FromHex(0x2196F3), Color::FromHex(0xF48D02),
                                Color::FromHex(0x559D39), Color::FromHex(0xFF3A3B),
                                Color::FromHex(0xA14C9F)};

// Draws a symbol as bold centred text in a square box. The font is 90% of the box with the
// fraction cut off, so a box of 38 gives 34.2 and a font of 34.
Text* Glyph(Transform* parent, const std::string& name, Vector2 anchor, Vector2 pos, float size,
            const std::string& glyph, Color c) {
    return ui::LabelAt(name, parent, anchor, pos, {size, size}, glyph,
                       static_cast<int>(size * 0.9f), c, ui::kCentre, true);
}

/// A soft dark band that keeps type readable over the bright world.
void Shade(Transform* parent, const std::string& name, bool top, float height, float alpha) {
    // The anchors span x from 0 to 1, so a width of 0 in sizeDelta means the full width of the
    // parent. Both y anchors sit on one edge and the pivot with them, so the band grows from that
    // edge into the page.
    RectTransform* rt = RectTransform::Create(name, parent);
    rt->anchorMin = {0, top ? 1.f : 0.f};
    rt->anchorMax = {1, top ? 1.f : 0.f};
    rt->pivot = {0.5f, top ? 1.f : 0.f};
    rt->anchoredPosition = {0, 0};
    rt->sizeDelta = {0, height};
    auto* img = rt->gameObject()->AddComponent<Image>();
    // Both ends use the same colour and differ in alpha alone, so the fade does not drift towards
    // another hue on its way out.
    const Color dark = Color::FromHex(0x07101D, alpha), clear = Color::FromHex(0x07101D, 0.f);
    img->sprite = Sprites::Gradient(top ? dark : clear, top ? clear : dark, true);
    // The band lies across areas that hold buttons, so it must not take the pointer from them.
    img->raycastTarget = false;
}

/// A padlock drawn from two shapes: the shackle ring and the body.
GameObject* Padlock(Transform* parent, Vector2 anchor, Vector2 pos, float size, Color c) {
    // The ring hangs from the top and the body stands on the bottom. Their heights add up to 1.28
    // of the size, so they overlap and the body, made later, covers the lower part of the ring.
    RectTransform* rt = ui::Node("Padlock", parent, anchor, pos, {size, size});
    RectTransform* shackle =
        ui::Node("Shackle", rt->transform(), TC, {0, 0}, {size * 0.62f, size * 0.7f});
    auto* ring = shackle->gameObject()->AddComponent<Image>();
    ring->sprite = Sprites::Ring(128, 22);
    ring->color = c;
    ring->raycastTarget = false;
    Image* body = ui::Card("Body", rt->transform(), BC, {0, 0}, {size * 0.86f, size * 0.58f}, c, 14);
    // The lock is decoration on a clickable card; with its shapes out of the pointer's way, the
    // press goes to the card's own button.
    body->raycastTarget = false;
    Image* hole = ui::Card("Keyhole", body->transform(), MC, {0, 0}, {size * 0.12f, size * 0.24f},
                           Color::FromHex(0x0E1B2E, 0.9f), 6);
    hole->raycastTarget = false;
    return rt->gameObject();
}

// Each page fills the whole root, so the pages lie on top of one another and are told apart by
// which one is active.
GameObject* Page(Transform* root, const std::string& name) {
    RectTransform* rt = ui::Fill(name, root);
    return rt->gameObject();
}

/// The page's BACK button and title, top left.
Button* Header(MainMenuManager& m, GameObject* page, const std::string& title) {
    Transform* t = page->transform();
    Shade(t, "TopShade", true, 260.f, 0.5f);
    // The click handler outlives this call, so it captures a pointer to the manager and not the
    // reference parameter. The manager sits on the canvas root above these buttons.
    MainMenuManager* menu = &m;
    Button* back = ui::MakeButton("Back", t, TL, {kMargin, -36}, {200, 78}, Tr("返回", "BACK"),
                                  kButtonDark, [menu] { menu->Back(); }, 30);
    ui::LabelAt("Title", t, TL, {kMargin + 230, -40}, {700, 70}, title, 50, Color::white(),
                ui::kLeft, true);
    // The button is returned so that a caller can make it the keyboard's first choice, or swap its
    // listener as the mode and grade pages do.
    return back;
}

/// A page that another part of the game fills, until it does: its title and the way back.
void Placeholder(MainMenuManager& m, int index, const std::string& title, const std::string& line) {
    // The panel must already be in m_Panels, so this can run only after the loop in BuildMainMenu
    // that creates the pages.
    GameObject* page = m.m_Panels[static_cast<size_t>(index)].get();
    Button* back = Header(m, page, title);
    ui::LabelAt("Soon", page->transform(), MC, {0, 0}, {1200, 60}, line, 34, col::Dim(),
                ui::kCentre);
    // BACK is the one button on such a page, so the keyboard has to start there to be able to
    // leave.
    m.defaultButton[static_cast<size_t>(index)] = back;
}

// The bar belongs to the canvas root and not to a page, so a page change does not hide it by
// itself. The coins take the right 280 units and gold starts 300 from the right edge, which leaves
// a gap of 20. Slot 0 of each text pair is filled here.
void BuildTopBar(MainMenuManager& m, Transform* root) {
    RectTransform* bar = ui::Node("TopBar", root, TR, {-kMargin, -128}, {560, 60});
    m.topBar = bar->gameObject();
    // Gold (shown as diamonds) and the menus' coin counter, under the main panel's chips.
    Image* gold = ui::Card("Gold", bar->transform(), TR, {-300, 0}, {230, 60}, col::Card(), 30);
    Glyph(gold->transform(), "Icon", {0, 0.5f}, {34, 0}, 40, "◆", col::Sky());
    m.goldTexts[0] = ui::LabelAt("Value", gold->transform(), {1, 0.5f}, {-22, 0}, {150, 50}, "0",
                                 28, Color::white(), ui::kRight, true);
    m.diamondAnimText = ui::LabelAt("Flash", gold->transform(), {0.5f, 0}, {0, -30}, {200, 40}, "",
                                    26, col::Sky(), ui::kCentre, true);
    Image* coins = ui::Card("MenuCoins", bar->transform(), TR, {0, 0}, {280, 60}, col::Card(), 30);
    Glyph(coins->transform(), "Icon", {0, 0.5f}, {34, 0}, 40, "●", Color::FromHex(0xE8A33A));
    m.coinsTexts[0] = ui::LabelAt("Value", coins->transform(), {1, 0.5f}, {-22, 0}, {200, 50}, "0",
                                  28, Color::white(), ui::kRight, true);
    m.coinsAnimText = ui::LabelAt("Flash", coins->transform(), {0.5f, 0}, {0, -30}, {200, 40}, "",
                                  26, col::Accent(), ui::kCentre, true);
    // The two flash labels start hidden and empty; the manager holds them for showing a change in
    // the amounts.
    m.coinsAnimText->gameObject()->SetActive(false);
    m.diamondAnimText->gameObject()->SetActive(false);
}

// Fills the title page from the top down: name, pilot level, PLAY, the row of doors and the key
// help. The level card and the doors are also handed to the manager, which moves them when the
// layout changes.
void BuildTitlePage(MainMenuManager& m, GameObject* page) {
    Transform* t = page->transform();
    MainMenuManager* menu = &m;
    Shade(t, "TopShade", true, 330.f, 0.55f);
    Shade(t, "BottomShade", false, 520.f, 0.7f);
    // The same word in translucent black, 4 units right of and below the title. It is made first
    // so that the title lies over it.
    ui::LabelAt("TitleShadow", t, TL, {kMargin + 4, -40}, {900, 110}, "CONTRAIL", 100,
                Color{0, 0, 0, 0.35f}, ui::kLeft, true);
    ui::LabelAt("Title", t, TL, {kMargin, -36}, {900, 110}, "CONTRAIL", 100, col::Accent(),
                ui::kLeft, true);
    ui::LabelAt("Subtitle", t, TL, {kMargin + 4, -142}, {900, 50},
                Tr("街机飞行", "ARCADE FLIGHT"), 34, Color::white(), ui::kLeft, true);

    // The pilot level: label, points towards the next level and the bar.
    Image* level = ui::Card("PilotLevel", t, TL, {kMargin, -206}, {460, 92}, col::Card(), 30);
    m.titleLevel = RectTransform::Of(level->gameObject());
    m.LevelText = ui::LabelAt("Level", level->transform(), TL, {24, -10}, {140, 44}, "Lv.1", 34,
                              col::Accent(), ui::kLeft, true);
    ui::LabelAt("Caption", level->transform(), TL, {150, -16}, {290, 34}, Tr("飞行员等级", "PILOT LEVEL"),
                22, col::Dim(), ui::kLeft, true);
    // The level, points and empty bar are starting values that stand until the manager's
    // ShowPilotLevel writes the stored ones.
    m.xpLevelText = ui::LabelAt("Points", level->transform(), TR, {-24, -14}, {200, 34}, "0/350", 24,
                                Color::white(), ui::kRight);
    m.xpBarFill = ui::Bar("Bar", level->transform(), BL, {24, 14}, {412, 16}, col::Accent(), 0.f);

    // The way in, and the other doors of the title page.
    Button* play = ui::MakeButton("Play", t, BL, {kMargin, 250}, {520, 120}, Tr("开始", "PLAY"),
                                  col::Accent(), [menu] { menu->NextScene(); }, 54);
    // Return or A on a freshly opened title page therefore means PLAY.
    m.defaultButton[pages::kTitle] = play;
    // A child of the button, so it follows PLAY wherever the layout puts it. The text is fixed and
    // has to agree with what NextScene charges on the title page.
    ui::LabelAt("Cost", play->transform(), TR, {-18, -10}, {120, 30}, "-1 ♥", 22,
                Color::FromHex(0x13233B), ui::kRight, true);
    // A local table of the doors, left to right. The garage goes through specificPane, which
    // remembers the page it was opened from, so Back returns to the title page.
    struct Door {
        const char* name;
        const char* zh;
        const char* en;
        std::function<void()> go;
    } doors[] = {
        {"Garage", "机库", "GARAGE", [menu] { menu->specificPane(pages::kGarage); }},
        {"Settings", "设置", "SETTINGS", [menu] { menu->Settings(); }},
        {"Information", "说明", "HOW TO FLY", [menu] { menu->Information(); }},
        {"Shop", "商店", "SHOP", [menu] { menu->Shop(); }},
        {"Quit", "退出", "QUIT", [menu] { menu->QUIT(); }},
    };
    // Each step is the 250 wide button plus a gap of 20, so the five doors start at 60, 330, 600,
    // 870 and 1140.
    float x = kMargin;
    for (Door& d : doors) {
        Button* b = ui::MakeButton(d.name, t, BL, {x, 120}, {250, 90}, Tr(d.zh, d.en), kButtonDark, d.go, 28);
        // The doors are stored in table order; reordering the table also reorders what the
        // manager's layout code sees.
        m.titleDoors.push_back(RectTransform::Of(b->gameObject()));
        x += 270.f;
    }
    ui::LabelAt("Keys", t, BL, {kMargin + 4, 50}, {1500, 34},
                Tr("方向键 选择 · 回车 确定 · Esc 返回 · 手柄 十字键 / A / B",
                   "Arrows choose · Enter selects · Esc goes back · Gamepad: D-pad, A, B"),
                22, Color::FromHex(0xDCE3EE, 0.8f), ui::kLeft);
}

// Builds the three mode cards and routes their presses, and BACK, through ModeManager::Pressed
// under a name. The names in the table are identifiers for that call, not display text, so
// renaming one here means changing it there too.
void BuildModePage(MainMenuManager& m, GameObject* page, ModeManager& mode) {
    Transform* t = page->transform();
    Button* back = Header(m, page, Tr("选择模式", "CHOOSE A MODE"));
    ModeManager* mm = &mode;
    // Header has already wired BACK to the menu's own Back. Without this removal one press would
    // run both handlers and could go back twice.
    back->onClick.RemoveAllListeners();
    back->onClick.AddListener([mm] { mm->Pressed("Back"); });
    struct Mode {
        const char* name;
        const char* glyph;
        const char* zh;
        const char* en;
        const char* lineZh;
        const char* lineEn;
        Color colour;
        // Points at the ModeManager field that receives the finished button, so one loop can fill
        // three separately named fields.
        Ref<Button>* slot;
    } modes[] = {
        {"Flying Mission", "★", "飞行任务", "FLYING MISSIONS", "五个等级，三十个任务",
         "Thirty missions in five grades", col::Accent(), &mode.flyingMission},
        {"Free Flight", "◎", "自由飞行", "FREE FLIGHT", "燃料、航程，机场的限时任务",
         "Open skies, fuel, and timed tasks at the airports", col::Sky(), &mode.freeFlight},
        {"Daily Mission", "√", "每日任务", "DAILY MISSIONS", "二十个任务，统计所有飞行",
         "Twenty tasks counted over every flight", col::Good(), &mode.dailyMission},
    };
    const float w = 500.f, gap = 40.f;
    // Three cards of 500 with gaps of 40 are centred by starting one step to the left: x runs
    // -540, 0, 540.
    float x = -(w + gap);
    for (const Mode& md : modes) {
        Image* card = ui::Card(md.name, t, MC, {x, -20}, {w, 520}, col::Card(), 36);
        auto* b = card->gameObject()->AddComponent<Button>();
        // The card's image is both the click area and the picture the button tints for its states.
        b->targetGraphic = card;
        // The handler owns its own copy of the name, because md lasts no longer than the loop.
        const std::string name = md.name;
        b->onClick.AddListener([mm, name] { mm->Pressed(name); });
        Image* strip = ui::Card("Strip", card->transform(), TC, {0, -26}, {w - 60, 10}, md.colour, 5);
        strip->raycastTarget = false;
        Glyph(card->transform(), "Icon", MC, {0, 80}, 150, md.glyph, md.colour);
        ui::LabelAt("Name", card->transform(), MC, {0, -60}, {w - 40, 60}, Tr(md.zh, md.en), 42,
                    Color::white(), ui::kCentre, true);
        ui::LabelAt("Line", card->transform(), MC, {0, -140}, {w - 60, 90}, Tr(md.lineZh, md.lineEn),
                    26, col::Dim(), ui::kTopCentre);
        *md.slot = b;
        x += w + gap;
    }
    // Has to come after the loop, which is what sets flyingMission.
    m.defaultButton[pages::kMode] = mode.flyingMission;
}

// Builds one card per grade and leaves the choice to GradeManager. The cards and their star labels
// go into its arrays at index 0 to 4, while the names and captions count from 1 to 5.
void BuildGradePage(MainMenuManager& m, GameObject* page, GradeManager& grades) {
    Transform* t = page->transform();
    Button* back = Header(m, page, Tr("选择等级", "CHOOSE A GRADE"));
    GradeManager* gm = &grades;
    // As on the mode page, the default listener is replaced and not added to, so that GradeManager
    // alone decides what BACK does.
    back->onClick.RemoveAllListeners();
    back->onClick.AddListener([gm] { gm->Back(); });
    const float w = 320.f, gap = 30.f;
    // Five cards with a step of 350 are centred on the page: x runs -700, -350, 0, 350, 700.
    float x = -2.f * (w + gap);
    for (int g = 0; g < 5; ++g) {
        // This name is also the argument of GradeSelection, so the form \"Grade1\" to \"Grade5\"
        // is part of the contract between the two.
        const std::string name = "Grade" + std::to_string(g + 1);
        Image* card = ui::Card(name, t, MC, {x, -20}, {w, 460}, col::Card(), 32);
        auto* b = card->gameObject()->AddComponent<Button>();
        b->targetGraphic = card;
        b->onClick.AddListener([gm, name] { gm->GradeSelection(name); });
        Image* strip = ui::Card("Strip", card->transform(), TC, {0, -24}, {w - 50, 10}, kGradeColours[g], 5);
        strip->raycastTarget = false;
        ui::LabelAt("Number", card->transform(), MC, {0, 70}, {w, 160}, std::to_string(g + 1), 150,
                    kGradeColours[g], ui::kCentre, true);
        ui::LabelAt("Name", card->transform(), MC, {0, -50}, {w, 50},
                    flightservices::FanYi("等级 " + std::to_string(g + 1), "GRADE " + std::to_string(g + 1)),
                    36, Color::white(), ui::kCentre, true);
        char range[32];
        // The mission numbers of the grade, counted from 1: g = 0 gives 1 - 6 and g = 4 gives 25 -
        // 30.
        std::snprintf(range, sizeof range, "%d - %d", g * 6 + 1, g * 6 + 6);
        ui::LabelAt("Range", card->transform(), MC, {0, -100}, {w, 36},
                    Tr("任务 ", "Missions ") + std::string(range), 24, col::Dim(), ui::kCentre);
        // Created empty; the label belongs to GradeManager, which has the star counts to write
        // into it.
        grades.gradeStars[static_cast<size_t>(g)] =
            ui::LabelAt("Stars", card->transform(), BC, {0, 40}, {w - 20, 36}, "", 24, col::Accent(),
                        ui::kCentre, true);
        grades.grades[static_cast<size_t>(g)] = b;
        x += w + gap;
    }
    m.defaultButton[pages::kGrade] = grades.grades[0];
}

// Creates the card of one mission and its MissionConfig record. `number` counts from 1 across the
// grades; the record keeps it as an index from 0, a position in the grade from 0 and a grade from
// 1. Mission 8, for example, has index 7, position 1 and grade 2.
MissionConfig* BuildEntry(Transform* parent, MissionManager& list, int number) {
    constexpr float kCardW = 285.f, kCardH = 290.f;
    const int p = (number - 1) % menu::kMissionsPerGrade;
    // The pivot is the card's centre, hence the added half sizes. Position 0 has its centre at 60
    // + 142.5 = 202.5 and position 5 at 60 + 5 * 303 + 142.5 = 1717.5, so the last card ends at
    // 1860.
    RectTransform* slot = ui::Node("Mission" + std::to_string(number), parent, BL,
                                   {kMargin + static_cast<float>(p) * (kCardW + 18.f) + kCardW * 0.5f,
                                    40.f + kCardH * 0.5f},
                                   {kCardW, kCardH}, {0.5f, 0.5f});
    auto* e = slot->gameObject()->AddComponent<MissionConfig>();
    e->index = number - 1;
    e->positionInGrade = p;
    e->grade = menu::GradeOfMission(number);
    // Both languages are stored in the record, so the choice between them can be made when the
    // text is shown and not when the card is built.
    e->missionName = menu::MissionName(number, false);
    e->missionName_ch = menu::MissionName(number, true);
    const menu::MissionTexts& texts = menu::TextsOf(number);
    e->Objective1 = texts.objectives[0];
    e->Objective2 = texts.objectives[1];
    e->Objective3 = texts.objectives[2];
    e->Objective1_ch = texts.objectives_ch[0];
    e->Objective2_ch = texts.objectives_ch[1];
    e->Objective3_ch = texts.objectives_ch[2];
    e->description = texts.description;
    e->description_ch = texts.description_ch;
    e->briefing = texts.fullDescription;
    e->briefing_ch = texts.fullDescription_ch;

    // The frame is 10 larger than the card and made before it, so what shows is a border of 5 on
    // each side.
    Image* frame = ui::Card("Selected", slot->transform(), MC, {0, 0}, {kCardW + 10, kCardH + 10},
                            col::Accent(), 30);
    frame->raycastTarget = false;
    e->selectedFrame = frame->gameObject();
    Image* bg = ui::Card("Background", slot->transform(), MC, {0, 0}, {kCardW, kCardH}, col::Card(), 26);
    e->background = bg;
    auto* b = bg->gameObject()->AddComponent<Button>();
    b->targetGraphic = bg;
    MissionManager* mm = &list;
    // The handler keeps a Ref and looks the entry up at each press, so a press that comes after
    // the entry is gone does nothing.
    Ref<MissionConfig> self(e);
    b->onClick.AddListener([mm, self] {
        MissionConfig* c = self.get();
        // A locked mission ignores the press completely: no sound and no change of selection. The
        // null test has to come first, since unlocked() is called on the entry.
        if (!c || !c->unlocked()) return;
        // Pressing the mission already chosen is ignored too, so neither the sound nor the
        // selection work is repeated.
        if (mm->currentConfig.get() == c) return;
        flightservices::PlayButtonSound();
        mm->SetCurrentConfig(c);
    });
    e->button = b;
    Transform* c = bg->transform();
    // The small colour strip is kept as its own object so that it can be switched off while the
    // card is selected.
    RectTransform* idle = ui::Node("Unselected", c, TL, {24, -22}, {64, 8});
    auto* strip = idle->gameObject()->AddComponent<Image>();
    strip->sprite = Sprites::RoundedRect(4);
    strip->color = kGradeColours[e->grade - 1];
    strip->raycastTarget = false;
    e->unselectedFrame = idle->gameObject();
    e->numberText = ui::LabelAt("Number", c, TL, {20, -30}, {120, 72}, "", 64, Color::white(),
                                ui::kLeft, true);
    // The catalogue's name on a tab that lights up with the selection.
    Image* tab = ui::Card("LevelTab", c, TR, {-14, -30}, {140, 36}, Color{1, 1, 1, 0}, 18);
    // The tab starts fully transparent and lies over the card, so it must leave the pointer to the
    // button beneath.
    tab->raycastTarget = false;
    e->levelTab = tab;
    e->levelText = ui::LabelAt("Level", tab->transform(), MC, {0, 0}, {136, 32}, "", 20, Color::white(),
                               ui::kCentre, true);
    e->nameText = ui::LabelAt("Name", c, TL, {24, -104}, {244, 110}, "", 22, Color::FromHex(0xABABAB),
                              ui::kTopLeft);
    // This card has no description label, so code that writes one must test the reference first.
    e->descriptionText = nullptr;
    // Three boxes of 50 side by side, starting 18 from the card's edge. The middle one begins at
    // 18 + 50 = 68, which is the x the padlock below uses; move one and the other has to follow.
    RectTransform* stars = ui::Node("Stars", c, BL, {18, 12}, {200, 50});
    for (int s = 0; s < 3; ++s)
        e->stars[static_cast<size_t>(s)] =
            Glyph(stars->transform(), "Star" + std::to_string(s + 1), BL,
                  {static_cast<float>(s) * 50.f, 0}, 50, "★", Color{1, 1, 1, 0.16f});
    // A locked entry shows its lock where the middle star would be.
    e->lockPicture = Padlock(c, BL, {68, 16}, 42, Color::FromHex(0xB8C4D6, 0.85f));
    return e;
}

// Fills the mission page: header with grade markers, one group of cards per grade, and the summary
// of the chosen mission. Nearly everything is handed to MissionManager, which switches grades and
// fills the empty labels; the cards and unlock buttons also go to MainMenuManager.
void BuildMissionPage(MainMenuManager& m, GameObject* page, MissionManager& list) {
    Transform* t = page->transform();
    Shade(t, "BottomShade", false, 520.f, 0.6f);
    // The returned button is not needed here: BACK keeps its default listener, and the keyboard
    // starts on the summary's button.
    Header(m, page, Tr("选择任务", "CHOOSE A MISSION"));
    // The grade's colour band with its name and a marker per grade.
    Image* pill = ui::Card("GradeHeader", t, TL, {kMargin + 230, -122}, {220, 56}, kGradeColours[0], 28);
    RectTransform* markers = ui::Node("Markers", t, TL, {kMargin + 470, -140}, {150, 20});
    list.gradeMarkers = markers;
    list.headerImage = pill;
    list.headerText = ui::LabelAt("Text", pill->transform(), MC, {0, 0}, {220, 50}, "GRADE 1", 28,
                                  Color::white(), ui::kCentre, true);
    for (int g = 0; g < 5; ++g) {
        Image* dot = ui::Card("Marker" + std::to_string(g + 1), markers->transform(), TL,
                              {static_cast<float>(g) * 30.f, 0}, {20, 20}, kGradeColours[g], 10);
        dot->raycastTarget = false;
        // The markers are pushed in grade order, so the position in m_Grades is the grade counted
        // from 0.
        m.m_Grades.push_back(dot->gameObject());
    }
    list.keysHint =
        ui::LabelAt("Keys", t, TL, {kMargin + 4, -200}, {1100, 34},
                    Tr("← → 选择任务 · ↑ ↓ 或 1-5 切换等级 · 回车 继续 · Esc 返回",
                       "← → choose · ↑ ↓ or 1-5 grade · Enter go on · Esc back"),
                    22, Color::FromHex(0xDCE3EE, 0.8f), ui::kLeft)
            ->gameObject();

    // Only 380 high at the bottom of the page: the cards take 40 to 330, and the unlock button
    // sits above the top edge.
    RectTransform* content = ui::Node("Content", t, BL, {0, 0}, {1920, 380});
    list.content = content;
    MainMenuManager* menu = &m;
    for (int g = 0; g < 5; ++g) {
        // The five groups fill the same area and would cover one another, so the list has to keep
        // one of them active at a time. They are all active as built.
        RectTransform* group = ui::Fill("Grade" + std::to_string(g + 1), content->transform());
        list.gradeContents[static_cast<size_t>(g)] = group->gameObject();
        for (int p = 0; p < menu::kMissionsPerGrade; ++p) {
            // Turns grade and position into a mission number from 1: g = 1 and p = 1 give 8.
            MissionConfig* e = BuildEntry(group->transform(), list, g * 6 + p + 1);
            list.gradeSlots[static_cast<size_t>(g)].push_back(e);
            // The nested loops push the missions in number order, so element i is mission i + 1.
            // Code that unlocks missions by index depends on this order.
            m.allMissionRef.push_back(e);
        }
        // The rewarded unlock of this grade's group, above the list.
        Button* unlock = ui::MakeButton("UnlockAll", group->transform(), TL, {kMargin, 90},
                                        {520, 70}, Tr("▶ 看视频 解锁全部任务", "▶ UNLOCK ALL MISSIONS"),
                                        Color::FromHex(0x6B3FA0), [menu] { menu->UnlockAllByVideo(); }, 26);
        // The same button is kept twice, in grade order both times: the menu decides whether the
        // offer is shown, and the list gets its rectangle.
        m.unlockAllMissions.push_back(unlock->gameObject());
        list.unlockButtons[static_cast<size_t>(g)] = RectTransform::Of(unlock->gameObject());
    }

    // The summary of the chosen mission, and the way on.
    Image* card = ui::Card("Summary", t, TR, {-kMargin, -210}, {640, 560},
                           Color::FromHex(0x13233B, 0.9f), 36);
    // One group over the whole card lets the summary be faded or blocked as a unit, without
    // touching its labels one by one.
    auto* group = card->gameObject()->AddComponent<CanvasGroup>();
    list.summary = group;
    Transform* c = card->transform();
    list.summaryName = ui::LabelAt("Name", c, TL, {36, -26}, {420, 60}, "", 44, Color::white(),
                                   ui::kLeft, true);
    Image* gp = ui::Card("Grade", c, TR, {-32, -34}, {150, 44}, kGradeColours[0], 22);
    gp->raycastTarget = false;
    list.summaryGradePill = gp;
    list.summaryGrade = ui::LabelAt("Text", gp->transform(), MC, {0, 0}, {150, 40}, "", 22,
                                    Color::white(), ui::kCentre, true);
    list.summaryBriefing = ui::LabelAt("Briefing", c, TL, {36, -92}, {570, 124}, "", 20, col::Dim(),
                                       ui::kTopLeft);
    ui::LabelAt("ObjectivesCaption", c, TL, {36, -218}, {400, 30}, Tr("任务目标", "OBJECTIVES"), 20,
                col::Accent(), ui::kLeft, true);
    for (int i = 0; i < 3; ++i) {
        // The rows start at -250, -290 and -330. The last is 38 high and ends at -368, just above
        // the aircraft caption at -372, so a fourth row would not fit.
        const float y = -250.f - 40.f * static_cast<float>(i);
        list.objectiveStars[static_cast<size_t>(i)] =
            Glyph(c, "Star" + std::to_string(i + 1), TL, {34, y}, 38, "★", Color{1, 1, 1, 0.2f});
        list.objectives[static_cast<size_t>(i)] = ui::LabelAt(
            "Objective" + std::to_string(i + 1), c, TL, {82, y}, {530, 38}, "", 25, Color::white(), ui::kLeft);
    }
    ui::LabelAt("AircraftCaption", c, TL, {36, -372}, {400, 30}, Tr("推荐飞机", "AIRCRAFT"), 20,
                col::Accent(), ui::kLeft, true);
    list.aircraftText = ui::LabelAt("Aircraft", c, TL, {36, -398}, {570, 36}, "", 26, Color::white(),
                                    ui::kLeft);
    MissionManager* mm = &list;
    const std::string nextZh = "选择飞机", nextEn = "CHOOSE AIRCRAFT";
    // The press goes to MissionManager::Next and from there through the onNext hook, which
    // BuildMainMenu sets to the menu's NextScene.
    list.nextButton = ui::MakeButton("Next", c, BC, {0, 26}, {576, 100},
                                     flightservices::FanYi(nextZh, nextEn), col::Accent(),
                                     [mm] { mm->Next(); }, 44);
    m.defaultButton[pages::kMissionList] = list.nextButton;
}

// A static page of help text. The keys and the stamina figures are plain words here, not read from
// the settings or the stamina code, so a change to either must be repeated in these lines.
void BuildInformationPage(MainMenuManager& m, GameObject* page) {
    Button* back = Header(m, page, Tr("飞行说明", "HOW TO FLY"));
    m.defaultButton[pages::kInformation] = back;
    Image* card = ui::Card("Card", page->transform(), MC, {0, -60}, {1300, 720}, col::Card(), 36);
    // Each row holds the Chinese and then the English text, the order in which Tr takes them.
    const char* lines[][2] = {
        {"W / S 或 ↑ ↓：俯仰", "W / S or ↑ ↓: pitch"},
        {"A / D 或 ← →：横滚与转向", "A / D or ← →: roll and turn"},
        {"Shift / Ctrl：油门", "Shift / Ctrl: throttle"},
        {"B：刹车 · G：起落架 · 空格：开火", "B: brake · G: gear · Space: fire"},
        {"Esc：暂停", "Esc: pause"},
        {"每次开始游戏消耗 1 点体力，体力每 5 分钟恢复 1 点", "Each round of play costs 1 stamina; a point comes back every 5 minutes"},
        {"完成任务获得金币与经验，解锁下一个任务", "Finishing a mission pays coins and experience and opens the next"},
    };
    // Seven lines at a step of 86 run from -50 to -566, and the last ends at -616 inside a card
    // 720 high. One more line would still fit.
    float y = -50.f;
    for (auto& l : lines) {
        ui::LabelAt("Line", card->transform(), TL, {50, y}, {1200, 50}, Tr(l[0], l[1]), 32,
                    Color::white(), ui::kLeft);
        y -= 86.f;
    }
}

// Builds the menu's own quit prompt over the full screen. STAY closes it through the manager, QUIT
// goes straight to AdShow::AdQuit, and both buttons are kept in the manager so that other input
// can reach them.
void BuildQuitPrompt(MainMenuManager& m, Transform* root) {
    MainMenuManager* menu = &m;
    RectTransform* dim = ui::Fill("QuitPrompt", root);
    ui::Rect(dim->transform(), Color{0.02f, 0.04f, 0.08f, 0.6f});
    Image* card = ui::Card("Card", dim->transform(), MC, {0, 0}, {760, 400}, col::CardSolid(), 40);
    ui::LabelAt("Title", card->transform(), TC, {0, -60}, {700, 80},
                Tr("要离开了吗？", "Leave Contrail?"), 54, Color::white(), ui::kCentre, true);
    ui::LabelAt("Text", card->transform(), TC, {0, -150}, {700, 50},
                Tr("进度已经保存。", "Your progress is saved."), 30, col::Dim(), ui::kCentre);
    m.quitStay = ui::MakeButton("Stay", card->transform(), BC, {-170, 60}, {300, 100},
                                Tr("继续玩", "STAY"), kButtonDark, [menu] { menu->CloseQuitPrompt(); }, 36);
    m.quitConfirm = ui::MakeButton("Quit", card->transform(), BC, {170, 60}, {300, 100},
                                   Tr("退出", "QUIT"), col::Accent(), [] { AdShow::AdQuit(); }, 36);
    // The stored object is the dimming layer, the parent of the card, so switching it off removes
    // the whole prompt.
    m.quitPrompt = dim->gameObject();
}

// Builds the level-up popup in the same form as the quit prompt: a dimmed screen with a card on
// it. The text starts empty and is the manager's to write.
void BuildLevelUp(MainMenuManager& m, Transform* root) {
    MainMenuManager* menu = &m;
    RectTransform* dim = ui::Fill("LevelUp", root);
    ui::Rect(dim->transform(), Color{0.02f, 0.04f, 0.08f, 0.6f});
    // The group sits on the dimming layer, so a single alpha fades the backdrop and the card
    // together.
    m.levelUpGroup = dim->gameObject()->AddComponent<CanvasGroup>();
    Image* card = ui::Card("Card", dim->transform(), MC, {0, 0}, {760, 420}, col::CardSolid(), 40);
    Glyph(card->transform(), "Icon", TC, {0, -90}, 110, "★", col::Accent());
    m.levelUpText = ui::LabelAt("Text", card->transform(), MC, {0, -10}, {700, 60}, "", 40,
                                Color::white(), ui::kCentre, true);
    ui::MakeButton("Close", card->transform(), BC, {0, 50}, {300, 100}, Tr("好的", "OK"),
                   col::Accent(), [menu] { menu->XpLevelUpClose(); }, 36);
    m.levelUpPopup = dim->gameObject();
}

/// Starts the music loop once it is made: making it takes longer than building the whole menu,
/// so it is made off the main thread while the menu is already on screen.
class LateMusic : public Behaviour {
public:
    // Set by BuildAudio right after the component is added. The source has no clip until Update
    // gives it one.
    Ref<AudioSource> source;

    // Only asks for the clip. The work goes on in the background while Update checks for its end
    // once a frame.
    void Awake() override { AudioClips::Prefetch(SoundPaths::Music); }
    void Update() override {
        // Calling Load before the clip is ready would make the main thread do the slow work that
        // the prefetch is there to avoid.
        if (!AudioClips::IsLoaded(SoundPaths::Music)) return;
        if (AudioSource* s = source.get()) {
            s->setClip(AudioClips::Load(SoundPaths::Music));
            s->Play();
        }
        // The job is done once, so the component turns itself off and the polling ends, even when
        // the source has gone in the meantime.
        setEnabled(false);
    }
};

// Creates the object with the sound manager, the effects source and, if wanted, the music source.
// Without music, _audioSourceMusic is left unset.
void BuildAudio(bool withMusic) {
    GameObject* go = GameObject::Create("MenuAudio");
    // Kept inactive while it is put together, so the components wake at the SetActive(true) below
    // with their sources and clips in place.
    go->SetActive(false);
    auto* audio = go->AddComponent<MainMenuAudioManager>();
    auto* sfx = go->AddComponent<AudioSource>();
    sfx->setPlayOnAwake(false);
    audio->_audioSourceSFX = sfx;
    audio->buttonClickSound = AudioClips::Load(SoundPaths::Button);
    audio->ErrorSound = AudioClips::Load(SoundPaths::Deny);
    // The music loop is made on first use; a headless run has no ears for it.
    if (withMusic) {
        GameObject* music = GameObject::Create("Music", go->transform());
        auto* src = music->AddComponent<AudioSource>();
        src->setLoop(true);
        src->setVolume(0.6f);
        // There is no clip to play at wake-up; LateMusic starts the source when the clip is ready.
        src->setPlayOnAwake(false);
        music->AddComponent<LateMusic>()->source = src;
        audio->_audioSourceMusic = src;
    }
    go->SetActive(true);
}

}  // namespace

// Builds the whole scene in a fixed order: services and panels, backdrop and audio, the canvas
// with its pages, and finally the layers above them. The page panels must exist before a builder
// runs, and the root stays inactive until the end.
void BuildMainMenu(Scene& scene) {
    // A failed check is logged and the menu is built anyway, so the player still gets a menu.
    if (!progress::RunStartupChecks()) Log::Warning("menu without the catalogues");
    // The panel types are registered before the scene's objects wake, so that a panel can be asked
    // for from the first moment on.
    RegisterFlightPanels();
    RegisterMainPanels();
    GameManager* gm = GameManager::Ensure();
    gm->PlayFirstTime();
    // A headless run gets no music, and the backdrop builder is told so as well.
    const bool headless = LaunchArgs::Has("headless");
    menu::BackdropParts world = menu::BuildMenuBackdrop(!headless);
    BuildAudio(!headless);

    GameObject* root = GameObject::Create("MainMenu");
    // Adding components to an inactive root puts off their Awake, which would otherwise run before
    // the pages and references exist.
    root->SetActive(false);
    root->AddComponent<Canvas>();
    RectTransform::Of(root);
    auto* m = root->AddComponent<MainMenuManager>();
    // In spite of its name, m_Environment is given the backdrop's camera object.
    m->m_Environment = world.camera;
    m->m_Aeroplanes = world.aircraft;
    auto* starter = root->AddComponent<MenuManager>();
    // The same aircraft object that the menu manager holds in m_Aeroplanes, so both components act
    // on one object.
    starter->startAircraft = world.aircraft;

    // The picture behind the pages that hide the world: dark until the native side sends one.
    RectTransform* bgRect = ui::Fill("Background", root->transform());
    auto* bg = bgRect->gameObject()->AddComponent<Image>();
    bg->sprite = Sprites::Gradient(Color::FromHex(0x16304F), Color::FromHex(0x05090F), true);
    bg->raycastTarget = false;
    m->background = bg;

    RectTransform* pagesRoot = ui::Fill("Pages", root->transform());
    Transform* pr = pagesRoot->transform();
    // The order must match the page constants, because the position in m_Panels is the page index
    // used throughout. A name too many does not compile; one too few leaves a null pointer that
    // the loop below would turn into a string.
    const char* names[pages::kCount] = {"MainMenu",  "ModeSelect", "GradeSelect", "MissionSelect",
                                        "PlaneSelect", "Garage",   "Settings",    "Information",
                                        "Shop",       "FreeFlight", "Spare"};
    for (const char* n : names) m->m_Panels.push_back(Page(pr, n));
    // These named fields refer to the same objects as m_Panels and own no pages of their own.
    m->m_MainMenu = m->m_Panels[pages::kTitle];
    m->m_ModeSelect = m->m_Panels[pages::kMode];
    m->m_GradeSelect = m->m_Panels[pages::kGrade];
    m->m_MissionSelect = m->m_Panels[pages::kMissionList];
    m->m_PlaneSelect = m->m_Panels[pages::kPlaneSelect];
    m->m_Garage = m->m_Panels[pages::kGarage];
    m->m_Settings = m->m_Panels[pages::kSettings];
    m->m_info = m->m_Panels[pages::kInformation];
    m->shopPanel = m->m_Panels[pages::kShop];

    BuildTitlePage(*m, m->m_Panels[pages::kTitle].get());
    // The mode, grade and mission managers sit on their own pages. Since those pages are inactive
    // at the end of the build, the managers wake on first showing, when the builders have long
    // filled their fields.
    auto* mode = m->m_Panels[pages::kMode]->AddComponent<ModeManager>();
    m->modeManager = mode;
    BuildModePage(*m, m->m_Panels[pages::kMode].get(), *mode);
    auto* grades = m->m_Panels[pages::kGrade]->AddComponent<GradeManager>();
    BuildGradePage(*m, m->m_Panels[pages::kGrade].get(), *grades);
    auto* list = m->m_Panels[pages::kMissionList]->AddComponent<MissionManager>();
    m->missionManager = list;
    BuildMissionPage(*m, m->m_Panels[pages::kMissionList].get(), *list);

    MainMenuManager* menu = m;
    // One set of hooks serves both aircraft pages, so going back and taking off behave the same
    // from either.
    GaragePageHooks hooks;
    hooks.back = [menu] { menu->Back(); };
    hooks.start = [menu] { menu->Fly(-1); };
    BuildPlaneSelectPage(scene, m->m_Panels[pages::kPlaneSelect].get(), hooks);
    BuildGaragePage(scene, m->m_Panels[pages::kGarage].get(), hooks);
    // These two pages read the keyboard themselves. Without the flags the menu would act on the
    // same key press a second time.
    m->pageOwnsKeys[pages::kPlaneSelect] = true;
    m->pageOwnsKeys[pages::kGarage] = true;
    // The list goes on to the aircraft choice.
    list->onNext = [menu] { menu->NextScene(); };
    BuildSettingsPage(scene, m->m_Panels[pages::kSettings].get(), [menu] { menu->Back(); });
    BuildInformationPage(*m, m->m_Panels[pages::kInformation].get());
    ShopPageHooks shop;
    // Back from the shop is the home view again, with the main panel over it.
    shop.back = [menu] {
        // The main panel has to be shown explicitly here, because Back deals with the menu's pages
        // and the panel belongs to UIManager.
        UIManager::Instance().ShowPanel<MainPanel>();
        menu->Back();
    };
    shop.updateTopBar = [menu](int amount, bool diamonds, bool reduce) { menu->updateTopBar(amount, diamonds, reduce); };
    // The hooks are handed over for good; `shop` must not be used after this line.
    BuildShopPage(scene, m->m_Panels[pages::kShop].get(), std::move(shop));
    Placeholder(*m, pages::kFreeFlight, Tr("自由飞行", "FREE FLIGHT"), "");
    Placeholder(*m, pages::kSpare, "", "");

    // The top bar, the popup and the prompt are made after the pages, as children of the root, so
    // they lie over whichever page is showing. The quit prompt comes after the level-up popup and
    // so lies above it.
    BuildTopBar(*m, root->transform());
    BuildLevelUp(*m, root->transform());
    BuildQuitPrompt(*m, root->transform());

    // Where the keyboard's choice is.
    RectTransform* ring = ui::Node("FocusRing", root->transform(), MC, {0, 0}, {10, 10});
    // The ring is four strips, each anchored along one side and 6 thick towards the inside. They
    // follow the ring's size: around a button of 200 by 78 the top strip becomes 200 by 6. The 10
    // by 10 given above is just a starting size.
    struct Edge {
        Vector2 min, max, offMin, offMax;
    } edges[] = {{{0, 1}, {1, 1}, {0, -6}, {0, 0}},
                 {{0, 0}, {1, 0}, {0, 0}, {0, 6}},
                 {{0, 0}, {0, 1}, {0, 0}, {6, 0}},
                 {{1, 0}, {1, 1}, {-6, 0}, {0, 0}}};
    for (const Edge& e : edges) {
        RectTransform* rt = RectTransform::Create("Edge", ring->transform());
        rt->anchorMin = e.min;
        rt->anchorMax = e.max;
        rt->pivot = {0.5f, 0.5f};
        rt->anchoredPosition = {};
        rt->sizeDelta = {};
        // The offsets come last because they rewrite the position and size set just before,
        // measured from the anchors.
        rt->setOffsetMin(e.offMin);
        rt->setOffsetMax(e.offMax);
        auto* img = rt->gameObject()->AddComponent<Image>();
        img->color = Color::white();
        // The ring lies over the focused button, which must still take the pointer.
        img->raycastTarget = false;
    }
    // Hidden until the manager places it on a button.
    ring->gameObject()->SetActive(false);
    m->focusRing = ring;

    // Pages start hidden but the title; their components wake when first shown.
    for (size_t i = 0; i < m->m_Panels.size(); ++i) m->m_Panels[i]->SetActive(i == 0);
    // Everything wakes here: the manager finds its fields filled, and of the pages just the title
    // is active.
    root->SetActive(true);
}

// Stores the builder under the scene's name without building anything, so it has to run before
// \"MainMenu\" is first loaded.
void RegisterMainMenu() {
    SceneManager::RegisterScene("MainMenu", BuildMainMenu);
}

}  // namespace contrail
