/*
 * Fills the grade buttons from the mission catalogue each time the page is enabled, and turns a
 * press into a stored grade followed by a delayed page change through MainMenuManager. pending_
 * spans that delay.
 */
#include "menus/GradeManager.h"

#include "engine/core/Core.h"
#include "engine/ui/UI.h"
#include "menus/MainMenuManager.h"
#include "menus/MissionCards.h"
#include "progress/MissionContainer.h"
#include "progress/PlayerPrefsHelper.h"
#include "services/AdShow.h"
#include "services/FlightServices.h"

namespace contrail {

using namespace engine;

void GradeManager::OnEnable() {
    // A press left waiting when the page was hidden must not block the buttons now.
    pending_ = false;
    if (MainMenuManager* m = MainMenuManager::instance) m->ShowTopBar();
    // Each grade shows the stars won in it, and which are still closed.
    const MissionContainer* mc = MissionContainer::instance;
    for (int g = 0; g < 5; ++g) {
        int stars = 0, open = 0;
        for (int p = 0; p < menu::kMissionsPerGrade; ++p) {
            const size_t i = static_cast<size_t>(g * menu::kMissionsPerGrade + p);
            // Missing records count as no stars and closed.
            if (!mc || i >= mc->allMissionsConfig.size()) continue;
            const MissionsObjectConfig& r = mc->allMissionsConfig[i];
            for (bool s : menu::StarsFor(r.isObjective1, r.isObjective2, r.isObjective3)) stars += s ? 1 : 0;
            open += r.isUnlocked ? 1 : 0;
        }
        if (Text* t = gradeStars[static_cast<size_t>(g)].get())
            t->text = "★ " + std::to_string(stars) + "/18   " +
                      flightservices::FanYi("已开放 ", "open ") + std::to_string(open) + "/6";
    }
}

void GradeManager::GradeSelection(const std::string& target) {
    if (pending_) return;
    // "Grade3" gives 2; an unknown name leaves -1 and is dropped before pending_ is set.
    int grade = -1;
    for (int g = 0; g < 5; ++g)
        if (target == "Grade" + std::to_string(g + 1)) grade = g;
    if (grade < 0) return;
    pending_ = true;
    flightservices::PlayButtonSound();
    PlayerPrefsHelper::setActiveGrade(grade);
    AdShow::AdLevelChoose();
    Invoke(
        [this] {
            // Cleared before NextScene, which may refuse to move; the buttons then still answer.
            pending_ = false;
            if (MainMenuManager* m = MainMenuManager::instance) m->NextScene();
        },
        0.5f);
}

void GradeManager::Back() {
    if (MainMenuManager* m = MainMenuManager::instance) m->Back();
}

}  // namespace contrail
