// The skin shop: skins bought with wallet coins (never on credit), one in use at a time, kept
// in the store, and worn by the aircraft the art builders make.
#include "ShopSettingsFixture.h"
#include "art/AircraftArt.h"
#include "art/SkinLivery.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "meta/GetCoinsPanel.h"
#include "meta/SkinShopPanel.h"
#include "panels/WalletSignals.h"
#include "panels/UIManager.h"
#include "progress/BrawnManager.h"
#include "progress/DirectPrefs.h"

using namespace engine;
using contrail::BrawnManager;
using contrail::DirectPrefs;
using contrail::SkinShopPanel;
using contrail::UIManager;
namespace art = contrail::art;

namespace {

// The tests drive the shop panel through its buttons or through Buy and Use. They then compare
// three places that must agree: the item states on the panel, the stored values in DirectPrefs and
// the wallet in BrawnManager. A skin's state is 0 while it is for sale, 1 once it is owned and 2
// while it is in use. Restart comes after the actions, so the checks below it read what was
// stored. The paint tests skip the panel: they set the current skin directly and look at the
// colours in the built meshes.
class SkinShop : public shop_test::ShopSettingsTest {
protected:
    SkinShopPanel* Open() {
        SkinShopPanel* p = UIManager::Instance().ShowPanel<SkinShopPanel>();
        Frames(30);
        return p;
    }
    // Buy and Use take a position in skinItems, not a skin id, so tests translate the id here
    // first. A missing id gives -1, which must be caught before the cast to size_t turns it into a
    // huge index.
    static int IndexOf(const SkinShopPanel* p, int id) {
        for (size_t i = 0; i < p->skinItems.size(); ++i)
            if (p->skinItems[i].id == id) return static_cast<int>(i);
        return -1;
    }
};

// A missing button counts as hidden. Only the button's own active flag is read, so a hidden parent
// makes no difference.
bool Shown(const Ref<Button>& b) { return b && b->gameObject()->activeSelf(); }

}  // namespace

TEST_F(SkinShop, AFreshInstallHasSkinZeroInUseAndEveryOtherSkinForSale) {
    SkinShopPanel* p = Open();
    ASSERT_NE(p, nullptr);
    ASSERT_GE(p->skinItems.size(), 7u) << "the factory paint and at least six liveries";
    for (const auto& item : p->skinItems) {
        SCOPED_TRACE(item.id);
        EXPECT_EQ(item.state, item.id == 0 ? 2 : 0);
        EXPECT_EQ(Shown(item.UsedBtn), item.id == 0);
        EXPECT_EQ(Shown(item.buyBtn), item.id != 0);
        EXPECT_FALSE(Shown(item.UseBtn));
        if (item.id != 0) {
            EXPECT_GT(item.price, 0);
        }
    }
    EXPECT_EQ(DirectPrefs::GetSkinState(0), 2);
    EXPECT_EQ(DirectPrefs::GetCurrentSkin(), 0);
}

TEST_F(SkinShop, ASkinBoughtWithTooFewCoinsIsRefusedAndNothingIsSpent) {
    SkinShopPanel* p = Open();
    ASSERT_NE(p, nullptr);
    const int i = IndexOf(p, 3);
    ASSERT_GE(i, 0);
    const int price = p->skinItems[static_cast<size_t>(i)].price;
    // The second wallet is the edge: at a price of 500 it would hold 499, one coin short. The
    // first covers an empty wallet.
    for (int wallet : {0, price - 1}) {
        SCOPED_TRACE(wallet);
        BrawnManager::Instance().SetCoins(wallet);
        EXPECT_FALSE(p->Buy(i));
        EXPECT_EQ(BrawnManager::Instance().Coins(), wallet);
        EXPECT_EQ(DirectPrefs::GetSkinState(3), 0);
        EXPECT_TRUE(Shown(p->skinItems[static_cast<size_t>(i)].buyBtn)) << "still for sale";
        p->Use(i);
        EXPECT_EQ(DirectPrefs::GetCurrentSkin(), 0) << "a skin not bought cannot be used";
    }
    ASSERT_NE(p->notice, nullptr);
    EXPECT_TRUE(p->notice->gameObject()->activeSelf()) << "the player is told why";
    EXPECT_NE(UIManager::Instance().GetPanel<contrail::GetCoinsPanel>(), nullptr) << "and offered coins";
    // The coins panel opened by the refusal is closed and given 60 frames to go before the
    // restart.
    UIManager::Instance().HidePanel<contrail::GetCoinsPanel>();
    Frames(60);
    Restart();
    // The last pass of the loop left price - 1 in the wallet, so that sum must come back from the
    // store.
    EXPECT_EQ(BrawnManager::Instance().Coins(), price - 1);
    EXPECT_EQ(DirectPrefs::GetSkinState(3), 0);
}

TEST_F(SkinShop, BuyingWithExactlyThePriceLeavesNothingAndTheSkinIsOwnedAfterARestart) {
    SkinShopPanel* p = Open();
    ASSERT_NE(p, nullptr);
    const int i = IndexOf(p, 2);
    const int price = p->skinItems[static_cast<size_t>(i)].price;
    // With exactly the price in the wallet, a purchase check that asked for more than the price
    // would fail here.
    BrawnManager::Instance().SetCoins(price);
    int redraws = 0;
    // The callback holds a reference to a local counter, so it must be unsubscribed before the
    // test returns.
    contrail::wallet::CoinsChanged().Subscribe(this, "test", [&redraws] { ++redraws; });
    p->skinItems[static_cast<size_t>(i)].buyBtn->onClick.Invoke();
    // Unsubscribing here keeps the count to the purchase alone; the signal raised further down is
    // not part of it.
    contrail::wallet::CoinsChanged().Unsubscribe(this, "test");
    EXPECT_EQ(BrawnManager::Instance().Coins(), 0);
    EXPECT_EQ(redraws, 1);
    EXPECT_EQ(p->coins->text, "0");
    EXPECT_TRUE(Shown(p->skinItems[static_cast<size_t>(i)].UseBtn));
    EXPECT_FALSE(p->Buy(i)) << "owned: a second purchase charges nothing";
    BrawnManager::Instance().AddCoins(250);
    contrail::wallet::CoinsChanged().Raise();
    EXPECT_EQ(p->coins->text, "250") << "coins paid elsewhere show at once";
    Restart();
    // State 1, not 2: buying a skin does not put it on.
    EXPECT_EQ(DirectPrefs::GetSkinState(2), 1);
    EXPECT_EQ(BrawnManager::Instance().Coins(), 250);
}

TEST_F(SkinShop, UsingASkinLeavesThePreviousOneOwnedAndIsStored) {
    SkinShopPanel* p = Open();
    ASSERT_NE(p, nullptr);
    // Enough for both purchases, so a refusal here cannot come from the wallet.
    BrawnManager::Instance().SetCoins(1000000);
    for (int id : {3, 5}) ASSERT_TRUE(p->Buy(IndexOf(p, id)));
    int repaints = 0;
    art::SkinInUseChanged().Subscribe(this, "test", [&repaints] { ++repaints; });
    p->skinItems[static_cast<size_t>(IndexOf(p, 3))].UseBtn->onClick.Invoke();
    p->Use(IndexOf(p, 3));  // the one in use already: nothing to repaint
    // Two calls but one signal: the click moves the use from skin 0 to skin 3, and the second call
    // finds skin 3 already in use.
    EXPECT_EQ(repaints, 1);
    EXPECT_EQ(DirectPrefs::GetSkinState(0), 1);
    EXPECT_EQ(DirectPrefs::GetSkinState(3), 2);
    EXPECT_EQ(DirectPrefs::GetSkinState(5), 1);
    p->Use(IndexOf(p, 5));
    int inUse = 0;
    // Counted over the whole list, so a skin left at state 2 by either switch would show up. By
    // now skin 3 is back to 1 and skin 5 is at 2.
    for (const auto& item : p->skinItems) inUse += item.state == 2 ? 1 : 0;
    EXPECT_EQ(inUse, 1) << "one skin in use at a time";
    EXPECT_EQ(repaints, 2);
    art::SkinInUseChanged().Unsubscribe(this, "test");
    Restart();
    EXPECT_EQ(DirectPrefs::GetSkinState(3), 1);
    EXPECT_EQ(DirectPrefs::GetSkinState(5), 2);
    EXPECT_EQ(DirectPrefs::GetCurrentSkin(), 5);
    EXPECT_EQ(art::SkinInUse(), 5);
}

TEST_F(SkinShop, OpeningAndClosingSendThePopUpPlacements) {
    SkinShopPanel* p = Open();
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(Sent("ADShowNative", "101"));
    // Checked before closing, so that finding 106 later proves the closing sent it.
    EXPECT_FALSE(Sent("ADShowNative", "106"));
    p->CloseBtn->onClick.Invoke();
    Frames(60);
    EXPECT_EQ(UIManager::Instance().GetPanel<SkinShopPanel>(), nullptr);
    EXPECT_TRUE(Sent("ADShowNative", "106"));
}

// ---- what the skin changes: the paint the art builders give the garage's aircraft ----

namespace {

// True if at least one vertex of the "Body" mesh has the colour, within 0.001 per channel and
// ignoring alpha. It shows that the paint is present, not how much it covers. A missing body,
// filter or mesh also gives false, so a negative check needs a positive one on the same aircraft
// beside it.
bool Wears(GameObject* aircraft, const Color& c) {
    Transform* body = aircraft->transform()->FindDeep("Body");
    if (!body) return false;
    auto* filter = body->gameObject()->GetComponent<MeshFilter>();
    if (!filter || !filter->sharedMesh) return false;
    for (const Color& v : filter->sharedMesh->colors)
        if (std::abs(v.r - c.r) < 1e-3f && std::abs(v.g - c.g) < 1e-3f && std::abs(v.b - c.b) < 1e-3f) return true;
    return false;
}

}  // namespace

TEST_F(SkinShop, TheAircraftBuildersPaintTheSkinInUseOnPropellerAircraftAndJets) {
    const art::SkinLivery* night = art::FindSkinLivery(4);
    ASSERT_NE(night, nullptr);
    DirectPrefs::SetCurrentSkin(4);
    struct Case {
        const char* what;
        art::AircraftStyle style;
        bool jet;
    };
    art::AircraftStyle prop, jet = art::JetStyle();
    // This value makes a builder look up the stored skin; kNoSkin below makes it keep the style's
    // own colours.
    prop.skin = jet.skin = art::kSkinInUse;
    for (const Case& c : {Case{"prop", prop, false}, Case{"jet", jet, true}}) {
        SCOPED_TRACE(c.what);
        GameObject* painted = c.jet ? art::BuildJetFighter(c.style) : art::BuildPropAircraft(c.style);
        EXPECT_TRUE(Wears(painted, night->body));
        EXPECT_TRUE(Wears(painted, night->accent));
        art::AircraftStyle own = c.style;
        own.skin = art::kNoSkin;
        GameObject* plain = c.jet ? art::BuildJetFighter(own) : art::BuildPropAircraft(own);
        EXPECT_FALSE(Wears(plain, night->body)) << "other traffic keeps its own paint";
        // Guards the check above, which would also pass for an aircraft with no body mesh.
        EXPECT_TRUE(Wears(plain, own.body));
    }
    // The factory skin leaves each aircraft's colours as they are.
    DirectPrefs::SetCurrentSkin(0);
    art::AircraftStyle yellow;
    yellow.body = Color::FromHex(0xFFD23F);
    yellow.skin = art::kSkinInUse;
    EXPECT_TRUE(Wears(art::BuildPropAircraft(yellow), yellow.body));
    // A stored id that names no skin draws the factory paint.
    DirectPrefs::SetCurrentSkin(99);
    EXPECT_EQ(art::SkinInUse(), 0);
}

TEST_F(SkinShop, EverySkinLooksDifferent) {
    const auto& all = art::SkinLiveries();
    for (size_t i = 0; i < all.size(); ++i) {
        // Ids must run from 0 without gaps, in table order.
        EXPECT_EQ(all[i].id, static_cast<int>(i));
        // Starting at i + 1 compares each pair once: seven liveries would make 21 pairs. Two skins
        // may share one or two colours; only a match in body, accent and stripe together fails.
        for (size_t j = i + 1; j < all.size(); ++j)
            EXPECT_FALSE(all[i].body == all[j].body && all[i].accent == all[j].accent && all[i].stripe == all[j].stripe)
                << i << " and " << j;
    }
}
