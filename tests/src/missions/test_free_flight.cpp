// Free flight: the tank, the distance and its reward, the airports' offers, the four side
// missions' success and time-over, and the offers that wait while the flight is paused.
#include <gtest/gtest.h>

#include "MissionRig.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "flightscene/FreeModeSpeedTrapPoint.h"
#include "missions/FreeModeManager.h"
#include "missions/FreeModeSideMissions.h"
#include "missions/MissionFreeMode.h"
#include "progress/BrawnManager.h"
#include "progress/ProgressKeys.h"

namespace contrail::testing {

using namespace engine;

// --- Pure arithmetic -------------------------------------------------------------------------

TEST(FreeFlightFuel, DrainsByGameTimeInTheAirAndFillsOnTheGround) {
    // `last` is the time of the previous sample and `now` the time of this one; only the
    // difference drains. From 5 to 45 is 40 s, which takes 70 down to 30 and just reaches the
    // warning.
    struct Case {
        float start, last, now;
        bool draining;
        float expect;
        FuelTank::Gauge gauge;
    } cases[] = {
        {70.f, 0.f, 10.f, true, 60.f, FuelTank::Gauge::Normal},    // 10 s in the air
        {70.f, 5.f, 45.f, true, 30.f, FuelTank::Gauge::Warning},   // 30 and below warns
        {31.f, 0.f, 0.5f, true, 30.5f, FuelTank::Gauge::Normal},   // above 30 it does not
        {5.f, 0.f, 5.f, true, 0.f, FuelTank::Gauge::Over},         // empty
        {12.f, 0.f, 40.f, false, 100.f, FuelTank::Gauge::Normal},  // on the ground: full at the sample
    };
    for (const Case& c : cases) {
        FuelTank t;
        t.fuelValue = c.start;
        t.fuelChangeTime = c.last;
        EXPECT_EQ(t.Sample(c.now, c.draining), c.gauge) << c.start << " " << c.now;
        EXPECT_FLOAT_EQ(t.fuelValue, c.expect);
        // The sample time moves on even on the ground, so time spent standing is not charged to
        // the tank at the first sample after take-off.
        EXPECT_FLOAT_EQ(t.fuelChangeTime, c.now);
    }
    // The rate is per second of game time: a second sample only drains what passed since.
    FuelTank t;
    // At 2 per second the first sample takes 6 and leaves 44, the second takes 2 and leaves 42.
    // Counting from zero each time would leave 36.
    t.rate = 2.f;
    t.fuelValue = 50.f;
    t.Sample(3.f, true);
    t.Sample(4.f, true);
    EXPECT_FLOAT_EQ(t.fuelValue, 42.f);
}

TEST(FreeFlightReward, DistanceRewardAndClockTexts) {
    // The distance is paid in proportion and cut to a whole number: 2.5 times 100 is 250, and 99.9
    // becomes 99. A distance below the step still pays its share, and a step of zero pays nothing
    // instead of dividing by it.
    EXPECT_EQ(freemode::DistanceReward(2500.f, 1000.f, 100.f), 250);
    EXPECT_EQ(freemode::DistanceReward(999.f, 1000.f, 100.f), 99);
    EXPECT_EQ(freemode::DistanceReward(0.f, 1000.f, 100.f), 0);
    EXPECT_EQ(freemode::DistanceReward(500.f, 0.f, 100.f), 0);
    // 307 seconds are five minutes and seven; a negative time is shown as zero.
    EXPECT_EQ(freemode::TimeText(307), "05:07");
    EXPECT_EQ(freemode::TimeText(720), "12:00");
    EXPECT_EQ(freemode::TimeText(59), "00:59");
    EXPECT_EQ(freemode::TimeText(-3), "00:00");
}

// --- In a flight scene -----------------------------------------------------------------------

class NoCourse : public CourseBuilder {
public:
    // Returns an empty course, so the flight can be built without any rings or targets from a
    // course builder.
    MissionCourse Build(GameObject&, MissionSpecs&, const MissionLayout&, bool) override { return {}; }
    void BuildBattlefield(MissionSpecs&, const CombatLayout&, Transform*) override {}
};

// Fixture for free flight. Fly puts up the screens and the mission, and OffersOn skips the first
// stretch so that a test can start on a side mission at once.
class FreeFlightTest : public MissionRig {
protected:
    void SetUp() override {
        MissionRig::SetUp();
        // These totals are static and outlive the scene, so a side mission won in one test would
        // otherwise be counted in the next.
        FreeModeManager::runSideWon = 0;
        FreeModeManager::runCoins = 0;
    }
    MissionFreeMode* Fly() {
        GameObject* ui = GameObject::Create("HUD");
        ui->AddComponent<Canvas>();
        fm = GameObject::Create("FreeModeManager")->AddComponent<FreeModeManager>();
        // The screens are built before the mission, so its prompts are there when it starts. The
        // two frames afterwards let both objects start before a test touches them.
        fm->BuildScreens(ui->transform());
        MissionFreeMode* m = Build<MissionFreeMode>(0, [this](GameObject& obj) {
            MissionLayout layout;
            return static_cast<MissionFreeMode*>(MissionFreeMode::Build(MissionBuild{obj, layout, course_}));
        });
        Frames(2);
        return m;
    }
    /// Time at 1 and the offer zones on, as after the first 300 units.
    void OffersOn(MissionFreeMode& m) {
        // Just past the 300-unit mark, with the take-off flag set by hand, the state matches a
        // flight already under way. FreeMissionOn then switches the zones on.
        m.FlyingDistance = 301.f;
        m.firstTakeOf = true;
        m.FreeMissionOn();
    }
    FreeModeManager* fm = nullptr;
    NoCourse course_;
};

TEST_F(FreeFlightTest, FreeFlightIsOpenAndTheWorldHasFourAirports) {
    MissionFreeMode* m = Fly();
    ASSERT_NE(m, nullptr);
    EXPECT_TRUE(fm->isFreeModeMissionOpen());
    ASSERT_GE(m->_freeModeSelectMission.size(), 4u);
    // A flight between two airports takes one to three minutes at cruise (65 m/s).
    const auto& pos = m->_arrivalMissionManager->airportPositions;
    for (size_t i = 0; i < pos.size(); ++i)
        for (size_t j = i + 1; j < pos.size(); ++j) {
            // At 65 units a second, one to three minutes mean that each pair of airports lies
            // between 3900 and 11700 units apart.
            const float s = Vector3::Distance(pos[i], pos[j]) / 65.f;
            EXPECT_GE(s, 60.f) << i << "-" << j;
            EXPECT_LE(s, 180.f) << i << "-" << j;
        }
}

TEST_F(FreeFlightTest, RefuellingObjectFillsTheTankInTheAir) {
    MissionFreeMode* m = Fly();
    m->tank.fuelValue = 20.f;
    // The event alone fills the tank to 100, without a landing or a fuel sample.
    Events::_Instance->freeModeRefule.Raise();
    EXPECT_FLOAT_EQ(m->tank.fuelValue, 100.f);
}

TEST_F(FreeFlightTest, OffersOnlyAfter300UnitsAndNeverAtTheCurrentDestination) {
    MissionFreeMode* m = Fly();
    FreeModeSelectMission* zone = m->_freeModeSelectMission[0].get();
    // Before the 300-unit mark the zones are off: standing still at an airport does nothing.
    EXPECT_FALSE(m->SelectMissionObject->activeSelf());
    m->FlyingDistance = 299.f;
    m->Sample();
    EXPECT_FALSE(m->firstTakeOf);
    EXPECT_FALSE(m->SelectMissionObject->activeSelf());
    // Past it (the sample adds the distance from the last position).
    m->prePostion = m->m_aeroplane->transform()->position() + Vector3{0, 0, 5.f};
    m->Sample();
    EXPECT_TRUE(m->firstTakeOf);
    EXPECT_TRUE(m->SelectMissionObject->activeSelf());
    EXPECT_TRUE(zone->gameObject()->activeSelf());
    // Standing still opens the offer and freezes the game; moving does not.
    EXPECT_FALSE(zone->Test(3.f));
    EXPECT_TRUE(zone->Test(0.5f));
    EXPECT_TRUE(fm->FreeModemissionAcceptPrompt->activeSelf());
    EXPECT_EQ(Time::timeScale(), 0.f);
    EXPECT_EQ(m->currentStartPointIndex, 0);
    // The arrival destination drawn at airport 0 is never 0, and it offers nothing.
    const int dest = m->_arrivalMissionManager->destinationPOint;
    EXPECT_NE(dest, 0);
    ASSERT_GE(dest, 1);
    // The zones are worked out again now that the destination is known. Its own airport is left
    // out, as an arrival flight cannot start where it ends.
    m->FreeMissionOn();
    EXPECT_FALSE(m->_freeModeSelectMission[static_cast<size_t>(dest)]->gameObject()->activeSelf());
    EXPECT_TRUE(m->_freeModeSelectMission[0]->gameObject()->activeSelf());
}

TEST_F(FreeFlightTest, SummaryPaysTheDistanceOnceOnADoubleReplayPress) {
    MissionFreeMode* m = Fly();
    fm->minmumDistanceForReward = 1000.f;
    fm->rewardForDistance = 100.f;
    m->FlyingDistance = 2500.f;
    const int before = BrawnManager::Instance().Coins();
    fm->FreeModeComplete();
    EXPECT_TRUE(fm->SummryPrompt->activeSelf());
    EXPECT_EQ(fm->freeModeCompleteReward, 250);
    // Three presses all lead to the payment, but the coins may go up by 250 only once. The balance
    // is read after a full second because the payment is delayed by half a second.
    fm->RePlay();
    fm->RePlay();
    fm->ExitFreeFlight();
    Frames(60);  // one real second at the fixed frame time: the payment is due after 0.5 s
    EXPECT_EQ(BrawnManager::Instance().Coins(), before + 250);
}

TEST_F(FreeFlightTest, EachSideMissionWinsAndCounts) {
    MissionFreeMode* m = Fly();
    OffersOn(*m);
    // The stored count can hold wins from earlier runs, so the check at the end compares against
    // this start value and not against zero.
    const int count = PlayerPrefs::GetInt(keys::FreeFlightCompleteCount);
    // Arrival: standing in the destination zone.
    m->OpenOffer(0);
    m->ArrivalMissionAccept();
    auto* arrival = m->_arrivalMissionManager.get();
    ASSERT_TRUE(arrival->isArrivalPoint);
    EXPECT_FLOAT_EQ(arrival->TimeLeftToReach, arrival->DistanceMultiplier * static_cast<float>(arrival->distance));
    auto* dest = arrival->destinationObject[static_cast<size_t>(arrival->destinationPOint)]->GetComponent<FreeModeArrivalDestination>();
    // Passing through the zone at speed 4 does not count; the aircraft has to be almost at rest
    // for the arrival to be won.
    EXPECT_FALSE(dest->Test(4.f));
    EXPECT_TRUE(dest->Test(0.5f));
    EXPECT_TRUE(fm->FreeModemissionCompletePrompt->activeSelf());
    EXPECT_EQ(fm->freeModeCompleteReward, fm->arrivalRewardAmount);
    // Each won mission is closed before the next offer is opened, so that every side mission
    // starts from an ordinary flight and not from a complete screen.
    m->CloseFreeModeMissionComplete();
    // Checkpoints, in order.
    m->OpenOffer(0);
    m->CheckpointMissionAccept();
    auto* cp = m->_checkpointMIssionManager.get();
    ASSERT_TRUE(cp->isCheckpointMission);
    auto& set = cp->_allCheckpoint[0];
    for (size_t i = 0; i < set.checkpoint.size(); ++i) {
        // Only the ring that is due is switched on, and passing it brings up the next. The check
        // on i keeps the look ahead inside the list at the last ring.
        EXPECT_TRUE(set.checkpoint[i]->activeSelf()) << i;
        if (i + 1 < set.checkpoint.size()) {
            EXPECT_FALSE(set.checkpoint[i + 1]->activeSelf()) << i;
        }
        set.checkpoint[i]->GetComponent<FreeModePoint>()->Pass();
    }
    EXPECT_FALSE(cp->isCheckpointMission);
    EXPECT_EQ(fm->freeModeCompleteReward, fm->checkpointRewardAmount);
    m->CloseFreeModeMissionComplete();
    // Speed traps: a slow pass does not count and leaves the trap waiting.
    m->OpenOffer(0);
    m->SpeedTrapMissionAccept();
    auto* st = m->_speedTrapMissionManager.get();
    auto& traps = st->_allCheckpoint[0].checkpoint;
    auto* first = traps[0]->GetComponent<FreeModeSpeedTrapPoint>();
    EXPECT_FALSE(first->Pass(first->minimumSpeed - 10.f));
    EXPECT_TRUE(traps[0]->activeSelf());
    EXPECT_EQ(st->currentCheckpointIndex, 0);
    // The minimum itself is fast enough. The first trap's value is used for all of them, so none
    // may ask for more speed than the first does.
    for (auto& t : traps) EXPECT_TRUE(t->GetComponent<FreeModeSpeedTrapPoint>()->Pass(first->minimumSpeed));
    EXPECT_EQ(fm->freeModeCompleteReward, fm->speedTrapeRewardAmount);
    m->CloseFreeModeMissionComplete();
    // Gifts, in any order.
    m->OpenOffer(0);
    m->GiftPointMissionAccept();
    auto& gifts = m->_GiftPointMissionManager->_allCheckpoint[0].checkpoint;
    // Goes from the last gift to the first, to show that order does not matter. The test compares
    // i before lowering it, so the unsigned index stops at 0 and does not wrap round.
    for (size_t i = gifts.size(); i-- > 0;) gifts[i]->GetComponent<FreeModePoint>()->Pass();
    EXPECT_EQ(fm->freeModeCompleteReward, fm->GiftRawardAmount);
    EXPECT_EQ(PlayerPrefs::GetInt(keys::FreeFlightCompleteCount), count + 4);
    EXPECT_EQ(fm->sideWon, 4);
}

TEST_F(FreeFlightTest, CheckpointClockAddsEachLegsTime) {
    MissionFreeMode* m = Fly();
    auto* cp = m->_checkpointMIssionManager.get();
    // Set before the mission is accepted, because accepting it starts the clock with the first
    // entry. After 16 of the 20 seconds, 4 are left, and passing the ring adds the second leg's 15
    // to make 19.
    cp->_allCheckpoint[0].TimeToRechCheckpoint = {20, 15, 15};
    OffersOn(*m);
    m->OpenOffer(0);
    m->CheckpointMissionAccept();
    EXPECT_FLOAT_EQ(cp->TimeLeftToNextCheckpoint, 20.f);
    cp->Tick(16.f);
    cp->_allCheckpoint[0].checkpoint[0]->GetComponent<FreeModePoint>()->Pass();
    EXPECT_FLOAT_EQ(cp->TimeLeftToNextCheckpoint, 19.f);
}

TEST_F(FreeFlightTest, TimeOverOffersMoreTimeThenFailsWhenDeclined) {
    MissionFreeMode* m = Fly();
    OffersOn(*m);
    // The four side missions share one base class, so a single loop can drive them all. Only the
    // call that accepts each one and the extra seconds it grants differ: 10 for the checkpoints,
    // 20 for the others.
    struct Kind {
        void (MissionFreeMode::*accept)();
        FreeModeSideMission* manager;
        float extra;
    } kinds[] = {{&MissionFreeMode::ArrivalMissionAccept, m->_arrivalMissionManager.get(), 20.f},
                 {&MissionFreeMode::CheckpointMissionAccept, m->_checkpointMIssionManager.get(), 10.f},
                 {&MissionFreeMode::SpeedTrapMissionAccept, m->_speedTrapMissionManager.get(), 20.f},
                 {&MissionFreeMode::GiftPointMissionAccept, m->_GiftPointMissionManager.get(), 20.f}};
    for (const Kind& k : kinds) {
        m->OpenOffer(0);
        (m->*k.accept)();
        ASSERT_TRUE(k.manager->running());
        // One second more than the clock holds takes it past zero whatever the mission's time
        // limit is.
        k.manager->Tick(k.manager->clock() + 1.f);
        k.manager->Tick(0.f);  // the arrival clock reports on the frame that starts at zero
        EXPECT_TRUE(fm->RewardTimeOverPrompt->activeSelf());
        EXPECT_EQ(Time::timeScale(), 0.f);
        // Accepting sets the clock to the extra time, closes the prompt and lets the game run
        // again.
        fm->getTimeAndContinue();
        EXPECT_FLOAT_EQ(k.manager->clock(), k.extra);
        EXPECT_FALSE(fm->RewardTimeOverPrompt->activeSelf());
        EXPECT_EQ(Time::timeScale(), 1.f);
        // The extra time is used up as well. This time the offer is declined, which stops the side
        // mission and brings up the failed prompt; closing that puts the time scale back to 1 for
        // the next kind.
        k.manager->Tick(k.extra + 1.f);
        k.manager->Tick(0.f);
        fm->closeTimeOverPrompt();
        EXPECT_FALSE(k.manager->running());
        EXPECT_TRUE(fm->TimeUpFaildPrompt->activeSelf());
        m->CloseFreeModeMissionFaild();
        EXPECT_FALSE(fm->TimeUpFaildPrompt->activeSelf());
        EXPECT_EQ(Time::timeScale(), 1.f);
    }
    EXPECT_EQ(fm->sideWon, 0);
}

TEST_F(FreeFlightTest, FuelAndTimeOffersDoNothingWhilePaused) {
    MissionFreeMode* m = Fly();
    gpm->isPause = true;
    // A scale that is neither 0 nor 1 stands for the pause, so a prompt that froze or resumed the
    // game would be noticed.
    Time::setTimeScale(0.001f);
    fm->FuelOver();
    fm->TimeOver();
    EXPECT_FALSE(fm->RewardLowFuelPrompt->activeSelf());
    EXPECT_FALSE(fm->RewardTimeOverPrompt->activeSelf());
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.001f);
    gpm->isPause = false;
    fm->FuelOver();
    EXPECT_TRUE(fm->RewardLowFuelPrompt->activeSelf());
    EXPECT_EQ(Time::timeScale(), 0.f);
    // Paused again, the answer gives the fuel but leaves the screen as the pause has it.
    gpm->isPause = true;
    fm->getFuelAndContinue();
    // The fuel is given even while paused, but the prompt stays up. The same answer has to come
    // again after the pause to close it and start the clock.
    EXPECT_FLOAT_EQ(m->tank.fuelValue, 30.f);
    EXPECT_TRUE(fm->RewardLowFuelPrompt->activeSelf());
    gpm->isPause = false;
    fm->getFuelAndContinue();
    EXPECT_FALSE(fm->RewardLowFuelPrompt->activeSelf());
    EXPECT_EQ(Time::timeScale(), 1.f);
}

TEST_F(FreeFlightTest, DecliningTheFuelOfferEndsInTheLowFuelFailure) {
    MissionFreeMode* m = Fly();
    fm->FuelOver();
    fm->closeFuelOverPrompt();
    EXPECT_TRUE(m->isMissionFailed);
    EXPECT_TRUE(fm->LowFuelFaildPrompt()->activeSelf());
    // The failure screen is up at once, but the game keeps running for another second. 61 frames
    // go one past that mark.
    Frames(61);
    EXPECT_EQ(Time::timeScale(), 0.f);  // frozen one second after the failure
}

}  // namespace contrail::testing
