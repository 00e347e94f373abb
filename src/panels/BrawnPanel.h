#pragma once
// The stamina offer: a rewarded video that gives two points of stamina. It opens when a flight
// would start with none left, and from the stamina chip. The video is the native side's; the
// panel pays only when the native side reports it watched to the end.
#include <functional>

#include "panels/BasePanel.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace contrail {

class BrawnPanel : public BasePanel {
public:
    static constexpr const char* kPanelName = "BrawnPanel";
    /// Stamina a watched video gives.
    static constexpr int kReward = 2;

    engine::Button* getBtn = nullptr;
    engine::Button* closeBtn = nullptr;
    engine::Text* staminaText = nullptr;

    /// Runs after a watched video paid, so that a screen showing stamina redraws at once.
    static inline std::function<void()> onStaminaChanged;

    void Init() override;
    void Update() override;

    /// Asks for the video with the tag "Brawns"; pays on a watched answer only.
    void GetBrawn();
    void Close();

    /// True while a video asked for by this panel has not been answered.
    bool waitingForVideo() const { return waiting_; }

private:
    void OnVideo(bool watched);
    void DrawStamina();

    bool wired_ = false;
    bool waiting_ = false;
};

/// Registers the templates of the panels that belong to no single scene ("UI/BrawnPanel",
/// "UI/TipsPanel").
void RegisterSharedPanels();

}  // namespace contrail
