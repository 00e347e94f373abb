#pragma once
// The shop page of the main menu: coins, gold or the unlock of the remaining missions, each for
// a rewarded video watched to the end. A refused or unfinished video pays nothing.
#include <functional>

#include "engine/core/Behaviour.h"

namespace contrail {

class ShopManager : public engine::Behaviour {
public:
    static constexpr int kCoinPack = 10000;
    static constexpr int kDiamondPack = 5;

    /// The menu's top-bar adjustment (amount, diamonds rather than coins, take away): it
    /// changes "COINS" or "GOLD" and animates the top bar. Without a menu the counters are
    /// changed directly.
    std::function<void(int amount, bool isDiamondtrue, bool reduce)> updateTopBar;
    /// Leaves the page (the menu's home view and the page it came from).
    std::function<void()> back;
    /// Runs after any pack paid, so the page can redraw what it shows.
    std::function<void()> onPaid;

    void IAP_COIN_PACK(int packNo);
    void IAP_DIAMONDS_PACK(int packNo);
    void UnlockAllLevels();
    void Back();

    /// True while a video asked for by the page has not been answered. A press meanwhile asks
    /// again; only the newest request's answer counts.
    bool waitingForVideo() const { return waiting_; }

private:
    void Pay(int amount, bool diamonds);
    /// Asks for a rewarded video of `kind`; `paid` runs only when it was watched to the end,
    /// and a refusal says `refusedZh` / `refusedEn`.
    void AfterVideo(const char* kind, const char* refusedZh, const char* refusedEn,
                    std::function<void(ShopManager&)> paid);
    bool waiting_ = false;
};

}  // namespace contrail
