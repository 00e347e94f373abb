/*
 * Shows the loading screen at full opacity at once, without the base panel's animation, and runs
 * an action when the bar is full. GoMain asks for the picture and starts the bar straight after,
 * so the bar does not wait for the answer.
 */
#include "panels/LoadPanel.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "services/FlightServices.h"
#include "panels/LoadingBar.h"
#include "panels/UIManager.h"

namespace contrail {

using namespace engine;

void LoadPanel::ShowPanel() {
    FindGroups();
    gameObject()->SetActive(true);
    if (panelCanvasGroup) panelCanvasGroup->alpha = 1.f;
    if (canvasGroup) canvasGroup->alpha = 1.f;
}

void LoadPanel::OnPicture(std::shared_ptr<Texture2D> picture) {
    // A null picture makes ShowPicture return false, and the background turns opaque black
    // instead.
    if (!background || loading::ShowPicture(background, picture)) return;
    Log::Info("未获得加载页面图片");
    background->color = Color{0, 0, 0, 1};
}

void LoadPanel::GoMain(std::function<void()> action) {
    action_ = std::move(action);
    running_ = true;
    flightservices::Placement("102");
    Ref<LoadPanel> me(this);
    flightservices::RequestPicture(2, [me](std::shared_ptr<Texture2D> picture) {
        if (LoadPanel* p = me.get()) p->OnPicture(std::move(picture));
    });
    loading::Fill(gameObject(), background, loadingBar, loadSpeed, [me] {
        LoadPanel* p = me.get();
        if (!p) return;
        p->running_ = false;
        // Moved to a local before the call, so an action that stores a new action_ does not
        // replace the one running.
        if (auto fn = std::move(p->action_)) fn();
        UIManager::Instance().HidePanel<LoadPanel>();
    });
}

}  // namespace contrail
