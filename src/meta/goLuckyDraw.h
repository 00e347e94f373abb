#pragma once
// The lucky-draw wheel: eight prize boxes round a board, a highlight that runs round them and
// stops on the prize drawn, which is then paid. A turn costs coins, or comes in threes for a
// watched video.
#include <array>
#include <functional>
#include <vector>

#include "engine/core/Behaviour.h"
#include "meta/MetaPanels.h"

namespace engine {
class Button;
class RectTransform;
}  // namespace engine

namespace contrail {

class goLuckyDraw : public engine::Behaviour {
public:
    struct Box {
        meta::Prize prize;
        int weight;  // out of 100
    };
    static constexpr std::array<Box, 8> kBoxes = {{
        {{meta::kPrizeCoins, 100}, 10},
        {{meta::kPrizeStamina, 1}, 10},
        {{meta::kPrizeCoins, 200}, 10},
        {{meta::kPrizeCoins, 300}, 10},
        {{meta::kPrizeStamina, 4}, 10},
        {{meta::kPrizeCoins, 400}, 10},
        {{meta::kPrizeStamina, 3}, 10},
        {{meta::kPrizeStamina, 2}, 30},
    }};
    /// Turns a rewarded video gives.
    static constexpr int kVideoTurns = 3;
    /// Seconds the highlight takes to move to the next box, and rests there.
    static constexpr float kStepMove = 0.2f, kStepRest = 0.2f;

    /// The box a draw r (1 to 100) stops on: the first whose running weight exceeds r; a draw
    /// of 100 matches none and stops on box 0.
    static int ChooseBox(int r);
    /// The boxes the highlight visits on a turn from `from` to `chosen`: on to the last box,
    /// two full laps, then from box 0 up to the chosen one.
    static std::vector<int> HighlightPath(int from, int chosen);

    std::vector<engine::RectTransform*> boxList;
    engine::RectTransform* transparentBox = nullptr;  // the moving highlight
    engine::RectTransform* chooseBox = nullptr;       // the frame round the prize won
    engine::Button* button = nullptr;                 // paid turn
    engine::Button* adDrawBtn = nullptr;              // three turns for a video
    engine::Button* closeBtn = nullptr;
    int drawPrice = 200;
    bool isRotate = false;
    bool Drawflag = true;
    /// The box where the last turn stopped.
    int index = 0;
    /// Draws a number from 1 to 100; the game's random stream unless set.
    std::function<int()> roll;
    /// Closes the wheel's panel.
    std::function<void()> close;

    void Start() override;
    void Update() override;

    /// A turn for coins; with too few coins the coin offer opens instead.
    void PaidTurn();
    /// Asks for the video that gives three turns.
    void VideoTurns();
    void Close();

    /// The box drawn for the turn running (or last run).
    int chosen() const { return chosen_; }
    /// The box the highlight is on.
    int highlighted() const { return highlighted_; }
    int turnsLeft() const { return turnsLeft_; }
    bool waitingForVideo() const { return waiting_; }

private:
    void Spin();
    void Step();
    void Finish();
    void MoveHighlight(int box, float seconds);
    void SetButtons(bool on);

    std::vector<int> path_;
    size_t pathPos_ = 0;
    float stepTimer_ = 0.f;
    int chosen_ = 0;
    int highlighted_ = -1;
    int turnsLeft_ = 0;
    bool waiting_ = false;
    bool started_ = false;
};

}  // namespace contrail
