// The seven-day sign-in against the calendar: one claim per day, missed days made up only by a
// watched video, a doubled claim for a video, days counted across midnight and month ends, and
// a device clock set back that neither pays a day twice nor loses one.
#include "MetaFixture.h"
#include "meta/SignPanel.h"
#include "progress/DirectPrefs.h"
#include "progress/GameClock.h"

using contrail::ClientIdeSystem;
using contrail::DirectPrefs;
using contrail::GameClock;
using contrail::SignPanel;
using contrail::UIManager;

namespace {

class SignIn : public meta_test::MetaTest {
protected:
    SignPanel* Open() {
        SignPanel* p = UIManager::Instance().ShowPanel<SignPanel>();
        Frames(30);
        return p;
    }
    /// Reopens the panel, as a player coming back later would.
    SignPanel* Reopen() {
        UIManager::Instance().HidePanel<SignPanel>();
        Frames(60);
        return Open();
    }
    /// Presses today's day, and returns the coins it paid.
    int SignToday(SignPanel* p) {
        const int before = coins();
        p->DayButton(std::max(0, p->diffDay));
        return coins() - before;
    }
    static bool Shown(SignPanel* p, int day, int child) {
        engine::Transform* t = p->checkInButtons[static_cast<size_t>(day)]->transform();
        return t->GetChild(child)->gameObject()->activeSelf();
    }
};

}  // namespace

TEST_F(SignIn, TheFirstSignInPaysDayOneAndStartsTheWeekToday) {
    now = At(2027, 3, 10);
    SignPanel* p = Open();
    ASSERT_NE(p, nullptr);
    ASSERT_EQ(p->checkInButtons.size(), 7u);
    EXPECT_EQ(p->diffDay, 0);
    EXPECT_TRUE(Shown(p, 0, 4)) << "today's sign mark";
    EXPECT_TRUE(Shown(p, 1, 3)) << "a later day is locked";
    EXPECT_EQ(SignToday(p), 200);
    EXPECT_EQ(DirectPrefs::GetCheckDayCount(), 1);
    EXPECT_EQ(DirectPrefs::GetCheckDay(), "2027-03-10");
    EXPECT_EQ(DirectPrefs::GetCheckInRecord(0), 2);
    EXPECT_TRUE(Shown(p, 0, 5)) << "signed mark";
    EXPECT_EQ(Toast(), "Congratulations on signing get 200 coin rewards!");
    Restart();
    EXPECT_EQ(coins(), 200) << "stored, not only cached";
}

TEST_F(SignIn, OneClaimPerDayEvenAfterReopeningAndThenTheNextDayAcrossMidnight) {
    now = At(2027, 3, 10, 23, 58);
    SignPanel* p = Open();
    EXPECT_EQ(SignToday(p), 200);
    EXPECT_EQ(SignToday(p), 0);
    EXPECT_EQ(Toast(), "Signed in!");
    p = Reopen();
    EXPECT_EQ(SignToday(p), 0);
    now = At(2027, 3, 11, 0, 1);  // three minutes later, a new day
    p = Reopen();
    EXPECT_EQ(p->diffDay, 1);
    EXPECT_EQ(SignToday(p), 400);
    EXPECT_EQ(DirectPrefs::GetCheckDayCount(), 2);
    EXPECT_EQ(DirectPrefs::GetCheckDay(), "2027-03-10") << "the week still starts on its first day";
}

TEST_F(SignIn, ADayPassingWhileThePanelIsOpenIsSeenAtThePress) {
    now = At(2027, 3, 10, 23, 59);
    SignPanel* p = Open();
    EXPECT_EQ(SignToday(p), 200);
    now = At(2027, 3, 11, 0, 0);
    p->Sign(2);
    EXPECT_EQ(DirectPrefs::GetCheckInRecord(1), 2);
    EXPECT_EQ(coins(), 600);
}

TEST_F(SignIn, MissedDaysStayOpenForAWatchedVideoOnly) {
    now = At(2027, 3, 10);
    SignPanel* p = Open();
    SignToday(p);
    now = At(2027, 3, 13);  // days 1 and 2 were missed
    p = Reopen();
    EXPECT_EQ(p->diffDay, 3);
    EXPECT_TRUE(Shown(p, 1, 6)) << "a missed day offers the make-up";
    EXPECT_EQ(SignToday(p), 700);

    // Refused: nothing paid, the day stays open.
    p->DayButton(1);
    ASSERT_TRUE(ClientIdeSystem::hasPendingVideo());
    EXPECT_EQ(VideosAskedFor("sign"), 1);
    ASSERT_TRUE(ClientIdeSystem::AnswerVideo(false));
    EXPECT_EQ(coins(), 900);
    EXPECT_EQ(DirectPrefs::GetCheckInRecord(1), 0);
    EXPECT_EQ(Toast(), "Only by watching the complete video can the endorsement be successful!");

    // Watched: the day's own reward, once.
    p->DayButton(1);
    ASSERT_TRUE(ClientIdeSystem::AnswerVideo(true));
    EXPECT_EQ(coins(), 1300);
    EXPECT_EQ(DirectPrefs::GetCheckInRecord(1), 2);
    EXPECT_EQ(DirectPrefs::GetCheckDayCount(), 2) << "a make-up does not count as a day signed";
    p->BuSign(2);
    EXPECT_FALSE(ClientIdeSystem::hasPendingVideo()) << "a day made up is not offered again";

    // A later day cannot be made up ahead of time, and today is signed, not made up.
    p->BuSign(5);
    p->BuSign(4);
    EXPECT_FALSE(ClientIdeSystem::hasPendingVideo());
}

TEST_F(SignIn, AVideoAnsweredAfterThePanelClosedPaysNothing) {
    now = At(2027, 3, 10);
    SignPanel* p = Open();
    SignToday(p);
    now = At(2027, 3, 12);
    p = Reopen();
    p->DayButton(1);
    ASSERT_TRUE(ClientIdeSystem::hasPendingVideo());
    UIManager::Instance().HidePanel<SignPanel>();
    Frames(60);
    ClientIdeSystem::AnswerVideo(true);
    EXPECT_EQ(coins(), 200);
    EXPECT_NE(DirectPrefs::GetCheckInRecord(1), 2);
}

TEST_F(SignIn, TodaysClaimIsDoubledByAWatchedVideoAndStillPaysOnce) {
    now = At(2027, 3, 10);
    SignPanel* p = Open();
    ASSERT_NE(p->doubleBtn, nullptr);
    p->doubleBtn->onClick.Invoke();
    ASSERT_TRUE(ClientIdeSystem::AnswerVideo(false));
    EXPECT_EQ(coins(), 0) << "a refused video pays nothing";
    EXPECT_EQ(DirectPrefs::GetCheckDayCount(), 0) << "and signs nothing: today is still open";
    p->DoubleSign();
    ASSERT_TRUE(ClientIdeSystem::AnswerVideo(true));
    EXPECT_EQ(coins(), 400);
    EXPECT_FALSE(p->doubleBtn->gameObject()->activeSelf());
    EXPECT_EQ(SignToday(p), 0);
    p->DoubleSign();
    EXPECT_FALSE(ClientIdeSystem::hasPendingVideo()) << "no video for a day already claimed";
}

TEST_F(SignIn, ClockSetBackNeitherPaysTwiceNorLosesADay) {
    now = At(2027, 3, 10);
    SignPanel* p = Open();
    SignToday(p);                 // day 0
    now = At(2027, 3, 12);
    p = Reopen();
    EXPECT_EQ(SignToday(p), 600);  // day 2; day 1 missed

    now = At(2027, 3, 11);  // the device's clock goes back a day
    p = Reopen();
    EXPECT_EQ(p->diffDay, 1);
    EXPECT_EQ(SignToday(p), 0) << "the real day was paid already";
    EXPECT_EQ(Toast(), "Signed in!");
    now = At(2027, 3, 9);  // before the week began
    p = Reopen();
    EXPECT_EQ(SignToday(p), 0);
    EXPECT_EQ(DirectPrefs::GetCheckDay(), "2027-03-10") << "the week is not restarted by a wrong date";

    now = At(2027, 3, 12);  // the clock is put right
    p = Reopen();
    EXPECT_EQ(SignToday(p), 0) << "day 2 stays paid";
    p->BuSign(2);  // the missed day is still there to make up
    ASSERT_TRUE(ClientIdeSystem::AnswerVideo(true));
    EXPECT_EQ(DirectPrefs::GetCheckInRecord(1), 2);
    now = At(2027, 3, 13);
    p = Reopen();
    EXPECT_EQ(SignToday(p), 700) << "the next day pays as usual";
    EXPECT_EQ(coins(), 200 + 600 + 400 + 700);
}

TEST_F(SignIn, DaysAreCalendarDaysAcrossMonthAndYearEnds) {
    struct Case {
        int y, m, d;  // first day
        int y2, m2, d2;
        int index;
    };
    const Case cases[] = {
        {2027, 1, 31, 2027, 2, 1, 1},    // a month's end
        {2027, 2, 27, 2027, 3, 2, 3},    // February of a common year
        {2028, 2, 27, 2028, 3, 2, 4},    // and of a leap year
        {2027, 12, 30, 2028, 1, 3, 4},   // a year's end
        {2027, 4, 30, 2027, 5, 6, 6},    // the last day of the week
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.y2) + "-" + std::to_string(c.m2) + "-" + std::to_string(c.d2));
        for (int d = 0; d < 7; ++d) DirectPrefs::SetCheckInRecord(d, 0);
        DirectPrefs::SetCheckDayCount(0);
        now = At(c.y, c.m, c.d, 21, 30);
        SignPanel* p = Reopen();
        EXPECT_EQ(SignToday(p), 200);
        now = At(c.y2, c.m2, c.d2, 0, 30);
        p = Reopen();
        EXPECT_EQ(p->diffDay, c.index);
        EXPECT_EQ(SignToday(p), SignPanel::kDayCoins[static_cast<size_t>(c.index)]);
    }
}

TEST_F(SignIn, AfterSevenDaysANewWeekBegins) {
    now = At(2027, 3, 1);
    SignPanel* p = Open();
    for (int d = 0; d < 7; ++d) {
        now = At(2027, 3, 1 + d);
        p = Reopen();
        EXPECT_EQ(SignToday(p), SignPanel::kDayCoins[static_cast<size_t>(d)]);
    }
    EXPECT_EQ(coins(), 200 + 400 + 600 + 700 + 900 + 1000 + 5000);
    now = At(2027, 3, 8);
    p = Reopen();
    EXPECT_EQ(p->diffDay, 0);
    for (int d = 0; d < 7; ++d) EXPECT_EQ(DirectPrefs::GetCheckInRecord(d), 0);
    EXPECT_EQ(SignToday(p), 200);
    EXPECT_EQ(DirectPrefs::GetCheckDay(), "2027-03-08");
    // Coming back after a long absence starts a week too; the old week's open days are gone.
    now = At(2027, 4, 20);
    p = Reopen();
    EXPECT_EQ(p->diffDay, 0);
    p->BuSign(2);
    EXPECT_FALSE(ClientIdeSystem::hasPendingVideo());
    EXPECT_EQ(SignToday(p), 200);
}

TEST(SignInDates, DayNumbersReadOnlyWhatTheGameWrites) {
    EXPECT_EQ(*GameClock::DayNumber("1970-01-02"), 1);
    EXPECT_EQ(*GameClock::DayNumber("2028-03-01") - *GameClock::DayNumber("2028-02-28"), 2);
    for (const char* bad : {"", "2027-02-29", "2027-13-01", "2027-1-01", "2027-01-01 ", "yesterday"})
        EXPECT_FALSE(GameClock::DayNumber(bad).has_value()) << bad;
}
