#include "panels/StartPanel.h"

#include "engine/core/Core.h"
#include "engine/ui/UI.h"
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
    if (!background) return;
    if (picture) {
        background->sprite.texture = picture;
        background->sprite.rect = {0, 0, static_cast<float>(picture->width()),
                                   static_cast<float>(picture->height())};
        background->color = Color::white();
    } else {
        Log::Info("未获得开始页面图片");
        Color c = background->color;
        background->color = Color{0, 0, 0, c.a};
    }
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
    if (loadingBar) loadingBar->fillAmount = 0.f;
    if (background) {
        Color c = background->color;
        c.a = 0.f;
        background->color = c;
    }
    Sequence s;
    s.AppendInterval(0.2f);
    if (background) s.Append(Tween::Fade(background.get(), 1.f, loadSpeed));
    if (loadingBar) {
        s.Join(Tween::FillAmount(loadingBar.get(), 0.6f, loadSpeed));
        s.Append(Tween::FillAmount(loadingBar.get(), 1.f, loadSpeed));
    } else {
        s.AppendInterval(2.f * loadSpeed);
    }
    s.UseUnscaledTime().SetTarget(gameObject());
    s.OnComplete([me] {
        StartPanel* p = me.get();
        if (!p) return;
        p->running_ = false;
        SceneManager::LoadScene(kNextScene);
        UIManager::Instance().HidePanel<StartPanel>();
    });
}

}  // namespace contrail
