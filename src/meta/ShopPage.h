#pragma once
// The shop page of the main menu, built into a full-screen page root the menu owns: the
// rewarded-video packs of coins and diamonds, the unlock of the remaining missions, and the
// way into the skin shop.
#include <functional>

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace contrail {

struct ShopPageHooks {
    /// Leaves the page.
    std::function<void()> back;
    /// The menu's top-bar adjustment (see ShopManager::updateTopBar); may be empty.
    std::function<void(int amount, bool isDiamondtrue, bool reduce)> updateTopBar;
};

void BuildShopPage(engine::Scene& scene, engine::GameObject* pageRoot, ShopPageHooks hooks);

}  // namespace contrail
