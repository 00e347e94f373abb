/*
 * Animates a panel in and out through two opacity groups, one on the panel's own object and one on
 * its first child, the content. FindGroups fills the pointers and runs again at the start of
 * showing and hiding, so neither depends on Awake having run. Hiding stores the caller's function,
 * plays the closing sequence and, on completion, deactivates the object and then runs that
 * function.
 */
#include "panels/BasePanel.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Tween.h"

namespace contrail {

using namespace engine;

void BasePanel::FindGroups() {
    if (!rectTransform) rectTransform = gameObject()->GetComponent<RectTransform>();
    if (!panelCanvasGroup) {
        panelCanvasGroup = gameObject()->GetComponent<CanvasGroup>();
        if (!panelCanvasGroup) panelCanvasGroup = gameObject()->AddComponent<CanvasGroup>();
    }
    // The content must be known before the next step, because the inner opacity group sits on it;
    // a panel without children goes on with the outer group alone.
    if (!formTransForm && transform()->childCount() > 0) formTransForm = transform()->GetChild(0);
    if (formTransForm && !canvasGroup) {
        canvasGroup = formTransForm->gameObject()->GetComponent<CanvasGroup>();
        if (!canvasGroup) canvasGroup = formTransForm->gameObject()->AddComponent<CanvasGroup>();
    }
}

void BasePanel::Awake() { FindGroups(); }

void BasePanel::Start() {
    Init();
    if (OpenButtnAnime && !buttons.empty()) {
        for (Transform* b : buttons) {
            if (!b) continue;
            b->setLocalScale(Vector3::zero());
            Tween::Scale(b, 1.f, 0.5f).SetEase(Ease::OutBounce).UseUnscaledTime();
        }
    }
}

void BasePanel::ShowPanel() {
    FindGroups();
    closing_ = false;
    gameObject()->SetActive(true);
    if (panelCanvasGroup) panelCanvasGroup->alpha = 0.f;
    if (canvasGroup) canvasGroup->alpha = 0.f;
    if (formTransForm) {
        Tween::KillTarget(formTransForm);
        formTransForm->setLocalPosition(Vector3::zero());
        formTransForm->setLocalScale(Vector3::one());
        Sequence s;
        // The content overshoots to 1.5, dips to 0.8 and settles at 1, 0.45 s in all, while the
        // fades below take 0.3 s beside it.
        s.Append(Tween::Scale(formTransForm, 1.5f, 0.2f))
            .Append(Tween::Scale(formTransForm, 0.8f, 0.15f))
            .Append(Tween::Scale(formTransForm, 1.f, 0.1f))
            .UseUnscaledTime()
            .SetTarget(gameObject());
    }
    if (panelCanvasGroup) Tween::Fade(panelCanvasGroup, 1.f, 0.3f).UseUnscaledTime();
    if (canvasGroup) Tween::Fade(canvasGroup, 1.f, 0.3f).UseUnscaledTime();
}

void BasePanel::HidePanel(std::function<void()> cellBack) {
    FindGroups();
    hideCellBack = std::move(cellBack);
    closing_ = true;
    if (panelCanvasGroup) panelCanvasGroup->alpha = 1.f;
    // The sequence may finish after the panel is gone, so the closure holds a Ref and checks it.
    Ref<BasePanel> self(this);
    auto finish = [self] {
        BasePanel* p = self.get();
        if (!p) return;
        p->closing_ = false;
        p->gameObject()->SetActive(false);
        // The function is moved to a local first, so that a callback which stores a new
        // hideCellBack does not replace the one still running.
        if (auto fn = std::move(p->hideCellBack)) fn();
    };
    Sequence s;
    s.UseUnscaledTime().SetTarget(gameObject());
    if (formTransForm) {
        Tween::KillTarget(formTransForm);
        formTransForm->setLocalPosition(Vector3::zero());
        s.Append(Tween::LocalMoveY(formTransForm, -1100.f, 0.5f).SetEase(Ease::OutQuint));
        s.Join(Tween::Scale(formTransForm, 0.f, 0.3f));
    }
    if (panelCanvasGroup) s.Join(Tween::Fade(panelCanvasGroup, 0.f, 0.5f));
    if (canvasGroup) s.Join(Tween::Fade(canvasGroup, 0.f, 0.5f));
    // With nothing to animate the sequence is empty; the interval keeps the half second before
    // `finish`.
    if (s.duration() <= 0.f) s.AppendInterval(0.5f);
    s.OnComplete(finish);
}

}  // namespace contrail
