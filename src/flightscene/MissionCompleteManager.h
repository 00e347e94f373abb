#pragma once
// The mission-complete screen: it settles what a won mission is worth (progress mark, the
// record with its stars, the next mission unlocked, experience and coins), freezes the game
// and plays the result in timed steps on real time.
#include <array>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Coroutine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace engine {
class Text;
class Image;
class Button;
class Animator;
}  // namespace engine

namespace contrail {

class ICameraRig;

class MissionCompleteManager : public engine::Behaviour {
public:
    static MissionCompleteManager* _instance;

    int missionNumber = 0;
    int missionCounter = 0;
    int missionBaseReward = 0;
    int baseCoinValue = 0;
    int coinCounter = 0;
    int initialCoins = 0;
    float currentLevel = 0.f, initialLevel = 0.f;
    int pilotLevel = 1, initialPilotLevel = 1, finalPilotLevel = 1;
    int levelUPRewardCoin = 0, levelUpRewardDiamond = 0;
    bool isStar1 = false, isStar2 = false, isStar3 = false;
    bool isLevelUpLevel = false;
    bool missionSuccessful = false;
    int afterExtraClaimAmount = 0;
    /// Share of the total that the extra-reward video pays, in per cent.
    float extraRewardPercent = 50.f;

    // Screen parts.
    engine::Ref<engine::GameObject> m_GameUI;
    /// The result screen itself, brought up in place of the HUD.
    engine::Ref<engine::GameObject> screen;
    std::array<engine::Ref<engine::GameObject>, 3> Stars;
    engine::Ref<engine::Animator> _animatorController, _currentLevelUPAnimator;
    engine::Ref<engine::Text> BaseReward, objective1, objective2, objective3;
    engine::Ref<engine::Text> Objective1Reward, Objective2Reward, Objective3Reward, TotalRewards;
    engine::Ref<engine::Text> LevelText, coins, LevelUpText, levelUpCoins, levelUpDiamonds;
    engine::Ref<engine::Text> levelUpCoinsTopBar, levelUpDiamondsTopBar, levelUPCoinsAnim,
        levelUPDiamondsAnim;
    engine::Ref<engine::Image> xpBarFill;
    engine::Ref<engine::GameObject> currentLevelUPPrompt, claimExtraObject, claimExtraTextObject;
    engine::Ref<engine::Button> claimButton;
    ICameraRig* _cameraFollowScript = nullptr;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    /// The one entry for mission scripts: the run's three objectives and the mission's
    /// catalogue index.
    void MISSION_COMPLETE(bool first, bool second, bool third, int missionNo);
    void IsClaim();
    void LevelUPNextScreen();
    void ClaimExtraRequest(float per);
    void Close();

    /// What one completion is worth.
    struct SettlementInput {
        int missionNo = 0;
        std::array<bool, 3> run{};
        int recordCounter = 0;
        std::array<bool, 3> recordObjectives{};
        int grade = 0;
        int baseReward = 0;
        int xpReward = 0;
        int wallet = 0;
    };
    struct Settlement {
        int missionBaseReward = 0;
        int coinsKey = 0;  // the menus' counter "COINS" after this completion
        int xpGain = 0;
        std::array<bool, 3> objectives{};
        int missionCounter = 0;
        bool gradeValid = false;
        int baseCoinValue = 0;
        int coinCounter = 0;
        std::array<bool, 3> newStar{};
        int walletGain = 0;  // zero when the grade is not 1 to 5
    };
    static Settlement Settle(const SettlementInput& in);

    /// The pilot level of an experience total, the bar's fill and the level's level-up reward.
    struct PilotLevel {
        int level = 1;
        float fill = 0.f;
        int rewardCoin = 0, rewardDiamond = 0;
        std::string levelText, levelUpText, coinsText, diamondsText, coinsAnim, diamondsAnim;
    };
    static PilotLevel PilotLevelFor(int xp);

    /// The value the coin count-up shows, frame by frame.
    int shownCoins() const { return shownCoins_; }
    float barFill() const { return barFill_; }

private:
    engine::Coroutine ResultRoutine(std::array<bool, 3> run, int missionNo);
    engine::Coroutine StarRoutine();
    engine::Coroutine BarRoutine(float start, float end, bool rose);
    engine::Coroutine CoinCountUp(int target);
    engine::Coroutine LevelUpRoutine();
    engine::Coroutine ClaimRefresh();
    void SettleNow(const std::array<bool, 3>& run, int missionNo);
    void ComputeLevel();
    void ShowTopBars();
    void SetBar(float fill);

    int shownCoins_ = 0;
    float barFill_ = 0.f;
};

}  // namespace contrail
