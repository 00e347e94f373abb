#pragma once
// The prize pop-up: an amount with a stamina or coin picture and a button that collects it.
#include <functional>

#include "panels/BasePanel.h"

namespace engine {
class Text;
class Image;
class Button;
}  // namespace engine

namespace contrail {

class TipsPanel : public BasePanel {
public:
    static constexpr const char* kPanelName = "TipsPanel";

    engine::Text* countText = nullptr;
    engine::Image* picture = nullptr;
    engine::Button* getButton = nullptr;
    engine::GameObject* staminaPicture = nullptr;
    engine::GameObject* coinPicture = nullptr;
    /// What the amount is of ("COINS", "STAMINA").
    engine::Text* kindText = nullptr;

    void Init() override;
    /// Return, Space or Escape collects: the prize is the player's either way.
    void Update() override;
    /// Type 2 is stamina, anything else coins.
    void UpdateContext(int type, int amount, std::function<void()> action);
    void OnGet();

    int type() const { return type_; }

private:
    std::function<void()> action_;
    int type_ = 0;
    bool wired_ = false;
};

/// Registers "UI/TipsPanel".
void RegisterTipsPanel();

}  // namespace contrail
