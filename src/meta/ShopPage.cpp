/*
 * Builds the shop page: a bar with title and Back, a counter chip and four offer cards. Three
 * cards ask the ShopManager on the page for a rewarded video, and it pays or unlocks once the
 * video was watched. The fourth opens the skin panel through UIManager. The counters read the
 * stored balances themselves, so a payment does not have to notify them.
 */
#include "meta/ShopPage.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/UI.h"
#include "art/SkinLivery.h"
#include "meta/SettingsWidgets.h"
#include "meta/ShopManager.h"
#include "meta/SkinShopPanel.h"
#include "panels/UIManager.h"
#include "panels/UiKit.h"
#include "progress/PlayerPrefsHelper.h"
#include "services/FlightServices.h"

namespace contrail {

using namespace engine;
using settingsui::Centred;
using ui::Tr;
namespace col = ui::colours;

namespace {

// Offsets from the top anchors are negative to go down, while those from BC are positive to go up.
constexpr Vector2 TL{0, 1}, TC{0.5f, 1}, MC{0.5f, 0.5f}, BC{0.5f, 0};

/// Keeps the page's counters in step with the store.
class ShopCounters : public Behaviour {
public:
    Ref<Text> text;
    void Update() override {
        if (!text) return;
        // Both balances are compared on each update, and the text is rebuilt only when one
        // differs. This picks up changes made elsewhere as well as the shop's own payments.
        const int coins = PlayerPrefsHelper::GetCoins(), gold = PlayerPrefsHelper::GetGold();
        if (coins == coins_ && gold == gold_) return;
        coins_ = coins;
        gold_ = gold;
        // What the player sees as diamonds is stored as gold; ShopManager::Pay adds diamonds to
        // the same counter.
        text->text = Tr("金币 ", "Coins ") + std::to_string(coins) + "    " + Tr("钻石 ", "Diamonds ") +
                     std::to_string(gold);
    }

private:
    // Start values that differ from a balance of 0, so an empty account also gets its text on the
    // first update.
    int coins_ = -1, gold_ = -1;
};

// `x` is the card's centre; cards 380 wide at steps of 420 leave gaps of 40. The button comes back
// without an action, and the caller adds the listener. An empty `glyph` keeps the icon's place
// free for a picture.
Button* Offer(Transform* parent, float x, const std::string& name, const std::string& glyph, Color glyphColour,
              const std::string& title, const std::string& line, const std::string& action, Color actionColour) {
    Image* card = ui::Card(name, parent, MC, {x, -20}, {380, 520}, col::Card(), 36);
    Transform* t = card->transform();
    Centred(ui::LabelAt("Icon", t, TC, {0, -130}, {240, 180}, glyph, 140, glyphColour, ui::kCentre, true));
    Centred(ui::LabelAt("Title", t, TC, {0, -270}, {340, 60}, title, 40, Color::white(), ui::kCentre, true));
    Centred(ui::LabelAt("Line", t, TC, {0, -330}, {340, 50}, line, 26, col::Dim(), ui::kCentre));
    return Centred(ui::MakeButton("Action", t, BC, {0, 80}, {300, 90}, action, actionColour, nullptr, 32));
}

}  // namespace

// With no page root nothing is built and the hooks are dropped unused.
void BuildShopPage(Scene& /*scene*/, GameObject* pageRoot, ShopPageHooks hooks) {
    if (!pageRoot) return;
    RectTransform::Of(pageRoot);
    RectTransform* content = ui::Fill("Shop", pageRoot->transform());
    auto* shop = content->gameObject()->AddComponent<ShopManager>();
    shop->back = std::move(hooks.back);
    shop->updateTopBar = std::move(hooks.updateTopBar);
    Ref<ShopManager> self(shop);

    ui::LabelAt("Title", content->transform(), TL, {290, -40}, {700, 70}, Tr("商店", "SHOP"), 50, Color::white(),
                ui::kLeft, true);
    ui::MakeButton("Back", content->transform(), TL, {60, -36}, {200, 78}, Tr("返回", "BACK"), Color::FromHex(0x2B3E5C),
                   [self] {
                       if (ShopManager* s = self.get()) s->Back();
                   },
                   30);
    auto* counters = content->gameObject()->AddComponent<ShopCounters>();
    // On a chip of its own: the shop page stands over the bright sky of the home view.
    Image* chip = ui::Card("CountersChip", content->transform(), TC, {0, -130}, {620, 64}, col::Card(), 32);
    // The component was added before its text exists; until this assignment its Update returns
    // early.
    counters->text = ui::LabelAt("Counters", chip->transform(), MC, {0, 0}, {600, 60}, "", 30, col::Accent(),
                                 ui::kCentre, true);

    const std::string watch = Tr("看视频", "WATCH");
    // The amount is written out in the label, so it has to change together with
    // ShopManager::kCoinPack; the diamond card depends on kDiamondPack in the same way.
    Button* coins = Offer(content->transform(), -630, "CoinPack", "●", col::Accent(), Tr("金币 +10000", "10,000 coins"),
                          Tr("看完一段视频", "for a whole video"), watch, col::Accent());
    coins->onClick.AddListener([self] {
        // The pack number is ignored by ShopManager, so the 0 selects nothing.
        if (ShopManager* s = self.get()) s->IAP_COIN_PACK(0);
    });
    Button* diamonds = Offer(content->transform(), -210, "DiamondPack", "◆", col::Sky(), Tr("钻石 +5", "5 diamonds"),
                             Tr("看完一段视频", "for a whole video"), watch, col::Accent());
    diamonds->onClick.AddListener([self] {
        if (ShopManager* s = self.get()) s->IAP_DIAMONDS_PACK(0);
    });
    Button* unlock = Offer(content->transform(), 210, "UnlockAll", "★", col::Good(), Tr("解锁全部关卡", "Unlock missions"),
                           Tr("直到最后一关", "up to the last one"), watch, col::Good());
    unlock->onClick.AddListener([self] {
        if (ShopManager* s = self.get()) s->UnlockAllLevels();
    });
    Button* skins = Offer(content->transform(), 630, "Skins", "", Color::white(), Tr("涂装", "Skins"),
                          Tr("飞机的新涂装", "new paint for your aircraft"), Tr("打开", "OPEN"),
                          Color::FromHex(0x2B3E5C));
    // Offer returns only the button, so the card is found again by the name given to it; renaming
    // the card there means renaming it here.
    if (Transform* icon = content->transform()->FindDeep("Skins")) {
        // Centred 130 below the card's top, where the empty glyph sits.
        RectTransform* look = ui::Node("Preview", icon, TC, {0, -130}, {280, 190}, {0.5f, 0.5f});
        SkinPreview(look->transform(), art::SkinInUse());
    }
    // Needs no video and no ShopManager. The click is played here because the other three cards
    // get theirs inside ShopManager::AfterVideo.
    skins->onClick.AddListener([] {
        flightservices::PlayButtonSound();
        UIManager::Instance().ShowPanel<SkinShopPanel>();
    });
}

}  // namespace contrail
