/*
 * Drives the loading screen from request to scene change. Init starts the ad load, asks for the
 * start picture and fills the bar; the end of the fill loads the next scene and hides the panel.
 * The callbacks hold a Ref and do nothing once the panel is gone.
 */
#include "panels/StartPanel.h"

#include "engine/core/Core.h"
#include "engine/ui/UI.h"
#include "panels/LoadingBar.h"
#include "panels/UIManager.h"
#include "services/AdShow.h"

namespace contrail {

using namespace engine;

void StartPanel::ShowPanel() {
    FindGroups();
    gameObject()->SetActive(true);
    if (panelCanvasGroup) panelCanvasGroup->alpha = 1.f;
    if (canvasGroup) canvasGroup->alpha = 1.f;
}

void StartPanel::OnPicture(std::shared_ptr<Texture2D> picture) {
    // A false result from ShowPicture leads to the black fallback, which keeps the background's
    // current alpha.
    if (!background || loading::ShowPicture(background.get(), picture)) return;
    Log::Info("未获得开始页面图片");
    Color c = background->color;
    background->color = Color{0, 0, 0, c.a};
}

void StartPanel::Init() {
    if (running_) return;
    running_ = true;
    AdShow::AdLoad();
    Ref<StartPanel> me(this);
    AdShow::AdImage(
        1,
        [me](std::shared_ptr<Texture2D> picture) {
            if (StartPanel* p = me.get()) p->OnPicture(std::move(picture));
        },
        this);
    loading::Fill(gameObject(), background.get(), loadingBar.get(), loadSpeed, [me] {
        StartPanel* p = me.get();
        if (!p) return;
        p->running_ = false;
        SceneManager::LoadScene(kNextScene);
        UIManager::Instance().HidePanel<StartPanel>();
    });
}

}  // namespace contrail
