#pragma once
// The meta-game's pop-ups: daily tasks, sign-in, lucky wheel, lucky grid and the coin offer,
// with the few things they share (the prize pop-up, telling the wallet's displays, keys for
// the top pop-up only).
#include <functional>

namespace contrail {

class BasePanel;

/// Registers the templates "UI/ShortTaskPanel", "UI/SignPanel", "UI/TurnPanel",
/// "UI/GirdPanel" and "UI/GetCoinsPanel" (and the shared ones they open).
void RegisterMetaPanels();

namespace meta {

/// Prize kinds of the prize pop-up.
inline constexpr int kPrizeCoins = 1;
inline constexpr int kPrizeStamina = 2;

struct Prize {
    int type = kPrizeCoins;
    int amount = 0;
};
/// Pays a prize into the wallet or the stamina.
void Pay(const Prize& prize);

/// Opens the prize pop-up; `collected` runs when the player takes it.
void ShowPrize(const Prize& prize, std::function<void()> collected);

/// Tells whatever shows the wallet or the stamina to redraw.
void CoinsChanged();
void StaminaChanged();

/// True when another open pop-up lies over `panel` (it takes the keys, not `panel`).
bool PopUpAbove(const BasePanel* panel);

}  // namespace meta
}  // namespace contrail
