#pragma once
// The quit question as a page of the menu's page stack (the older menu pages ask on a page of
// their own rather than in a pop-up): yes quits through the native side, no goes back to the
// stack's first page.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
}

namespace contrail {

class ExitManager : public engine::Behaviour {
public:
    /// The page stack's pages, as the menu holds them; the first is where "no" leads.
    std::vector<engine::Ref<engine::GameObject>> m_Panels;

    void Yes();
    void No();
    void ExitURLOpen() {}
};

/// Hides `page` and shows the first of `pages`: the way out of a confirmation page.
void ShowFirstPage(engine::GameObject* page, const std::vector<engine::Ref<engine::GameObject>>& pages);

}  // namespace contrail
