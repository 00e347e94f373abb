#pragma once
// The nine-cell lucky grid: each cell hides a prize and opens once, ever. Two free draws per
// opening of the panel while most cells are still closed; after that, draws for a video.
#include <array>
#include <functional>
#include <vector>

#include "meta/MetaPanels.h"
#include "panels/BasePanel.h"

namespace engine {
class Button;
class GameObject;
class RectTransform;
class Text;
}  // namespace engine

namespace contrail {

class GirdPanel : public BasePanel {
public:
    static constexpr const char* kPanelName = "GirdPanel";
    static constexpr int kCells = 9;
    /// Odd cells hold stamina, even cells coins.
    static constexpr std::array<meta::Prize, kCells> kPrizes = {{
        {meta::kPrizeCoins, 100},
        {meta::kPrizeStamina, 1},
        {meta::kPrizeCoins, 200},
        {meta::kPrizeStamina, 2},
        {meta::kPrizeCoins, 300},
        {meta::kPrizeStamina, 3},
        {meta::kPrizeCoins, 400},
        {meta::kPrizeStamina, 4},
        {meta::kPrizeCoins, 2000},
    }};

    engine::Button* closeBtn = nullptr;
    engine::Button* openBtn = nullptr;  // a draw for a video
    engine::Button* freeBtn = nullptr;
    /// The cells' covers, by cell id; hidden once the cell is open.
    std::vector<engine::GameObject*> Items;
    /// The prize pictures under the covers, by cell id.
    std::vector<engine::RectTransform*> imgs;
    /// Ids of the cells not opened yet.
    std::vector<int> dwIds;
    int drawCount = 0;
    int drawLimitCount = 2;
    /// Picks a position from 0 to n - 1; the game's random stream unless set.
    std::function<int(int n)> pick;

    void Init() override;
    void Update() override;

    void FreeDraw();
    void VideoDraw();
    void Close();

    /// The cell opened last, or -1.
    int lastOpened() const { return lastOpened_; }
    bool waitingForVideo() const { return waiting_; }

private:
    void OpenCell(int id);
    void ShowButtons(bool freeDraws);
    int Pick();
    bool PrizeShowing() const;
    bool wired_ = false;
    bool waiting_ = false;
    int lastOpened_ = -1;
};

}  // namespace contrail
