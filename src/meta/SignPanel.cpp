/*
 * Runs a week of sign-in rewards. ReadDay turns the saved start date, sign-in count and day
 * records into diffDay and checkInRecords, on which canSignToday and Draw depend, so it has to run
 * before them. A claim goes through SignToday, directly or after a video, and a missed day through
 * BuSign. Both read the day again, mark it, pay, store the records and call Init to redraw. While
 * a video is pending, waiting_ blocks further claims.
 */
#include "meta/SignPanel.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/ui/UI.h"
#include "meta/MetaPanels.h"
#include "panels/KeyNav.h"
#include "panels/UIManager.h"
#include "progress/BrawnManager.h"
#include "progress/DirectPrefs.h"
#include "progress/GameClock.h"
#include "services/AdShow.h"
#include "services/FlightServices.h"

namespace contrail {

using namespace engine;

namespace {
// Positions of the overlays under a day button; a change in the button's child order must be
// repeated here.
constexpr int kLockChild = 3, kSignChild = 4, kSignedChild = 5, kMakeUpChild = 6;

// A missing button or overlay is skipped, so a layout without one of the marks still works.
void ShowChild(Button* b, int child, bool on) {
    if (!b) return;
    Transform* t = b->transform();
    if (t->childCount() > child) t->GetChild(child)->gameObject()->SetActive(on);
}
}  // namespace

// Doubles as the refresh after a claim: the listeners are added on the first call only, while the
// day is read and drawn on each call.
void SignPanel::Init() {
    if (!wired_) {
        wired_ = true;
        Ref<SignPanel> self(this);
        if (closeBtn)
            closeBtn->onClick.AddListener([self] {
                if (SignPanel* p = self.get()) p->Close();
            });
        if (doubleBtn)
            doubleBtn->onClick.AddListener([self] {
                if (SignPanel* p = self.get()) p->DoubleSign();
            });
        for (size_t i = 0; i < checkInButtons.size(); ++i)
            if (Button* b = checkInButtons[i])
                b->onClick.AddListener([self, i] {
                    if (SignPanel* p = self.get()) p->DayButton(static_cast<int>(i));
                });
    }
    ReadDay();
    Draw();
}

// Example: a cycle begun on day number 100 and read on 103 gives diffDay 3. Days 0 to 3 are then
// open unless signed, and days 4 to 6 are locked. On 107 the difference reaches 7 and the cycle
// resets.
void SignPanel::ReadDay() {
    const int count = DirectPrefs::GetCheckDayCount();
    if (count > 0) {
        const std::optional<long long> first = GameClock::DayNumber(DirectPrefs::GetCheckDay());
        const long long today = GameClock::LocalDayNumber(GameClock::Now());
        if (!first || today - *first >= rewardDay) {
            // The week is over (or its start cannot be read): a new cycle begins today, so a
            // player who keeps coming back keeps getting a week of rewards.
            DirectPrefs::SetCheckDayCount(0);
            DirectPrefs::SetCheckDay("");
            // Clears last week's marks, which would otherwise show as signed once the new cycle
            // starts.
            for (int d = 0; d < rewardDay; ++d) DirectPrefs::SetCheckInRecord(d, 0);
            diffDay = 0;
        } else {
            // Negative if the device's date was set back before the start. The cycle is kept in
            // that case, and canSignToday refuses.
            diffDay = static_cast<int>(today - *first);
        }
    } else {
        diffDay = 0;
    }
    // Before a week's first sign-in no day can have been signed, whatever old records say.
    const bool started = DirectPrefs::GetCheckDayCount() > 0;
    for (int d = 0; d < rewardDay; ++d) {
        const int stored = started ? DirectPrefs::GetCheckInRecord(d) : 0;
        // A stored 2 comes first, so a signed day stays signed even if the date goes back and puts
        // it in the future. The other states are worked out from diffDay, not taken from storage.
        checkInRecords[static_cast<size_t>(d)] = stored == 2 ? 2 : d > diffDay ? 1 : 0;
    }
}

bool SignPanel::canSignToday() const {
    // A count above zero means that day 0 was signed when the cycle began, so day 0 is open only
    // before that.
    if (DirectPrefs::GetCheckDayCount() > 0 && diffDay <= 0) return false;
    if (diffDay < 0 || diffDay >= rewardDay) return false;
    // A day at or after today already signed means the device's date has gone back since:
    // that real day was paid already.
    for (int d = diffDay; d < rewardDay; ++d)
        if (checkInRecords[static_cast<size_t>(d)] == 2) return false;
    return true;
}

// An unsigned day is locked, today's or missed, according to its place relative to diffDay, so no
// two overlays show at once. Today shows none of them if it is unsigned but canSignToday refuses.
void SignPanel::Draw() {
    for (size_t i = 0; i < checkInButtons.size(); ++i) {
        Button* b = checkInButtons[i];
        const int d = static_cast<int>(i);
        const int state = i < checkInRecords.size() ? checkInRecords[i] : 1;
        const bool today = d == diffDay;
        const bool signedDay = state == 2;
        ShowChild(b, kLockChild, !signedDay && d > diffDay);
        ShowChild(b, kSignChild, !signedDay && today && canSignToday());
        ShowChild(b, kSignedChild, signedDay);
        ShowChild(b, kMakeUpChild, !signedDay && d < diffDay);
    }
    if (doubleBtn) doubleBtn->gameObject()->SetActive(canSignToday());
}

// Locked days are stored as 1 too, which is harmless: ReadDay accepts nothing but a 2 from
// storage.
void SignPanel::Store() {
    for (int d = 0; d < rewardDay; ++d)
        DirectPrefs::SetCheckInRecord(d, checkInRecords[static_cast<size_t>(d)]);
}

void SignPanel::DayButton(int index) {
    // The waiting_ test keeps a press from claiming today while a video for a claim is still
    // running.
    if (isClosing() || waiting_ || index < 0 || index >= rewardDay) return;
    flightservices::PlayButtonSound();
    if (index == diffDay || checkInRecords[static_cast<size_t>(index)] == 2)
        Sign(index + 1);
    else if (index < diffDay)
        BuSign(index + 1);
    else
        AdShow::AdAlert("还未到签到时间!", "That day has not come yet!");
}

void SignPanel::Sign(int id) {
    // Records the pressed day counted from 0. The day that gets paid is diffDay, as SignToday
    // reads it.
    signId = id - 1;
    SignToday(1);
}

bool SignPanel::SignToday(int times) {
    ReadDay();  // the date may have turned since the panel opened
    if (!canSignToday()) {
        AdShow::AdAlert("今日已签到!", "Signed in!");
        Draw();
        return false;
    }
    // The mark has to be stored before Init runs, because Init reloads the records from storage
    // and would lose it.
    checkInRecords[static_cast<size_t>(diffDay)] = 2;
    DirectPrefs::SetCheckDayCount(DirectPrefs::GetCheckDayCount() + 1);
    // Day 0 can be signed only while the count is zero, so the start date is written once per
    // cycle.
    if (diffDay == 0) DirectPrefs::SetCheckDay(GameClock::FormatLocalDate(GameClock::Now()));
    GetReward(diffDay, times);
    Store();
    Init();
    return true;
}

void SignPanel::DoubleSign() {
    if (isClosing() || waiting_) return;
    flightservices::PlayButtonSound();
    // Checked before the video, so nobody watches one for a day that is already paid.
    ReadDay();
    if (!canSignToday()) {
        AdShow::AdAlert("今日已签到!", "Signed in!");
        return;
    }
    // Set before the request, so that a callback arriving at once can still clear it.
    waiting_ = true;
    Ref<SignPanel> self(this);
    AdShow::AdVideo(
        "sign",
        [self](bool watched) {
            SignPanel* p = self.get();
            if (!p) return;
            // Cleared for a broken-off video too; otherwise the panel would refuse claims from
            // then on.
            p->waiting_ = false;
            if (!watched) {
                AdShow::AdAlert("观看完整视频才能获得双倍奖励!",
                                "Only by watching the complete video can the reward be doubled!");
                return;
            }
            // SignToday reads the date again, so after a video that ran past midnight the new day
            // is the one paid double.
            p->SignToday(2);
        },
        this);
}

// Makes up a missed day at the single rate. The sign-in count and the start date stay as they are,
// so the cycle doesn't shift.
void SignPanel::BuSign(int id) {
    if (waiting_) return;
    signId = id - 1;
    ReadDay();
    const int day = signId;
    // Only a day of this cycle that has gone by unsigned can be made up.
    if (DirectPrefs::GetCheckDayCount() <= 0 || day < 0 || day >= std::min(diffDay, rewardDay) ||
        checkInRecords[static_cast<size_t>(day)] == 2) {
        Log::Info("sign-in: day " + std::to_string(day) + " cannot be made up");
        return;
    }
    waiting_ = true;
    Ref<SignPanel> self(this);
    AdShow::AdVideo(
        "sign",
        [self, day](bool watched) {
            SignPanel* p = self.get();
            if (!p) return;
            p->waiting_ = false;
            if (!watched) {
                AdShow::AdAlert("观看完整视频才能补签成功!",
                                "Only by watching the complete video can the endorsement be successful!");
                return;
            }
            p->ReadDay();
            // The week may have ended during the video. ReadDay then sets diffDay to 0, and this
            // test rejects the old day.
            if (day >= p->diffDay || p->checkInRecords[static_cast<size_t>(day)] == 2) return;
            p->checkInRecords[static_cast<size_t>(day)] = 2;
            p->GetReward(day);
            p->Store();
            p->Init();
        },
        this);
}

int SignPanel::GetReward(int today, int times) {
    // Day 3 with times 2 pays 700 * 2 = 1400. A day outside 1 to 6 gets day 0's amount, and a
    // factor below 1 counts as 1.
    const int coins = (today >= 1 && today <= 6 ? kDayCoins[static_cast<size_t>(today)] : kDayCoins[0]) *
                      std::max(1, times);
    BrawnManager::Instance().AddCoins(coins);
    meta::CoinsChanged();
    const std::string n = std::to_string(coins);
    AdShow::AdAlert("恭喜签到获得 " + n + " 金币奖励!", "Congratulations on signing get " + n + " coin rewards!");
    return coins;
}

void SignPanel::ShowPanel() {
    AdShow::AdCom();
    BasePanel::ShowPanel();
}

void SignPanel::HidePanel(std::function<void()> cellBack) {
    AdShow::AdHome();
    BasePanel::HidePanel(std::move(cellBack));
}

void SignPanel::Close() {
    if (isClosing()) return;
    flightservices::PlayButtonSound();
    UIManager::Instance().HidePanel<SignPanel>();
}

void SignPanel::Update() {
    if (isClosing() || meta::PopUpAbove(this)) return;
    if (KeyNav::BackDown())
        Close();
    else if (KeyNav::ConfirmDown())
        DayButton(std::clamp(diffDay, 0, rewardDay - 1));
}

}  // namespace contrail
