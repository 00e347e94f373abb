/*
 * Shows and hides the card's object together with the time scale, 0 while shown and 1 afterwards;
 * Onclick restores both before it calls AdShow::AdSideBar.
 */
#include "startup/sidebarPanel.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "services/AdShow.h"

namespace contrail {

using namespace engine;

void sidebarPanel::OnSidebarBtn() {
    gameObject()->SetActive(true);
    Time::setTimeScale(0.f);
}

void sidebarPanel::close() {
    gameObject()->SetActive(false);
    Time::setTimeScale(1.f);
}

void sidebarPanel::Onclick() {
    gameObject()->SetActive(false);
    Time::setTimeScale(1.f);
    AdShow::AdSideBar();
}

}  // namespace contrail
