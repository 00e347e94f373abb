#pragma once
// The menu's coin and gold top bar, as the garage pages reach it: when a menu hosts the pages,
// purchases go through its top-bar adjustment, so its read-outs and their flashes follow.
namespace contrail {

struct ITopBar {
    virtual ~ITopBar() = default;
    /// Adds to or takes from "GOLD" (isDiamondtrue) or "COINS" and shows the change.
    virtual void updateTopBar(int amount, bool isDiamondtrue, bool reduce) = 0;
    /// The menu's, while one exists.
    static inline ITopBar* current = nullptr;
};

}  // namespace contrail
