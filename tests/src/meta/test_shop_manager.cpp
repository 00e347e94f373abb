// The shop page pays coins, diamonds or the unlock of the remaining missions only for a video
// the native side reports watched to the end.
#include "ShopSettingsFixture.h"
#include "engine/ui/UI.h"
#include "meta/ShopManager.h"
#include "meta/ShopPage.h"
#include "meta/SkinShopPanel.h"
#include "panels/UIManager.h"
#include "progress/MissionContainer.h"
#include "progress/PlayerPrefsHelper.h"

using namespace engine;
using contrail::ClientIdeSystem;
using contrail::MissionContainer;
using contrail::PlayerPrefsHelper;
using contrail::ShopManager;

namespace {

// Puts a ShopManager on an object of its own, without the page around it, so the tests call its
// methods directly. Each payment takes two steps: a press that asks for a video, and AnswerVideo
// standing in for the native side's reply. With no updateTopBar set, the manager pays into the
// store itself.
class Shop : public shop_test::ShopSettingsTest {
protected:
    void SetUp() override {
        ShopSettingsTest::SetUp();
        // Created after the base set-up, which has to prepare the scene and the store first.
        shop = GameObject::Create("Shop")->AddComponent<ShopManager>();
    }
    // Lists the positions of the open missions in ascending order, so two snapshots can be
    // compared as whole vectors.
    std::vector<int> Unlocked() const {
        std::vector<int> out;
        const auto& all = MissionContainer::instance->allMissionsConfig;
        for (size_t i = 0; i < all.size(); ++i)
            if (all[i].isUnlocked) out.push_back(static_cast<int>(i));
        return out;
    }
    ShopManager* shop = nullptr;
};

// One row for each kind of pack; the amount that must stay unchanged is 0, so a payment in the
// wrong currency is caught too.
struct PackCase {
    const char* name;
    // A plain function pointer, which the lambdas in the table convert to because they capture
    // nothing.
    void (*press)(ShopManager&);
    const char* tag;
    int coins, gold;  // what a watched video adds
};

}  // namespace

TEST_F(Shop, APackPaysOnlyForAWatchedVideo) {
    const PackCase cases[] = {{"coins", [](ShopManager& m) { m.IAP_COIN_PACK(0); }, "coin", 10000, 0},
                              {"diamonds", [](ShopManager& m) { m.IAP_DIAMONDS_PACK(0); }, "diamonds", 0, 5}};
    for (const PackCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The balances are set again for every pack, as the store keeps what the previous one
        // paid.
        PlayerPrefsHelper::SetCoins(500);
        PlayerPrefsHelper::SetGold(1);
        c.press(*shop);
        EXPECT_TRUE(Sent("TestADShowVideo", c.tag));
        ASSERT_TRUE(ClientIdeSystem::AnswerVideo(false));
        EXPECT_EQ(PlayerPrefsHelper::GetCoins(), 500) << "a refused video pays nothing";
        EXPECT_EQ(PlayerPrefsHelper::GetGold(), 1);
        // The refused request is settled, so this press has to send a new one.
        c.press(*shop);
        // Counted after the second press, so the difference of one belongs to the third press
        // alone.
        const int asked = native->Count("TestADShowVideo");
        c.press(*shop);  // pressed again while the video is out (it may never answer)
        EXPECT_EQ(native->Count("TestADShowVideo"), asked + 1) << "asked again: the page is no trap";
        ASSERT_TRUE(ClientIdeSystem::AnswerVideo(true));
        EXPECT_FALSE(ClientIdeSystem::hasPendingVideo()) << "the newer request replaced the older";
        // One answer settles everything, although two requests were sent. The coin pack therefore
        // ends at 500 + 10000 and not at 20500.
        EXPECT_FALSE(ClientIdeSystem::AnswerVideo(true)) << "nothing left to pay twice";
        EXPECT_EQ(PlayerPrefsHelper::GetCoins(), 500 + c.coins);
        EXPECT_EQ(PlayerPrefsHelper::GetGold(), 1 + c.gold);
        Restart();
        EXPECT_EQ(PlayerPrefsHelper::GetCoins(), 500 + c.coins) << "on disk at once";
        // The next pack needs a manager made after the restart; the old pointer is no longer
        // usable.
        shop = GameObject::Create("Shop")->AddComponent<ShopManager>();
    }
}

TEST_F(Shop, TheMenusTopBarMakesThePaymentWhenItIsThere) {
    int paid = 0;
    bool diamond = true;
    // When this callback is set, it makes the payment and the manager must not write the coins as
    // well; if both did, the balance would be 20000.
    shop->updateTopBar = [&](int amount, bool isDiamond, bool reduce) {
        EXPECT_FALSE(reduce);
        paid += amount;
        diamond = isDiamond;
        PlayerPrefsHelper::SetCoins(PlayerPrefsHelper::GetCoins() + amount);
    };
    PlayerPrefsHelper::SetCoins(0);
    shop->IAP_COIN_PACK(2);
    ASSERT_TRUE(ClientIdeSystem::AnswerVideo(true));
    EXPECT_EQ(paid, 10000);
    EXPECT_FALSE(diamond);
    EXPECT_EQ(PlayerPrefsHelper::GetCoins(), 10000) << "paid once, not by the bar and the page both";
}

// The missions opened run from the lock index up to, but not including, the end; those open before
// stay open.
TEST_F(Shop, AWatchedUnlockOpensTheMissionsFromTheLockIndexToTheEndAndOnlyOnce) {
    ASSERT_NE(MissionContainer::instance, nullptr);
    const std::vector<int> before = Unlocked();
    // Sets the start of the range: positions below 12 must keep the state they had in the first
    // snapshot.
    PlayerPrefsHelper::setMissionLockIndex(12);

    shop->UnlockAllLevels();
    EXPECT_TRUE(Sent("TestADShowVideo", "unlock"));
    ASSERT_TRUE(ClientIdeSystem::AnswerVideo(false));
    EXPECT_EQ(Unlocked(), before) << "a refused video unlocks nothing";
    EXPECT_EQ(PlayerPrefsHelper::getMissionLockIndex(), 12);

    shop->UnlockAllLevels();
    ASSERT_TRUE(ClientIdeSystem::AnswerVideo(true));
    const auto& all = MissionContainer::instance->allMissionsConfig;
    // Falls back to the last position when missionListEntries gives 0. With 20 missions that makes
    // the end 19, so 12 to 18 are opened and the last one is not.
    const int end = MissionContainer::instance->missionListEntries ? MissionContainer::instance->missionListEntries()
                                                                   : static_cast<int>(all.size()) - 1;
    for (int p = 0; p < static_cast<int>(all.size()); ++p) {
        const bool wasOpen = std::find(before.begin(), before.end(), p) != before.end();
        EXPECT_EQ(all[static_cast<size_t>(p)].isUnlocked, wasOpen || (p >= 12 && p < end)) << p;
    }
    const std::vector<int> once = Unlocked();
    // The lock index moves up to the end, which leaves the second unlock an empty range.
    EXPECT_EQ(PlayerPrefsHelper::getMissionLockIndex(), end);

    shop->UnlockAllLevels();
    ASSERT_TRUE(ClientIdeSystem::AnswerVideo(true));
    EXPECT_EQ(Unlocked(), once) << "a second unlock opens nothing new";

    Restart();
    std::vector<int> reloaded;
    // Reads the catalogue through the instance again after the restart, so the list comes from
    // what was saved.
    for (size_t i = 0; i < MissionContainer::instance->allMissionsConfig.size(); ++i)
        if (MissionContainer::instance->allMissionsConfig[i].isUnlocked) reloaded.push_back(static_cast<int>(i));
    EXPECT_EQ(reloaded, once) << "the unlock is in the catalogue file";
}

TEST_F(Shop, AVideoAnsweredAfterThePageIsGonePaysNothing) {
    PlayerPrefsHelper::SetCoins(0);
    shop->IAP_COIN_PACK(0);
    Object::Destroy(shop->gameObject());
    // Destroy takes effect as the frame is processed, so one frame is needed before the late
    // answer is given.
    Frames(1);
    // Whether a request was still pending doesn't matter here, so the result is ignored.
    ClientIdeSystem::AnswerVideo(true);
    EXPECT_EQ(PlayerPrefsHelper::GetCoins(), 0);
}

// ---- the page as the menu hosts it ----

namespace {

// Finds the button named "Action" inside the named card and gives null if the card, the action or
// the button component is absent, so the caller can check all three cards in one assertion.
Button* ActionOf(GameObject* page, const std::string& card) {
    Transform* c = page->transform()->FindDeep(card);
    Transform* a = c ? c->FindDeep("Action") : nullptr;
    return a ? a->gameObject()->GetComponent<Button>() : nullptr;
}

}  // namespace

TEST_F(Shop, ThePagesPacksPayThroughTheMenusTopBarAndItsSkinsCardOpensTheSkinShop) {
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    GameObject* page = GameObject::Create("ShopPage", canvas->transform());
    int backs = 0, bar = 0;
    contrail::ShopPageHooks hooks;
    hooks.back = [&backs] { ++backs; };
    // Adds both currencies to one sum and pays into the store as the real bar would. The sum shows
    // that each payment came through the hook, and the balances show that it happened once.
    hooks.updateTopBar = [&bar](int amount, bool diamonds, bool reduce) {
        EXPECT_FALSE(reduce);
        bar += amount;
        if (diamonds)
            PlayerPrefsHelper::SetGold(PlayerPrefsHelper::GetGold() + amount);
        else
            PlayerPrefsHelper::SetCoins(PlayerPrefsHelper::GetCoins() + amount);
    };
    // The hooks are moved into the page and refer to local counters, so the page may be used only
    // while this test runs.
    contrail::BuildShopPage(*SceneManager::GetActiveScene(), page, std::move(hooks));
    Frames(2);
    // Emptied before the first press, so the final balances are exactly what the two packs paid.
    PlayerPrefsHelper::SetCoins(0);
    PlayerPrefsHelper::SetGold(0);

    Button* coins = ActionOf(page, "CoinPack");
    Button* diamonds = ActionOf(page, "DiamondPack");
    Button* skins = ActionOf(page, "Skins");
    ASSERT_TRUE(coins && diamonds && skins);
    coins->onClick.Invoke();
    ASSERT_TRUE(ClientIdeSystem::AnswerVideo(true));
    diamonds->onClick.Invoke();
    ASSERT_TRUE(ClientIdeSystem::AnswerVideo(true));
    EXPECT_EQ(bar, 10000 + 5);
    EXPECT_EQ(PlayerPrefsHelper::GetCoins(), 10000);
    EXPECT_EQ(PlayerPrefsHelper::GetGold(), 5);

    skins->onClick.Invoke();
    // The skin shop opens over several frames, and it is closed again before the page's Back
    // button is tried.
    Frames(30);
    EXPECT_NE(contrail::UIManager::Instance().GetPanel<contrail::SkinShopPanel>(), nullptr);
    contrail::UIManager::Instance().HidePanel<contrail::SkinShopPanel>();
    Frames(60);

    Transform* back = page->transform()->FindDeep("Back");
    ASSERT_NE(back, nullptr);
    back->gameObject()->GetComponent<Button>()->onClick.Invoke();
    EXPECT_EQ(backs, 1);
}
