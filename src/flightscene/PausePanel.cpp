/*
 * Runs the pause screen's buttons and the slowed clock behind it. Init ties each button to its
 * handler, ShowPanel slows time and chooses between restart and ending a free flight, and
 * HidePanel restores normal speed. Restart and home leave the scene through LoadPanel when it can
 * be shown and load directly otherwise. The time scale is global, so a new way out must put it
 * back to 1 as well.
 */
#include "flightscene/PausePanel.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "flightscene/FlightSceneLinks.h"
#include "panels/UiKit.h"
#include "progress/Catalogues.h"
#include "services/FlightServices.h"
#include "panels/BrawnPanel.h"
#include "panels/LoadPanel.h"
#include "panels/UIManager.h"

namespace contrail {

using namespace engine;

void PausePanel::Init() {
    // A second Init would add every listener again, and one press would then act twice.
    if (wired_) return;
    wired_ = true;
    Ref<PausePanel> self(this);
    auto wire = [&self](Button* b, void (PausePanel::*fn)()) {
        if (!b) return;
        b->onClick.AddListener([self, fn] {
            // The listener goes through a Ref and tests it on each press, so it does nothing once
            // the Ref yields null.
            if (PausePanel* p = self.get()) (p->*fn)();
        });
    };
    wire(resumeBtn, &PausePanel::OnResume);
    wire(restartBtn, &PausePanel::OnRestart);
    wire(homeBtn, &PausePanel::OnHome);
    wire(endFreeFlightBtn, &PausePanel::OnEndFreeFlight);
}

void PausePanel::ShowPanel() {
    BasePanel::ShowPanel();
    auto* freeFlight = FindLink<IFreeFlight>();
    const bool free = freeFlight && freeFlight->isFreeModeMissionOpen();
    if (endFreeFlightBtn) endFreeFlightBtn->gameObject()->SetActive(free);
    // Restart gives way only if the button that replaces it exists; otherwise it is left as it
    // was.
    if (restartBtn && endFreeFlightBtn) restartBtn->gameObject()->SetActive(!free);
    // At 0.001, one real second moves the game on by a millisecond.
    Time::setTimeScale(kPausedTimeScale);
    flightservices::AdPause();
}

void PausePanel::HidePanel(std::function<void()> cellBack) {
    // Restored before the base class receives the callback, so whatever the callback does runs at
    // normal speed.
    Time::setTimeScale(1.f);
    BasePanel::HidePanel(std::move(cellBack));
}

void PausePanel::OnResume() {
    flightservices::PlayButtonSound();
    flightservices::Placement("108");
    UIManager::Instance().HidePanel<PausePanel>();
}

void PausePanel::OnRestart() {
    flightservices::PlayButtonSound();
    flightservices::Placement("108");
    // This test comes before any change: with no stamina left, the time scale stays slowed,
    // nothing is spent and no scene is loaded.
    if (catalogue::Stamina() <= 0) {
        // Out of stamina: the offer opens over the pause screen. The flight stays frozen
        // behind both, as behind every card that waits for the player; a game without the
        // offer says so on the pause screen instead of pressing on unseen.
        if (!UIManager::Instance().ShowPanel<BrawnPanel>() && notice) {
            notice->text = ui::Tr("体力不足，无法重新开始。返回主页再飞一次吧。",
                                  "No stamina left to restart. Go HOME and fly it again from there.");
            notice->gameObject()->SetActive(true);
        }
        return;
    }
    // Set here because the panel is hidden only after the scene load has been requested.
    Time::setTimeScale(1.f);
    catalogue::SpendStamina();
    Scene* active = SceneManager::GetActiveScene();
    // The name is taken as a string now and captured by value, so the callback does not depend on
    // a Scene pointer that may be stale when it runs. "GamePlay" stands in if no scene is active.
    std::string scene = active ? active->name() : std::string("GamePlay");
    if (auto* load = UIManager::Instance().ShowPanel<LoadPanel>()) {
        load->GoMain([scene] {
            SceneManager::LoadScene(scene);
            UIManager::Instance().HidePanel<PausePanel>();
        });
    } else {
        SceneManager::LoadScene(scene);
        UIManager::Instance().HidePanel<PausePanel>();
    }
}

void PausePanel::OnEndFreeFlight() {
    flightservices::PlayButtonSound();
    UIManager::Instance().HidePanel<PausePanel>();
    // With no free flight linked, the press just closes the panel.
    if (auto* freeFlight = FindLink<IFreeFlight>()) freeFlight->EndFreeFlight();
}

void PausePanel::OnHome() {
    flightservices::PlayButtonSound();
    Time::setTimeScale(1.f);
    // Captures nothing, so it can safely be kept and run by LoadPanel after this handler has
    // returned. Going home neither checks nor spends stamina.
    auto home = [] {
        SceneManager::LoadScene("MainMenu");
        UIManager::Instance().HidePanel<PausePanel>();
        flightservices::Placement("106");
    };
    if (auto* load = UIManager::Instance().ShowPanel<LoadPanel>())
        load->GoMain(home);
    else
        home();
}

}  // namespace contrail
