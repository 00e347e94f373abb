// When a lost mission freezes the game: five seconds of game time after the failure, one
// second after a free-flight loss; the native side hears of it only then.
#include <algorithm>

#include "FlightFixture.h"
#include "engine/core/RunReport.h"
#include "flightscene/FlightSceneLinks.h"
#include "services/FlightServices.h"
#include "flightscene/MissionFailedManager.h"

using namespace engine;
using contrail::MissionFailedManager;
namespace fs = contrail::flightservices;

namespace {

// Stands in for the free-flight scene object. It reports an open free mission by default, so
// adding it to the scene is enough to send a failure down the free-flight path. Both prompts stay
// null unless a test assigns one, so each test sets just the prompt it expects to see shown.
struct FreeFlightStub : Behaviour, contrail::IFreeFlight {
    bool open = true;
    Ref<GameObject> crash, lowFuel;
    bool isFreeModeMissionOpen() const override { return open; }
    GameObject* crashFailePrompt() const override { return crash.get(); }
    GameObject* LowFuelFaildPrompt() const override { return lowFuel.get(); }
};

// Matches a whole journal entry, argument included. It says nothing about order or repeats, so a
// test that cares when an entry was written must clear the journal first.
bool Sent(const std::string& what) {
    const auto& j = fs::Journal();
    return std::find(j.begin(), j.end(), what) != j.end();
}

class FreezeTest : public contrail::testing::FlightFixture {
protected:
    // The journal is cleared after the component is added, so anything written during its set-up
    // cannot satisfy a later Sent check.
    MissionFailedManager* Manager() {
        auto* m = GameObject::Create("Failed")->AddComponent<MissionFailedManager>();
        fs::ClearJournal();
        return m;
    }
};

}  // namespace

TEST_F(FreezeTest, MissionFailureFreezesAfterFiveSecondsOfGameTime) {
    MissionFailedManager* m = Manager();
    // Starts from a non-zero streak, because an unset key also reads as 0 and would hide a missing
    // reset.
    PlayerPrefs::SetInt("CONTINUE_MISSION_COMPLETE", 4);
    m->MissionFailed("", nullptr);
    EXPECT_EQ(PlayerPrefs::GetInt("CONTINUE_MISSION_COMPLETE"), 0);
    // 4.9 and then 0.2 more bracket the five-second wait: nothing may happen at 4.9, everything
    // must have happened by 5.1.
    GameSeconds(4.9f);
    EXPECT_EQ(Time::timeScale(), 1.f);
    EXPECT_FALSE(Sent("ADShowNative 104"));
    GameSeconds(0.2f);
    EXPECT_EQ(Time::timeScale(), 0.f);
    EXPECT_TRUE(Sent("ADShowNative 104"));
    EXPECT_TRUE(Sent("onReqOperate 4"));
    EXPECT_EQ(RunReport::Get("result"), "failed");
}

TEST_F(FreezeTest, SlowMotionStretchesTheWaitInRealTime) {
    MissionFailedManager* m = Manager();
    Time::setTimeScale(0.5f);  // a mission's slow motion
    m->MissionFailed("", nullptr);
    Frames(60 * 9);  // nine real seconds are four and a half of game time
    EXPECT_EQ(Time::timeScale(), 0.5f);
    // Eleven real seconds in all, which at half speed are 5.5 of game time, past the five-second
    // wait.
    Frames(60 * 2);
    EXPECT_EQ(Time::timeScale(), 0.f);
}

TEST_F(FreezeTest, FreeFlightLossFreezesAfterOneSecondAndShowsItsOwnPrompt) {
    auto* ff = GameObject::Create("FreeFlight")->AddComponent<FreeFlightStub>();
    GameObject* prompt = GameObject::Create("CrashPrompt");
    // Hidden first, so that finding it active later proves the failure showed it.
    prompt->SetActive(false);
    ff->crash = prompt;
    MissionFailedManager* m = Manager();
    PlayerPrefs::SetInt("CONTINUE_MISSION_COMPLETE", 4);
    m->MissionFailed("Exploed", nullptr);
    EXPECT_TRUE(prompt->activeSelf());
    // The free flight's path neither chooses a text nor resets the streak.
    EXPECT_EQ(PlayerPrefs::GetInt("CONTINUE_MISSION_COMPLETE"), 4);
    GameSeconds(0.9f);
    EXPECT_EQ(Time::timeScale(), 1.f);
    GameSeconds(0.2f);
    EXPECT_EQ(Time::timeScale(), 0.f);
}

TEST_F(FreezeTest, LowFuelUsesItsPromptAndTheShortWait) {
    auto* ff = GameObject::Create("FreeFlight")->AddComponent<FreeFlightStub>();
    GameObject* prompt = GameObject::Create("LowFuelPrompt");
    prompt->SetActive(false);
    ff->lowFuel = prompt;
    MissionFailedManager* m = Manager();
    m->MissionFailedLowFuel(nullptr);
    EXPECT_TRUE(prompt->activeSelf());
    // 1.1 seconds is past the free-flight wait but far short of the five-second one, so a freeze
    // here shows that the short wait was used.
    GameSeconds(1.1f);
    EXPECT_EQ(Time::timeScale(), 0.f);
}

TEST_F(FreezeTest, ASecondFailureRunsItsOwnFreeze) {
    MissionFailedManager* m = Manager();
    m->MissionFailed("", nullptr);
    // The first failure is due to freeze at 5 seconds and the second, made at 3, at 8. The 2.1
    // seconds that follow reach only the first one.
    GameSeconds(3.f);
    m->MissionFailed("", nullptr);
    GameSeconds(2.1f);
    EXPECT_EQ(Time::timeScale(), 0.f);
    // Without this the entry left by the first freeze would satisfy the last check. Now it can
    // come only from the second routine, whose wait resumes once the time scale is above zero
    // again.
    fs::ClearJournal();
    Time::setTimeScale(1.f);  // the player pressed retry, say; the second routine still runs
    GameSeconds(3.f);
    EXPECT_EQ(Time::timeScale(), 0.f);
    EXPECT_TRUE(Sent("ADShowNative 104"));
}

TEST_F(FreezeTest, HeadlessRunStopsOnceFrozen) {
    LaunchArgs::Set("headless", "1");
    MissionFailedManager* m = Manager();
    // The second argument is the text that must come back as the report's reason, since the
    // failure below leaves it in place.
    m->CheckFailType("text", "Crashed!");
    m->MissionFailed("", nullptr);  // without an aircraft the screen's texts stay
    GameSeconds(4.f);
    EXPECT_FALSE(RunReport::stopRequested());
    // 5.1 seconds in total: the stop is requested with the freeze, not at the moment of failure.
    GameSeconds(1.1f);
    EXPECT_TRUE(RunReport::stopRequested());
    EXPECT_EQ(RunReport::Get("reason"), "Crashed!");
}
