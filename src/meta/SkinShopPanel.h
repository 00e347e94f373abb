#pragma once
// The skin shop: liveries bought with wallet coins, one of them in use. The skin in use is
// what every aircraft of the garage wears, in the garage and in flight (art/SkinLivery.h).
#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "panels/BasePanel.h"

namespace engine {
class Button;
class Text;
class Transform;
}  // namespace engine

namespace contrail {

/// One entry of the shop.
struct SkinItem {
    int id = 0;
    int price = 0;
    int state = 0;  // 0 not owned, 1 owned, 2 in use
    engine::Ref<engine::GameObject> priceObj;
    engine::Ref<engine::Text> priceText;
    engine::Ref<engine::Button> buyBtn;
    engine::Ref<engine::Button> UseBtn;
    engine::Ref<engine::Button> UsedBtn;

    /// Shows the entry for its state.
    void Show();
};

class SkinShopPanel : public BasePanel {
public:
    static constexpr const char* kPanelName = "SkinShopPanel";

    std::vector<SkinItem> skinItems;
    std::string SaveSkinName = "DovraItemSkin";
    std::string SaveCurrentSkinName = "CurrentDovraSkinNum";
    engine::Ref<engine::Button> CloseBtn;
    engine::Ref<engine::Button> GetCoinsBtn;
    engine::Ref<engine::Text> coins;
    /// A line under the entries that says why a purchase did not happen.
    engine::Ref<engine::Text> notice;

    void Init() override;
    void ShowPanel() override;
    void HidePanel(std::function<void()> cellBack) override;
    void Update() override;
    void OnDestroy() override;

    /// Buys entry `id` (its index in skinItems) with wallet coins; false, with nothing spent,
    /// when it is owned already or the wallet holds less than its price (then the coin offer
    /// opens).
    bool Buy(int id);
    /// Puts entry `id` in use; it must be owned.
    void Use(int id);
    void ChangeCoins();
    /// Reads every entry's state from the store and shows it.
    void RefItem();
    void Close();

    /// The skins' states on a fresh store: skin 0 in use.
    static void EnsureDefaultSkin();

private:
    bool wired_ = false;
};

/// A top view of an aircraft in skin `skinId`, drawn into `parent` (about 280 x 190).
void SkinPreview(engine::Transform* parent, int skinId);

/// Registers "UI/SkinShopPanel".
void RegisterSkinShopPanel();

}  // namespace contrail
