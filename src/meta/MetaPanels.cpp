/*
 * Pays and shows prizes for the reward pop-ups, and builds those pop-ups in code as prefab
 * templates. RegisterMetaPanels puts the templates under their "UI/" names; each one adds its
 * panel component to the root, draws a card and stores the buttons and labels in the component's
 * fields. Most buttons are made without a handler, since the panels work from these fields. Pay
 * changes the wallet and raises the signals, while ShowPrize only displays, so a caller that wants
 * both must call both.
 */
#include "meta/MetaPanels.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/ui/UI.h"
#include "meta/GetCoinsPanel.h"
#include "meta/GirdPanel.h"
#include "meta/ShortTaskManager.h"
#include "meta/SignPanel.h"
#include "meta/TurnPanel.h"
#include "meta/goLuckyDraw.h"
#include "panels/BasePanel.h"
#include "panels/BrawnPanel.h"
#include "panels/FitToCanvas.h"
#include "panels/TipsPanel.h"
#include "panels/UIManager.h"
#include "panels/UiKit.h"
#include "panels/WalletSignals.h"
#include "progress/BrawnManager.h"

namespace contrail {

using namespace engine;
using ui::Tr;
namespace col = ui::colours;

namespace meta {

// Amounts of zero or less are ignored without a signal. Every type other than stamina is paid as
// coins. The signal comes after the payment, so listeners read the new balance.
void Pay(const Prize& prize) {
    if (prize.amount <= 0) return;
    if (prize.type == kPrizeStamina) {
        BrawnManager::Instance().AddBrawns(prize.amount);
        StaminaChanged();
    } else {
        BrawnManager::Instance().AddCoins(prize.amount);
        CoinsChanged();
    }
}

// Pays nothing itself: the prize must already be in the wallet. The collected callback may be
// empty, and it goes to the pop-up or, failing that, runs at once.
void ShowPrize(const Prize& prize, std::function<void()> collected) {
    TipsPanel* tips = UIManager::Instance().ShowPanel<TipsPanel>();
    if (!tips) {
        // Without the pop-up the prize is still the player's; carry on as if collected.
        if (collected) collected();
        return;
    }
    tips->UpdateContext(prize.type, prize.amount, std::move(collected));
}

void CoinsChanged() { wallet::CoinsChanged().Raise(); }

// Two kinds of listener are told: the single hook of BrawnPanel, which may be unset, and the
// wallet's own signal.
void StaminaChanged() {
    if (BrawnPanel::onStaminaChanged) BrawnPanel::onStaminaChanged();
    wallet::StaminaChanged().Raise();
}

// Tells a panel whether another one lies over it, so that only the top one answers the keys. With
// the grid and then a prize pop-up on the canvas, the grid gets true and the pop-up false. Once
// the pop-up is closing it no longer counts, and the grid gets false again.
bool PopUpAbove(const BasePanel* panel) {
    if (!panel) return false;
    Transform* canvas = UIManager::Instance().canvasTrans();
    if (!canvas) return false;
    // Runs from the last child to the first, because later children are drawn on top. The test
    // lowers i before the body uses it, so an empty canvas ends the loop at once.
    for (int i = canvas->childCount(); i-- > 0;) {
        GameObject* go = canvas->GetChild(i)->gameObject();
        if (!go->activeSelf()) continue;
        auto* p = go->GetComponent<BasePanel>();
        if (!p || p->isClosing()) continue;
        // The first open panel found is the top one and settles the answer; those below it are not
        // looked at.
        return p != panel;
    }
    return false;
}

}  // namespace meta

namespace {

// Anchor points as fractions of the parent, with y = 1 at the top. Offsets from TR are therefore
// negative to move inwards, as in CloseButton.
constexpr Vector2 TL{0, 1}, TC{0.5f, 1}, TR{1, 1}, MC{0.5f, 0.5f}, BC{0.5f, 0}, ML{0, 0.5f};
const Color kButtonDark = Color::FromHex(0x2B3E5C);
const Color kCoin = Color::FromHex(0xFFC83D);

void Backdrop(GameObject& root) {
    RectTransform::Of(&root)->Stretch();
    // The alpha of 0.6 lets the page behind show through darkened.
    ui::Rect(root.transform(), Color{0.02f, 0.04f, 0.08f, 0.6f});
}

/// The pop-up's card, centred, inside the content that the opening and closing animations
/// move; on an upright screen the card shrinks to fit across.
Image* ModalCard(GameObject& root, Vector2 size) {
    // Everything a template draws should hang from the returned card, so that it moves with the
    // content and shrinks with the card.
    RectTransform* content = ui::Fill("Content", root.transform());
    Image* card = ui::Card("Card", content->transform(), MC, {0, 0}, size, col::CardSolid(), 40);
    card->gameObject()->AddComponent<FitToCanvas>();
    return card;
}

Button* CloseButton(Transform* card) {
    // The handler is null here: GetCoinsPanel and GirdPanel, for instance, add their own listeners
    // in Init.
    return ui::MakeRoundButton("Close", card, TR, {-50, -50}, 70, "✕", kButtonDark, nullptr);
}

/// Keeps a wallet chip up to date, whatever paid into the wallet (a prize, the coin offer
/// opened over this pop-up).
class WalletChipText : public Behaviour {
public:
    void Update() override {
        if (auto* t = GetComponent<Text>()) {
            const std::string coins = std::to_string(BrawnManager::Instance().Coins());
            // The wallet is read every frame, but the text is assigned only when the number
            // differs, so an idle chip leaves its label alone.
            if (t->text != coins) t->text = coins;
        }
    }
};

/// The wallet's chip at the top left of a card.
Text* WalletChip(Transform* card) {
    Image* chip = ui::Card("Wallet", card, TL, {40, -40}, {260, 64}, Color{1, 1, 1, 0.08f}, 32);
    ui::LabelAt("Coin", chip->transform(), ML, {14, 0}, {50, 50}, "●", 40, kCoin, ui::kCentre, true);
    Text* t = ui::LabelAt("Coins", chip->transform(), ML, {74, 0}, {176, 50}, "0", 32, Color::white(),
                          ui::kLeft, true);
    // It must sit on the same object as the label, since it looks for the Text there. The "0"
    // above lasts only until its first update.
    t->gameObject()->AddComponent<WalletChipText>();
    return t;
}

/// A prize's picture and amount: the coin or the heart, and "+N".
void PrizeFace(Transform* parent, const meta::Prize& p, float size) {
    // All measures are shares of size, so one function serves the wheel's boxes and the grid's
    // cells. At 230 the icon sits 32.2 above the middle in type of size 96, and the amount 59.8
    // below it in size 46.
    const bool stamina = p.type == meta::kPrizeStamina;
    ui::LabelAt("Icon", parent, MC, {0, size * 0.14f}, {size, size * 0.6f}, stamina ? "♥" : "●",
                static_cast<int>(size * 0.42f), stamina ? col::Good() : kCoin, ui::kCentre, true);
    ui::LabelAt("Amount", parent, MC, {0, -size * 0.26f}, {size, size * 0.3f},
                "+" + std::to_string(p.amount), static_cast<int>(size * 0.2f), Color::white(),
                ui::kCentre, true);
}

/// A padlock drawn from two shapes: the shackle ring and the body.
void Padlock(Transform* parent, Vector2 pos, float size, Color c) {
    RectTransform* rt = ui::Node("Padlock", parent, BC, pos, {size, size});
    // The shackle takes 0.7 of the height from the top and the body 0.58 from the bottom. They
    // overlap by 0.28, about 15 at size 54, and the body, made second, covers the lower part of
    // the ring.
    RectTransform* shackle = ui::Node("Shackle", rt->transform(), TC, {0, 0}, {size * 0.62f, size * 0.7f});
    auto* ring = shackle->gameObject()->AddComponent<Image>();
    ring->sprite = Sprites::Ring(128, 22);
    ring->color = c;
    // Neither shape takes clicks, so a press on the padlock is not caught by it.
    ring->raycastTarget = false;
    Image* body = ui::Card("Body", rt->transform(), BC, {0, 0}, {size * 0.86f, size * 0.58f}, c, 10);
    body->raycastTarget = false;
}

// ---- daily tasks -------------------------------------------------------------------------------

GameObject* TaskRow(Transform* parent) {
    // The numbers in the comments below count children in the order they are made: badge 0 and
    // background 1 in the row, then description 0, progress 1, claimed 2 and ready 3 in the
    // background. Moving a line changes these positions.
    RectTransform* row = ui::Node("Objective", parent, TL, {0, 0}, {1020, 104}, {0.f, 0.5f});
    row->anchorMin = row->anchorMax = {0, 1};
    // 0: the number badge with its text.
    Image* badge = ui::Card("Badge", row->transform(), ML, {6, 0}, {80, 80}, col::Accent(), 40);
    ui::LabelAt("Number", badge->transform(), MC, {0, 0}, {80, 80}, "1.", 30, Color::white(), ui::kCentre, true);
    // 1: the background (the row's button) with the description, the progress and the mark.
    Image* bg = ui::Card("Background", row->transform(), ML, {100, 0}, {935, 92}, col::Card(), 22);
    // With the pivot in the middle of the left edge, the background starts 100 from the row's left
    // and any change of width goes to the right, clear of the badge.
    RectTransform::Of(bg->gameObject())->pivot = {0, 0.5f};
    RectTransform::Of(bg->gameObject())->anchoredPosition = {100, 0};
    auto* b = bg->gameObject()->AddComponent<Button>();
    b->targetGraphic = bg;
    ui::LabelAt("Description", bg->transform(), ML, {28, 0}, {600, 80}, "", 30, Color::white(), ui::kLeft, true);
    // The ready label below has this same place and size, so only one of the two should be visible
    // at a time; ready and the claimed mark start hidden.
    ui::LabelAt("Progress", bg->transform(), {1, 0.5f}, {-96, 0}, {300, 80}, "", 28, col::Dim(), ui::kRight, true);
    ui::LabelAt("Claimed", bg->transform(), {1, 0.5f}, {-14, 0}, {80, 80}, "✓", 52, col::Good(), ui::kCentre, true)
        ->gameObject()
        ->SetActive(false);
    // 3: a complete task without a count of its own says it is ready to claim.
    ui::LabelAt("Ready", bg->transform(), {1, 0.5f}, {-96, 0}, {300, 80}, Tr("可领取", "READY"), 28, col::Good(),
                ui::kRight, true)
        ->gameObject()
        ->SetActive(false);
    return row->gameObject();
}

// The panel receives a function that makes rows instead of finished rows, so the number of tasks
// is not fixed here.
void ShortTaskTemplate(GameObject& root) {
    Backdrop(root);
    auto* panel = root.AddComponent<ShortTaskManager>();
    Image* card = ModalCard(root, {1480, 960});
    Transform* c = card->transform();
    ui::LabelAt("Title", c, TC, {0, -50}, {900, 70}, Tr("每日任务", "DAILY MISSIONS"), 50, col::Accent(), ui::kCentre, true);
    panel->coins = WalletChip(c);
    panel->closeBtn = CloseButton(c);
    RectTransform* view = ui::Node("List", c, TL, {50, -130}, {1060, 680});
    // Clips the rows to the list's window; without it, scrolled rows would be drawn over the title
    // and the card's edge.
    view->gameObject()->AddComponent<RectMask2D>();
    auto* scroll = view->gameObject()->AddComponent<ScrollRect>();
    scroll->horizontal = false;
    scroll->movementType = ScrollRect::MovementType::Clamped;
    RectTransform* content = RectTransform::Create("ListContent", view->transform());
    // The content spans the width of the window and hangs from its top edge. Its height starts at
    // 0, and with the pivot at the top any added height extends downwards, leaving the first row
    // in place.
    content->anchorMin = {0, 1};
    content->anchorMax = {1, 1};
    content->pivot = {0.5f, 1};
    content->anchoredPosition = {0, 0};
    content->sizeDelta = {0, 0};
    scroll->content = content;
    panel->content = content;
    // Rows are 104 high, so a pitch of 110 leaves a gap of 6. The window of 680 holds six whole
    // rows, 660 in all.
    panel->rowHeight = 110.f;
    panel->temp = [](Transform* parent) { return TaskRow(parent); };
    panel->selectButtonColor = Color::FromHex(0xFFFFFF, 0.18f);
    panel->unSelectButtonColor = Color::FromHex(0xFFFFFF, 0.06f);
    // The 500 here and on the claim button is plain text. No amount is passed to the panel, so a
    // changed reward means changing both labels too.
    ui::LabelAt("Reward", c, {1, 0.5f}, {-170, 120}, {300, 120},
                Tr("完成任务\n领取 500 金币", "Finish a task\nto claim 500 coins"), 30, col::Dim(), ui::kCentre);
    ui::LabelAt("RewardCoin", c, {1, 0.5f}, {-170, 10}, {200, 100}, "●", 90, kCoin, ui::kCentre, true);
    panel->_claimButton = ui::MakeButton("Claim", c, {1, 0.5f}, {-170, -130}, {300, 100},
                                         Tr("领取 500", "CLAIM 500"), col::Accent(), nullptr, 36);
    ui::LabelAt("Keys", c, BC, {0, 40}, {1300, 40},
                Tr("↑↓ 选择任务 · 回车领取 · Esc 关闭", "↑↓ choose a task · Return claims · Esc closes"), 24,
                col::Dim(), ui::kCentre);
}

// ---- sign-in -----------------------------------------------------------------------------------

void SignTemplate(GameObject& root) {
    Backdrop(root);
    auto* panel = root.AddComponent<SignPanel>();
    Image* card = ModalCard(root, {1560, 760});
    Transform* c = card->transform();
    ui::LabelAt("Title", c, TC, {0, -56}, {900, 70}, Tr("七日签到", "DAILY SIGN-IN"), 50, col::Accent(), ui::kCentre, true);
    panel->closeBtn = CloseButton(c);
    constexpr float kW = 190.f, kGap = 18.f;
    for (int d = 0; d < 7; ++d) {
        const bool last = d == 6;
        // Day 4 stands in the middle: with a pitch of 208, day 1 is at -624 and day 7 at 624. The
        // seven tiles take 1438 of the card's 1560.
        const float x = (static_cast<float>(d) - 3.f) * (kW + kGap);
        Image* tile = ui::Card("Day" + std::to_string(d + 1), c, MC, {x, 20}, {kW, 360},
                               last ? Color::FromHex(0x4A3A12) : Color{1, 1, 1, 0.08f}, 26);
        auto* b = tile->gameObject()->AddComponent<Button>();
        b->targetGraphic = tile;
        Transform* t = tile->transform();
        // The parts of a tile are made in the order numbered below, and a new part in between
        // would move the later ones. The seventh day differs only in its gold tile and larger
        // coin.
        const std::string day = std::to_string(d + 1);
        // 0-2: the day, the coin and the amount.
        ui::LabelAt("Day", t, TC, {0, -36}, {kW, 50}, Tr(("第" + day + "天").c_str(), ("DAY " + day).c_str()),
                    28, Color::white(), ui::kCentre, true);
        ui::LabelAt("Coin", t, MC, {0, 30}, {kW, 120}, "●", last ? 110 : 84, kCoin, ui::kCentre, true);
        // The amount comes from the panel's own table, so a change there reaches the label without
        // an edit here.
        ui::LabelAt("Amount", t, MC, {0, -62}, {kW, 50}, std::to_string(SignPanel::kDayCoins[static_cast<size_t>(d)]),
                    34, Color::white(), ui::kCentre, true);
        // 3: the lock over a day still to come.
        Image* lock = ui::Card("Lock", t, MC, {0, 0}, {kW, 360}, Color{0.02f, 0.04f, 0.08f, 0.55f}, 26);
        // Lock and signed mark cover the whole tile, and the tile is the button. If they, or the
        // two small marks, took clicks, the presses would stop at them.
        lock->raycastTarget = false;
        Padlock(lock->transform(), {0, 40}, 54, col::Dim());
        // 4: today's sign mark.
        Image* sign = ui::Card("Sign", t, BC, {0, 40}, {150, 56}, col::Accent(), 28);
        sign->raycastTarget = false;
        ui::LabelAt("Label", sign->transform(), MC, {0, 0}, {150, 56}, Tr("签到", "SIGN IN"), 26,
                    Color::FromHex(0x13233B), ui::kCentre, true);
        // 5: the signed mark.
        Image* done = ui::Card("Signed", t, MC, {0, 0}, {kW, 360}, Color{0.02f, 0.10f, 0.04f, 0.55f}, 26);
        done->raycastTarget = false;
        ui::LabelAt("Tick", done->transform(), MC, {0, 0}, {kW, 140}, "✓", 120, col::Good(), ui::kCentre, true);
        // 6: a missed day, made up by a video.
        Image* makeUp = ui::Card("MakeUp", t, BC, {0, 40}, {160, 56}, kButtonDark, 28);
        makeUp->raycastTarget = false;
        ui::LabelAt("Label", makeUp->transform(), MC, {0, 0}, {160, 56}, Tr("▶ 补签", "▶ MAKE UP"), 24,
                    Color::white(), ui::kCentre, true);
        // Added in day order, so index 0 is day 1 and index 6 is day 7.
        panel->checkInButtons.push_back(b);
    }
    panel->doubleBtn = ui::MakeButton("Double", c, BC, {0, 70}, {520, 96},
                                      Tr("▶ 看视频 双倍签到", "▶ WATCH A VIDEO: SIGN IN x2"), kButtonDark, nullptr, 32);
}

// ---- lucky wheel -------------------------------------------------------------------------------

void TurnTemplate(GameObject& root) {
    Backdrop(root);
    auto* panel = root.AddComponent<TurnPanel>();
    Image* card = ModalCard(root, {1180, 980});
    Transform* c = card->transform();
    // The wheel is a second component on the same root. It holds the boxes and the buttons, the
    // close button included, while the panel only keeps a pointer to it.
    auto* wheel = root.AddComponent<goLuckyDraw>();
    panel->wheel = wheel;
    ui::LabelAt("Title", c, TC, {0, -52}, {900, 70}, Tr("幸运转盘", "LUCKY DRAW"), 50, col::Accent(), ui::kCentre, true);
    // The returned label is not needed, as the chip keeps itself up to date.
    WalletChip(c);
    wheel->closeBtn = CloseButton(c);
    // The eight boxes round a 3x3 board, clockwise from the top left; the centre holds the
    // wheel's buttons.
    RectTransform* board = ui::Node("Board", c, MC, {0, -20}, {720, 720});
    constexpr float kCell = 230.f, kStep = 240.f;
    // Each pair is a column and a row, with rows counted from the top.
    const int ring[8][2] = {{0, 0}, {1, 0}, {2, 0}, {2, 1}, {2, 2}, {1, 2}, {0, 2}, {0, 1}};
    for (int i = 0; i < 8; ++i) {
        // Columns and rows become offsets from the centre, with the row turned round because y
        // grows upwards. Box 0 lands at (-240, 240), box 3 at (240, 0) and box 7 at (-240, 0). The
        // pitch of 240 leaves 10 between boxes.
        const Vector2 at{(static_cast<float>(ring[i][0]) - 1.f) * kStep, (1.f - static_cast<float>(ring[i][1])) * kStep};
        Image* box = ui::Card("Box" + std::to_string(i), board->transform(), MC, at, {kCell, kCell},
                              Color{1, 1, 1, 0.08f}, 26);
        box->raycastTarget = false;
        PrizeFace(box->transform(), goLuckyDraw::kBoxes[static_cast<size_t>(i)].prize, kCell);
        // Must stay in the order of kBoxes, so that the box at an index shows the prize at that
        // index.
        wheel->boxList.push_back(RectTransform::Of(box->gameObject()));
    }
    // The frame is 16 larger than a box, so it stands out by 8 on every side.
    Image* chosen = ui::Card("Chosen", board->transform(), MC, {0, 0}, {kCell + 16, kCell + 16}, col::Good(), 30);
    chosen->sprite = Sprites::Ring(128, 10);
    // Simple draws the ring sprite whole at the frame's size, instead of cutting it into corners
    // and edges as a sliced image would.
    chosen->type = ImageType::Simple;
    chosen->raycastTarget = false;
    wheel->chooseBox = RectTransform::Of(chosen->gameObject());
    // Both markers start in the centre, where the buttons are. The buttons are made after them and
    // so are drawn on top, and as the markers take no clicks they block nothing while they move.
    Image* light = ui::Card("Highlight", board->transform(), MC, {0, 0}, {kCell, kCell}, Color::FromHex(0xFFC83D, 0.45f), 26);
    light->raycastTarget = false;
    wheel->transparentBox = RectTransform::Of(light->gameObject());
    wheel->button = ui::MakeButton("Draw", board->transform(), MC, {0, 40}, {220, 90},
                                   Tr("200 金币", "200 ●"), col::Accent(), nullptr, 32);
    wheel->adDrawBtn = ui::MakeButton("VideoDraw", board->transform(), MC, {0, -60}, {220, 80},
                                      Tr("▶ 三次", "▶ 3 TURNS"), kButtonDark, nullptr, 28);
}

// ---- lucky grid --------------------------------------------------------------------------------

void GirdTemplate(GameObject& root) {
    Backdrop(root);
    auto* panel = root.AddComponent<GirdPanel>();
    Image* card = ModalCard(root, {1100, 1000});
    Transform* c = card->transform();
    ui::LabelAt("Title", c, TC, {0, -52}, {900, 70}, Tr("幸运九宫格", "LUCKY GRID"), 50, col::Accent(), ui::kCentre, true);
    WalletChip(c);
    panel->closeBtn = CloseButton(c);
    RectTransform* board = ui::Node("Board", c, MC, {0, 10}, {690, 690});
    constexpr float kCell = 210.f, kStep = 228.f;
    for (int id = 0; id < GirdPanel::kCells; ++id) {
        // Cells are numbered row by row from the top left: id 0 is at (-228, 228), and id 5,
        // column 2 of row 1, at (228, 0). The pitch of 228 leaves 18 between cells.
        const Vector2 at{(static_cast<float>(id % 3) - 1.f) * kStep, (1.f - static_cast<float>(id / 3)) * kStep};
        Image* cell = ui::Card("Cell" + std::to_string(id), board->transform(), MC, at, {kCell, kCell},
                               Color{1, 1, 1, 0.08f}, 26);
        cell->raycastTarget = false;
        // Icon and amount share one node, so the panel can scale the whole prize through a single
        // transform.
        RectTransform* face = ui::Node("Prize", cell->transform(), MC, {0, 0}, {kCell, kCell});
        PrizeFace(face->transform(), GirdPanel::kPrizes[static_cast<size_t>(id)], kCell);
        panel->imgs.push_back(face);
        // Made after the prize, so it is drawn over it and hides it until the panel switches the
        // cover off.
        Image* cover = ui::Card("Cover", cell->transform(), MC, {0, 0}, {kCell, kCell}, Color::FromHex(0x2B5A8C), 26);
        cover->raycastTarget = false;
        ui::LabelAt("Mark", cover->transform(), MC, {0, 0}, {kCell, kCell}, "?", 110, Color{1, 1, 1, 0.7f}, ui::kCentre, true);
        // Covers and prizes are added in id order because GirdPanel uses the cell id as the index
        // into both lists.
        panel->Items.push_back(cover->gameObject());
    }
    // Free and video buttons have the same place and size; ShowButtons keeps one of them active,
    // so they look like one button that changes.
    panel->freeBtn = ui::MakeButton("FreeDraw", c, BC, {0, 70}, {440, 96}, Tr("免费抽奖", "FREE DRAW"),
                                    col::Accent(), nullptr, 36);
    panel->openBtn = ui::MakeButton("VideoDraw", c, BC, {0, 70}, {440, 96}, Tr("▶ 看视频抽奖", "▶ DRAW FOR A VIDEO"),
                                    kButtonDark, nullptr, 32);
}

// ---- coin offer --------------------------------------------------------------------------------

void GetCoinsTemplate(GameObject& root) {
    Backdrop(root);
    auto* panel = root.AddComponent<GetCoinsPanel>();
    Image* card = ModalCard(root, {760, 620});
    Transform* c = card->transform();
    ui::LabelAt("Title", c, TC, {0, -44}, {680, 70}, Tr("免费金币", "FREE COINS"), 48, col::Accent(), ui::kCentre, true);
    ui::LabelAt("Icon", c, MC, {0, 90}, {200, 160}, "●", 140, kCoin, ui::kCentre, true);
    // Shows "0" only until Init writes the balance. This card has no wallet chip, so the panel
    // redraws the number itself after paying.
    panel->coinsText = ui::LabelAt("Coins", c, MC, {0, -20}, {400, 60}, "0", 44, Color::white(), ui::kCentre, true);
    // The amount is written out here, on the button and in the panel's success message, while
    // kReward is what gets paid. All four have to change together.
    ui::LabelAt("Offer", c, MC, {0, -90}, {680, 50}, Tr("观看视频，获得 200000 金币", "Watch a video to get 200000 coins"),
                30, col::Dim(), ui::kCentre);
    panel->freeBtn = ui::MakeButton("Get", c, BC, {0, 60}, {440, 100}, Tr("看视频 +200000", "WATCH +200000"),
                                    col::Accent(), nullptr, 36);
    panel->closeBtn = CloseButton(c);
}

}  // namespace

// Run this before anything asks for these panels: ModeManager, for one, offers the daily tasks
// only if "UI/ShortTaskPanel" exists.
void RegisterMetaPanels() {
    RegisterSharedPanels();
    const std::pair<const char*, Prefabs::Builder> templates[] = {
        {"UI/ShortTaskPanel", ShortTaskTemplate}, {"UI/SignPanel", SignTemplate},
        {"UI/TurnPanel", TurnTemplate},           {"UI/GirdPanel", GirdTemplate},
        {"UI/GetCoinsPanel", GetCoinsTemplate},
    };
    // A name already registered keeps its builder, so a second call changes nothing here and a
    // template put in earlier under the same name wins.
    for (const auto& [name, build] : templates)
        if (!Prefabs::Exists(name)) Prefabs::Register(name, build);
}

}  // namespace contrail
