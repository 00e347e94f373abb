/*
 * Does the menu's start-up work when enabled, then each frame matches the title-page aircraft to
 * the page being shown.
 */
#include "menus/MenuManager.h"

#include "engine/core/Core.h"
#include "flightscene/GameManager.h"
#include "menus/MainMenuManager.h"
#include "menus/MenuPages.h"

namespace contrail {

using namespace engine;

void MenuManager::OnEnable() {
    GameManager::Ensure()->PlayFirstTime();
    if (MainMenuManager* m = MainMenuManager::instance) m->ShowTopBar();
    if (GameObject* p = privacyPolicy.get()) p->SetActive(false);
    if (GameObject* a = startAircraft.get()) a->SetActive(false);
}

void MenuManager::Update() {
    const MainMenuManager* m = MainMenuManager::instance;
    const bool title = m && m->ShowingPage() == menu::pages::kTitle;
    // Tested against activeSelf first, so SetActive runs only on a change; without a
    // MainMenuManager, title is false and the aircraft stay hidden.
    if (GameObject* a = startAircraft.get(); a && a->activeSelf() != title) a->SetActive(title);
}

void MenuManager::OnDisable() {
    if (GameObject* a = startAircraft.get()) a->SetActive(false);
}

}  // namespace contrail
