/*
 * Runs the page where the player picks flying missions, free flight or the daily tasks. OnEnable
 * lays the buttons out whenever the page is enabled; Pressed then takes a button's name and passes
 * the work to MainMenuManager or UIManager. The two choices that start a flight wait half a second
 * with pending_ set, which blocks further presses until the delayed call runs.
 */
#include "menus/ModeManager.h"

#include <vector>

#include "engine/core/Core.h"
#include "engine/ui/UI.h"
#include "menus/MainMenuManager.h"
#include "panels/MainPanel.h"
#include "panels/UIManager.h"
#include "progress/PlayerPrefsHelper.h"
#include "services/FlightServices.h"

namespace contrail {

using namespace engine;

namespace {
constexpr const char* kDailyTasksPanel = "ShortTaskPanel";
}

bool ModeManager::HasDailyTasks() {
    return Prefabs::Exists(std::string("UI/") + kDailyTasksPanel);
}

void ModeManager::OnEnable() {
    pending_ = false;
    if (MainMenuManager* m = MainMenuManager::instance) m->ShowTopBar();
    // Without the daily tasks in this build the button would lead nowhere; the cards that
    // remain share the middle of the page.
    if (Button* b = dailyMission.get()) b->gameObject()->SetActive(HasDailyTasks());
    std::vector<RectTransform*> shown;
    for (const Ref<Button>& b : {flyingMission, freeFlight, dailyMission})
        if (b && b->gameObject()->activeSelf()) shown.push_back(RectTransform::Of(b->gameObject()));
    // The row is centred on x = 0: three buttons stand at -540, 0 and 540, two at -270 and 270.
    // Each keeps its own y.
    const float step = 540.f;
    float x = -step * static_cast<float>(shown.size() - 1) * 0.5f;
    for (RectTransform* rt : shown) {
        rt->anchoredPosition = {x, rt->anchoredPosition.y};
        x += step;
    }
}

void ModeManager::Pressed(const std::string& target) {
    // This covers Back as well, so a press within the half second can neither leave the page nor
    // queue a second start.
    if (pending_) return;
    MainMenuManager* m = MainMenuManager::instance;
    if (target == "Back") {
        if (m) m->Back();
        return;
    }
    flightservices::PlayButtonSound();
    if (target == "Flying Mission") {
        pending_ = true;
        Invoke(
            [this] {
                // Cleared before the call, so the page answers again if it is still open
                // afterwards. The manager is looked up anew because it may have gone during the
                // delay.
                pending_ = false;
                if (MainMenuManager* mm = MainMenuManager::instance) mm->NextScene();
            },
            0.5f);
    } else if (target == "Free Flight") {
        pending_ = true;
        Invoke(
            [this] {
                pending_ = false;
                if (MainMenuManager* mm = MainMenuManager::instance) mm->FreeFlight();
            },
            0.5f);
    } else if (target == "Daily Mission") {
        ShortTaskOpen(1);
    }
}

void ModeManager::SettingHomeScreen() {
    UIManager::Instance().ShowPanel<MainPanel>();
    if (MainMenuManager* m = MainMenuManager::instance)
        if (GameObject* env = m->m_Environment.get()) env->SetActive(true);
}

void ModeManager::SetMission(int mission) {
    PlayerPrefsHelper::setCurrentMission(mission);
}

void ModeManager::ShortTaskOpen(int value) {
    UIManager::Instance().ShowPanel<MainPanel>();
    // The main panel is already up by now, so a build without the tasks panel still ends there.
    if (!HasDailyTasks()) return;
    if (value == 1)
        UIManager::Instance().ShowPanel(kDailyTasksPanel);
    else
        UIManager::Instance().HidePanel(kDailyTasksPanel);
}

}  // namespace contrail
