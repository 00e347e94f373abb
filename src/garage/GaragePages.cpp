/*
 * Builds the two garage pages in code: the hangar they share and the widgets of each screen.
 * BuildScreen puts the page to sleep, finds or creates the single GarageStage, adds the screen
 * component and hands it the stage's models, homes and helpers. The Build functions then create
 * the widgets and store references to them in the screen, which later drives them through those
 * fields. The order matters twice over: the later steps read what was handed over, and widgets
 * made later lie on top of earlier ones.
 */
#include "garage/GaragePages.h"

#include <string>
#include <vector>

#include "art/AircraftLooks.h"
#include "art/SkinnedModels.h"
#include "art/ArtCommon.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/render/MeshBuilder.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UI.h"
#include "garage/GarageAnimationScript.h"
#include "garage/GarageManager.h"
#include "garage/GaragePlaneManagement.h"
#include "garage/GarageSwipeRotation.h"
#include "garage/PlaneManager.h"
#include "panels/UIManager.h"
#include "panels/UiKit.h"
#include "progress/AeroplanesContainer.h"

namespace contrail {

using namespace engine;
using ui::Tr;
namespace col = ui::colours;

namespace {

// Anchors in the parent's unit square, with x from left to right and y from bottom to top, so TL
// is {0, 1}. Offsets from a top or right anchor are therefore mostly negative.
constexpr Vector2 TL{0, 1}, TR{1, 1}, BL{0, 0}, BR{1, 0}, BC{0.5f, 0}, TC{0.5f, 1}, MC{0.5f, 0.5f}, ML{0, 0.5f},
                  MR{1, 0.5f};
// The hangar floats high above the airfield, out of sight of the menu's world.
constexpr Vector3 kStage{0.f, 3000.f, 0.f};
// EnsureStage lifts the models' places by this same height, so a change here moves the stand and
// the aircraft together.
constexpr float kTurntableTop = 0.35f;
// The viewport is inset by 16 on both sides of the panel, and 470 - 32 = 438 is exactly the button
// width. Change the two widths together.
constexpr float kListWidth = 470.f, kButtonWidth = 438.f, kButtonHeight = 124.f;

const Color kButtonColour = Color::FromHex(0x1E2E47, 0.94f);
const Color kCoinColour = Color::FromHex(0xFFC83D);
const Color kGoldColour = Color::FromHex(0x7FD8FF);

/// The hangar: a floor, walls all round with strip lights, the turntable, every aircraft's
/// model on it (hidden), the orbit target and the carousel. One per scene, shared by both pages.
struct Stage {
    Ref<GameObject> root;
    Ref<AeroplanesContainer> container;
    Ref<GarageSwipeRotation> swipe;
    Ref<GarageAnimationScript> carousel;
    std::vector<Ref<GameObject>> models;
    // World positions that already include the turntable's height and each aircraft's own garage
    // offset.
    std::vector<Vector3> homes;
};

// The whole hangar is one mesh. The builder's colour holds for the shapes that follow until it is
// set again, so a new shape needs its colour set just before it.
GameObject* HangarShell(Transform* parent) {
    MeshBuilder b;
    const float half = 46.f, height = 30.f, wall = 1.f;
    b.color = Color::FromHex(0x39414D);
    // One unit thick and centred at -0.5, so the walking surface lies at y = 0. With half = 46 the
    // floor measures 92 by 92.
    b.AddBox({0, -0.5f, 0}, {half * 2.f, 1.f, half * 2.f});
    // Floor markings: a ring of lighter tiles round the stand.
    b.color = Color::FromHex(0x4A5463);
    b.AddCylinder({0, 0.01f, 0}, 13.f, 13.f, 0.02f, 48);
    const Color walls[] = {Color::FromHex(0x26303D), Color::FromHex(0x2C3645)};
    // Sides 0 and 2 run along x at z = 46 and -46; sides 1 and 3 run along z at x = 46 and -46.
    // The parity also picks the colour, so facing walls match.
    for (int side = 0; side < 4; ++side) {
        b.color = walls[side % 2];
        const bool alongX = side % 2 == 0;
        const float s = side < 2 ? 1.f : -1.f;
        const Vector3 centre = alongX ? Vector3{0, height * 0.5f, s * half} : Vector3{s * half, height * 0.5f, 0};
        const Vector3 size = alongX ? Vector3{half * 2.f, height, wall} : Vector3{wall, height, half * 2.f};
        b.AddBox(centre, size);
        // Strip lights along each wall, and a band of the hangar's colour low down.
        b.color = Color::FromHex(0xF4F1E6);
        // The list holds a single height; another value in it would add a second row of lights to
        // all four walls.
        for (float y : {5.5f}) {
            // The wall's inner face is at 45.5. A strip centred at 45.4 and 0.3 deep spans 45.25
            // to 45.55, so it juts out a little and its back is buried in the wall, leaving no
            // gap.
            const Vector3 at = alongX ? Vector3{0, y, s * (half - 0.6f)} : Vector3{s * (half - 0.6f), y, 0};
            const Vector3 sz = alongX ? Vector3{half * 1.6f, 0.5f, 0.3f} : Vector3{0.3f, 0.5f, half * 1.6f};
            b.AddBox(at, sz);
        }
        b.color = Color::FromHex(0xDFAC24);
        const Vector3 band = alongX ? Vector3{0, 1.5f, s * (half - 0.6f)} : Vector3{s * (half - 0.6f), 1.5f, 0};
        const Vector3 bandSize = alongX ? Vector3{half * 2.f, 0.6f, 0.3f} : Vector3{0.3f, 0.6f, half * 2.f};
        b.AddBox(band, bandSize);
    }
    b.color = Color::FromHex(0x1C232D);
    // Centred half a unit above the walls, so its underside meets their tops at y = 30.
    b.AddBox({0, height + 0.5f, 0}, {half * 2.f, 1.f, half * 2.f});
    return art::MeshObject("Hangar", b.Build("GarageHangar"), nullptr, parent);
}

// Three discs, each narrower than the one below, so that a coloured rim stays visible round the
// middle plate.
GameObject* Turntable(Transform* parent) {
    MeshBuilder b;
    b.color = Color::FromHex(0x5B6675);
    b.AddCylinder({0, kTurntableTop * 0.5f, 0}, 9.5f, 9.2f, kTurntableTop, 48);
    b.color = Color::FromHex(0xDFAC24);
    // Rests on the base and ends at 0.36, just above the base's top at 0.35. Faces at the same
    // height would flicker against each other.
    b.AddCylinder({0, kTurntableTop + 0.005f, 0}, 9.0f, 9.0f, 0.01f, 48);
    b.color = Color::FromHex(0x6C7888);
    // Ends at 0.366, again slightly above the disc below and for the same reason.
    b.AddCylinder({0, kTurntableTop + 0.01f, 0}, 8.6f, 8.6f, 0.012f, 48);
    return art::MeshObject("Turntable", b.Build("GarageTurntable"), nullptr, parent);
}

// The object's name is the key to sharing: the first page built creates the stage, and the next
// one finds it by name and takes over its models and helpers. Renaming the object in one place
// only would give each page a hangar of its own.
Stage EnsureStage() {
    Stage s;
    // Centre of the turntable's top in world space: (0, 3000.35, 0).
    const Vector3 home = kStage + Vector3{0.f, kTurntableTop, 0.f};
    if (GameObject* existing = GameObject::Find("GarageStage")) {
        s.root = existing;
        s.container = existing->GetComponent<AeroplanesContainer>();
        s.swipe = existing->GetComponent<GarageSwipeRotation>();
        s.carousel = existing->GetComponent<GarageAnimationScript>();
        // The carousel holds the list of models, so a reused stage gets it back from there. The
        // homes are not stored on the stage; they are worked out again below with the formula used
        // at creation.
        if (s.carousel) s.models = s.carousel->models;
        if (s.container)
            for (size_t i = 0; i < s.models.size() && i < s.container->Aeroplanes.size(); ++i)
                s.homes.push_back(home + s.container->Aeroplanes[i].m_PlaneUIGarageTransform);
        return s;
    }
    GameObject* root = GameObject::Create("GarageStage");
    root->transform()->setPosition(kStage);
    s.root = root;
    auto* container = root->AddComponent<AeroplanesContainer>();
    s.container = container;
    HangarShell(root->transform());
    Turntable(root->transform());
    GameObject* modelsRoot = GameObject::Create("Models", root->transform());
    // A skin put in use in the shop paints the models on the turntable again.
    auto* skins = root->AddComponent<art::SkinnedModels>();
    for (size_t i = 0; i < container->Aeroplanes.size(); ++i) {
        const AeroplaneObject& a = container->Aeroplanes[i];
        GameObject* m = art::BuildAircraftModel(a, static_cast<int>(i), modelsRoot->transform());
        if (!m) continue;
        // The lambda keeps its own copies of the aircraft and the index, because it can run long
        // after this loop and its reference have ended.
        skins->Add(m, [a, i] { return art::BuildAircraftModel(a, static_cast<int>(i)); });
        m->setName("Garage " + a.Name);
        // home already contains the stage's position, so the model is placed in world space rather
        // than relative to its parent.
        m->transform()->SetPositionAndRotation(home + a.m_PlaneUIGarageTransform,
                                               Quaternion::Euler(a.m_PlaneUIGarageRotation));
        // Models wait hidden until the carousel or a screen switches them on.
        m->SetActive(false);
        s.models.emplace_back(m);
        s.homes.push_back(home + a.m_PlaneUIGarageTransform);
        container->Aeroplanes[i].UIObject = m;
    }
    GameObject* target = GameObject::Create("OrbitTarget", root->transform());
    auto* swipe = root->AddComponent<GarageSwipeRotation>();
    swipe->target = target->transform();
    swipe->setEnabled(false);  // only while a page holds the camera
    s.swipe = swipe;
    auto* carousel = root->AddComponent<GarageAnimationScript>();
    carousel->models = s.models;
    // The side places lie 17 units left and right of the stand and 12 deeper. With the carousel's
    // default offset of 24, the neighbours start at depth 36 and the chosen aircraft at depth 24.
    carousel->cyclePoints = {home + Vector3{-17.f, 0.f, 12.f}, home, home + Vector3{17.f, 0.f, 12.f}};
    s.carousel = carousel;
    return s;
}

Text* Caption(Transform* parent, const char* name, Vector2 anchor, Vector2 pos, Vector2 size,
              const std::string& text, int fontSize, Color colour, int alignment, bool bold = false) {
    return ui::LabelAt(name, parent, anchor, pos, size, text, fontSize, colour, alignment, bold);
}

void BuildTopBar(GarageScreen& s, Transform* root, const std::string& title) {
    // The listeners keep this plain pointer. The screen is a component of the page that holds the
    // buttons, so the two share a lifetime.
    GarageScreen* screen = &s;
    ui::MakeRoundButton("Back", root, TL, {50, -40}, 100, "<", col::Card(), [screen] { screen->Back(); });
    Caption(root, "Title", TL, {175, -34}, {1000, 70}, title, 52, Color::white(), ui::kLeft, true);
    s.subtitleText = Caption(root, "Subtitle", TL, {177, -98}, {1000, 40}, "", 28, col::Dim(), ui::kLeft);
    // The two chips sit 270 apart and are 250 wide, which leaves a gap of 20. A wider chip needs
    // its neighbour moved as well.
    Image* coins = ui::Card("CoinsChip", root, TR, {-330, -44}, {250, 80}, col::Card(), 40);
    s.coinsChip = RectTransform::Of(coins->gameObject());
    Caption(coins->transform(), "Glyph", ML, {14, 0}, {56, 56}, "●", 40, kCoinColour, ui::kCentre, true);
    s.coinsText = Caption(coins->transform(), "Value", ML, {78, 0}, {160, 60}, "0", 36, Color::white(), ui::kLeft, true);
    Image* gold = ui::Card("GoldChip", root, TR, {-60, -44}, {250, 80}, col::Card(), 40);
    s.goldChip = RectTransform::Of(gold->gameObject());
    Caption(gold->transform(), "Glyph", ML, {14, 0}, {56, 56}, "◆", 40, kGoldColour, ui::kCentre, true);
    s.goldText = Caption(gold->transform(), "Value", ML, {78, 0}, {160, 60}, "0", 36, Color::white(), ui::kLeft, true);
    s.topBarAnimText = Caption(root, "TopBarChange", TR, {-60, -132}, {520, 44}, "", 32, col::Bad(), ui::kRight, true);
    s.topBarAnimText->gameObject()->SetActive(false);
}

void BuildList(GarageScreen& s, Transform* root) {
    Image* panel = ui::Card("ListPanel", root, TL, {40, -160}, {kListWidth, 880}, col::Card(), 28);
    s.listPanel = RectTransform::Of(panel->gameObject());
    RectTransform* view = RectTransform::Create("Viewport", panel->transform());
    view->Stretch({16, 16}, {-16, -16});
    auto* viewImage = view->gameObject()->AddComponent<Image>();
    // Nearly transparent, but the image gives the viewport a surface for the pointer, so a drag
    // that begins between two buttons still scrolls the list.
    viewImage->color = Color{0, 0, 0, 0.01f};
    // Clips the buttons that are scrolled beyond the panel's edges.
    view->gameObject()->AddComponent<RectMask2D>();
    RectTransform* content = RectTransform::Create("Content", view->transform());
    // Anchors and pivot sit on the viewport's top edge, so the content grows downwards and a y of
    // 0 means the top of the list. GarageManager::OnEnable relies on this to scroll back up. The
    // height starts at 0.
    content->anchorMin = {0, 1};
    content->anchorMax = {1, 1};
    content->pivot = {0.5f, 1};
    content->anchoredPosition = {0, 0};
    content->sizeDelta = {0, 0};
    auto* scroll = view->gameObject()->AddComponent<ScrollRect>();
    scroll->content = content;
    scroll->horizontal = false;
    scroll->movementType = ScrollRect::MovementType::Clamped;
    s.m_Content = content;

    GarageScreen* screen = &s;
    const auto& planes = s.list();
    for (size_t p = 0; p < planes.size(); ++p) {
        // Captured by value, so each button reports its own index when pressed.
        const int position = static_cast<int>(p);
        // All buttons start at the same spot; they get their rows when the screen lays out its
        // list.
        Image* bg = ui::Card("Plane" + std::to_string(p), content->transform(), TC, {0, 0},
                             {kButtonWidth, kButtonHeight}, kButtonColour, 20);
        auto* button = bg->gameObject()->AddComponent<Button>();
        button->targetGraphic = bg;
        button->onClick.AddListener([screen, position] { screen->PlaneClick(position); });
        GarageScreen::PlaneButton b;
        b.button = button;
        b.rect = RectTransform::Of(bg->gameObject());
        // First child: the selection frame.
        RectTransform* frame = RectTransform::Create("Frame", bg->transform());
        frame->Stretch({0, 0}, {0, 0});
        Image* glow = frame->gameObject()->AddComponent<Image>();
        glow->sprite = Sprites::RoundedRect(20);
        glow->type = ImageType::Sliced;
        glow->color = Color::FromHex(0xDFAC24, 0.28f);
        // Off here and on the stripe, lock, tag and shade too, so the pointer meets the button's
        // own background and not its decoration.
        glow->raycastTarget = false;
        Image* stripe = ui::Card("Stripe", frame->transform(), ML, {0, 0}, {10, kButtonHeight - 16}, col::Accent(), 5);
        stripe->raycastTarget = false;
        frame->gameObject()->SetActive(false);
        b.frame = frame->gameObject();
        b.name = Caption(bg->transform(), "Name", TL, {26, -8}, {400, 44}, "", 32, Color::white(), ui::kLeft, true);
        b.type = Caption(bg->transform(), "Type", TL, {26, -50}, {400, 30}, "", 22, col::Dim(), ui::kLeft);
        b.state = Caption(bg->transform(), "State", BR, {-18, 10}, {190, 34}, "", 22, kCoinColour, ui::kRight, true);
        Image* lock = ui::Card("Lock", bg->transform(), BL, {160, 12}, {96, 32}, Color::FromHex(0x8A2A23, 0.95f), 16);
        lock->raycastTarget = false;
        Caption(lock->transform(), "Label", MC, {0, 0}, {96, 32}, Tr("未解锁", "LOCKED"), 16, Color::white(), ui::kCentre, true);
        b.lockIcon = lock->gameObject();
        Image* tag = ui::Card("Recommended", bg->transform(), BL, {26, 12}, {128, 32}, col::Accent(), 16);
        tag->raycastTarget = false;
        Caption(tag->transform(), "Label", MC, {0, 0}, {128, 32}, Tr("推荐", "RECOMMENDED"), 16,
                Color::FromHex(0x13233B), ui::kCentre, true);
        tag->gameObject()->SetActive(false);
        // One tag is added for each button, hidden or not, so a tag has the same index as its
        // button.
        s.recommendedTags.emplace_back(tag->gameObject());
        // Last, so that it dims everything under it: the mark of an aircraft this mission
        // does not take.
        RectTransform* shade = RectTransform::Create("Shade", bg->transform());
        shade->Stretch({0, 0}, {0, 0});
        Image* shadeImage = shade->gameObject()->AddComponent<Image>();
        shadeImage->sprite = Sprites::RoundedRect(20);
        shadeImage->type = ImageType::Sliced;
        shadeImage->color = Color::FromHex(0x07101D, 0.55f);
        shadeImage->raycastTarget = false;
        shade->gameObject()->SetActive(false);
        b.shade = shade->gameObject();
        // Stored once its references are set, since this is a copy. Its index equals the
        // aircraft's index in the list, and PlaneClick uses one number for both.
        s.buttons.push_back(b);
    }
}

void BuildStatistics(GarageScreen& s, Transform* root) {
    Image* card = ui::Card("Statistics", root, TR, {-40, -160}, {520, 650}, col::Card(), 28);
    s.statsPanel = RectTransform::Of(card->gameObject());
    Transform* t = card->transform();
    s.typeText = Caption(t, "Type", TL, {32, -26}, {460, 36}, "", 26, col::Accent(), ui::kLeft, true);
    s.nameText = Caption(t, "Name", TL, {32, -62}, {460, 64}, "", 48, Color::white(), ui::kLeft, true);
    s.descriptionText = Caption(t, "Description", TL, {32, -134}, {460, 96}, "", 22, col::Dim(), ui::kTopLeft);
    const std::string labels[4] = {Tr("发动机功率", "ENGINE POWER"), Tr("速度", "SPEED"), Tr("操控", "HANDLING"),
                                   Tr("制动", "BRAKING")};
    for (size_t i = 0; i < 4; ++i) {
        // Rows step down by 68: the labels sit at -250, -318, -386 and -454, each with its bar 34
        // lower.
        const float y = -250.f - static_cast<float>(i) * 68.f;
        Caption(t, "BarLabel", TL, {32, y}, {456, 30}, labels[i], 22, Color::white(), ui::kLeft, true);
        s.bars[i] = ui::Bar("Bar" + std::to_string(i), t, TL, {32, y - 34}, {456, 20}, col::Accent(), 0.f);
    }
    const std::string captions[3] = {Tr("座位", "SEATS"), Tr("重量", "WEIGHT"), Tr("燃油", "FUEL")};
    // Addresses of the screen's own fields, so that one loop can fill three differently named
    // references. Their order has to match the captions above.
    Ref<Text>* values[3] = {&s.seatsText, &s.weightText, &s.fuelText};
    for (size_t i = 0; i < 3; ++i) {
        // Chips 144 wide at steps of 156 start at 32, 188 and 344, with gaps of 12. The last one
        // ends at 488, leaving the same margin of 32 in the 520 wide card.
        const float x = 32.f + static_cast<float>(i) * 156.f;
        Image* chip = ui::Card("Fact" + std::to_string(i), t, BL, {x, 28}, {144, 96}, Color{1, 1, 1, 0.08f}, 16);
        Caption(chip->transform(), "Caption", TC, {0, -10}, {140, 30}, captions[i], 20, col::Dim(), ui::kCentre);
        *values[i] = Caption(chip->transform(), "Value", BC, {0, 10}, {140, 44}, "", 28, Color::white(), ui::kCentre, true);
    }
}

// The price label goes back through the reference parameter and starts empty, because the price
// depends on the aircraft selected later.
Button* PriceButton(Transform* parent, const char* name, Vector2 pos, const std::string& caption, const char* glyph,
                    Color glyphColour, Ref<Text>& price, std::function<void()> onClick) {
    Image* bg = ui::Card(name, parent, BC, pos, {360, 112}, Color::FromHex(0x2B3E5C), 28);
    auto* b = bg->gameObject()->AddComponent<Button>();
    b->targetGraphic = bg;
    b->onClick.AddListener(std::move(onClick));
    Caption(bg->transform(), "Caption", TC, {0, -8}, {340, 32}, caption, 22, col::Dim(), ui::kCentre, true);
    Caption(bg->transform(), "Glyph", BC, {-90, 10}, {50, 56}, glyph, 36, glyphColour, ui::kCentre, true);
    price = Caption(bg->transform(), "Price", BC, {30, 10}, {220, 56}, "", 40, Color::white(), ui::kCentre, true);
    return b;
}

// The start button, lock panel and owned badge overlap in one area, and the screen chooses which
// of them shows. Without withStart, m_StartButton stays unset, so code that uses it has to check
// it first, as GarageManager::Update does.
void BuildBottom(GarageScreen& s, Transform* root, bool withStart, const std::string& notHere) {
    RectTransform* bottom = ui::Node("BottomPanels", root, BC, {0, 36}, {800, 220});
    s.BottomPanels = bottom;
    GarageScreen* screen = &s;
    // Created before the button and the panels, so the glow lies behind them.
    RectTransform* shine = ui::Node("Shine", bottom->transform(), BC, {0, -20}, {640, 200});
    auto* shineImage = shine->gameObject()->AddComponent<Image>();
    shineImage->sprite = Sprites::Circle(128);
    shineImage->color = Color::FromHex(0xFFC83D, 0.22f);
    shineImage->raycastTarget = false;
    s.m_Shine = shine->gameObject();
    if (withStart) {
        // Next is reached through PlaneManager, while this function knows just the base screen. On
        // another kind of screen the cast gives null and the press does nothing.
        auto* plane = dynamic_cast<PlaneManager*>(screen);
        Button* start = ui::MakeButton("Start", bottom->transform(), BC, {0, 30}, {500, 132}, Tr("开始", "START"),
                                       col::Accent(), [plane] { if (plane) plane->Next(); }, 58);
        s.m_StartButton = start->gameObject();
    }
    Image* lock = ui::Card("LockPanel", bottom->transform(), BC, {0, 0}, {800, 210}, col::CardSolid(), 28);
    Caption(lock->transform(), "Title", TC, {0, -12}, {760, 44}, Tr("未解锁 · 购买这架飞机", "LOCKED · BUY THIS AIRCRAFT"), 28,
            Color::white(), ui::kCentre, true);
    PriceButton(lock->transform(), "Coins", {-190, 22}, Tr("用金币购买", "BUY WITH COINS"), "●", kCoinColour,
                s.coinPriceText, [screen] { screen->Buy("Coins"); });
    PriceButton(lock->transform(), "Gold", {190, 22}, Tr("用钻石购买", "BUY WITH GOLD"), "◆", kGoldColour,
                s.goldPriceText, [screen] { screen->Buy("Gold"); });
    // Whether this panel is active is more than looks: GarageManager::Primary buys while it shows.
    // It has to start off, before any aircraft is selected.
    lock->gameObject()->SetActive(false);
    s.m_LockMode = lock->gameObject();
    Image* badge = ui::Card("Owned", bottom->transform(), BC, {0, 40}, {620, 90}, col::Card(), 45);
    Caption(badge->transform(), "Label", MC, {0, 0}, {600, 80}, notHere, 32, Color::white(), ui::kCentre, true);
    badge->raycastTarget = false;
    badge->gameObject()->SetActive(false);
    s.ownedBadge = badge->gameObject();
}

void BuildTouchArea(GarageScreen& s, Transform* root) {
    // Behind every card and button: a drag anywhere over the hangar turns the aircraft.
    RectTransform* area = ui::Fill("TouchArea", root);
    // The first sibling is drawn first and hit last, so cards and buttons get the pointer before
    // this area does.
    area->transform()->SetSiblingIndex(0);
    auto* img = area->gameObject()->AddComponent<Image>();
    img->color = Color{0, 0, 0, 0.01f};
    auto* trigger = area->gameObject()->AddComponent<EventTrigger>();
    // The listener holds a checked reference to the swipe component; once that is gone, a drag
    // does nothing.
    Ref<GarageSwipeRotation> swipe = s.m_SwipeRotation;
    trigger->onDrag.AddListener([swipe](PointerEventData& e) {
        // The flag tells Drag whether the movement comes from a finger on the screen or from a
        // mouse.
        if (GarageSwipeRotation* r = swipe.get()) r->Drag(e.delta, Input::touchCount() > 0);
    });
}

void BuildPrompt(GarageScreen& s, Transform* root) {
    // The overlay fills the page and its image still takes the pointer, so the buttons beneath
    // cannot be pressed while the prompt is open.
    RectTransform* overlay = ui::Fill("LowMoneyPrompt", root);
    auto* dim = overlay->gameObject()->AddComponent<Image>();
    dim->color = Color::FromHex(0x050A12, 0.6f);
    Image* card = ui::Card("Card", overlay->transform(), MC, {0, 0}, {760, 400}, col::CardSolid(), 32);
    s.lowMoneyText = Caption(card->transform(), "Text", TC, {0, -48}, {700, 64}, "", 46, col::Bad(), ui::kCentre, true);
    Caption(card->transform(), "Hint", TC, {0, -124}, {700, 80},
            Tr("完成任务可以赚取更多金币和钻石。", "Fly missions to earn more coins and gold."), 28, col::Dim(), ui::kCentre);
    GarageScreen* screen = &s;
    ui::MakeButton("Close", card->transform(), BC, {-170, 40}, {300, 100}, Tr("好的", "OK"), col::Accent(),
                   [screen] { screen->ClosePrompt(); }, 38);
    // Short of coins on the plane page: the rewarded-video offer of coins is one press away.
    Button* more = ui::MakeButton("GetCoins", card->transform(), BC, {170, 40}, {300, 100}, Tr("获取金币", "GET COINS"),
                                  col::Sky(), [screen] { screen->OfferCoins(); }, 34);
    more->gameObject()->SetActive(false);
    s.getCoinsButton = more->gameObject();
    overlay->gameObject()->SetActive(false);
    s.lowMoneyPrompt = overlay->gameObject();
}

void BuildKeysHint(GarageScreen& s, Transform* root, const std::string& text) {
    // Under the statistics, clear of the list and of the buttons, on a dark card that keeps it
    // readable over the hangar floor.
    Image* card = ui::Card("KeysHint", root, {1, 0}, {-40, 40}, {520, 110}, Color::FromHex(0x07101D, 0.6f), 18);
    // Lets a drag that starts on the hint pass through to the touch area behind it.
    card->raycastTarget = false;
    Text* t = Caption(card->transform(), "Text", MC, {0, 0}, {490, 96}, text, 20, Color{1, 1, 1, 0.78f}, ui::kCentre);
    t->alignment = TextAnchor::MiddleCenter;
    s.keysHint = RectTransform::Of(card->gameObject());
}

// Builds either page. Screen is the component to add, and planeSelection has to agree with it,
// since it switches on the mission filter, the start button and the matching texts. A missing page
// root yields null and leaves the scene as it was.
template <class Screen>
Screen* BuildScreen(GameObject* pageRoot, GaragePageHooks hooks, bool planeSelection) {
    if (!pageRoot) return nullptr;
    const bool wasActive = pageRoot->activeSelf();
    // Built asleep: the screen wakes with its page.
    pageRoot->SetActive(false);
    Stage stage = EnsureStage();
    RectTransform::Of(pageRoot);
    Transform* root = pageRoot->transform();
    if (planeSelection) {
        auto* filter = pageRoot->AddComponent<GaragePlaneManagement>();
        // Points at the container's own list rather than a copy, so the filter sees current lock
        // states. The pointer holds as long as the stage does.
        filter->aeroplanes = stage.container ? &stage.container->Aeroplanes : nullptr;
    }
    auto* s = pageRoot->AddComponent<Screen>();
    // These fields come before the Build calls: BuildList asks the screen for its aircraft, and
    // BuildTouchArea copies the swipe reference.
    s->aeroplanesContainer = stage.container;
    // The vector is copied but its references are not new models: both pages show and hide the
    // same objects.
    s->models = stage.models;
    s->modelHomes = stage.homes;
    s->m_SwipeRotation = stage.swipe;
    s->carousel = stage.carousel;
    s->onBack = std::move(hooks.back);
    s->onStart = std::move(hooks.start);
    // The calls run from back to front: the touch area first, the prompt last so that it covers
    // all the other widgets.
    BuildTouchArea(*s, root);
    BuildTopBar(*s, root, planeSelection ? Tr("选择飞机", "CHOOSE YOUR AIRCRAFT") : Tr("机库", "GARAGE"));
    BuildList(*s, root);
    BuildStatistics(*s, root);
    BuildBottom(*s, root, planeSelection,
                planeSelection ? Tr("这个任务不能用这架飞机", "This mission needs another aircraft")
                               : Tr("已在你的机库中", "In your hangar"));
    BuildKeysHint(*s, root, planeSelection
                            ? Tr("上/下 选择飞机 · 左/右或拖动 旋转\n回车 开始或用金币购买 · G 用钻石购买 · Esc 返回",
                                 "Up/Down choose · Left/Right or drag to turn\nEnter start or buy with coins · G gold · Esc back")
                            : Tr("上/下 选择飞机 · 左/右或拖动 旋转\n回车 用金币购买 · G 用钻石购买 · Esc 返回",
                                 "Up/Down choose · Left/Right or drag to turn\nEnter buy with coins · G buy with gold · Esc back"));
    BuildPrompt(*s, root);
    // A page that was asleep stays so and wakes when it is opened; one that was showing wakes
    // here, fully built.
    if (wasActive) pageRoot->SetActive(true);
    return s;
}

}  // namespace

// The true flag belongs with PlaneManager, the type that the start button's listener casts to.
void BuildPlaneSelectPage(Scene&, GameObject* pageRoot, GaragePageHooks hooks) {
    BuildScreen<PlaneManager>(pageRoot, std::move(hooks), true);
}

// With no mission there is nothing to filter or start, so this page gets neither the filter
// component nor a start button.
void BuildGaragePage(Scene&, GameObject* pageRoot, GaragePageHooks hooks) {
    BuildScreen<GarageManager>(pageRoot, std::move(hooks), false);
}

}  // namespace contrail
