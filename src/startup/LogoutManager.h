#pragma once
// The log-out question as a page of the menu's page stack: either answer goes back to the
// stack's first page; yes also logs out through the native side, no tells it the player is
// home again.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
}

namespace contrail {

class LogoutManager : public engine::Behaviour {
public:
    /// The page stack's pages, as the menu holds them; the first is where both answers lead.
    std::vector<engine::Ref<engine::GameObject>> m_Panels;

    void Yes();
    void No();
    void ExitURLOpen() {}
};

}  // namespace contrail
