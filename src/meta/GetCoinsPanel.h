#pragma once
// The coin offer: a rewarded video that pays 200000 coins into the wallet. It opens from the
// wallet's chip and when a paid lucky-draw turn finds too few coins. It pays only when the
// native side reports the video watched to the end.
#include "panels/BasePanel.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace contrail {

class GetCoinsPanel : public BasePanel {
public:
    static constexpr const char* kPanelName = "GetCoinsPanel";
    static constexpr int kReward = 200000;

    engine::Button* freeBtn = nullptr;
    engine::Button* closeBtn = nullptr;
    engine::Text* coinsText = nullptr;

    void Init() override;
    void ShowPanel() override;
    void HidePanel(std::function<void()> cellBack) override;
    void Update() override;

    /// Asks for the video with the tag "Coins"; pays on a watched answer only.
    void GetCoins();
    void Close();
    bool waitingForVideo() const { return waiting_; }

private:
    void OnVideo(bool watched);
    void Draw();
    bool wired_ = false;
    bool waiting_ = false;
};

}  // namespace contrail
