#include "panels/LoadPanel.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Tween.h"
#include "services/FlightServices.h"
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
    if (!background) return;
    if (picture) {
        background->sprite.texture = picture;
        background->sprite.rect = {0, 0, static_cast<float>(picture->width()),
                                   static_cast<float>(picture->height())};
        background->color = Color::white();
    } else {
        Log::Info("未获得加载页面图片");
        background->color = Color{0, 0, 0, 1};
    }
}

void LoadPanel::GoMain(std::function<void()> action) {
    action_ = std::move(action);
    running_ = true;
    flightservices::Placement("102");
    Ref<LoadPanel> me(this);
    flightservices::RequestPicture(2, [me](std::shared_ptr<Texture2D> picture) {
        if (LoadPanel* p = me.get()) p->OnPicture(std::move(picture));
    });
    if (loadingBar) loadingBar->fillAmount = 0.f;
    if (background) {
        Color c = background->color;
        c.a = 0.f;
        background->color = c;
    }
    Ref<LoadPanel> self(this);
    Sequence s;
    s.AppendInterval(0.2f);
    if (background) s.Append(Tween::Fade(background, 1.f, loadSpeed));
    if (loadingBar) {
        s.Join(Tween::FillAmount(loadingBar, 0.6f, loadSpeed));
        s.Append(Tween::FillAmount(loadingBar, 1.f, loadSpeed));
    } else {
        s.AppendInterval(2.f * loadSpeed);
    }
    s.UseUnscaledTime().SetTarget(gameObject());
    s.OnComplete([self] {
        LoadPanel* p = self.get();
        if (!p) return;
        p->running_ = false;
        if (auto fn = std::move(p->action_)) fn();
        UIManager::Instance().HidePanel<LoadPanel>();
    });
}

}  // namespace contrail
