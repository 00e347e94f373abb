#pragma once
// Told whenever a pop-up changes the wallet or the stamina, so that whatever shows them (the
// main panel's chips, the menu's top bar) redraws at once rather than on its next visit.
#include "events/Events.h"

namespace contrail::wallet {

inline CallbackList<>& CoinsChanged() {
    static CallbackList<> list;
    return list;
}
inline CallbackList<>& StaminaChanged() {
    static CallbackList<> list;
    return list;
}

}  // namespace contrail::wallet
