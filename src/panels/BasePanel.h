#pragma once
// The base of every pop-up panel: the opening and closing animations, which run on real time
// so that a panel also animates while the game is paused, and the initialisation order.
#include <functional>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace engine {
class CanvasGroup;
class RectTransform;
class Transform;
}  // namespace engine

namespace contrail {

class BasePanel : public engine::Behaviour {
public:
    bool OpenButtnAnime = false;
    float fadeTime = 0.3f;
    engine::RectTransform* rectTransform = nullptr;
    /// The panel's content: its first child.
    engine::Transform* formTransForm = nullptr;
    std::vector<engine::Transform*> buttons;
    engine::CanvasGroup* canvasGroup = nullptr;
    engine::CanvasGroup* panelCanvasGroup = nullptr;
    std::function<void()> hideCellBack;

    void Awake() override;
    void Start() override;

    virtual void Init() = 0;
    virtual void ShowPanel();
    virtual void HidePanel(std::function<void()> cellBack);

    /// True while the closing animation runs.
    bool isClosing() const { return closing_; }

protected:
    /// Finds or adds the two opacity groups (creation step).
    void FindGroups();

private:
    bool closing_ = false;
};

}  // namespace contrail
