/*
 * Sells aircraft skins for coins and puts one in use. SkinShopTemplate builds the page and hands
 * its parts to a SkinShopPanel, whose Init adds the listeners, so the template passes no click
 * handlers itself. A skin's saved state is 0 for sale, 1 owned or 2 in use. Buy and Use change the
 * saved state, then RefItem copies it into the items and shows the matching buttons. Buy and Use
 * take a position in skinItems, while storage goes by the item's id.
 */
#include "meta/SkinShopPanel.h"

#include "art/SkinLivery.h"
#include "meta/SettingsWidgets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/input/Input.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/UI.h"
#include "meta/GetCoinsPanel.h"
#include "meta/MetaPanels.h"
#include "panels/UIManager.h"
#include "panels/WalletSignals.h"
#include "panels/UiKit.h"
#include "progress/BrawnManager.h"
#include "progress/DirectPrefs.h"
#include "progress/ProgressKeys.h"
#include "services/AdShow.h"
#include "services/FlightServices.h"

namespace contrail {

using namespace engine;
using settingsui::Centred;
using ui::Tr;
namespace col = ui::colours;

namespace {

// Leaves an object alone if it is missing or already in the wanted state.
void SetShown(GameObject* g, bool on) {
    if (g && g->activeSelf() != on) g->SetActive(on);
}

// Puts a comma wherever the number of digits still to come is a multiple of three: 1234567 has 6
// left at index 1 and 3 left at index 4, giving "1,234,567". The sign is added last, so it doesn't
// count as a digit.
std::string Grouped(int n) {
    std::string digits = std::to_string(n < 0 ? -n : n), out;
    for (size_t i = 0; i < digits.size(); ++i) {
        if (i && (digits.size() - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    return n < 0 ? "-" + out : out;
}

}  // namespace

// The three states exclude one another, which lets the buttons share the same place in the cell.
// Any other value hides them all.
void SkinItem::Show() {
    SetShown(priceObj.get(), state == 0);
    SetShown(buyBtn ? buyBtn->gameObject() : nullptr, state == 0);
    SetShown(UseBtn ? UseBtn->gameObject() : nullptr, state == 1);
    SetShown(UsedBtn ? UsedBtn->gameObject() : nullptr, state == 2);
}

// Puts skin 0 in use on a fresh save. The test is whether the key exists, not its value, so a
// later choice of another skin isn't overwritten.
void SkinShopPanel::EnsureDefaultSkin() {
    if (PlayerPrefs::HasKey(keys::Family(keys::DovraItemSkinPrefix, 0))) return;
    DirectPrefs::SetSkinState(0, 2);
    DirectPrefs::SetCurrentSkin(0);
}

void SkinShopPanel::Init() {
    ChangeCoins();
    // The listeners and the wallet subscription are made once; a second Buy listener would run the
    // purchase twice for one click.
    if (!wired_) {
        wired_ = true;
        Ref<SkinShopPanel> self(this);
        if (CloseBtn)
            CloseBtn->onClick.AddListener([self] {
                if (SkinShopPanel* p = self.get()) p->Close();
            });
        if (GetCoinsBtn)
            GetCoinsBtn->onClick.AddListener([] {
                flightservices::PlayButtonSound();
                UIManager::Instance().ShowPanel<GetCoinsPanel>();
            });
        // Coins the offer pays while the shop is open show at once.
        wallet::CoinsChanged().Subscribe(this, "skin shop", [self] {
            if (SkinShopPanel* p = self.get()) p->ChangeCoins();
        });
        for (size_t i = 0; i < skinItems.size(); ++i) {
            SkinItem& item = skinItems[i];
            // The listeners keep the position and look the item up on the click, so they hold no
            // reference into the vector.
            const int index = static_cast<int>(i);
            if (item.priceText) item.priceText->text = "X" + Grouped(item.price);
            if (item.buyBtn)
                item.buyBtn->onClick.AddListener([self, index] {
                    if (SkinShopPanel* p = self.get()) p->Buy(index);
                });
            if (item.UseBtn)
                item.UseBtn->onClick.AddListener([self, index] {
                    if (SkinShopPanel* p = self.get()) p->Use(index);
                });
        }
    }
    // Runs before RefItem, so that a default written here already shows in this drawing.
    for (const SkinItem& item : skinItems)
        if (item.id == 0 && !PlayerPrefs::HasKey(SaveSkinName + "0")) EnsureDefaultSkin();
    RefItem();
}

void SkinShopPanel::ShowPanel() {
    AdShow::AdCom();
    BasePanel::ShowPanel();
}

void SkinShopPanel::HidePanel(std::function<void()> cellBack) {
    AdShow::AdHome();
    BasePanel::HidePanel(std::move(cellBack));
}

void SkinShopPanel::Update() {
    // Escape is for the pop-up on top: the coin offer over the shop closes first.
    if (isClosing() || meta::PopUpAbove(this)) return;
    if (Input::GetKeyDown("escape")) Close();
}

// Ends the subscription made in Init, with the same owner and name.
void SkinShopPanel::OnDestroy() { wallet::CoinsChanged().Unsubscribe(this, "skin shop"); }

// Returns true only if coins were taken. A bought skin becomes owned, not in use; wearing it takes
// a separate Use.
bool SkinShopPanel::Buy(int id) {
    flightservices::PlayButtonSound();
    if (id < 0 || id >= static_cast<int>(skinItems.size())) return false;
    SkinItem& item = skinItems[static_cast<size_t>(id)];
    if (DirectPrefs::GetSkinState(item.id) != 0) return false;  // owned already: nothing to pay
    BrawnManager& wallet = BrawnManager::Instance();
    if (wallet.Coins() < item.price) {
        // With a price of 3000 and 1200 coins in the wallet, the notice says that 1,800 are
        // missing.
        const std::string missing = Grouped(item.price - wallet.Coins());
        if (notice) {
            notice->text = Tr("金币不足，还差 ", "Not enough coins: ") + missing + Tr(" 金币", " more needed");
            notice->gameObject()->SetActive(true);
        }
        // Opens the coin offer over the shop, which stays open below it; the purchase has to be
        // pressed again afterwards.
        UIManager::Instance().ShowPanel<GetCoinsPanel>();
        return false;
    }
    // Reached only with enough coins and for a skin not yet owned, so the wallet can't go below
    // zero here.
    wallet.DelCoins(item.price);
    DirectPrefs::SetSkinState(item.id, 1);
    // Removes the shortage message left by an earlier attempt.
    if (notice) notice->gameObject()->SetActive(false);
    meta::CoinsChanged();
    ChangeCoins();
    RefItem();
    return true;
}

void SkinShopPanel::Use(int id) {
    flightservices::PlayButtonSound();
    if (id < 0 || id >= static_cast<int>(skinItems.size())) return;
    const SkinItem& chosen = skinItems[static_cast<size_t>(id)];
    if (DirectPrefs::GetSkinState(chosen.id) == 0) return;  // not bought
    // Takes the old skin out of use, so that just one of the shop's skins stays at 2. The loop may
    // lower the chosen skin as well, so it has to come before the line that sets it to 2.
    for (const SkinItem& item : skinItems)
        if (DirectPrefs::GetSkinState(item.id) == 2) DirectPrefs::SetSkinState(item.id, 1);
    // Must be read before SetCurrentSkin, after which the two ids would be equal.
    const bool changed = DirectPrefs::GetCurrentSkin() != chosen.id;
    DirectPrefs::SetSkinState(chosen.id, 2);
    DirectPrefs::SetCurrentSkin(chosen.id);
    PlayerPrefs::Save();
    RefItem();
    // Raised after the new choice is saved, so listeners that read it find the new skin. Choosing
    // the skin already in use raises nothing.
    if (changed) art::SkinInUseChanged().Raise();
}

void SkinShopPanel::ChangeCoins() {
    if (coins) coins->text = Grouped(BrawnManager::Instance().Coins());
}

// Storage decides the state; item.state is only a copy for Show, so this has to follow any change
// of a saved state.
void SkinShopPanel::RefItem() {
    for (SkinItem& item : skinItems) {
        item.state = DirectPrefs::GetSkinState(item.id);
        item.Show();
    }
}

void SkinShopPanel::Close() {
    if (isClosing()) return;
    flightservices::PlayButtonSound();
    UIManager::Instance().HidePanel<SkinShopPanel>();
}

namespace {
// Declared ahead because SkinPreview, which other files can call, uses it before its definition.
void Preview(Transform* parent, const art::AircraftStyle& st);
}

// Paints the skin onto a default style, as the shop's cells do, so both show the same picture.
void SkinPreview(Transform* parent, int skinId) { Preview(parent, art::Painted(art::AircraftStyle{}, skinId)); }

namespace {

/// A top view of an aircraft in a livery's colours.
void Preview(Transform* parent, const art::AircraftStyle& st) {
    constexpr Vector2 MC{0.5f, 0.5f};
    // Positions are offsets from the parent's centre. The pieces take no pointer hits, so the
    // picture doesn't get in the way of what it lies on.
    auto part = [&](const char* name, Vector2 pos, Vector2 size, Color c, int r) {
        ui::Card(name, parent, MC, pos, size, c, r)->raycastTarget = false;
    };
    part("Wing", {0, 14}, {250, 38}, st.wing, 14);
    // The wing is 250 wide and ends at 125; a tip 26 wide centred at 112 also ends at 125, so the
    // two edges line up.
    part("TipLeft", {-112, 14}, {26, 38}, st.accent, 12);
    part("TipRight", {112, 14}, {26, 38}, st.accent, 12);
    part("Tailplane", {0, -58}, {104, 22}, st.wing, 10);
    part("Elevator", {0, -68}, {104, 8}, st.stripe, 4);
    part("Fuselage", {0, 0}, {40, 170}, st.body, 18);
    part("Nose", {0, 74}, {40, 24}, st.accent, 12);
    part("Stripe", {0, -4}, {10, 120}, st.stripe, 5);
    part("Canopy", {0, 36}, {24, 36}, st.canopy, 12);
    part("Fin", {0, -70}, {12, 34}, st.accent, 6);
}

// Creates the panel component first and fills its pointers while building. Init relies on them,
// and treats the buttons and the coin text as optional.
void SkinShopTemplate(GameObject& root) {
    constexpr Vector2 TC{0.5f, 1}, MC{0.5f, 0.5f}, BC{0.5f, 0}, TR{1, 1}, TL{0, 1};
    RectTransform::Of(&root)->Stretch();
    ui::Rect(root.transform(), Color{0.02f, 0.04f, 0.08f, 0.6f});
    auto* panel = root.AddComponent<SkinShopPanel>();
    constexpr float kW = 1560.f, kH = 990.f;
    Image* card = ui::Card("Content", root.transform(), MC, {0, 0}, {kW, kH}, col::CardSolid(), 40);
    Transform* c = card->transform();
    ui::LabelAt("Title", c, TC, {0, -52}, {900, 80}, Tr("涂装商店", "SKINS"), 56, Color::white(), ui::kCentre, true);
    ui::LabelAt("Subtitle", c, TC, {0, -134}, {1200, 40},
                Tr("涂装用于机库中的每一架飞机", "A skin paints every aircraft of your garage"), 28, col::Dim(),
                ui::kCentre);
    // The wallet and the way to more coins, top left.
    Image* chip = Centred(ui::Card("Wallet", c, TL, {200, -64}, {300, 76}, col::Card(), 38));
    ui::LabelAt("CoinIcon", chip->transform(), {0, 0.5f}, {14, 0}, {60, 60}, "●", 44, col::Accent(), ui::kCentre, true);
    panel->coins = ui::LabelAt("Coins", chip->transform(), {0, 0.5f}, {80, 0}, {200, 60}, "0", 34, Color::white(),
                               ui::kLeft, true);
    panel->GetCoinsBtn = Centred(ui::MakeRoundButton("GetCoins", c, TL, {400, -64}, 70, "+", col::Good(), nullptr));
    panel->CloseBtn = ui::MakeRoundButton("Close", c, TR, {-56, -56}, 76, "✕", Color::FromHex(0x2B3E5C), nullptr);

    const auto& liveries = art::SkinLiveries();
    constexpr int kColumns = 4;
    constexpr float kCellW = 340.f, kCellH = 350.f, kGap = 24.f;
    // Four cells and three gaps make 4 * 340 + 3 * 24 = 1432, which fits the card's 1560.
    const float gridW = kColumns * kCellW + (kColumns - 1) * kGap;
    for (size_t i = 0; i < liveries.size(); ++i) {
        const art::SkinLivery& l = liveries[i];
        const int colIdx = static_cast<int>(i) % kColumns, rowIdx = static_cast<int>(i) / kColumns;
        // Cell centres, measured from the card's top centre. The first column is at -716 + 170 =
        // -546 and the next at -182; the rows are at -365 and -739. The second row ends 914 below
        // the top of a 990 card, so a third would not fit.
        const Vector2 at{-gridW * 0.5f + kCellW * 0.5f + static_cast<float>(colIdx) * (kCellW + kGap),
                         -190.f - kCellH * 0.5f - static_cast<float>(rowIdx) * (kCellH + kGap)};
        Image* cell = Centred(ui::Card("Skin" + std::to_string(l.id), c, TC, at, {kCellW, kCellH}, col::Card(), 28));
        Transform* t = cell->transform();
        RectTransform* look = ui::Node("Preview", t, TC, {0, -115}, {280, 190}, {0.5f, 0.5f});
        Preview(look->transform(), art::Painted(art::AircraftStyle{}, l.id));
        Centred(ui::LabelAt("Name", t, TC, {0, -236}, {kCellW - 20.f, 44}, Tr(l.zh, l.en), 32, Color::white(), ui::kCentre, true));

        SkinItem item;
        item.id = l.id;
        item.price = l.price;
        // The price and the Buy button sit side by side because both show in state 0. Use and Used
        // lie on the same spot, as only one of them shows.
        RectTransform* price = ui::Node("Price", t, BC, {-80, 54}, {150, 60}, {0.5f, 0.5f});
        ui::LabelAt("CoinIcon", price->transform(), {0, 0.5f}, {0, 0}, {36, 50}, "●", 30, col::Accent(), ui::kCentre, true);
        item.priceText = ui::LabelAt("PriceText", price->transform(), {0, 0.5f}, {40, 0}, {110, 50}, "", 28,
                                     col::Accent(), ui::kLeft, true);
        item.priceObj = price->gameObject();
        item.buyBtn = Centred(ui::MakeButton("Buy", t, BC, {80, 54}, {150, 66}, Tr("购买", "BUY"), col::Accent(), nullptr, 30));
        item.UseBtn = Centred(ui::MakeButton("Use", t, BC, {0, 54}, {240, 66}, Tr("使用", "USE"), col::Good(), nullptr, 30));
        item.UsedBtn = Centred(ui::MakeButton("Used", t, BC, {0, 54}, {240, 66}, Tr("使用中", "IN USE"),
                                              Color::FromHex(0x2B3E5C), nullptr, 30));
        // It only marks the skin in use and has nothing to press.
        item.UsedBtn->setInteractable(false);
        // Adds the items in livery order, and that position is the index the listeners pass to Buy
        // and Use.
        panel->skinItems.push_back(item);
    }
    panel->notice = ui::LabelAt("Notice", c, BC, {0, 40}, {kW - 200.f, 44}, "", 28, col::Bad(), ui::kCentre, true);
    // Hidden until Buy finds too few coins.
    panel->notice->gameObject()->SetActive(false);
}

}  // namespace

void RegisterSkinShopPanel() {
    // The Exists test lets this be called again without registering the template twice.
    if (!Prefabs::Exists("UI/SkinShopPanel")) Prefabs::Register("UI/SkinShopPanel", SkinShopTemplate);
}

}  // namespace contrail
