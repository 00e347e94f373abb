#pragma once
// The main panel over the menu pages: the coin wallet, stamina with the time since its last
// refill, and the side buttons that open the pop-ups of the meta-game by name. A side button
// whose pop-up does not exist in this build is left out rather than shown dead.
#include <array>
#include <chrono>
#include <string>

#include "panels/BasePanel.h"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine

namespace contrail {

class MainPanel : public BasePanel {
public:
    static constexpr const char* kPanelName = "MainPanel";

    engine::Button* playBtn = nullptr;
    engine::Button* settingBtn = nullptr;
    engine::Button* coinsBtn = nullptr;
    engine::Button* brawnBtn = nullptr;
    engine::Button* signBtn = nullptr;
    engine::Button* shopBtn = nullptr;
    engine::Button* turnBtn = nullptr;
    engine::Button* girdBtn = nullptr;
    engine::Button* debugBtn = nullptr;
    engine::Text* coins = nullptr;
    engine::Text* brawns = nullptr;
    engine::Text* brawnsTime = nullptr;
    /// Time since the last stamina refill, as last computed.
    std::chrono::duration<double> timeSpan{0};

    /// Where the pop-up of each side button lives ("UI/" + name).
    struct SideButton {
        engine::Button** button;
        const char* panel;
        bool silent;
    };
    std::array<SideButton, 8> SideButtons();

    void Init() override;
    /// Shows itself at once: it is the frame of the menu, not a pop-up to be noticed.
    void ShowPanel() override;
    /// Goes at once too, so the next scene never sees it.
    void HidePanel(std::function<void()> cellBack) override;
    void Update() override;

    void ChangeCoins();
    void ChangeBrawn();
    /// The play button: with no stamina the offer opens; otherwise a point is spent and the
    /// flight loads behind the loading bar. False when nothing starts.
    bool Play();

    /// A tall screen puts the chips under the pages' titles and the side buttons below them.
    void ApplyLayout(bool portrait);
    bool portraitLayout() const { return layout_ == 1; }

private:
    bool wired_ = false;
    int layout_ = -1;
};

/// Registers "UI/MainPanel".
void RegisterMainPanels();

}  // namespace contrail
