/*
 * Answers the quit page: yes calls the native quit, no hides this page and shows the stack's
 * first, skipping whichever is null.
 */
#include "startup/ExitManager.h"

#include "engine/core/GameObject.h"
#include "services/AdShow.h"

namespace contrail {

using namespace engine;

void ShowFirstPage(GameObject* page, const std::vector<Ref<GameObject>>& pages) {
    if (page) page->SetActive(false);
    if (!pages.empty() && pages.front()) pages.front()->SetActive(true);
}

void ExitManager::Yes() { AdShow::AdQuit(); }

void ExitManager::No() { ShowFirstPage(gameObject(), m_Panels); }

}  // namespace contrail
