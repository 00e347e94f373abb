#pragma once
// The free flight's screens and money: the side-mission offer and its four detail prompts, the
// side-mission complete screen, the summary that pays for the distance flown, the failure
// prompts (crash, low fuel, time up) and the two rewarded-video offers (more time, more fuel).
// One per flight scene; the failed screen asks it whether the flight is the free flight.
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Coroutine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "flightscene/FlightSceneLinks.h"

namespace engine {
class Text;
}

namespace contrail {

class MissionFreeMode;
class GamePlayManager;

namespace freemode {
/// Coins for `distance` units at `rate` coins per `perDistance` units, fraction dropped.
int DistanceReward(float distance, float perDistance, float rate);
/// Whole seconds as "mm:ss" below ten minutes ("05:07"), "m:ss" from there on ("12:00").
std::string TimeText(int seconds);
}  // namespace freemode

class FreeModeManager : public engine::Behaviour, public IFreeFlight {
public:
    static FreeModeManager* _instance;

    // Reward amounts (coins per side mission) and the distance rate.
    int arrivalRewardAmount = 300, checkpointRewardAmount = 250, speedTrapeRewardAmount = 250,
        GiftRawardAmount = 200;
    float minmumDistanceForReward = 1000.f, rewardForDistance = 100.f;

    engine::Ref<MissionFreeMode> _missionFreeMode;
    engine::Ref<GamePlayManager> gamePlay;
    bool isFreeModeMissionOpen_ = false;
    int freeModeCompleteReward = 0;
    int rewardTimerCounter = 0, rewardFuelCounter = 0;
    bool isSummryButtonClick = false, isCloseFreeModeButtonClick = false;
    /// Side missions won in this flight, and coins paid by this flight.
    int sideWon = 0, coinsPaid = 0;
    /// The same over every free flight of this run of the game (the flight restarts after each
    /// side mission), for the run's summary line.
    static int runSideWon, runCoins;

    // Screens.
    engine::Ref<engine::GameObject> FreeModemissionAcceptPrompt, ArrivalMissionPrompt, checkpointPromt,
        speedTrapePrompt, giftPrompt, SummryPrompt, FreeModemissionCompletePrompt, TimeUpFaildPrompt,
        LowFuelFaildPrompt_, crashFailePrompt_, RewardLowFuelPrompt, RewardTimeOverPrompt,
        GamePlayInfoObject, MissionCompleteCurrentAmountObject;
    engine::Ref<engine::Text> AcceptArrivalAmountText, AcceptCheckpointAmountText, AcceptSpeedTrapeAmountText,
        AcceptGiftAmountText, ArrivalMissionDistanceText, ArrivalMissionTimeText, ArrivalRewardText,
        ChekpointNoText, CheckpointRewardText, SpeedTrapeNoText, SpeedTrapRewardText, GiftNoText,
        GiftMissionTimeText, GiftRewardText, summryDistanceText, summryRewardAmountText,
        FreeModeCompleteHeadingText, MissionCompleteAmountText, MissionCompleteCurrentAmountText,
        MissionCompleteUpdatedAmountText, infoTypeText, infoText;

    // IFreeFlight.
    bool isFreeModeMissionOpen() const override { return isFreeModeMissionOpen_; }
    engine::GameObject* crashFailePrompt() const override { return crashFailePrompt_.get(); }
    engine::GameObject* LowFuelFaildPrompt() const override { return LowFuelFaildPrompt_.get(); }
    void EndFreeFlight() override { FreeModeComplete(); }

    void Awake() override;
    void OnDestroy() override;

    /// Builds the screens under the flight HUD's canvas `hud` (hidden until wanted).
    void BuildScreens(engine::Transform* hud);

    // Buttons.
    void CloseFreeModeMission();
    void FreeModeComplete();
    void RePlay();
    void ExitFreeFlight();
    void TimeOver();
    void getTimeAndContinue();
    void closeTimeOverPrompt();
    void FuelOver();
    void getFuelAndContinue();
    void closeFuelOverPrompt();
    /// The rewarded-video answers of the two offers: the video plays, and only a video watched
    /// to the end gives the time or the fuel.
    void WatchForTime();
    void WatchForFuel();

    bool paused() const;

private:
    engine::Coroutine PayRoutine(int amount);
    engine::Coroutine SummaryRoutine(bool replay);
    engine::Coroutine CloseCompleteRoutine();
    void LowFuelFailure();
};

}  // namespace contrail
