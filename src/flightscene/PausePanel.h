#pragma once
// The pause pop-up of the flight: resume, restart (one stamina point) and home. While it is up
// the game runs at a crawl, and so it stays while the stamina offer covers it; every way out
// sets the time scale back to 1.
#include "panels/BasePanel.h"

namespace engine {
class Button;
class Text;
}

namespace contrail {

class PausePanel : public BasePanel {
public:
    static constexpr const char* kPanelName = "PausePanel";
    /// The crawl the game runs at behind the panel.
    static constexpr float kPausedTimeScale = 0.001f;

    engine::Button* restartBtn = nullptr;
    engine::Button* homeBtn = nullptr;
    engine::Button* resumeBtn = nullptr;
    /// In a free flight it stands where restart stands: it ends the flight with its summary.
    engine::Button* endFreeFlightBtn = nullptr;
    /// A line under the buttons that says why a press did nothing.
    engine::Text* notice = nullptr;

    void Init() override;
    void ShowPanel() override;
    void HidePanel(std::function<void()> cellBack) override;

    void OnResume();
    void OnRestart();
    void OnHome();
    void OnEndFreeFlight();

private:
    bool wired_ = false;
};

}  // namespace contrail
