#pragma once
// The seven-day sign-in. Day 0 is the day of the cycle's first sign-in; each later calendar
// day is the next day of the cycle. Today's day pays once; a day missed can be made up with a
// rewarded video, and today's claim can be doubled with one. Seven days after the first
// sign-in the cycle starts again.
#include <array>
#include <vector>

#include "panels/BasePanel.h"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine

namespace contrail {

class SignPanel : public BasePanel {
public:
    static constexpr const char* kPanelName = "SignPanel";
    static constexpr std::array<int, 7> kDayCoins = {200, 400, 600, 700, 900, 1000, 5000};

    /// 0 open (today, or an earlier day not signed), 1 a later day, 2 signed.
    std::array<int, 7> checkInRecords{};
    int rewardDay = 7;
    /// Today's day of the cycle; negative when the device's date lies before the cycle's start.
    int diffDay = 0;
    int signId = 0;

    /// One per day: the day button, and by position its lock overlay (fourth child), sign mark
    /// (fifth) and signed mark (sixth).
    std::vector<engine::Button*> checkInButtons;
    engine::Button* closeBtn = nullptr;
    engine::Button* doubleBtn = nullptr;  // today's claim, doubled by a video

    void Init() override;
    void ShowPanel() override;
    void HidePanel(std::function<void()> cellBack) override;
    void Update() override;

    /// Today's sign-in (id 1 to 7, the day's button).
    void Sign(int id);
    /// Today's sign-in paid twice, after a watched video.
    void DoubleSign();
    /// Makes up an earlier day missed (id 1 to 7), after a watched video.
    void BuSign(int id);
    /// Pays the coins of a day; returns them.
    int GetReward(int today, int times = 1);

    /// A press on day `index`'s button: today signs, an earlier open day is made up.
    void DayButton(int index);
    void Close();

    bool waitingForVideo() const { return waiting_; }
    /// Today's day can still be signed.
    bool canSignToday() const;

private:
    void ReadDay();
    void Draw();
    void Store();
    bool SignToday(int times);
    bool wired_ = false;
    bool waiting_ = false;
};

}  // namespace contrail
