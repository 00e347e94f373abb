#pragma once
// The side-card offer: a card that asks the player to add the game to the platform's side
// bar. The game stands still while it is up; either way out lets it run again.
#include "engine/core/Behaviour.h"

namespace contrail {

class sidebarPanel : public engine::Behaviour {
public:
    /// The side button: shows the card and freezes the game.
    void OnSidebarBtn();
    /// The close button.
    void close();
    /// The card's own button: on to the native side's side-card view.
    void Onclick();
};

}  // namespace contrail
