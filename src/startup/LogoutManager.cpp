/*
 * Both answers first return to the stack's first page through ShowFirstPage, then each makes its
 * own native call.
 */
#include "startup/LogoutManager.h"

#include "engine/core/GameObject.h"
#include "services/AdShow.h"
#include "startup/ExitManager.h"

namespace contrail {

using namespace engine;

void LogoutManager::Yes() {
    ShowFirstPage(gameObject(), m_Panels);
    AdShow::AdLogout();
}

void LogoutManager::No() {
    ShowFirstPage(gameObject(), m_Panels);
    AdShow::AdHome();
}

}  // namespace contrail
