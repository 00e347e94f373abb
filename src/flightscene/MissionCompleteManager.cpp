/*
 * Settles a won mission and plays its result screen. MISSION_COMPLETE raises the progress mark and
 * the counters, then starts ResultRoutine, which first runs SettleNow: that reads the mission's
 * record, lets Settle work out coins, experience and stars, commits them and stops game time. The
 * routine then reveals the figures step by step from the member fields SettleNow filled, and
 * starts the star, bar, coin and level-up routines. The pilot level is computed once before the
 * experience is added and once after, and the difference decides whether the level-up prompt
 * opens.
 */
#include "flightscene/MissionCompleteManager.h"

#include <algorithm>
#include <climits>
#include <cstdlib>

#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/storage/PlayerPrefs.h"
#include "flight/ShortTaskImplement.h"
#include "flight/AeroplaneCustomeController.h"
#include "progress/Catalogues.h"
#include "flightscene/FlightReport.h"
#include "flightscene/FlightSceneLinks.h"
#include "services/FlightServices.h"
#include "flightscene/GameManager.h"
#include "flightscene/GamePlayManager.h"
#include "flightscene/Hud.h"
#include "flightscene/MissionSpecs.h"
#include "flightscene/Missions.h"
#include "progress/ProgressKeys.h"

namespace contrail {

using namespace engine;

MissionCompleteManager* MissionCompleteManager::_instance = nullptr;

namespace {
// Total experience at which levels 2 to 9 begin: 349 is still level 1, 350 is level 2. The values
// must stay in ascending order, because PilotLevelFor counts how many are reached and uses that
// count to find the next one.
constexpr int kLevelThresholds[8] = {350, 3500, 9900, 19500, 32300, 48300, 67500, 89900};
// Indexed by the level itself, so entries 0 and 1 are padding; level 4 pays 30000 coins and, from
// the table below, 2 diamonds.
constexpr int kLevelRewardCoins[9] = {0, 0, 5000, 10000, 30000, 60000, 90000, 140000, 200000};
constexpr int kLevelRewardDiamonds[9] = {0, 0, 1, 1, 2, 2, 3, 3, 3};

// Rewards and counters stop at the largest value the store holds instead of wrapping around.
int SatAdd(long long a, long long b) {
    return static_cast<int>(std::clamp(a + b, static_cast<long long>(INT_MIN),
                                       static_cast<long long>(INT_MAX)));
}

void Increment(std::string_view key) {
    PlayerPrefs::SetInt(key, SatAdd(PlayerPrefs::GetInt(key), 1));
}
}  // namespace

void MissionCompleteManager::Awake() { _instance = this; }

void MissionCompleteManager::OnDestroy() {
    // Another screen may have registered itself in Awake before this one is destroyed; its pointer
    // must survive.
    if (_instance == this) _instance = nullptr;
}

void MissionCompleteManager::Start() {
    if (!_cameraFollowScript && GamePlayManager::_Instance)
        _cameraFollowScript = GamePlayManager::_Instance->_cameraFollowScript;
    // The balance before the win. CoinCountUp starts from it, so it has to be read before
    // SettleNow adds the reward.
    initialCoins = catalogue::Wallet();
    shownCoins_ = initialCoins;
    ShowTopBars();
}

void MissionCompleteManager::ShowTopBars() {
    hud::SetText(coins, std::to_string(catalogue::Wallet()));
    hud::SetText(levelUpCoinsTopBar, std::to_string(catalogue::Wallet()));
    hud::SetText(levelUpDiamondsTopBar, std::to_string(PlayerPrefs::GetInt(keys::Gold)));
}

// Works from the experience total alone. With 4950 points two thresholds are reached, so the level
// is 3 and the fill is 4950 / 9900 = 0.5.
MissionCompleteManager::PilotLevel MissionCompleteManager::PilotLevelFor(int xp) {
    PilotLevel p;
    p.level = 1;
    for (int t : kLevelThresholds)
        if (xp >= t) ++p.level;
    // Level 9 has no next threshold, and the division below would read past the end of the table.
    // The rewards stay 0.
    if (p.level == 9) {
        p.levelText = "Lv.9";
        p.levelUpText = "9";
        p.coinsText = p.diamondsText = flightservices::FanYi("已满级", "Max Level");
        p.coinsAnim = p.diamondsAnim = flightservices::FanYi("已满级", "MAX Level");
        p.fill = static_cast<float>(xp);  // more than 1: the bar shows full
        return p;
    }
    // A share of the whole total, not of the points since the last level, so a new level does not
    // begin at zero: 3500 points give level 3 and a fill of about 0.35.
    p.fill = static_cast<float>(xp) / static_cast<float>(kLevelThresholds[p.level - 1]);
    p.levelText = "Lv." + std::to_string(p.level);
    p.levelUpText = std::to_string(p.level);
    if (p.level >= 2) {
        p.rewardCoin = kLevelRewardCoins[p.level];
        p.rewardDiamond = kLevelRewardDiamonds[p.level];
        p.coinsText = std::to_string(p.rewardCoin) + flightservices::FanYi(" 金币", " Coins");
        p.diamondsText = std::to_string(p.rewardDiamond) + flightservices::FanYi(" 钻石", " Diamond");
        p.coinsAnim = "+" + std::to_string(p.rewardCoin);
        p.diamondsAnim = "+" + std::to_string(p.rewardDiamond);
    }
    return p;
}

// Pure arithmetic on its input, with no access to store or screen. Example of a replay: wallet
// 10000, base reward 2000, grade 3, star 1 on record, stars 1 and 2 earned now. The base shrinks
// to 500 and coinsKey becomes 10500; only star 2 is new, so walletGain is 500 + 1 * 1500 = 2000.
MissionCompleteManager::Settlement MissionCompleteManager::Settle(const SettlementInput& in) {
    Settlement s;
    s.missionBaseReward = in.baseReward;
    // Only the first completion brings experience and the full base reward. Later ones pay a
    // quarter, rounded down, and merge the stars so that a weaker run cannot remove one from the
    // record.
    if (in.recordCounter == 0) {
        s.xpGain = in.xpReward;
        s.coinsKey = SatAdd(in.wallet, in.baseReward);
        s.objectives = in.run;
    } else {
        s.coinsKey = SatAdd(in.wallet, in.baseReward / 4);
        s.missionBaseReward = in.baseReward / 4;
        for (int i = 0; i < 3; ++i) s.objectives[i] = in.run[i] || in.recordObjectives[i];
    }
    s.missionCounter = SatAdd(in.recordCounter, 1);
    // Without a valid grade a star has no value, so walletGain stays 0. The fields set above are
    // still stored by SettleNow.
    s.gradeValid = in.grade >= 1 && in.grade <= 5;
    if (!s.gradeValid) return s;
    s.baseCoinValue = 500 * in.grade;
    for (int i = 0; i < 3; ++i) {
        s.newStar[i] = !in.recordObjectives[i] && s.objectives[i];
        if (s.newStar[i]) ++s.coinCounter;
    }
    s.walletGain = SatAdd(s.missionBaseReward, static_cast<long long>(s.coinCounter) * s.baseCoinValue);
    return s;
}

// Refreshes level fields and labels from the stored experience, so its result depends on when it
// is called relative to SettleNow's experience update. The reward fields it leaves are what
// IsClaim pays.
void MissionCompleteManager::ComputeLevel() {
    PilotLevel p = PilotLevelFor(PlayerPrefs::GetInt(keys::XpLevel));
    pilotLevel = p.level;
    currentLevel = p.fill;
    if (p.level >= 2) {
        levelUPRewardCoin = p.rewardCoin;
        levelUpRewardDiamond = p.rewardDiamond;
    }
    hud::SetText(LevelText, p.levelText);
    hud::SetText(LevelUpText, p.levelUpText);
    if (p.level >= 2) {
        hud::SetText(levelUpCoins, p.coinsText);
        hud::SetText(levelUpDiamonds, p.diamondsText);
        hud::SetText(levelUPCoinsAnim, p.coinsAnim);
        hud::SetText(levelUPDiamondsAnim, p.diamondsAnim);
    }
}

void MissionCompleteManager::MISSION_COMPLETE(bool first, bool second, bool third, int missionNo) {
    // The mark only moves up: with 7 stored, winning mission 3 leaves 7.
    if (PlayerPrefs::GetInt(keys::Index) < missionNo) PlayerPrefs::SetInt(keys::Index, missionNo);
    if (Missions::instance) Missions::instance->CompleteMission();
    // The counters are set before the result routine's settlement commits, so that they are
    // saved with the win's coins in the same transaction.
    Increment(keys::ContinueMissionComplete);
    Increment(keys::MissionCompleteCounter);
    if (ShortTaskImplement* tasks = ShortTaskImplement::_instance) tasks->MissionWon();
    StartCoroutine(ResultRoutine({first, second, third}, missionNo));
    flightservices::PromptSoundOpen();
}

void MissionCompleteManager::SettleNow(const std::array<bool, 3>& run, int missionNo) {
    flightservices::StopGunSound();
    ComputeLevel();
    // Kept from before the experience is added; ResultRoutine and LevelUpRoutine compare the new
    // level with it.
    initialPilotLevel = pilotLevel;
    initialLevel = currentLevel;
    GamePlayManager* gpm = GamePlayManager::_Instance;
    if (gpm && gpm->_aeroplaneRef) gpm->_aeroplaneRef->Immobilize(true);

    // Read before CommitWin updates the record: the old counter and stars decide whether this is a
    // first win and which stars are still unpaid.
    catalogue::MissionView r = catalogue::Mission(missionNo);
    SettlementInput in;
    in.missionNo = missionNo;
    in.run = run;
    in.recordCounter = r.missionCounter;
    in.recordObjectives = r.objectives;
    in.grade = r.grade;
    in.baseReward = catalogue::BaseReward(missionNo);
    in.xpReward = catalogue::XpReward(missionNo);
    in.wallet = catalogue::Wallet();
    Settlement s = Settle(in);

    missionBaseReward = s.missionBaseReward;
    if (missionNo == 0) {
        hud::SetText(objective1, "Learn to Take Off");
        hud::SetText(objective2, "Learn to Handle the Aircraft");
        hud::SetText(objective3, "Learn to Land the Aircraft");
    } else {
        // A record the mission list has not named yet borrows the running script's lines.
        Ref<Text> lines[3] = {objective1, objective2, objective3};
        MissionSpecs* script = MissionSpecs::Running();
        const bool zh = flightservices::IsChinese();
        for (int i = 0; i < 3; ++i) {
            std::string t = r.objectiveTexts[static_cast<size_t>(i)];
            if (t.empty() && script) t = zh ? script->objectiveDefaults_ch[i] : script->objectiveDefaults[i];
            hud::SetText(lines[i], t);
        }
    }
    // Everything the win is worth is set in the store's memory first and committed in one go
    // with the record and the unlock (see CommitWin): a game stopped at any instant keeps
    // either none of it or all of it, and a star already paid is never paid again.
    if (s.xpGain) PlayerPrefs::SetInt(keys::XpLevel, SatAdd(PlayerPrefs::GetInt(keys::XpLevel), s.xpGain));
    // This counter takes the old wallet plus the base reward only; the star coins are part of
    // walletGain below.
    PlayerPrefs::SetInt(keys::Coins, s.coinsKey);
    missionNumber = missionNo;
    missionCounter = s.missionCounter;
    if (s.gradeValid) catalogue::AddToWalletUnsaved(s.walletGain);
    // A win that cannot be saved now is said so by the save status (a toast, the headless
    // summary); what did reach the store is completed later.
    catalogue::CommitWin(missionNo, s.missionCounter, s.objectives);
    flightreport::Stars(s.objectives);
    if (!s.gradeValid) return;

    baseCoinValue = s.baseCoinValue;
    // Stars are counted per completion: a star already paid is never paid again.
    coinCounter = s.coinCounter;
    Ref<Text> rewards[3] = {Objective1Reward, Objective2Reward, Objective3Reward};
    for (int i = 0; i < 3; ++i)
        if (s.newStar[i]) hud::SetText(rewards[i], std::to_string(baseCoinValue));

    hud::Show(m_GameUI, false);
    hud::Show(screen, true);
    // A repeated win must not restart the camera move or report the freeze twice. Once the time
    // scale is 0, waits on game time would not end, hence the real-time and frame waits in the
    // routines below.
    if (!missionSuccessful) {
        if (!_cameraFollowScript && gpm) _cameraFollowScript = gpm->_cameraFollowScript;
        if (_cameraFollowScript) _cameraFollowScript->MissionCompleteCamera();
        Time::setTimeScale(0.f);
        flightreport::Frozen("completed", "");
    }
    missionSuccessful = true;
}

// Timeline in real seconds: base reward at 3.5, stars from 4, total at 5, bar and coin count-up
// from 6, level-up check at 8. The star routine lasts three seconds, so it still runs while bar
// and coins start moving.
Coroutine MissionCompleteManager::ResultRoutine(std::array<bool, 3> run, int missionNo) {
    isStar1 = run[0];
    isStar2 = run[1];
    isStar3 = run[2];
    SettleNow(run, missionNo);
    hud::SetBool(_animatorController, "animation1", true);
    co_await WaitForSecondsRealtime(1.f);
    co_await WaitForSecondsRealtime(2.5f);
    hud::SetText(BaseReward, std::to_string(missionBaseReward));
    co_await WaitForSecondsRealtime(0.5f);
    StartCoroutine(StarRoutine());
    co_await WaitForSecondsRealtime(1.f);
    const int total = SatAdd(missionBaseReward, static_cast<long long>(baseCoinValue) * coinCounter);
    hud::SetText(TotalRewards, std::to_string(total));
    co_await WaitForSecondsRealtime(1.f);
    ComputeLevel();
    finalPilotLevel = pilotLevel;
    if (finalPilotLevel > initialPilotLevel)
        StartCoroutine(BarRoutine(currentLevel, 1.f, true));
    else
        StartCoroutine(BarRoutine(initialLevel, currentLevel, false));
    StartCoroutine(CoinCountUp(SatAdd(initialCoins, total)));
    StartCoroutine(LevelUpRoutine());
}

// Shows the stars of this run, including those paid earlier. The animator is told which gaps to
// jump: star 3 without star 2 sets skipstar2, neither of them sets skipstarall.
Coroutine MissionCompleteManager::StarRoutine() {
    hud::Show(Stars[0], isStar1);
    hud::SetBool(_animatorController, "staranimation1", isStar1);
    co_await WaitForSecondsRealtime(1.f);
    if (isStar2)
        hud::SetBool(_animatorController, "staranimation2", true);
    else if (isStar3)
        hud::SetBool(_animatorController, "skipstar2", true);
    else
        hud::SetBool(_animatorController, "skipstarall", true);
    hud::Show(Stars[1], isStar2);
    co_await WaitForSecondsRealtime(1.f);
    if (isStar3) {
        hud::Show(Stars[2], true);
        hud::SetBool(_animatorController, "staranimation3", true);
    } else {
        hud::SetBool(_animatorController, "staranimation3", false);
        hud::SetBool(_animatorController, "skipstar3", true);
        hud::Show(Stars[2], false);
    }
    co_await WaitForSecondsRealtime(1.f);
    if (isStar2 && isStar3) hud::SetBool(_animatorController, "animation2", true);
}

void MissionCompleteManager::SetBar(float fill) {
    barFill_ = fill;
    hud::SetFill(xpBarFill, fill);
}

// Moves in steps of 0.01, so 0.25 to 0.5 takes about 25. When end is not above start, as after a
// replay that brings no experience, the bar is simply set to start.
Coroutine MissionCompleteManager::BarRoutine(float start, float end, bool rose) {
    co_await WaitForSecondsRealtime(0.1f);
    SetBar(start);
    while (barFill_ < end) {
        SetBar(barFill_ + 0.01f);
        co_await WaitForSecondsRealtime(0.002f);
    }
    if (rose && barFill_ >= 1.f) {
        SetBar(0.f);
        while (barFill_ < currentLevel) {
            SetBar(barFill_ + 0.01f);
            co_await WaitForSecondsRealtime(0.002f);
        }
    }
}

// Ten equal steps, one per frame: from 1000 to 1004 the step is 0.4, and the label still reads
// 1000 after two of them. A target not above initialCoins skips the loop. The exact target is
// written last, since the steps drop fractions.
Coroutine MissionCompleteManager::CoinCountUp(int target) {
    co_await WaitForSecondsRealtime(0.5f);
    // Counted in a float: a small total must still arrive in ten steps, not stall at zero.
    const float step = static_cast<float>(target - initialCoins) / 10.f;
    float shown = static_cast<float>(initialCoins);
    while (step > 0.f && shown < static_cast<float>(target)) {
        shown += step;
        shownCoins_ = static_cast<int>(shown);
        hud::SetText(coins, std::to_string(shownCoins_));
        co_await NextFrame();
    }
    shownCoins_ = target;
    hud::SetText(coins, std::to_string(target));
    flightservices::Placement("103");
    flightservices::OperateRequest("3");
}

Coroutine MissionCompleteManager::LevelUpRoutine() {
    co_await WaitForSecondsRealtime(2.f);
    if (initialPilotLevel < finalPilotLevel) {
        ShowTopBars();
        hud::Show(currentLevelUPPrompt, true);
        flightservices::Placement("108");
    }
}

// Pays the reward fields ComputeLevel last set. Disabling the button keeps a second press from
// paying them again.
void MissionCompleteManager::IsClaim() {
    catalogue::AddToWallet(levelUPRewardCoin);
    // The screen promises the diamonds too, so the claim pays them.
    PlayerPrefs::SetInt(keys::Gold, SatAdd(PlayerPrefs::GetInt(keys::Gold), levelUpRewardDiamond));
    hud::SetBool(_currentLevelUPAnimator, "isClaim", true);
    hud::SetInteractable(claimButton, false);
    StartCoroutine(ClaimRefresh());
}

Coroutine MissionCompleteManager::ClaimRefresh() {
    co_await WaitForSecondsRealtime(1.f);
    ShowTopBars();
}

void MissionCompleteManager::LevelUPNextScreen() {
    ShowTopBars();
    hud::SetBool(_currentLevelUPAnimator, "isPressed", true);
    isLevelUpLevel = true;
}

// The base is read back from the TotalRewards label, so ResultRoutine must have written it first.
// A label of 4000 and per of 50 give 2000 extra coins.
void MissionCompleteManager::ClaimExtraRequest(float per) {
    const float total = static_cast<float>(std::atof(hud::GetText(TotalRewards).c_str()));
    const float extra = total * per * 0.01f;
    afterExtraClaimAmount = static_cast<int>(std::clamp(static_cast<double>(catalogue::Wallet()) + extra,
                                                        0.0, static_cast<double>(INT_MAX)));
    // The screen may be destroyed while the video plays, so the callback holds a Ref and stops if
    // it is empty.
    Ref<MissionCompleteManager> self(this);
    flightservices::RequestVideo("claim", [self, extra](bool watched) {
        MissionCompleteManager* m = self.get();
        if (!m) return;
        if (!watched) {
            flightservices::Toast("观看完整视频才能获得奖励", "Watch the full video to get rewards");
            return;
        }
        // The start for CoinCountUp has to be taken before AddToWallet raises the balance.
        m->initialCoins = catalogue::Wallet();
        m->StartCoroutine(m->CoinCountUp(m->afterExtraClaimAmount));
        // The upper bound lies below INT_MAX, so the cast holds; the lower one keeps a negative
        // share from taking coins.
        catalogue::AddToWallet(static_cast<int>(std::clamp(extra, 0.f, 2.0e9f)));
        hud::Show(m->claimExtraObject, false);
        hud::Show(m->claimExtraTextObject, true);
        flightservices::Toast("恭喜您获得额外奖励", "Congratulations on getting extra rewards");
    });
}

void MissionCompleteManager::Close() {
    if (GameManager::_instance) GameManager::_instance->LoadScene(1);
}

}  // namespace contrail
